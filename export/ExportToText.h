#pragma once
// TKlvExportToText: lays every text of the pages into a grid of character cells, one line per
// FactorY units of height and one character per FactorX units of width, so that the file shows
// the page layout in a fixed-width font. Texts placed later overwrite earlier ones where they
// overlap. The file is 8-bit text in the ANSI code page, lines ended by CR LF; in a single-file
// export a form feed ends the text of each page before the next one.

#include "export/Export.h"

#include <QStringList>

namespace klv {

class TKlvExportToText : public TKlvExport {
public:
    // Texts beyond these lines or columns of the character grid are not placed (a recorded
    // page is a few hundred of each; the limits keep a damaged metafile from filling memory).
    static constexpr int kMaxLines = 1 << 20;
    static constexpr int kMaxColumns = 1 << 16;

    explicit TKlvExportToText(TComponent* owner = nullptr);
    ~TKlvExportToText() override;
    KLV_CLASSINFO()

    double FactorX() const { return FFactorX; }  // units of width per character column
    double FactorY() const { return FFactorY; }  // units of height per line
    const QStringList& Lines() const { return lst; }

    void StartExport() override;
    void EndExport() override;
    void NewPage(int APage, int ABar) override;
    bool ExportEMFRecord(TReferenceDevice& DC, THandleTable& HandleTable, const TEmfRecord& EMFRecord,
                         int nObj) override;
    void SaveToFile(const QString& FileName) override;

private:
    void Place(const QString& text, int64_t x, int64_t y);

    double FFactorX = 5.1;
    double FFactorY = 16.0;
    QStringList lst;  // the lines of the output, line 0 first
};

// Places `text` into `line` from the 1-based character position `col`: the line is padded with
// blanks to col characters, as many characters as the text has are replaced from col on, and a
// col below 1 inserts the text at the start without replacing anything.
void PlaceTextInLine(QString& line, const QString& text, int64_t col);

}  // namespace klv
