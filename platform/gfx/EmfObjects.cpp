#include "platform/gfx/EmfObjects.h"

#include <iterator>

namespace klv {

TLogFont ReadLogFont(const TEmfRecord& r, uint32_t at) {
    TLogFont f;
    f.lfHeight = r.I32(at);
    f.lfWidth = r.I32(at + 4);
    f.lfEscapement = r.I32(at + 8);
    f.lfOrientation = r.I32(at + 12);
    f.lfWeight = r.I32(at + 16);
    f.lfItalic = r.U8(at + 20);
    f.lfUnderline = r.U8(at + 21);
    f.lfStrikeOut = r.U8(at + 22);
    f.lfCharSet = r.U8(at + 23);
    f.lfOutPrecision = r.U8(at + 24);
    f.lfClipPrecision = r.U8(at + 25);
    f.lfQuality = r.U8(at + 26);
    f.lfPitchAndFamily = r.U8(at + 27);
    QString face = r.Utf16(at + 28, 32);
    const qsizetype end = face.indexOf(QChar(0));
    f.lfFaceName = end < 0 ? face : face.left(end);
    return f;
}

TLogPen ReadLogPen(const TEmfRecord& r, uint32_t at) {
    // LOGPEN: style, width as a POINTL whose y is unused, colour.
    return {r.U32(at), r.I32(at + 4), r.U32(at + 12)};
}

TLogPen ReadExtLogPen(const TEmfRecord& r, uint32_t at) {
    // LOGPEN_EX: style (type, end cap and join bits above the low nibble), width, brush style,
    // colour, hatch, style entries.
    TLogPen pen{r.U32(at) & kPenStyleMask, r.I32(at + 4), r.U32(at + 12)};
    if (r.U32(at + 8) == kBrushStyleNull) pen.lopnStyle = kPenStyleNull;
    return pen;
}

TLogBrush ReadLogBrush(const TEmfRecord& r, uint32_t at) {
    return {r.U32(at), r.U32(at + 4), r.U32(at + 8)};
}

void WriteLogFont(TEmfRecordBuilder& b, const TLogFont& f) {
    b.I32(f.lfHeight).I32(f.lfWidth).I32(f.lfEscapement).I32(f.lfOrientation).I32(f.lfWeight);
    b.U8(f.lfItalic).U8(f.lfUnderline).U8(f.lfStrikeOut).U8(f.lfCharSet);
    b.U8(f.lfOutPrecision).U8(f.lfClipPrecision).U8(f.lfQuality).U8(f.lfPitchAndFamily);
    const QString face = f.lfFaceName.left(31);
    b.Utf16(face);
    for (qsizetype i = face.size(); i < 32; ++i) b.U16(0);
}

void WriteLogPen(TEmfRecordBuilder& b, const TLogPen& p) {
    b.U32(p.lopnStyle).I32(p.lopnWidth).I32(0).U32(p.lopnColor);
}

void WriteLogBrush(TEmfRecordBuilder& b, const TLogBrush& br) {
    b.U32(br.lbStyle).U32(br.lbColor).U32(br.lbHatch);
}

namespace {

struct TStockEntry {
    TEmfObjectKind Kind;
    uint32_t Style;  // pen or brush style
    uint32_t Color;
    const char* Face;  // fonts
    uint8_t PitchAndFamily;
};

constexpr TEmfObjectKind kPen = TEmfObjectKind::okPen;
constexpr TEmfObjectKind kBrush = TEmfObjectKind::okBrush;
constexpr TEmfObjectKind kFont = TEmfObjectKind::okFont;

// By stock number. The stock fonts map onto faces a Linux desktop has (fixed-pitch ones onto a
// monospaced face, the others onto a sans face) at the system font's height of 16 pixels.
// clang-format off
constexpr TStockEntry kStock[] = {
    {kBrush, 0, 0xFFFFFF, nullptr, 0},              // WHITE_BRUSH
    {kBrush, 0, 0xC0C0C0, nullptr, 0},              // LTGRAY_BRUSH
    {kBrush, 0, 0x808080, nullptr, 0},              // GRAY_BRUSH
    {kBrush, 0, 0x404040, nullptr, 0},              // DKGRAY_BRUSH
    {kBrush, 0, 0x000000, nullptr, 0},              // BLACK_BRUSH
    {kBrush, kBrushStyleNull, 0, nullptr, 0},       // NULL_BRUSH
    {kPen, 0, 0xFFFFFF, nullptr, 0},                // WHITE_PEN
    {kPen, 0, 0x000000, nullptr, 0},                // BLACK_PEN
    {kPen, kPenStyleNull, 0, nullptr, 0},           // NULL_PEN
    {TEmfObjectKind::okNone, 0, 0, nullptr, 0},     // 9: not defined
    {kFont, 0, 0, "Courier New", 0x31},             // OEM_FIXED_FONT
    {kFont, 0, 0, "Courier New", 0x31},             // ANSI_FIXED_FONT
    {kFont, 0, 0, "Arial", 0x22},                   // ANSI_VAR_FONT
    {kFont, 0, 0, "Arial", 0x22},                   // SYSTEM_FONT
    {kFont, 0, 0, "Arial", 0x22},                   // DEVICE_DEFAULT_FONT
    {TEmfObjectKind::okOther, 0, 0, nullptr, 0},    // DEFAULT_PALETTE
    {kFont, 0, 0, "Courier New", 0x31},             // SYSTEM_FIXED_FONT
    {kFont, 0, 0, "Arial", 0x22},                   // DEFAULT_GUI_FONT
    {kBrush, 0, 0xFFFFFF, nullptr, 0},              // DC_BRUSH
    {kPen, 0, 0x000000, nullptr, 0},                // DC_PEN
};
// clang-format on

}  // namespace

std::optional<TEmfObject> StockObject(uint32_t number) {
    if (number >= std::size(kStock) || kStock[number].Kind == TEmfObjectKind::okNone)
        return std::nullopt;
    const TStockEntry& e = kStock[number];
    TEmfObject o;
    o.Kind = e.Kind;
    o.Pen = {e.Style, 0, e.Color};
    o.Brush = {e.Style, e.Color, 0};
    if (e.Face) {
        o.Font.lfHeight = 16;
        o.Font.lfPitchAndFamily = e.PitchAndFamily;
        o.Font.lfFaceName = QString::fromLatin1(e.Face);
    }
    return o;
}

}  // namespace klv
