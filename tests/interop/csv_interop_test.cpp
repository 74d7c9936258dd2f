// CSV we write, read back by Python's csv module with the delimiter ";".

#include "export/ExportToCSV.h"
#include "export/ExportToText.h"
#include "tests/export/ExportTestSupport.h"
#include "tests/interop/WorldTexts.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace klv {
namespace {

using test::TEmfBuilder;

// The rows Python's csv reader finds in `file`, read in `encoding` with `delimiter`.
QJsonArray PythonRows(const QString& python, const QString& file,
                      const QString& encoding = QStringLiteral("cp1252"),
                      const QString& delimiter = QStringLiteral(";")) {
    // With newline='' Python hands line ends on untouched, so a "\r\n" inside a quoted field
    // reaches the csv reader as it was written. Under -c the argument sys.argv[0] is "-c" itself,
    // so the file, the encoding and the delimiter are 1, 2 and 3.
    const QString script = QStringLiteral(
        "import csv, json, sys\n"
        "with open(sys.argv[1], newline='', encoding=sys.argv[2]) as f:\n"
        "    print(json.dumps(list(csv.reader(f, delimiter=sys.argv[3]))))\n");
    QProcess process;
    process.start(python, {QStringLiteral("-c"), script, file, encoding, delimiter});
    // EXPECT and not ASSERT, because a fatal assertion can stand only in a function returning
    // void.
    EXPECT_TRUE(process.waitForFinished(30000));
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    // json.dumps escapes everything beyond ASCII, so the output does not depend on Python's
    // locale. Output that is no JSON gives an empty array, which then fails the caller's
    // comparison.
    return QJsonDocument::fromJson(process.readAllStandardOutput()).array();
}

TEST(CsvInterop, PythonReadsTheGridWithEveryFieldIntact) {
    const QString python = QStandardPaths::findExecutable(QStringLiteral("python3"));
    if (python.isEmpty()) GTEST_SKIP() << "python3 is not installed";
    // The x positions 100, 300 and 500 make the three columns, the y positions 10, 40 and 70 the
    // three rows.
    TEmfBuilder page;
    page.TextAt(100, 10, QStringLiteral("Name"));
    page.TextAt(300, 10, QStringLiteral("Note"));
    page.TextAt(500, 10, QStringLiteral("Total"));
    // The ";" in the name is also the delimiter, so this cell comes back whole only if the filter
    // quotes it; the next one holds quotes and a line break.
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
    // The last row has an empty field that keeps its text in the second column, and no third field
    // after it.
    const QJsonArray expected{
        QJsonArray{"Name", "Note", "Total"},
        QJsonArray{QString::fromUtf8("M\u00FCller; Hans"), "says \"hi\"\r\ntwice", "1,5"},
        QJsonArray{"", "only the middle"},
    };
    EXPECT_EQ(rows, expected) << QJsonDocument(rows).toJson().toStdString();
}

// The six texts with their languages' names, as rows.
QJsonArray WorldRows() {
    // Names and texts are paired by index, so the two lists must keep the same length and order.
    QJsonArray rows;
    for (int i = 0; i < test::WorldTexts().size(); ++i)
        rows.append(QJsonArray{test::WorldLanguages()[i], test::WorldTexts()[i]});
    return rows;
}

// F is an export filter with SetEncoding and SaveMetafileToFile. The returned path lies in `dir`,
// so the caller's directory must outlive its use.
template <class F>
QString ExportWorld(const QTemporaryDir& dir, const QString& name) {
    F filter;
    filter.SetEncoding(TKlvECharEncoding::ceUtf8);
    const TMetafile page = test::WorldPage(6, true);
    const QString file = dir.filePath(name);
    filter.SaveMetafileToFile(&page, file);
    return file;
}

TEST(CsvInterop, Utf8CsvAndTextGiveEveryScriptBackToPython) {
    const QString python = QStandardPaths::findExecutable(QStringLiteral("python3"));
    if (python.isEmpty()) GTEST_SKIP() << "python3 is not installed";
    QTemporaryDir dir;
    const QString csv = ExportWorld<TKlvExportToCSV>(dir, QStringLiteral("world.csv"));
    // The codec utf-8-sig drops a leading byte order mark; plain utf-8 would leave it at the front
    // of the first field, and "Polish" would not match.
    EXPECT_EQ(PythonRows(python, csv, QStringLiteral("utf-8-sig")), WorldRows());
    // The text file: each line holds its language's name and its text.
    const QString text = ExportWorld<TKlvExportToText>(dir, QStringLiteral("world.txt"));
    // With a tab as delimiter, a line without tabs arrives as a single field.
    const QJsonArray lines =
        PythonRows(python, text, QStringLiteral("utf-8"), QStringLiteral("\t"));
    QStringList found;
    // simplified() shrinks the blanks between the two columns to one, whatever their number, which
    // is the form the check below builds. A blank line is an empty row and gives an empty string.
    for (const QJsonValue& line : lines) found << line.toArray().first().toString().simplified();
    for (int i = 0; i < test::WorldTexts().size(); ++i)
        EXPECT_TRUE(found.contains(test::WorldLanguages()[i] + u' ' + test::WorldTexts()[i]))
            << i << "\n"
            << found.join(u'\n').toStdString();
}

TEST(CsvInterop, LibreOfficeFindsTheUtf8CsvsCellsByItsByteOrderMark) {
    const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    const QString python = QStandardPaths::findExecutable(QStringLiteral("python3"));
    if (soffice.isEmpty() || python.isEmpty())
        GTEST_SKIP() << "LibreOffice or python3 is not installed";
    QTemporaryDir dir;
    const QString csv = ExportWorld<TKlvExportToCSV>(dir, QStringLiteral("world.csv"));
    // Read with ";" as separator and no character set given, written back as comma-separated UTF-8.
    QProcess process;
    // The filter numbers 59, 44 and 34 are the character codes of ";", "," and the double quote.
    // The profile lies in the temporary directory, so a running office is not disturbed, and the
    // output goes to "out" because it has the same name as the input.
    process.start(
        soffice,
        {QStringLiteral("-env:UserInstallation=file://") + dir.filePath(QStringLiteral("profile")),
         QStringLiteral("--headless"), QStringLiteral("--infilter=CSV:59,34,0"),
         QStringLiteral("--convert-to"), QStringLiteral("csv:Text - txt - csv (StarCalc):44,34,76"),
         QStringLiteral("--outdir"), dir.filePath(QStringLiteral("out")), csv});
    ASSERT_TRUE(process.waitForFinished(180000));
    ASSERT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    EXPECT_EQ(PythonRows(python, dir.filePath(QStringLiteral("out/world.csv")),
                         QStringLiteral("utf-8"), QStringLiteral(",")),
              WorldRows());
}

}  // namespace
}  // namespace klv
