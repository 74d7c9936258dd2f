#pragma once
// TKlvExportToRTF: writes the row and column grid of the recorded pages (ExportToSpreadsheet.h)
// as a rich-text document: one table whose rows are the grid rows, a cell per grid column, each
// text cell with its font, size, style, colour and alignment. 8-bit text in the ANSI code page,
// which the document start declares.
//
// RTF wants its font and colour tables before the body, but they are known only once every cell
// has been written: the body is collected in memory and written after the tables. Line,
// rectangle and ellipse pieces take part in the grid (they occupy cells) but draw nothing.
//
// Every \cellx is the right boundary of its cell: the left of the next column, and for the last
// cell the total width of the output. Lengths are written in twips: the integer part of
// length x 14.4 (15 twips per pixel at 96 dpi).

#include "export/ExportToSpreadsheet.h"

#include <QDateTime>
#include <QStringList>
#include <functional>

namespace klv {

class TKlvExportToRTF : public TKlvExportToSpreadsheet {
public:
    // RecordKinds {rkText, rkLine, rkRectangle, rkEllipse}.
    explicit TKlvExportToRTF(TComponent* owner = nullptr);
    ~TKlvExportToRTF() override;
    KLV_CLASSINFO()

    void SaveToFile(const QString& FileName) override;
    void WriteFileBegin() override;
    void WriteFileEnd() override;
    void WriteDimensions(uint16_t rowCount, uint16_t colCount) override;
    void WriteRowEnd() override;
    void WriteData(TSpreadsheetCellType cellType, const TKlvMFERecord* piece, int32_t row,
                   int32_t col, QString& Value, TAlignment alignment, TColor backColor) override;

    static QString GetAlignment(TAlignment alignment);  // "\qr", "\qc" or empty
    static QString GetFontStyle(TFontStyles style);     // "\i", "\b", "\ul" in this order
    // "{\pict\dibitmap " + the bitmap as a 24-bit packed DIB in upper-case hexadecimal + " }".
    static QString WriteBitmap(const TBitmap& bitmap);
    // "yr2026\mo12\dy21", with "\hr15\min35" when the time is not midnight.
    static QString DateTimeToRTF(const QDateTime& t);

    // The local time written as the document's creation time; tests fix it.
    std::function<QDateTime()> CurrentDateTime = [] { return QDateTime::currentDateTime(); };

protected:
    // The markup has no row or column count to fit: grids of any size are written.
    bool HasSixteenBitDimensions() const override { return false; }

private:
    // To the body (written after the tables).
    void WriteBody(const QString& s);
    // The table "{" + start + entries + "}" in lines of at most 254 characters, never split
    // inside an entry.
    void WriteTable(const QString& start, const QStringList& entries);

    QByteArray FBody;
    QStringList lstFonts;   // face names in order of first use; index i is \fi
    QStringList lstColors;  // RGB colours (decimal) in order of first use; index i is \cf(i + 1)
};

// The text with "\", "{" and "}" preceded by a backslash.
QString RtfEscaped(const QString& text);

// A length in recorded units (pixels) in twips: the integer part of length x 14.4.
int64_t Twips(int32_t length);

}  // namespace klv
