// CSV we write, read back by Python's csv module with the delimiter ";".

#include "export/ExportToCSV.h"
#include "tests/export/ExportTestSupport.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace klv {
namespace {

using test::TEmfBuilder;

// The rows Python's csv reader finds in `file`.
QJsonArray PythonRows(const QString& python, const QString& file) {
    const QString script = QStringLiteral(
        "import csv, json, sys\n"
        "with open(sys.argv[1], newline='', encoding='cp1252') as f:\n"
        "    print(json.dumps(list(csv.reader(f, delimiter=';'))))\n");
    QProcess process;
    process.start(python, {QStringLiteral("-c"), script, file});
    EXPECT_TRUE(process.waitForFinished(30000));
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    return QJsonDocument::fromJson(process.readAllStandardOutput()).array();
}

TEST(CsvInterop, PythonReadsTheGridWithEveryFieldIntact) {
    const QString python = QStandardPaths::findExecutable(QStringLiteral("python3"));
    if (python.isEmpty())
        GTEST_SKIP() << "python3 is not installed";
    TEmfBuilder page;
    page.TextAt(100, 10, QStringLiteral("Name"));
    page.TextAt(300, 10, QStringLiteral("Note"));
    page.TextAt(500, 10, QStringLiteral("Total"));
    page.TextAt(100, 40, QString::fromUtf8("M\u00FCller; Hans"));
    page.TextAt(300, 40, QStringLiteral("says \"hi\"\r\ntwice"));
    page.TextAt(500, 40, QStringLiteral("1,5"));
    page.TextAt(300, 70, QStringLiteral("only the middle"));
    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("grid.csv"));
    TKlvExportToCSV filter;
    const TMetafile mf = page.Metafile();
    filter.SaveMetafileToFile(&mf, name);

    const QJsonArray rows = PythonRows(python, name);
    const QJsonArray expected{
        QJsonArray{"Name", "Note", "Total"},
        QJsonArray{QString::fromUtf8("M\u00FCller; Hans"), "says \"hi\"\r\ntwice", "1,5"},
        QJsonArray{"", "only the middle"},
    };
    EXPECT_EQ(rows, expected) << QJsonDocument(rows).toJson().toStdString();
}

}  // namespace
}  // namespace klv
