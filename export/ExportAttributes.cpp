/*
 * Turns the records of a page into positioned pieces and the pieces into a grid. ExportEMFRecord
 * passes each accepted record to WalkRecord, which either updates the walk state (font, colours,
 * alignment, pen) or calls one of the Add methods, so a state record affects only what is drawn
 * after it. The Add methods put the page offsets into the piece at once, which is why the offsets
 * must be set before the page's records arrive. SaveToFile orders the collected pieces and fills
 * the gaps; they stay in KlvERecords until DiscardRecords, StartExport or EndExport clears them.
 */
#include "export/ExportAttributes.h"

#include "export/EmfTextRun.h"
#include "export/ExportGrid.h"
#include "platform/gfx/EmfDib.h"
#include "platform/gfx/EmfRecords.h"

#include <QPainter>
#include <algorithm>
#include <cstdlib>
#include <limits>

namespace klv {

// Both tolerances are read when SaveToFile builds the grid, so a change made during the walk still
// counts.
std::atomic<int32_t> KLV_EQUAL_X{15};
std::atomic<int32_t> KLV_EQUAL_Y{5};

namespace {

// Callers add and subtract in 64 bits and narrow here: 2147483647 plus an offset of 10 stays
// 2147483647 instead of wrapping to a negative position.
int32_t Clamp32(int64_t v) {
    return static_cast<int32_t>(std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}

// Field offsets of the three bitmap records that make pictures; 0 where a record has no such
// field (the source size then equals the destination size, the background stays black).
struct TBltLayout {
    TEmfRecordType Type;
    uint32_t XSrc, YSrc, CxSrc, CySrc, CxDest, CyDest;
    uint32_t BkColor;
    uint32_t OffBmi, CbBmi, OffBits, CbBits;
};

// EMR_BITBLT cannot scale, hence its zero CxSrc and CySrc: a 100 x 50 destination reads 100 x 50
// source pixels.
constexpr TBltLayout kBltLayouts[] = {
    {TEmfRecordType::EMR_BITBLT, 44, 48, 0, 0, 32, 36, 76, 84, 88, 92, 96},
    {TEmfRecordType::EMR_STRETCHBLT, 44, 48, 100, 104, 32, 36, 76, 84, 88, 92, 96},
    {TEmfRecordType::EMR_STRETCHDIBITS, 32, 36, 40, 44, 72, 76, 0, 48, 52, 56, 60},
};

// AddPicture dereferences the result unchecked, so each record type that WalkRecord sends there
// needs a row in kBltLayouts.
const TBltLayout* BltLayout(uint32_t type) {
    for (const TBltLayout& l : kBltLayouts)
        if (EmfType(l.Type) == type) return &l;
    return nullptr;
}

// TA_LEFT 0, TA_RIGHT 2, TA_CENTER 6 in bits 1 and 2 of the alignment flags; the other bits
// (update-current-position, vertical alignment, reading order) do not touch the alignment.
std::optional<TAlignment> AlignmentOfTextAlign(uint32_t flags) {
    // Flags of 30 (baseline 24 plus centre 6) give 30 & 6 = 6, centred. A masked value of 4 is no
    // alignment; the empty result makes WalkRecord keep the current one.
    switch (flags & 6u) {
    case 0: return TAlignment::taLeftJustify;
    case 2: return TAlignment::taRightJustify;
    case 6: return TAlignment::taCenter;
    default: return std::nullopt;
    }
}

// Leaves the colour alone: it comes from EMR_SETTEXTCOLOR and has to survive a change of font. The
// style set is built from empty, so nothing of the previous font's style remains.
void CopyLogFont(const TLogFont& lf, TFont& font) {
    font.SetHeight(lf.lfHeight);
    TFontStyles style;
    if (lf.lfWeight >= FW_BOLD) style.Include(TFontStyle::fsBold);
    if (lf.lfItalic == 1) style.Include(TFontStyle::fsItalic);
    if (lf.lfUnderline == 1) style.Include(TFontStyle::fsUnderline);
    if (lf.lfStrikeOut == 1) style.Include(TFontStyle::fsStrikeOut);
    font.SetStyle(style);
    font.SetCharset(lf.lfCharSet);
    font.SetName(lf.lfFaceName.left(LF_FACESIZE));
    // The upper four bits hold the font family and are masked off.
    switch (lf.lfPitchAndFamily & 0x0F) {
    case FIXED_PITCH: font.SetPitch(TFontPitch::fpFixed); break;
    case VARIABLE_PITCH: font.SetPitch(TFontPitch::fpVariable); break;
    default: font.SetPitch(TFontPitch::fpDefault); break;
    }
}

}  // namespace

// The order must stay that of TKlvMFERecordKind, because these names stand for the set's bits in
// the published RecordKinds.
const QStringList& KlvMFERecordKindNames() {
    static const QStringList names{QStringLiteral("rkText"), QStringLiteral("rkLine"),
                                   QStringLiteral("rkRectangle"), QStringLiteral("rkEllipse"),
                                   QStringLiteral("rkPicture")};
    return names;
}

// FindGridShape lets only text cells open a column; other pieces still count for the rows.
bool TKlvMFERecord::IsTextCell() const {
    return Kind == TKlvMFERecordKind::rkText && !IsBlankText(Text);
}

TKlvExportAttributes::TKlvExportAttributes(TComponent* owner) : TKlvExport(owner) {}

TKlvExportAttributes::~TKlvExportAttributes() = default;

const TClassInfo& TKlvExportAttributes::StaticClassInfo() {
    // clang-format off
    static const TClassInfo info =
        TClassBuilder<TKlvExportAttributes>(QStringLiteral("TKlvExportAttributes"), &TKlvExport::StaticClassInfo())
            .Set("RecordKinds", "TKlvMFERecordKinds", KlvMFERecordKindNames(), &TKlvExportAttributes::RecordKinds,
                 &TKlvExportAttributes::SetRecordKinds)
            .Default(TKlvMFERecordKinds{TKlvMFERecordKind::rkText})
            .Build();
    // clang-format on
    return info;
}

// Clearing the lists here as well as in EndExport keeps pieces of an export that never reached its
// end out of this one.
void TKlvExportAttributes::StartExport() {
    TKlvExport::StartExport();
    KlvERecords.clear();
    lstColumns.clear();
    FFont.Assign(TFont());
    FBackColor = clWhite;
}

// FRowCount and FColCount are not reset, so ColCount and RowCount still answer after the export.
void TKlvExportAttributes::EndExport() {
    DiscardRecords();
    lstColumns.clear();
    FFont.Assign(TFont());
    TKlvExport::EndExport();
}

void TKlvExportAttributes::DiscardRecords() { KlvERecords.clear(); }

bool TKlvExportAttributes::ExportEMFRecord(TReferenceDevice& DC, THandleTable& HandleTable,
                                           const TEmfRecord& EMFRecord, int nObj) {
    // A record refused by OnRecord changes no walk state either: refuse an EMR_SETTEXTCOLOR and
    // later texts keep the earlier colour in FFont.
    if (!TKlvExport::ExportEMFRecord(DC, HandleTable, EMFRecord, nObj)) return false;
    // The enumerator has played the object records (create, select, delete objects, palettes,
    // colour spaces) onto DC already, so the device's current objects follow the page.
    try {
        WalkRecord(DC, HandleTable, EMFRecord);
    } catch (const EMetafileError&) {
        // A record whose fields do not fit makes no piece; the walk goes on with the next one.
    }
    // True even for a record dropped above: the result tells whether OnRecord accepted it, not
    // whether it made a piece.
    return true;
}

void TKlvExportAttributes::WalkRecord(TReferenceDevice& DC, THandleTable& HandleTable,
                                      const TEmfRecord& EMFRecord) {
    // Parameters start at byte 8, behind the record's type and size fields.
    switch (static_cast<TEmfRecordType>(EMFRecord.Type())) {
    case TEmfRecordType::EMR_SETBKMODE:
        FTransparent = EMFRecord.U32(8) == kBkModeTransparent;
        break;
    case TEmfRecordType::EMR_SETTEXTALIGN:
        if (auto alignment = AlignmentOfTextAlign(EMFRecord.U32(8))) FAlignment = *alignment;
        break;
    case TEmfRecordType::EMR_SETTEXTCOLOR:
        FFont.SetColor(TColor(EMFRecord.U32(8) & 0xFFFFFF));
        break;
    case TEmfRecordType::EMR_SETBKCOLOR: FBackColor = TColor(EMFRecord.U32(8) & 0xFFFFFF); break;
    case TEmfRecordType::EMR_MOVETOEX: prevPoint = EMFRecord.PointL(8); break;
    case TEmfRecordType::EMR_SELECTOBJECT: ReadBackFont(DC, HandleTable, EMFRecord); break;
    case TEmfRecordType::EMR_ELLIPSE: AddBox(EMFRecord, TKlvMFERecordKind::rkEllipse); break;
    case TEmfRecordType::EMR_RECTANGLE: AddBox(EMFRecord, TKlvMFERecordKind::rkRectangle); break;
    case TEmfRecordType::EMR_LINETO: AddLine(EMFRecord); break;
    case TEmfRecordType::EMR_BITBLT:
    case TEmfRecordType::EMR_STRETCHBLT:
    case TEmfRecordType::EMR_STRETCHDIBITS: AddPicture(EMFRecord); break;
    case TEmfRecordType::EMR_EXTTEXTOUTA:
    case TEmfRecordType::EMR_EXTTEXTOUTW:
    case TEmfRecordType::EMR_SMALLTEXTOUT: AddText(EMFRecord); break;
    default: break;
    }
}

// Takes the font from DC, where the enumerator has already selected it; the handle table only
// tells whether the selected object was a font. Selecting a pen or brush leaves FFont as it is.
void TKlvExportAttributes::ReadBackFont(const TReferenceDevice& DC, const THandleTable& HandleTable,
                                        const TEmfRecord& EMFRecord) {
    const uint32_t index = EMFRecord.U32(8);
    // Stock objects and indexes outside the table select nothing here.
    if ((index & kEmfStockObjectFlag) != 0 || index >= HandleTable.Count()) return;
    const TEmfObject* object = HandleTable.Object(index);
    if (object && object->Kind == TEmfObjectKind::okFont) CopyLogFont(DC.Font(), FFont);
}

// The returned reference survives growth of the list, since the vector holds pointers; it ends
// when the piece is discarded.
TKlvMFERecord& TKlvExportAttributes::Append(TKlvMFERecordKind kind) {
    auto piece = std::make_unique<TKlvMFERecord>();
    piece->Kind = kind;
    piece->BackColor = FBackColor;
    KlvERecords.push_back(std::move(piece));
    return *KlvERecords.back();
}

// Grows the box by one unit on each side: 10,20,30,40 with an x offset of 100 gives Left 109, Top
// 19, Width 31 - 9 = 22 and Height 22. All fields are read before Append, so a read that throws
// leaves no half-made piece in the list.
void TKlvExportAttributes::AddBox(const TEmfRecord& EMFRecord, TKlvMFERecordKind kind) {
    if (!FRecordKinds.Contains(kind)) return;
    const int64_t left = int64_t(EMFRecord.I32(8)) - 1;
    const int64_t top = int64_t(EMFRecord.I32(12)) - 1;
    const int64_t right = int64_t(EMFRecord.I32(16)) + 1;
    const int64_t bottom = int64_t(EMFRecord.I32(20)) + 1;
    TKlvMFERecord& piece = Append(kind);
    piece.Left = Clamp32(intOffsetX + left);
    piece.Top = Clamp32(intOffsetY + top);
    piece.Width = Clamp32(right - left);
    piece.Height = Clamp32(bottom - top);
}

void TKlvExportAttributes::AddLine(const TEmfRecord& EMFRecord) {
    const QPoint start = prevPoint;
    const QPoint end = EMFRecord.PointL(8);
    // Moves the pen before the kind check, so that the next EMR_LINETO starts at the right point
    // even when lines are not collected.
    prevPoint = end;
    if (!FRecordKinds.Contains(TKlvMFERecordKind::rkLine)) return;
    TKlvMFERecord& piece = Append(TKlvMFERecordKind::rkLine);
    piece.Left = Clamp32(int64_t(intOffsetX) + start.x());
    piece.Top = Clamp32(int64_t(intOffsetY) + start.y());
    piece.Width = Clamp32(std::llabs(int64_t(end.x()) - start.x()));
    piece.Height = Clamp32(std::llabs(int64_t(end.y()) - start.y()));
}

namespace {
// Largest source coordinate or extent a picture record may name; larger values are clamped.
constexpr int32_t kMaxSourceCoordinate = int32_t(1) << 24;
}  // namespace

void TKlvExportAttributes::AddPicture(const TEmfRecord& EMFRecord) {
    if (!FRecordKinds.Contains(TKlvMFERecordKind::rkPicture)) return;
    const TBltLayout& l = *BltLayout(EMFRecord.Type());
    const uint32_t infoSize = EMFRecord.U32(l.CbBmi);
    // A blit without a source bitmap is a fill with the brush: no picture.
    if (infoSize == 0) return;
    const int32_t cxDest = EMFRecord.I32(l.CxDest);
    const int32_t cyDest = EMFRecord.I32(l.CyDest);
    // Checked before anything is decoded or allocated, with the product taken in 64 bits: 4096 x
    // 4096 is exactly the limit and passes, 4097 x 4096 does not.
    if (cxDest <= 0 || cyDest <= 0 || int64_t(cxDest) * cyDest > kMaxPicturePixels) return;
    const QImage source = DecodeDib(EMFRecord, EMFRecord.U32(l.OffBmi), infoSize,
                                    EMFRecord.U32(l.OffBits), EMFRecord.U32(l.CbBits));
    // Source values are clamped so that building the rectangle cannot overflow on hostile input;
    // anything beyond the bitmap is clipped by the painter anyway.
    const auto src = [](int32_t v) {
        return std::clamp(v, -kMaxSourceCoordinate, kMaxSourceCoordinate);
    };
    // After clamping, position plus extent is at most 2 x 16777216 = 33554432, well inside 32
    // bits.
    const QRect from(src(EMFRecord.I32(l.XSrc)), src(EMFRecord.I32(l.YSrc)),
                     src(l.CxSrc ? EMFRecord.I32(l.CxSrc) : cxDest),
                     src(l.CySrc ? EMFRecord.I32(l.CySrc) : cyDest));
    QImage image(cxDest, cyDest, QImage::Format_RGB32);
    // A new QImage holds undefined pixels; whatever the source does not cover stays white.
    image.fill(Qt::white);
    {
        // Every raster operation is drawn as a source copy: the pieces carry pictures, not
        // the combination with what the page held below them.
        QPainter painter(&image);
        painter.drawImage(QRect(0, 0, cxDest, cyDest), source, from);
    }
    // The piece is placed by the record's bounds, not by its destination extents, so its size can
    // differ from the bitmap's: bounds 0 to 99 give a Width of 100 - (-1) = 101 for a picture 100
    // pixels wide.
    const int64_t left = int64_t(EMFRecord.I32(8)) - 1;
    const int64_t top = int64_t(EMFRecord.I32(12)) - 1;
    const int64_t right = int64_t(EMFRecord.I32(16)) + 1;
    const int64_t bottom = int64_t(EMFRecord.I32(20)) + 1;
    TKlvMFERecord& piece = Append(TKlvMFERecordKind::rkPicture);
    // Replaces the page background that Append has stored.
    piece.BackColor = l.BkColor ? TColor(EMFRecord.U32(l.BkColor) & 0xFFFFFF) : clBlack;
    piece.Left = Clamp32(intOffsetX + left);
    piece.Top = Clamp32(intOffsetY + top);
    piece.Width = Clamp32(right - left);
    piece.Height = Clamp32(bottom - top);
    piece.Bitmap = std::make_unique<TBitmap>(image);
    piece.Bitmap->SetPixelFormat(TPixelFormat::pf24bit);
}

void TKlvExportAttributes::AddText(const TEmfRecord& EMFRecord) {
    if (!FRecordKinds.Contains(TKlvMFERecordKind::rkText)) return;
    const std::optional<TTextRun> run = ReadTextRun(EMFRecord);
    // A blank run is dropped whole, so its width is not added to the piece before it.
    if (!run || IsBlankText(run->Text)) return;
    const int32_t left = Clamp32(intOffsetX + run->X);
    const int32_t top = Clamp32(intOffsetY + run->Y);
    TKlvMFERecord* last = KlvERecords.empty() ? nullptr : KlvERecords.back().get();
    // Only the very last piece can be continued; a line or picture collected in between starts a
    // new text. With the last piece at Left 10 and Width 40, its right edge is 50: a run at 52
    // joins it, one at 55 is 5 away and does not.
    const bool continues = last && last->Kind == TKlvMFERecordKind::rkText && last->Top == top &&
                           last->BackColor == FBackColor && last->Alignment == FAlignment &&
                           std::llabs(int64_t(last->Left) + last->Width - left) < 5;
    TKlvMFERecord& piece = continues ? *last : Append(TKlvMFERecordKind::rkText);
    piece.BackColor = FBackColor;
    piece.Font.Assign(FFont);
    piece.Alignment = FAlignment;
    piece.Text += run->Text;
    if (continues) {
        piece.Width = Clamp32(int64_t(piece.Width) + (run->Right - run->X));
        piece.Height = Clamp32(int64_t(piece.Height) + (run->Bottom - run->Y));
    } else {
        piece.Left = left;
        piece.Top = top;
        piece.Width = Clamp32(run->Right - run->X);
        piece.Height = Clamp32(run->Bottom - run->Y);
    }
}

// The inherited call resets the offsets, which no longer matters to the pieces, as theirs are
// already added in.
void TKlvExportAttributes::SaveToFile(const QString& FileName) {
    TKlvExport::SaveToFile(FileName);
    // One copy serves all three steps, so that they agree even if a host changes the tolerances
    // meanwhile.
    const TGridTolerance tol = CurrentGridTolerance();
    SortPieces(KlvERecords, tol);
    // Needs the sorted order, because it finds rows by comparing each piece with the one before.
    // With a tolerance of 15, text cells at 10, 20 and 60 give the columns 10 and 60.
    TGridShape shape = FindGridShape(KlvERecords, tol);
    InsertFillerCells(KlvERecords, shape, tol);
    FRowCount = shape.RowCount;
    FColCount = static_cast<int32_t>(shape.Columns.size());
    // Moved last: the filler step and the column count above still need the list.
    lstColumns = std::move(shape.Columns);
}

}  // namespace klv
