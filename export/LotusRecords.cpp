/*
 * Builds the records of both worksheet variants from one set of functions, with a TLotusLayout
 * supplying the differences. Each function fills a TWorksheetRecord and sends it to the writer
 * only once complete, so a row or column out of range leaves no partial record. No state is kept
 * between calls; their order is up to the caller.
 */
#include "export/LotusRecords.h"

#include "export/WorksheetCells.h"
#include "platform/core/CodePage.h"

#include <algorithm>

namespace klv {
namespace {

constexpr uint16_t kBof = 0x0000;
constexpr uint16_t kEof = 0x0001;
constexpr uint16_t kDimensions = 0x0006;

// Opcode per TWorksheetCellKind.
constexpr uint16_t kCellRecords[] = {0x000C, 0x000D, 0x000E, 0x000F};

// Label prefix per TAlignment (left, right, centre).
constexpr char kPrefixes[] = {'\'', '"', '^'};

// -32768 would fit the 16-bit field but still becomes a number cell.
constexpr TWorksheetRules kRules{-32767, 32767, false};

constexpr int kMaxLabelLength = 254;

}  // namespace

void WriteLotusFileBegin(TKlvExportToSpreadsheet& writer, const TLotusLayout& layout) {
    TWorksheetRecord().U16(layout.Version).WriteTo(writer, kBof);
}

void WriteLotusFileEnd(TKlvExportToSpreadsheet& writer) {
    TWorksheetRecord().WriteTo(writer, kEof);
}

void WriteLotusDimensions(TKlvExportToSpreadsheet& writer, const TLotusLayout& layout,
                          uint16_t rowCount, uint16_t colCount) {
    // The subtraction is done in int, so 0 columns give -1 and then 0; 10 columns give 9.
    const int32_t lastColumn = std::max(colCount - 1, 0);
    const int32_t lastRow = std::max(rowCount - 1, 0);
    TWorksheetRecord()
        .U16(0)
        .U16(0)
        .U16(WorksheetField(lastColumn, layout.MaxColumn, "column"))
        .U16(static_cast<uint16_t>(lastRow))
        .WriteTo(writer, kDimensions);
}

void WriteLotusCell(TKlvExportToSpreadsheet& writer, const TLotusLayout& layout,
                    TSpreadsheetCellType cellType, int32_t row, int32_t col, const QString& value,
                    TAlignment alignment) {
    const TWorksheetCell cell = ClassifyWorksheetCell(cellType, value, kRules);
    const auto kind = static_cast<int>(cell.Kind);
    TWorksheetRecord record;
    record.U8(layout.CellFormats[kind]);
    // Column comes before row here, unlike in the Excel records.
    record.U16(WorksheetField(col, layout.MaxColumn, "column"))
        .U16(WorksheetField(row, 0xFFFF, "row"));
    switch (cell.Kind) {
    case TWorksheetCellKind::wcBlank: break;
    case TWorksheetCellKind::wcInteger:
        // -2 is stored as 0xFFFE.
        record.U16(static_cast<uint16_t>(static_cast<int16_t>(cell.Integer)));
        break;
    case TWorksheetCellKind::wcNumber: record.F64(cell.Number); break;
    case TWorksheetCellKind::wcLabel: {
        const QByteArray text = ToAnsi(value).left(kMaxLabelLength);
        record.U8(static_cast<uint8_t>(kPrefixes[static_cast<int>(alignment)]));
        // The count leaves out the prefix: 3 for Qty.
        if (layout.Label == TLotusLabel::lbCounted)
            record.U8(static_cast<uint8_t>(text.size())).Bytes(text);
        else
            record.Bytes(text).U8(0);
        break;
    }
    }
    // The same kind chose the format byte, so both tables must keep the enum's order.
    record.WriteTo(writer, kCellRecords[kind]);
}

}  // namespace klv
