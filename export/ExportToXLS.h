#pragma once
// TKlvExportToExcel: writes the grid of the recorded pages as an Excel worksheet in the early
// BIFF record layout (one stream of records, no compound file): beginning of file, dimensions,
// one record per cell in row-major order, end of file. Little-endian; labels are 8-bit text in
// the ANSI code page.
//
//   record             id      body
//   beginning of file  0x0809  version 0, document type 0x0010 (worksheet), 0
//   dimensions         0x0200  first row 0, rows, first column 0, columns, 0 (one past the last)
//   blank cell         0x0001  row, column, attributes
//   integer cell       0x0002  row, column, attributes, value (16-bit unsigned)
//   number cell        0x0003  row, column, attributes, value (IEEE double)
//   label cell         0x0004  row, column, attributes, n (one byte), n characters
//   end of file        0x000A  none
//
// The attributes are three bytes 0, 0 and the alignment: 1 left, 3 right, 2 centred. Rows and
// columns are 16-bit; one that does not fit fails the export with ERangeError.
//
// Only text and blank cells come from the grid; numeric cells written through WriteData take
// their value from the cell text and fail with EConvertError when it is not a number. An
// integer cell outside 0 to 255 is written as a number cell, so no value is wrapped into the
// integer record's 16 bits.

#include "export/ExportToSpreadsheet.h"

namespace klv {

class TKlvExportToExcel : public TKlvExportToSpreadsheet {
public:
    explicit TKlvExportToExcel(TComponent* owner = nullptr);
    ~TKlvExportToExcel() override;
    KLV_CLASSINFO()

    void WriteFileBegin() override;
    void WriteFileEnd() override;
    void WriteDimensions(uint16_t rowCount, uint16_t colCount) override;
    void WriteData(TSpreadsheetCellType cellType, const TKlvMFERecord* piece, int32_t row,
                   int32_t col, QString& Value, TAlignment alignment, TColor backColor) override;
};

}  // namespace klv
