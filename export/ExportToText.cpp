/*
 * Collects the texts of metafile records in lst, a grid of character lines, and writes it out as
 * one encoded text. ExportEMFRecord passes readable, non-blank texts to Place, which turns a
 * position into a row and column and charges the growth to FGridBytes before touching lst.
 * SaveToFile empties the grid after encoding it, while StartExport and EndExport bracket the whole
 * run and reset it too.
 */
#include "export/ExportToText.h"

#include "export/EmfTextRun.h"
#include "platform/core/Exception.h"
#include "platform/core/FileIO.h"
#include "platform/gfx/MetafileError.h"

#include <cmath>

namespace klv {
namespace {

// Halves round to the even neighbour (the default rounding mode).
int64_t RoundCell(int64_t units, double factor) {
    // With a factor of 16, 8 units give 0 and 24 units give 2.
    return static_cast<int64_t>(std::nearbyint(double(units) / factor));
}

}  // namespace

void PlaceTextInLine(QString& line, const QString& text, int64_t col) {
    if (col < 1) {
        line.prepend(text);
        return;
    }
    const auto at = static_cast<qsizetype>(col - 1);
    // For a line of 2 characters, a text of 3 and col 5, the line is padded to 5 characters and
    // the text replaces from index 4, which makes 7.
    if (line.size() < at + 1) line.append(QString(at + 1 - line.size(), QLatin1Char(' ')));
    line.replace(at, text.size(), text);
}

TKlvExportToText::TKlvExportToText(TComponent* owner) : TKlvExport(owner) {}

TKlvExportToText::~TKlvExportToText() = default;

const TClassInfo& TKlvExportToText::StaticClassInfo() {
    // clang-format off
    static const TClassInfo info =
        TClassBuilder<TKlvExportToText>(QStringLiteral("TKlvExportToText"), &TKlvExport::StaticClassInfo())
            .Enum(QStringLiteral("Encoding"), QStringLiteral("TKlvECharEncoding"), KlvECharEncodingNames(),
                  &TKlvExportToText::Encoding, &TKlvExportToText::SetEncoding)
            .Default(TKlvECharEncoding::ceAnsi)
            .Build();
    // clang-format on
    return info;
}

void TKlvExportToText::StartExport() {
    TKlvExport::StartExport();
    lst.clear();
    FGridBytes = 0;
    FLostCharacters = 0;
    FFactorX = 5.1;
    FFactorY = 16.0;
}

// FLostCharacters is kept, so that the count can still be read after the export.
void TKlvExportToText::EndExport() {
    lst.clear();
    FGridBytes = 0;
    TKlvExport::EndExport();
}

void TKlvExportToText::NewPage(int APage, int ABar) {
    // Only bar 0 appends the feed, so a page split into bars gets one; just after SaveToFile lst
    // is empty and none is added.
    if (APage > 0 && ABar == 0 && lst.size() >= 2) lst.last().append(QChar(12));
    TKlvExport::NewPage(APage, ABar);
}

bool TKlvExportToText::ExportEMFRecord(TReferenceDevice& DC, THandleTable& HandleTable,
                                       const TEmfRecord& EMFRecord, int nObj) {
    if (!TKlvExport::ExportEMFRecord(DC, HandleTable, EMFRecord, nObj)) return false;
    try {
        if (const std::optional<TTextRun> run = ReadTextRun(EMFRecord);
            run && !IsBlankText(run->Text))
            Place(run->Text, run->X, run->Y);
    } catch (const EMetafileError&) {
        // A text that cannot be read is not placed; the walk goes on.
    }
    return true;
}

void TKlvExportToText::Place(const QString& text, int64_t x, int64_t y) {
    const int64_t row = std::max<int64_t>(0, RoundCell(intOffsetY + y, FFactorY));
    const int64_t col = RoundCell(intOffsetX + x, FFactorX);
    const int64_t newLines = std::max<int64_t>(0, row + 1 - lst.size());
    const int64_t oldLength = newLines > 0 ? 0 : lst[static_cast<qsizetype>(row)].size();
    // A col below 1 inserts, so the line grows by the whole text; otherwise it grows only by what
    // extends past its end.
    const int64_t newLength =
        col < 1 ? oldLength + text.size() : std::max<int64_t>(oldLength, col - 1 + text.size());
    const int64_t grown =
        newLines * int64_t(sizeof(QString)) + (newLength - oldLength) * int64_t(sizeof(QChar));
    // Checked before lst grows, so a far-off text fails without its lines being allocated.
    if (FGridBytes + grown > kMaxGridBytes)
        throw ERangeError(
            QStringLiteral(
                "Text export: the text \"%1\" at line %2, column %3 lies beyond the %4 MiB "
                "the character grid may use; the page is damaged or the export too large "
                "for text (export fewer pages or another format)")
                .arg(text.trimmed().left(40))
                .arg(row + 1)
                .arg(col)
                .arg(kMaxGridBytes >> 20));
    FGridBytes += grown;
    while (lst.size() <= row) lst.append(QString());
    PlaceTextInLine(lst[static_cast<qsizetype>(row)], text, col);
}

void TKlvExportToText::SaveToFile(const QString& FileName) {
    TKlvExport::SaveToFile(FileName);
    while (lst.size() > 1 && IsBlankText(lst.last())) lst.removeLast();
    QByteArray bytes;
    for (const QString& line : lst) {
        bytes += EncodeExportText(line, FEncoding, FLostCharacters);
        bytes += "\r\n";
    }
    // Emptied before the write, so the next file starts with an empty grid and a full byte
    // allowance.
    lst.clear();
    FGridBytes = 0;
    WriteFileAtomically(FileName, bytes);
}

}  // namespace klv
