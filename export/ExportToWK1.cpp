/*
 * Forwards the file, dimension and cell operations of the spreadsheet driver to the shared Lotus
 * record functions, passing kLayout wherever a record depends on the variant. It keeps no state of
 * its own.
 */
#include "export/ExportToWK1.h"

#include "export/LotusRecords.h"

namespace klv {
namespace {

// The format bytes are in the order blank, integer, number, label. With lbTerminated the
// left-aligned label Qty is stored as ', Q, t, y and a zero byte.
constexpr TLotusLayout kLayout{0x0404, {0x22, 0x82, 0xF1, 0xF1}, 0xFFFF, TLotusLabel::lbTerminated};

}  // namespace

TKlvExportToLotus::TKlvExportToLotus(TComponent* owner) : TKlvExportToSpreadsheet(owner) {}

TKlvExportToLotus::~TKlvExportToLotus() = default;

const TClassInfo& TKlvExportToLotus::StaticClassInfo() {
    // clang-format off
    static const TClassInfo info = TClassBuilder<TKlvExportToLotus>(QStringLiteral("TKlvExportToLotus"),
                                                                     &TKlvExportToSpreadsheet::StaticClassInfo())
                                       .Build();
    // clang-format on
    return info;
}

void TKlvExportToLotus::WriteFileBegin() { WriteLotusFileBegin(*this, kLayout); }

void TKlvExportToLotus::WriteFileEnd() { WriteLotusFileEnd(*this); }

void TKlvExportToLotus::WriteDimensions(uint16_t rowCount, uint16_t colCount) {
    WriteLotusDimensions(*this, kLayout, rowCount, colCount);
}

void TKlvExportToLotus::WriteData(TSpreadsheetCellType cellType, const TKlvMFERecord*, int32_t row,
                                  int32_t col, QString& Value, TAlignment alignment, TColor) {
    WriteLotusCell(*this, kLayout, cellType, row, col, Value, alignment);
}

}  // namespace klv
