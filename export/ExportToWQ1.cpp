/*
 * Turns the driver's calls for file start, dimensions, cells and file end into Lotus-style records
 * whose details come from kLayout. The one constant goes to every call that needs it, so the
 * column limit is the same for dimensions and cells.
 */
#include "export/ExportToWQ1.h"

#include "export/LotusRecords.h"

namespace klv {
namespace {

// Column 255 is the highest accepted: a grid of 257 columns already fails in WriteDimensions,
// before its first cell. With lbCounted the left-aligned label Qty is stored as ', 3, Q, t, y.
constexpr TLotusLayout kLayout{0x5120, {0, 0, 0, 0}, 0xFF, TLotusLabel::lbCounted};

}  // namespace

TKlvExportToQuattroPro::TKlvExportToQuattroPro(TComponent* owner)
    : TKlvExportToSpreadsheet(owner) {}

TKlvExportToQuattroPro::~TKlvExportToQuattroPro() = default;

const TClassInfo& TKlvExportToQuattroPro::StaticClassInfo() {
    // clang-format off
    static const TClassInfo info = TClassBuilder<TKlvExportToQuattroPro>(QStringLiteral("TKlvExportToQuattroPro"),
                                                                     &TKlvExportToSpreadsheet::StaticClassInfo())
                                       .Build();
    // clang-format on
    return info;
}

void TKlvExportToQuattroPro::WriteFileBegin() { WriteLotusFileBegin(*this, kLayout); }

void TKlvExportToQuattroPro::WriteFileEnd() { WriteLotusFileEnd(*this); }

void TKlvExportToQuattroPro::WriteDimensions(uint16_t rowCount, uint16_t colCount) {
    WriteLotusDimensions(*this, kLayout, rowCount, colCount);
}

void TKlvExportToQuattroPro::WriteData(TSpreadsheetCellType cellType, const TKlvMFERecord*,
                                       int32_t row, int32_t col, QString& Value,
                                       TAlignment alignment, TColor) {
    WriteLotusCell(*this, kLayout, cellType, row, col, Value, alignment);
}

}  // namespace klv
