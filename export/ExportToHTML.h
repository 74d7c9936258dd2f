#pragma once
// TKlvExportToHTML: writes the row and column grid of the recorded pages (ExportToSpreadsheet.h)
// as one HTML table: a table row per grid row, a cell per grid column, with the text's font
// (face, size, colour, bold, italic, underline), the cell's background colour and alignment.
// 8-bit text in the ANSI code page, which the head declares.
//
// Report data never becomes markup: cell texts, font faces and the document properties (author,
// keywords, title) are all escaped by HtmlEscaped. Pictures become BMP files in the folder of
// the HTML file, each under a new name created there exclusively (an existing file is never
// replaced), referenced by that name relative to the HTML file and URL-encoded. When the export
// fails, the picture files it made are removed again.

#include "export/ExportToSpreadsheet.h"

#include <vector>

namespace klv {

class TKlvExportToHTML : public TKlvExportToSpreadsheet {
public:
    // RecordKinds {rkText, rkPicture}.
    explicit TKlvExportToHTML(TComponent* owner = nullptr);
    ~TKlvExportToHTML() override;
    // Published: BodyBackColor.
    KLV_CLASSINFO()

    // The page background written into the body tag; WriteFileBegin sets it to the background
    // colour the walk ended with.
    TColor BodyBackColor() const { return FBodyBackColor; }
    void SetBodyBackColor(TColor value) { FBodyBackColor = value; }

    void SaveToFile(const QString& FileName) override;
    void WriteFileBegin() override;
    void WriteFileEnd() override;
    void WriteRowStart() override;
    void WriteRowEnd() override;
    void WriteData(TSpreadsheetCellType cellType, const TKlvMFERecord* piece, int32_t row,
                   int32_t col, QString& Value, TAlignment alignment, TColor backColor) override;

    // The colour attribute ("color=\"#RRGGBB\"", "bgcolor=..." for a background); empty for black.
    static QString GetHTMLColor(TColor color, bool background);
    // The HTML font size (1 to 6) of a size in points; "-1" outside 6 to 35 points.
    static QString GetHTMLFontSize(int points);
    // The (escaped) text in b, i and u tags as the font's style asks, inside a font tag.
    static QString GetHTMLTextWithFont(const QString& text, const TFont& font);

protected:
    // The markup has no row or column count to fit: grids of any size are written.
    bool HasSixteenBitDimensions() const override { return false; }

private:
    // Saves the bitmap as a new BMP file beside the HTML file; returns its URL-encoded name.
    QString SavePicture(const TBitmap& bitmap);

    TColor FBodyBackColor = clWhite;
    std::vector<QString> FPictureFiles;  // made by the running SaveToFile
    int FNextPicture = 1;                // first number tried for the next picture's name
};

// The text with  " & ' < > | © ° ± ¶ ™  written as HTML character references: &quot; &amp;
// &apos; &lt; &gt; &brvbar &copy; &deg &plusmn &para &trade; (four without their ";", as this
// format has always written them; browsers read all of them).
QString HtmlEscaped(const QString& text);

}  // namespace klv
