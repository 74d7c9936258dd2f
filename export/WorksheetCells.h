#pragma once
// What the worksheet writers (XLS, WK1, WQ1) share: the kind of record a cell becomes with its
// value read from the cell text, the range checks of row and column fields, and a little-endian
// record body assembled on the stack.

#include "export/ExportToSpreadsheet.h"

#include <QByteArrayView>
#include <QString>
#include <cstdint>

namespace klv {

// The cell records every worksheet format has; the writers' record tables are indexed by it.
enum class TWorksheetCellKind { wcBlank, wcInteger, wcNumber, wcLabel };

struct TWorksheetCell {
    TWorksheetCellKind Kind = TWorksheetCellKind::wcBlank;
    int32_t Integer = 0;  // wcInteger: within the format's integer range
    double Number = 0;    // wcNumber
};

struct TWorksheetRules {
    // Integers an integer record holds; an integer cell outside becomes a number cell.
    int32_t MinInteger;
    int32_t MaxInteger;
    // A numeric cell whose text is not a number: EConvertError when true, else the value 0.
    bool StrictNumbers;
};

// The record a cell of `type` with text `value` becomes. Integer cells are first read as an
// integer (0 when the text is not one) to choose between integer and number record; numbers
// are read with the default format settings. Text and date-time cells are labels.
TWorksheetCell ClassifyWorksheetCell(TSpreadsheetCellType type, const QString& value,
                                     const TWorksheetRules& rules);

// `value` as a field of at most `max`; ERangeError naming `what` (e.g. "row") otherwise.
uint16_t WorksheetField(int32_t value, int32_t max, const char* what);

// A record body of at most Capacity bytes, written little-endian.
class TWorksheetRecord {
public:
    static constexpr int Capacity =
        300;  // the longest body: a label of 255 characters and its fields

    TWorksheetRecord& U8(uint8_t v);
    TWorksheetRecord& U16(uint16_t v);
    TWorksheetRecord& F64(double v);
    TWorksheetRecord& Bytes(QByteArrayView bytes);

    // Writes the header (id, body length) through the writer's WriteRecordHeader, then the body.
    void WriteTo(TKlvExportToSpreadsheet& writer, uint16_t id) const;

private:
    char FBytes[Capacity];
    int FSize = 0;
};

}  // namespace klv
