/*
 * Turns raw colour values into plain RGB, QColor or text, and back. System colours stay symbolic
 * until ColorToRGB looks them up in a shared palette, so a palette change shows at the next
 * conversion, while QColors already made keep their old value. The text functions work on the raw
 * value and never touch the palette, so a system colour survives being written and read back as a
 * name.
 */
#include "platform/gfx/Color.h"

#include "platform/core/Exception.h"

#include <array>
#include <atomic>
#include <mutex>

namespace klv {

namespace {

// The classic light desktop scheme, 0x00BBGGRR, by COLOR_xxx index.
constexpr TColor DefaultSystemColors[SystemColorCount] = {
    0xC8C8C8, 0x000000, 0xD1B499, 0xDBCDBF, 0xF0F0F0, 0xFFFFFF, 0x646464, 0x000000,
    0x000000, 0x000000, 0xB4B4B4, 0xFCF7F4, 0xABABAB, 0xD77800, 0xFFFFFF, 0xF0F0F0,
    0xA0A0A0, 0x6D6D6D, 0x000000, 0x000000, 0xFFFFFF, 0x696969, 0xE3E3E3, 0x000000,
    0xE1FFFF, 0x000000, 0xCC6600, 0xEAD1B9, 0xF2E4D7, 0xFF9933, 0xF0F0F0};

// Filled under call_once on first use, so no caller can see a half-filled table. The entries are
// atomic because any thread may read one while another sets it.
std::array<std::atomic<TColor>, SystemColorCount>& Palette() {
    static std::array<std::atomic<TColor>, SystemColorCount> palette;
    static std::once_flag once;
    std::call_once(once, [] {
        for (int i = 0; i < SystemColorCount; ++i) palette[i] = DefaultSystemColors[i];
    });
    return palette;
}

struct TNamedColor {
    TColor Value;
    const char* Name;
};

// Names in the order the platform's colour pickers list them; the first name of a value wins
// when a value has two (clSilver and clLtGray are the same colour).
// clang-format off
constexpr TNamedColor NamedColors[] = {
    {clBlack, "clBlack"}, {clMaroon, "clMaroon"}, {clGreen, "clGreen"}, {clOlive, "clOlive"},
    {clNavy, "clNavy"}, {clPurple, "clPurple"}, {clTeal, "clTeal"}, {clGray, "clGray"},
    {clSilver, "clSilver"}, {clRed, "clRed"}, {clLime, "clLime"}, {clYellow, "clYellow"},
    {clBlue, "clBlue"}, {clFuchsia, "clFuchsia"}, {clAqua, "clAqua"}, {clWhite, "clWhite"},
    {clMoneyGreen, "clMoneyGreen"}, {clSkyBlue, "clSkyBlue"}, {clCream, "clCream"},
    {clMedGray, "clMedGray"}, {clLtGray, "clLtGray"}, {clDkGray, "clDkGray"},
    {clScrollBar, "clScrollBar"}, {clBackground, "clBackground"},
    {clActiveCaption, "clActiveCaption"}, {clInactiveCaption, "clInactiveCaption"},
    {clMenu, "clMenu"}, {clWindow, "clWindow"}, {clWindowFrame, "clWindowFrame"},
    {clMenuText, "clMenuText"}, {clWindowText, "clWindowText"}, {clCaptionText, "clCaptionText"},
    {clActiveBorder, "clActiveBorder"}, {clInactiveBorder, "clInactiveBorder"},
    {clAppWorkSpace, "clAppWorkSpace"}, {clHighlight, "clHighlight"},
    {clHighlightText, "clHighlightText"}, {clBtnFace, "clBtnFace"}, {clBtnShadow, "clBtnShadow"},
    {clGrayText, "clGrayText"}, {clBtnText, "clBtnText"},
    {clInactiveCaptionText, "clInactiveCaptionText"}, {clBtnHighlight, "clBtnHighlight"},
    {cl3DDkShadow, "cl3DDkShadow"}, {cl3DLight, "cl3DLight"}, {clInfoText, "clInfoText"},
    {clInfoBk, "clInfoBk"}, {clHotLight, "clHotLight"},
    {clGradientActiveCaption, "clGradientActiveCaption"},
    {clGradientInactiveCaption, "clGradientInactiveCaption"},
    {clMenuHighlight, "clMenuHighlight"}, {clMenuBar, "clMenuBar"}, {clNone, "clNone"},
    {clDefault, "clDefault"},
};
// clang-format on

}  // namespace

TColor GetSysColor(int index) {
    if (index < 0 || index >= SystemColorCount) return clBlack;
    // Relaxed order is enough: each entry stands alone and publishes no other data.
    return Palette()[index].load(std::memory_order_relaxed);
}

void SetSysColor(int index, TColor rgb) {
    if (index < 0 || index >= SystemColorCount)
        throw ERangeError(QStringLiteral("System colour index %1 is out of range.").arg(index));
    // The mask keeps the system flag out of the table, so a looked-up entry is final. A system
    // colour passed here is not resolved: clBtnFace would store 0x00000F.
    Palette()[index].store(rgb & 0xFFFFFF, std::memory_order_relaxed);
}

TColor ColorToRGB(TColor color) {
    // Only the low byte selects the entry: 0x8000000F reads index 15, and 0x800000FF reads 255,
    // which is outside the table and gives black.
    if (IsSystemColor(color)) return GetSysColor(color & 0xFF);
    if (color == clNone) return clWhite;
    if (color == clDefault) return clBlack;
    return color & 0xFFFFFF;
}

QColor ToQColor(TColor color) {
    const TColor rgb = ColorToRGB(color);
    return QColor(GetRValue(rgb), GetGValue(rgb), GetBValue(rgb));
}

// Alpha is dropped, and a system colour that went through ToQColor comes back as its plain RGB
// value.
TColor FromQColor(const QColor& color) { return RGB(color.red(), color.green(), color.blue()); }

QString ColorToString(TColor color) {
    for (const TNamedColor& c : NamedColors)
        if (c.Value == color) return QString::fromLatin1(c.Name);
    // The unsigned 32-bit value is padded to eight digits, so the unnamed system index 25 gives
    // "$80000019", which StringToColor reads back unchanged.
    return QStringLiteral("$%1").arg(std::uint32_t(color), 8, 16, QLatin1Char('0')).toUpper();
}

std::optional<TColor> IdentToColor(const QString& ident) {
    for (const TNamedColor& c : NamedColors)
        if (ident.compare(QLatin1String(c.Name), Qt::CaseInsensitive) == 0) return c.Value;
    return std::nullopt;
}

TColor StringToColor(const QString& text) {
    if (auto named = IdentToColor(text.trimmed())) return *named;
    const QString t = text.trimmed();
    bool ok = false;
    qlonglong v = t.startsWith(QLatin1Char('$')) ? t.mid(1).toLongLong(&ok, 16)
                  : t.startsWith(QLatin1String("0x"), Qt::CaseInsensitive)
                      ? t.mid(2).toLongLong(&ok, 16)
                      : t.toLongLong(&ok, 10);
    // Parsing in 64 bits lets both spellings of a flagged value pass: "$8000000F" and
    // "-2147483633" each become clBtnFace. Empty text fails through ok.
    if (!ok || v < -0x80000000LL || v > 0xFFFFFFFFLL)
        throw EConvertError(QStringLiteral("'%1' is not a valid colour.").arg(text));
    return TColor(std::uint32_t(v));
}

}  // namespace klv
