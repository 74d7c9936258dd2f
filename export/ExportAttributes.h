#pragma once
// TKlvExportAttributes: the metafile walker shared by the attribute filters (CSV, the cell
// writers, PDF). While the pages are enumerated it follows the drawing state of the page (font,
// text colour, background colour, alignment, pen position) and collects positioned pieces
// (TKlvMFERecord): texts, lines, rectangles, ellipses and pictures, joining adjacent runs of one
// line of text into one piece. SaveToFile sorts the pieces row by row and completes them with
// empty filler cells into a grid (ExportGrid.h); subclasses call it first and then write.
//
// Records are outside input: every offset and length a record carries (strings, bitmap headers,
// pixels, colour tables) is checked against the record, bitmaps are capped in size, and a record
// that fails a check is skipped (the walk goes on with the next one).
//
// Coordinates are the logical units of the recordings (screen pixels), unscaled, with the
// offsets of the page being walked added.

#include "export/Export.h"
#include "model/KlvEnumSet.h"
#include "platform/data/FieldType.h"
#include "platform/gfx/Bitmap.h"
#include "platform/gfx/Color.h"
#include "platform/gfx/Font.h"

#include <QPoint>
#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

namespace klv {

enum class TKlvMFERecordKind { rkText, rkLine, rkRectangle, rkEllipse, rkPicture };

// Set of TKlvMFERecordKind; bit n = kind of ordinal n.
using TKlvMFERecordKinds = TKlvEnumSet<TKlvMFERecordKind, 5>;

const QStringList& KlvMFERecordKindNames();

// One collected piece. A new piece is an empty text piece with a fresh default font and no
// bitmap.
class TKlvMFERecord {
public:
    TKlvMFERecord() = default;
    TKlvMFERecord(const TKlvMFERecord&) = delete;
    TKlvMFERecord& operator=(const TKlvMFERecord&) = delete;

    // A blank-text or non-text piece writes as an empty cell.
    bool IsTextCell() const;

    TKlvMFERecordKind Kind = TKlvMFERecordKind::rkText;
    TAlignment Alignment = TAlignment::taLeftJustify;  // alignment in force when drawn
    TColor BackColor = clBlack;  // background in force; pictures: the record's source background
    TFont Font;                  // font in force (text pieces), a default font otherwise
    int32_t Left = 0;            // offsets included
    int32_t Top = 0;
    int32_t Width = 0;
    int32_t Height = 0;
    QString Text;                     // text pieces only
    std::unique_ptr<TBitmap> Bitmap;  // picture pieces only: the picture at destination size
};

using TKlvMFERecords = std::vector<std::unique_ptr<TKlvMFERecord>>;

// Tolerances of the grid: positions whose x differ by at most KLV_EQUAL_X share a column, those
// whose y differ by at most KLV_EQUAL_Y a row. A host may change them before exporting.
extern std::atomic<int32_t> KLV_EQUAL_X;  // 15
extern std::atomic<int32_t> KLV_EQUAL_Y;  // 5

// Largest picture piece the walker makes, in pixels (width x height: 16 million, far above a
// page-sized picture); a larger destination makes no piece.
constexpr int64_t kMaxPicturePixels = int64_t(1) << 24;

class TKlvExportAttributes : public TKlvExport {
public:
    explicit TKlvExportAttributes(TComponent* owner = nullptr);
    ~TKlvExportAttributes() override;

    // Published: RecordKinds (default {rkText}).
    KLV_CLASSINFO()

    TKlvMFERecordKinds RecordKinds() const { return FRecordKinds; }
    void SetRecordKinds(TKlvMFERecordKinds value) { FRecordKinds = value; }
    int32_t ColCount() const { return FColCount; }  // grid of the last SaveToFile
    int32_t RowCount() const { return FRowCount; }

    // The pieces collected so far (after SaveToFile: sorted, with filler cells, until the
    // subclass has written them).
    const TKlvMFERecords& Records() const { return KlvERecords; }
    const std::vector<int32_t>& Columns() const { return lstColumns; }

    // Creates the piece and column lists and the walk font; background white. Alignment,
    // transparency and pen position keep their values from an earlier export.
    void StartExport() override;
    // Frees the pieces, the columns and the font, then the inherited EndExport.
    void EndExport() override;
    // The walk (see the file comment).
    bool ExportEMFRecord(TReferenceDevice& DC, THandleTable& HandleTable,
                         const TEmfRecord& EMFRecord, int nObj) override;
    // Inherited, then grid building: sort, rows and columns, filler cells. Subclasses call it
    // first, write the grid, and then call DiscardRecords.
    void SaveToFile(const QString& FileName) override;

protected:
    // Frees the collected pieces, so that in separate-page mode each file holds its own page.
    void DiscardRecords();

    // Walk state, carried over from page to page.
    TFont FFont;
    TAlignment FAlignment = TAlignment::taLeftJustify;
    bool FTransparent = false;  // last background mode asked for transparency; no writer reads it
    TColor FBackColor = clWhite;
    QPoint prevPoint;  // current pen position

    TKlvMFERecords KlvERecords;
    std::vector<int32_t> lstColumns;  // x of the grid's columns, ascending

private:
    void WalkRecord(TReferenceDevice& DC, THandleTable& HandleTable, const TEmfRecord& EMFRecord);
    void ReadBackFont(const TReferenceDevice& DC, const THandleTable& HandleTable,
                      const TEmfRecord& EMFRecord);
    void AddBox(const TEmfRecord& EMFRecord, TKlvMFERecordKind kind);
    void AddLine(const TEmfRecord& EMFRecord);
    void AddPicture(const TEmfRecord& EMFRecord);
    void AddText(const TEmfRecord& EMFRecord);
    TKlvMFERecord& Append(TKlvMFERecordKind kind);

    int32_t FColCount = 0;
    int32_t FRowCount = 0;
    TKlvMFERecordKinds FRecordKinds{TKlvMFERecordKind::rkText};
};

}  // namespace klv
