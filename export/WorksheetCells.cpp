/*
 * Turns spreadsheet cells into worksheet records in two independent steps. Classification picks
 * the record kind from the cell type and reads its number from the text, moving integers outside
 * the format's range to number records. A record body is then built by chained appends that all
 * pass through one bounds check, and is written out after a header carrying its final length.
 */
#include "export/WorksheetCells.h"

#include "platform/core/Exception.h"
#include "platform/core/NumberFormat.h"

#include <QtEndian>
#include <cstring>

namespace klv {
namespace {

double CellNumber(const QString& value, bool strict) {
    if (strict) return StrToFloat(value);
    return StrToFloatDef(value, 0);
}

int32_t CellInteger(const QString& value, bool strict) {
    if (strict) return StrToInt(value);
    return StrToIntDef(value, 0);
}

}  // namespace

TWorksheetCell ClassifyWorksheetCell(TSpreadsheetCellType type, const QString& value,
                                     const TWorksheetRules& rules) {
    switch (type) {
    case TSpreadsheetCellType::ctBlank: return {};
    case TSpreadsheetCellType::ctInteger: {
        // Read in 64 bits so that text beyond 32 bits still compares correctly with the limits:
        // with a maximum of 32767, "40000" becomes the number 40000.0. Unreadable text counts as 0
        // here; if 0 is in range, CellInteger then raises or yields 0, depending on StrictNumbers.
        int64_t read = 0;
        if (!TryStrToInt64(value, read)) read = 0;
        if (read < rules.MinInteger || read > rules.MaxInteger)
            return {TWorksheetCellKind::wcNumber, 0, CellNumber(value, rules.StrictNumbers)};
        return {TWorksheetCellKind::wcInteger, CellInteger(value, rules.StrictNumbers), 0};
    }
    case TSpreadsheetCellType::ctDouble:
    case TSpreadsheetCellType::ctCurrency:
        return {TWorksheetCellKind::wcNumber, 0, CellNumber(value, rules.StrictNumbers)};
    case TSpreadsheetCellType::ctString:
    case TSpreadsheetCellType::ctDateTime: break;
    }
    // The result carries no text, so the caller takes a label's characters from value itself.
    return {TWorksheetCellKind::wcLabel, 0, 0};
}

// The cast loses nothing only while max is at most 65535.
uint16_t WorksheetField(int32_t value, int32_t max, const char* what) {
    if (value < 0 || value > max)
        throw ERangeError(QStringLiteral("A worksheet %1 must lie between 0 and %2, not %3")
                              .arg(QLatin1String(what))
                              .arg(max)
                              .arg(value));
    return static_cast<uint16_t>(value);
}

TWorksheetRecord& TWorksheetRecord::U8(uint8_t v) {
    return Bytes(QByteArrayView(reinterpret_cast<const char*>(&v), 1));
}

TWorksheetRecord& TWorksheetRecord::U16(uint16_t v) {
    char le[2];
    qToLittleEndian(v, le);
    return Bytes(QByteArrayView(le, 2));
}

TWorksheetRecord& TWorksheetRecord::F64(double v) {
    char le[8];
    qToLittleEndian(v, le);
    return Bytes(QByteArrayView(le, 8));
}

TWorksheetRecord& TWorksheetRecord::Bytes(QByteArrayView bytes) {
    // Checked before copying, so a refused append leaves the body unchanged: at 298 bytes U16
    // still fits, F64 raises.
    if (bytes.size() > Capacity - FSize)
        throw ERangeError(
            QStringLiteral("A worksheet record holds at most %1 bytes").arg(Capacity));
    std::memcpy(FBytes + FSize, bytes.data(), static_cast<size_t>(bytes.size()));
    FSize += static_cast<int>(bytes.size());
    return *this;
}

void TWorksheetRecord::WriteTo(TKlvExportToSpreadsheet& writer, uint16_t id) const {
    writer.WriteRecordHeader(id, static_cast<uint16_t>(FSize));
    writer.WriteBytes(QByteArrayView(FBytes, FSize));
}

}  // namespace klv
