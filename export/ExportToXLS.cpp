/*
 * Writes a worksheet as a flat run of records, each built in a TWorksheetRecord and sent through
 * this object with WriteTo. The driver's order of calls gives the file its structure: start,
 * dimensions, cells, end. For a cell, WriteData first classifies the text, and the resulting kind
 * picks both the form of the value and the record id.
 */
#include "export/ExportToXLS.h"

#include "export/WorksheetCells.h"
#include "platform/core/CodePage.h"

namespace klv {
namespace {

constexpr uint16_t kBof = 0x0809;
constexpr uint16_t kDimensions = 0x0200;
constexpr uint16_t kEof = 0x000A;

// Record id per TWorksheetCellKind.
constexpr uint16_t kCellRecords[] = {0x0001, 0x0002, 0x0003, 0x0004};

// Alignment attribute byte per TAlignment (left, right, centre).
constexpr uint8_t kAlignmentBytes[] = {1, 3, 2};

// Integer records for 0 to 255; a negative value would wrap in the record's unsigned field, so
// it becomes a number cell like every value above 255.
constexpr TWorksheetRules kRules{0, 255, true};

// The label's length is stored in one byte, so 255 is the most it can tell.
constexpr int kMaxLabelLength = 255;

}  // namespace

TKlvExportToExcel::TKlvExportToExcel(TComponent* owner) : TKlvExportToSpreadsheet(owner) {}

TKlvExportToExcel::~TKlvExportToExcel() = default;

const TClassInfo& TKlvExportToExcel::StaticClassInfo() {
    // clang-format off
    static const TClassInfo info = TClassBuilder<TKlvExportToExcel>(QStringLiteral("TKlvExportToExcel"),
                                                                     &TKlvExportToSpreadsheet::StaticClassInfo())
                                       .Build();
    // clang-format on
    return info;
}

void TKlvExportToExcel::WriteFileBegin() {
    TWorksheetRecord().U16(0).U16(0x0010).U16(0).WriteTo(*this, kBof);
}

void TKlvExportToExcel::WriteFileEnd() { TWorksheetRecord().WriteTo(*this, kEof); }

void TKlvExportToExcel::WriteDimensions(uint16_t rowCount, uint16_t colCount) {
    // The counts serve as one past the last index: 3 rows and 2 columns give 0, 3, 0, 2, 0.
    TWorksheetRecord().U16(0).U16(rowCount).U16(0).U16(colCount).U16(0).WriteTo(*this, kDimensions);
}

void TKlvExportToExcel::WriteData(TSpreadsheetCellType cellType, const TKlvMFERecord*, int32_t row,
                                  int32_t col, QString& Value, TAlignment alignment, TColor) {
    const TWorksheetCell cell = ClassifyWorksheetCell(cellType, Value, kRules);
    TWorksheetRecord record;
    record.U16(WorksheetField(row, 0xFFFF, "row")).U16(WorksheetField(col, 0xFFFF, "column"));
    record.U8(0).U8(0).U8(kAlignmentBytes[static_cast<int>(alignment)]);
    switch (cell.Kind) {
    case TWorksheetCellKind::wcBlank: break;
    // kRules lets only 0 to 255 through as integers, so the cast loses nothing; 300 arrives as
    // wcNumber.
    case TWorksheetCellKind::wcInteger: record.U16(static_cast<uint16_t>(cell.Integer)); break;
    case TWorksheetCellKind::wcNumber: record.F64(cell.Number); break;
    case TWorksheetCellKind::wcLabel: {
        // Cut after the conversion, so the limit counts the bytes written.
        const QByteArray text = ToAnsi(Value).left(kMaxLabelLength);
        record.U8(static_cast<uint8_t>(text.size())).Bytes(text);
        break;
    }
    }
    record.WriteTo(*this, kCellRecords[static_cast<int>(cell.Kind)]);
}

}  // namespace klv
