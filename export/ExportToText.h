#pragma once
// TKlvExportToText: lays every text of the pages into a grid of character cells, one line per
// FactorY units of height and one character per FactorX units of width, so that the file shows
// the page layout in a fixed-width font. Texts placed later overwrite earlier ones where they
// overlap. The file is 8-bit text in the ANSI code page (or UTF-8), lines ended by CR LF; in a
// single-file export a form feed ends the text of each page before the next one.

#include "export/Export.h"
#include "export/ExportEncoding.h"

#include <QStringList>
#include <cstdint>

namespace klv {

class TKlvExportToText : public TKlvExport {
public:
    // The character grid grows as the texts need it, a line per FactorY units down the stacked
    // pages and a column per FactorX units across the bars. Its memory (line slots and
    // characters) is capped so that a damaged recording placing a text billions of units away
    // fails the export with an ERangeError naming the text, instead of exhausting memory; a
    // text is never dropped. The cap (1 GiB) holds the grid of some 50,000 list pages.
    static constexpr int64_t kMaxGridBytes = int64_t(1) << 30;

    explicit TKlvExportToText(TComponent* owner = nullptr);
    ~TKlvExportToText() override;
    // Published: Encoding (default ceAnsi). With ceUtf8 the file is UTF-8.
    KLV_CLASSINFO()

    TKlvECharEncoding Encoding() const { return FEncoding; }
    void SetEncoding(TKlvECharEncoding value) { FEncoding = value; }
    std::int64_t LostCharacters() const override { return FLostCharacters; }

    double FactorX() const { return FFactorX; }  // units of width per character column
    double FactorY() const { return FFactorY; }  // units of height per line
    const QStringList& Lines() const { return lst; }

    void StartExport() override;
    void EndExport() override;
    void NewPage(int APage, int ABar) override;
    bool ExportEMFRecord(TReferenceDevice& DC, THandleTable& HandleTable,
                         const TEmfRecord& EMFRecord, int nObj) override;
    void SaveToFile(const QString& FileName) override;

private:
    void Place(const QString& text, int64_t x, int64_t y);

    double FFactorX = 5.1;
    double FFactorY = 16.0;
    QStringList lst;         // the lines of the output, line 0 first
    int64_t FGridBytes = 0;  // memory of lst's line slots and characters, bounded by kMaxGridBytes
    TKlvECharEncoding FEncoding = TKlvECharEncoding::ceAnsi;
    int64_t FLostCharacters = 0;  // since StartExport
};

// Places `text` into `line` from the 1-based character position `col`: the line is padded with
// blanks to col characters, as many characters as the text has are replaced from col on, and a
// col below 1 inserts the text at the start without replacing anything.
void PlaceTextInLine(QString& line, const QString& text, int64_t col);

}  // namespace klv
