#pragma once
// TKlvExportToLotus: writes the grid of the recorded pages as a Lotus 1-2-3 worksheet (WK1) in
// the record layout of LotusRecords.h: version 0x0404, format bytes 0x22 (blank), 0x82
// (integer), 0xF1 (number, label), labels ending in a zero byte, columns up to 65535.

#include "export/ExportToSpreadsheet.h"

namespace klv {

class TKlvExportToLotus : public TKlvExportToSpreadsheet {
public:
    explicit TKlvExportToLotus(TComponent* owner = nullptr);
    ~TKlvExportToLotus() override;
    KLV_CLASSINFO()

    void WriteFileBegin() override;
    void WriteFileEnd() override;
    void WriteDimensions(uint16_t rowCount, uint16_t colCount) override;
    void WriteData(TSpreadsheetCellType cellType, const TKlvMFERecord* piece, int32_t row,
                   int32_t col, QString& Value, TAlignment alignment, TColor backColor) override;
};

}  // namespace klv
