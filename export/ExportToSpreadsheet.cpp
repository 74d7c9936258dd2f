/*
 * Drives the saving of a grid and leaves the format to virtual methods. SaveToFile opens the
 * destination, then calls WriteFileBegin, WriteDimensions, the row and cell methods through
 * WriteCells, and WriteFileEnd. Output of the overrides reaches the file through WriteString,
 * WriteRecordHeader and WriteBytes, which work only while Stream is set, that is, during a save.
 */
#include "export/ExportToSpreadsheet.h"

#include "platform/core/CodePage.h"
#include "platform/core/FileIO.h"

#include <QSaveFile>
#include <QtEndian>
#include <algorithm>

namespace klv {
namespace {

// For formats that store 16-bit counts: 65535 passes, 65536 throws and so ends the save instead of
// wrapping to 0.
uint16_t Fit16(int32_t value, const char* what) {
    if (value < 0 || value > 0xFFFF)
        throw ERangeError(QStringLiteral("The grid has %1 %2; a file holds at most 65535")
                              .arg(value)
                              .arg(QLatin1String(what)));
    return static_cast<uint16_t>(value);
}

// For formats without that limit the count is only a hint: 70000 arrives as 65535.
uint16_t Cap16(int32_t value) { return static_cast<uint16_t>(std::clamp(value, 0, 0xFFFF)); }

}  // namespace

TKlvExportToSpreadsheet::TKlvExportToSpreadsheet(TComponent* owner) : TKlvExportAttributes(owner) {}

TKlvExportToSpreadsheet::~TKlvExportToSpreadsheet() = default;

const TClassInfo& TKlvExportToSpreadsheet::StaticClassInfo() {
    // clang-format off
    static const TClassInfo info = TClassBuilder<TKlvExportToSpreadsheet>(QStringLiteral("TKlvExportToSpreadsheet"),
                                                                           &TKlvExportAttributes::StaticClassInfo())
                                       .Build();
    // clang-format on
    return info;
}

void TKlvExportToSpreadsheet::SaveToFile(const QString& FileName) {
    TKlvExportAttributes::SaveToFile(FileName);
    QSaveFile file(FileName);
    OpenSaveFile(file);
    Stream = &file;
    // WriteFileEnd needs Stream, so it comes first; Stream points to a local object and must not
    // outlive it. This also runs after a failure, so overrides of WriteFileEnd must cope with a
    // partly written grid.
    const auto finish = [this] {
        WriteFileEnd();
        Stream = nullptr;
        DiscardRecords();
    };
    try {
        WriteFileBegin();
        if (HasSixteenBitDimensions())
            WriteDimensions(Fit16(RowCount(), "rows"), Fit16(ColCount(), "columns"));
        else
            WriteDimensions(Cap16(RowCount()), Cap16(ColCount()));
        WriteCells();
    } catch (...) {
        finish();
        file.cancelWriting();
        throw;
    }
    finish();
    // QSaveFile replaces the destination only on commit, so everything, the file end included,
    // must be written before.
    CommitSaveFile(file);
}

void TKlvExportToSpreadsheet::WriteCells() {
    int32_t row = 0;
    int32_t col = 0;
    bool rowOpen = false;
    QString value;
    // Pieces carry no cell position here: their order in KlvERecords, row by row, decides it. With
    // 3 columns, 5 pieces fill row 0 and two cells of row 1, and the loop at the end adds one
    // blank.
    for (const auto& piece : KlvERecords) {
        // A grid without columns (pictures but no text) still opens each row before ending it.
        if (rowOpen && col >= ColCount()) {
            WriteRowEnd();
            ++row;
            col = 0;
            rowOpen = false;
        }
        if (col == 0) {
            WriteRowStart();
            rowOpen = true;
        }
        if (piece->IsTextCell()) {
            value = piece->Text.left(kMaxCellTextLength);
            WriteData(TSpreadsheetCellType::ctString, piece.get(), row, col, value,
                      piece->Alignment, piece->BackColor);
        } else {
            // The piece is still passed with a blank cell, so an override can draw a picture from
            // it.
            value.clear();
            WriteData(TSpreadsheetCellType::ctBlank, piece.get(), row, col, value,
                      TAlignment::taLeftJustify, clWhite);
        }
        ++col;
    }
    // No row is open only when there were no pieces; then no row is written at all.
    if (!rowOpen) return;
    for (; col < ColCount(); ++col) {
        value.clear();
        WriteData(TSpreadsheetCellType::ctBlank, nullptr, row, col, value,
                  TAlignment::taLeftJustify, clWhite);
    }
    WriteRowEnd();
}

void TKlvExportToSpreadsheet::WriteRecordHeader(uint16_t id, uint16_t length) {
    char bytes[4];
    // Low byte first on any machine: id 0x0102 with length 8 gives 02 01 08 00.
    qToLittleEndian(id, bytes);
    qToLittleEndian(length, bytes + 2);
    WriteBytes(QByteArrayView(bytes, 4));
}

void TKlvExportToSpreadsheet::WriteFileBegin() {}
void TKlvExportToSpreadsheet::WriteFileEnd() {}
void TKlvExportToSpreadsheet::WriteDimensions(uint16_t, uint16_t) {}
void TKlvExportToSpreadsheet::WriteRowStart() {}
void TKlvExportToSpreadsheet::WriteRowEnd() {}
void TKlvExportToSpreadsheet::WriteData(TSpreadsheetCellType, const TKlvMFERecord*, int32_t,
                                        int32_t, QString&, TAlignment, TColor) {}

void TKlvExportToSpreadsheet::WriteString(const QString& s) { WriteBytes(ToAnsi(s)); }

void TKlvExportToSpreadsheet::WriteBytes(QByteArrayView bytes) {
    if (!Stream) throw EInvalidOperation(QStringLiteral("No export file is open"));
    // A short write counts as a failure too.
    if (Stream->write(bytes.data(), bytes.size()) != bytes.size())
        throw EWriteError(QStringLiteral("Cannot write file \"%1\". %2")
                              .arg(FDestinationFileName, Stream->errorString()));
}

}  // namespace klv
