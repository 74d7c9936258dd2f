#pragma once
// TKlvExportToQuattroPro: writes the grid of the recorded pages as a Quattro Pro worksheet
// (WQ1) in the record layout of LotusRecords.h: version 0x5120, format byte 0 everywhere,
// columns up to 255 (the column is one byte followed by a zero byte), and each label's text
// preceded by its length, as Quattro Pro readers take it: a label ending in a zero byte instead
// reads one character short there ("ty" for "Qty").

#include "export/ExportToSpreadsheet.h"

namespace klv {

class TKlvExportToQuattroPro : public TKlvExportToSpreadsheet {
public:
    explicit TKlvExportToQuattroPro(TComponent* owner = nullptr);
    ~TKlvExportToQuattroPro() override;
    KLV_CLASSINFO()

    void WriteFileBegin() override;
    void WriteFileEnd() override;
    void WriteDimensions(uint16_t rowCount, uint16_t colCount) override;
    void WriteData(TSpreadsheetCellType cellType, const TKlvMFERecord* piece, int32_t row,
                   int32_t col, QString& Value, TAlignment alignment, TColor backColor) override;
};

}  // namespace klv
