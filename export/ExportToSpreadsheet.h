#pragma once
// TKlvExportToSpreadsheet: the cell-writing driver of the row and cell writers (HTML, XML, RTF,
// worksheets). SaveToFile builds the grid and then calls the writer operations once per file,
// row and cell, in row-major order; the base writer operations do nothing.
//
// The file is written through a temporary file that replaces FileName only when everything was
// written: a failed export leaves the file that was there.

#include "export/ExportAttributes.h"

#include <QIODevice>
#include <QString>
#include <cstdint>

namespace klv {

enum class TSpreadsheetCellType { ctBlank, ctInteger, ctDouble, ctString, ctDateTime, ctCurrency };

// Longest cell text handed to WriteData, in characters.
constexpr int kMaxCellTextLength = 255;

class TKlvExportToSpreadsheet : public TKlvExportAttributes {
public:
    explicit TKlvExportToSpreadsheet(TComponent* owner = nullptr);
    ~TKlvExportToSpreadsheet() override;
    KLV_CLASSINFO()

    // Grid building, then: WriteFileBegin, WriteDimensions (rows, columns), and per row
    // WriteRowStart, one WriteData per cell (rows and columns from 0; the cells of an
    // incomplete last row padded with blanks), WriteRowEnd; WriteFileEnd always, also after a
    // failure. ERangeError when the grid has more than 65535 rows or columns and the format
    // stores those counts in 16 bits (HasSixteenBitDimensions).
    void SaveToFile(const QString& FileName) override;

    // Writes id and length as two little-endian 16-bit words.
    virtual void WriteRecordHeader(uint16_t id, uint16_t length);
    virtual void WriteFileBegin();
    virtual void WriteFileEnd();
    virtual void WriteDimensions(uint16_t rowCount, uint16_t colCount);
    virtual void WriteRowStart();
    virtual void WriteRowEnd();
    // piece: the cell's piece, or nullptr for padding cells. Value: at most kMaxCellTextLength
    // characters; a writer may change it.
    virtual void WriteData(TSpreadsheetCellType cellType, const TKlvMFERecord* piece, int32_t row,
                           int32_t col, QString& Value, TAlignment alignment, TColor backColor);

    // s as 8-bit text in the ANSI code page.
    void WriteString(const QString& s);
    // Raw bytes.
    void WriteBytes(QByteArrayView bytes);

protected:
    // Whether the format stores the grid's row and column counts in 16 bits, as the worksheets
    // do (the default). A format without such a limit answers false: any grid is written, and
    // WriteDimensions gets the counts capped at 65535.
    virtual bool HasSixteenBitDimensions() const { return true; }

    // The output, open only while SaveToFile runs.
    QIODevice* Stream = nullptr;

private:
    void WriteCells();
};

}  // namespace klv
