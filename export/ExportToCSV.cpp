/*
 * Turns the cell records into one semicolon-separated text and writes it in a single step.
 * SaveToFile lets the base class act first, because CsvText expects the finished grid; the text is
 * then encoded, the records are dropped and the file is written.
 */
#include "export/ExportToCSV.h"

#include "export/ExportGrid.h"
#include "platform/core/FileIO.h"

namespace klv {

TKlvExportToCSV::TKlvExportToCSV(TComponent* owner) : TKlvExportAttributes(owner) {}

TKlvExportToCSV::~TKlvExportToCSV() = default;

const TClassInfo& TKlvExportToCSV::StaticClassInfo() {
    // clang-format off
    static const TClassInfo info =
        TClassBuilder<TKlvExportToCSV>(QStringLiteral("TKlvExportToCSV"), &TKlvExportAttributes::StaticClassInfo())
            .Enum(QStringLiteral("Encoding"), QStringLiteral("TKlvECharEncoding"), KlvECharEncodingNames(),
                  &TKlvExportToCSV::Encoding, &TKlvExportToCSV::SetEncoding)
            .Default(TKlvECharEncoding::ceAnsi)
            .Build();
    // clang-format on
    return info;
}

QString CsvField(const QString& text) {
    static const QString special = QStringLiteral(";\"\r\n");
    for (QChar c : text)
        if (special.contains(c)) {
            QString quoted = text;
            // Inner quotes are doubled before the outer pair is added, so a"b;c becomes "a""b;c".
            quoted.replace(QLatin1Char('"'), QLatin1String("\"\""));
            return QLatin1Char('"') + quoted + QLatin1Char('"');
        }
    return text;
}

QString CsvText(const TKlvMFERecords& cells) {
    const TGridTolerance tol = CurrentGridTolerance();
    QString text;
    bool first = true;
    int32_t prevTop = 0;
    for (const auto& cell : cells) {
        // Each top is compared with the cell before it, not with the start of the row: at a
        // tolerance of 5, tops 100, 104 and 108 form one row.
        if (StartsNewRow(first, prevTop, cell->Top, tol))
            text += QLatin1String("\r\n");
        else if (!first)
            text += QLatin1Char(';');
        text += CsvField(cell->Text);
        first = false;
        prevTop = cell->Top;
    }
    return text;
}

void TKlvExportToCSV::StartExport() {
    TKlvExportAttributes::StartExport();
    // Reset per export and not per file, so separate page files share one count.
    FLostCharacters = 0;
}

void TKlvExportToCSV::SaveToFile(const QString& FileName) {
    TKlvExportAttributes::SaveToFile(FileName);
    const QByteArray bom =
        FEncoding == TKlvECharEncoding::ceUtf8 ? QByteArray("\xEF\xBB\xBF") : QByteArray();
    const QByteArray bytes =
        bom + EncodeExportText(CsvText(KlvERecords), FEncoding, FLostCharacters);
    // The bytes already hold the text, so the records can go before the write; the next page then
    // starts empty even if writing fails.
    DiscardRecords();
    WriteFileAtomically(FileName, bytes);
}

}  // namespace klv
