#pragma once
// The record layout that the Lotus 1-2-3 (WK1) and Quattro Pro (WQ1) writers share, given by
// a table of what differs between them. Little-endian; labels are 8-bit text in the ANSI code
// page.
//
//   record             opcode  body
//   beginning of file  0x0000  version (16-bit)
//   dimensions         0x0006  start column 0, start row 0, end column, end row (16-bit each)
//   blank cell         0x000C  format, column, row
//   integer cell       0x000D  format, column, row, value (16-bit signed)
//   number cell        0x000E  format, column, row, value (IEEE double)
//   label cell         0x000F  format, column, row, prefix, text (see TLotusLabel)
//   end of file        0x0001  none
//
// The format is one byte, column and row 16 bits each. The prefix gives the alignment: ' left,
// " right, ^ centred. The dimensions name the last used column and row, 0 for an empty grid.
// A label text is cut to 254 characters, so that prefix and text together stay within the 255
// characters of a label.

#include "export/ExportToSpreadsheet.h"

#include <cstdint>

namespace klv {

enum class TLotusLabel {
    lbTerminated,  // prefix, the characters, a zero byte (1-2-3)
    lbCounted,     // prefix, the number of characters (one byte), the characters (Quattro Pro)
};

struct TLotusLayout {
    uint16_t Version;        // body of the beginning-of-file record
    uint8_t CellFormats[4];  // format byte per TWorksheetCellKind
    int32_t MaxColumn;       // highest column a record can hold
    TLotusLabel Label;
};

void WriteLotusFileBegin(TKlvExportToSpreadsheet& writer, const TLotusLayout& layout);
void WriteLotusFileEnd(TKlvExportToSpreadsheet& writer);
// ERangeError when the last column exceeds layout.MaxColumn.
void WriteLotusDimensions(TKlvExportToSpreadsheet& writer, const TLotusLayout& layout,
                          uint16_t rowCount, uint16_t colCount);
// One cell as WriteData receives it. Integer cells outside -32767 to 32767 are written as
// number cells; a numeric cell whose text is not a number holds 0. ERangeError for a row or
// column its field cannot hold.
void WriteLotusCell(TKlvExportToSpreadsheet& writer, const TLotusLayout& layout,
                    TSpreadsheetCellType cellType, int32_t row, int32_t col, const QString& value,
                    TAlignment alignment);

}  // namespace klv
