// The worksheets we write (XLS, WK1, WQ1) read back by real readers: xlrd and LibreOffice
// (converting to CSV) for XLS, LibreOffice for WK1 and WQ1, and a record-level reader of the
// Quattro Pro layout here.

#include "export/ExportToWK1.h"
#include "export/ExportToWQ1.h"
#include "export/ExportToXLS.h"
#include "platform/core/ByteCursor.h"
#include "platform/core/CodePage.h"
#include "tests/export/ExportTestSupport.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>

// Readable test failures for JSON rows.
inline void PrintTo(const QJsonArray& rows, std::ostream* os) {
    *os << QJsonDocument(rows).toJson(QJsonDocument::Compact).toStdString();
}

namespace klv {
namespace {

using test::TEmfBuilder;

// A page of three rows in three columns, with cells left empty in the second and third rows and
// the alignments that give every label prefix.
TEmfBuilder GridPage(const QString& name) {
    TEmfBuilder page;
    page.TextAt(100, 10, QStringLiteral("Qty"));
    page.U32(TEmfRecordType::EMR_SETTEXTALIGN, 2);  // right
    page.TextAt(300, 10, name);
    page.U32(TEmfRecordType::EMR_SETTEXTALIGN, 6);  // centred
    page.TextAt(500, 10, QStringLiteral("Total"));
    page.U32(TEmfRecordType::EMR_SETTEXTALIGN, 0);
    page.TextAt(100, 40, QStringLiteral("12"));
    page.TextAt(500, 40, QStringLiteral("1,5 \"net\""));
    page.TextAt(300, 70, QStringLiteral("only the middle"));
    return page;
}

QJsonArray GridRows(const QString& name) {
    return {QJsonArray{"Qty", name, "Total"}, QJsonArray{"12", "", "1,5 \"net\""},
            QJsonArray{"", "only the middle", ""}};
}

template <class F>
QString Export(const QTemporaryDir& dir, const QString& fileName, const TEmfBuilder& page) {
    const QString path = dir.filePath(fileName);
    F filter;
    const TMetafile mf = page.Metafile();
    filter.SaveMetafileToFile(&mf, path);
    return path;
}

// Runs `program` and returns its standard output; fails the test on a non-zero exit.
QByteArray RunTool(const QString& program, const QStringList& arguments, int timeoutMs = 30000) {
    QProcess process;
    process.start(program, arguments);
    EXPECT_TRUE(process.waitForFinished(timeoutMs)) << program.toStdString();
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    return process.readAllStandardOutput();
}

// The Debian python with xlrd, or empty.
QString PythonWithXlrd() {
    for (const QString& python : {QStringLiteral("/usr/bin/python3"),
                                  QStandardPaths::findExecutable(QStringLiteral("python3"))}) {
        if (python.isEmpty() || !QFile::exists(python)) continue;
        QProcess probe;
        probe.start(python, {QStringLiteral("-c"), QStringLiteral("import xlrd")});
        if (probe.waitForFinished(30000) && probe.exitStatus() == QProcess::NormalExit &&
            probe.exitCode() == 0)
            return python;
    }
    return {};
}

// The rows of every CSV file, by file name, as Python's csv module reads them.
QJsonObject CsvRows(const QString& python, const QStringList& files) {
    const QString script = QStringLiteral(
        "import csv, json, os, sys\n"
        "rows = {}\n"
        "for name in sys.argv[1:]:\n"
        "    with open(name, newline='', encoding='utf-8') as f:\n"
        "        rows[os.path.basename(name)] = list(csv.reader(f))\n"
        "print(json.dumps(rows))\n");
    return QJsonDocument::fromJson(
               RunTool(python, QStringList{QStringLiteral("-c"), script} + files))
        .object();
}

TEST(WorksheetInterop, XlrdReadsEveryCellOfTheExcelFileInTheAnsiCodePage) {
    const QString python = PythonWithXlrd();
    if (python.isEmpty()) GTEST_SKIP() << "python3-xlrd is not installed";
    const QString name = QString::fromUtf8("M\u00FCller \u20AC");
    QTemporaryDir dir;
    const QString file = Export<TKlvExportToExcel>(dir, QStringLiteral("grid.xls"), GridPage(name));
    const QString script = QStringLiteral(
        "import json, sys, xlrd\n"
        "sheet = xlrd.open_workbook(sys.argv[1], encoding_override='cp1252').sheet_by_index(0)\n"
        "print(json.dumps([[c.value for c in sheet.row(r)] for r in range(sheet.nrows)]))\n");
    const QJsonArray rows =
        QJsonDocument::fromJson(RunTool(python, {QStringLiteral("-c"), script, file})).array();
    EXPECT_EQ(rows, GridRows(name));
}

TEST(WorksheetInterop, LibreOfficeConvertsEveryWorksheetToTheSameCells) {
    const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    if (soffice.isEmpty()) GTEST_SKIP() << "LibreOffice (soffice) is not installed";
    const QString python = QStandardPaths::findExecutable(QStringLiteral("python3"));
    if (python.isEmpty()) GTEST_SKIP() << "python3 is not installed";
    // LibreOffice reads Lotus and Quattro Pro files in a DOS code page and Excel files in the
    // ANSI code page, so only the Excel file gets a text beyond ASCII.
    const QString ascii = QStringLiteral("Name");
    const QString ansi = QString::fromUtf8("M\u00FCller \u20AC");
    QTemporaryDir dir;
    const QStringList files = {
        Export<TKlvExportToExcel>(dir, QStringLiteral("xls.xls"), GridPage(ansi)),
        Export<TKlvExportToLotus>(dir, QStringLiteral("wk1.wk1"), GridPage(ascii)),
        Export<TKlvExportToQuattroPro>(dir, QStringLiteral("wq1.wq1"), GridPage(ascii)),
    };
    const QDir out(dir.filePath(QStringLiteral("csv")));
    const QString profile = QUrl::fromLocalFile(dir.filePath(QStringLiteral("profile"))).toString();
    RunTool(soffice,
            QStringList{QStringLiteral("-env:UserInstallation=") + profile,
                        QStringLiteral("--headless"), QStringLiteral("--convert-to"),
                        QStringLiteral("csv:Text - txt - csv (StarCalc):44,34,76"),
                        QStringLiteral("--outdir"), out.path()} +
                files,
            180000);
    const QJsonObject rows = CsvRows(
        python, {out.filePath(QStringLiteral("xls.csv")), out.filePath(QStringLiteral("wk1.csv")),
                 out.filePath(QStringLiteral("wq1.csv"))});
    EXPECT_EQ(rows.value(QStringLiteral("xls.csv")).toArray(), GridRows(ansi));
    EXPECT_EQ(rows.value(QStringLiteral("wk1.csv")).toArray(), GridRows(ascii));
    EXPECT_EQ(rows.value(QStringLiteral("wq1.csv")).toArray(), GridRows(ascii));
}

// The cells of a Quattro Pro worksheet as its record layout defines them: a beginning-of-file
// record of version 0x5120 first, dimensions, cells with a format byte, a one-byte column, a
// zero page byte and a 16-bit row, labels as prefix, length and characters, and an end-of-file
// record last. Texts by row and column over the dimensions; EReadError for anything else.
QJsonArray QuattroProCells(const QByteArray& file) {
    TByteCursor in(file, QStringLiteral("WQ1 file"));
    const auto fail = [&in](const QString& what) {
        throw EReadError(QStringLiteral("%1 at offset %2").arg(what).arg(in.Offset()));
    };
    if (in.ReadU16() != 0x0000 || in.ReadU16() != 2 || in.ReadU16() != 0x5120)
        fail(QStringLiteral("No Quattro Pro beginning-of-file record"));
    if (in.ReadU16() != 0x0006 || in.ReadU16() != 8 || in.ReadU16() != 0 || in.ReadU16() != 0)
        fail(QStringLiteral("No dimensions record"));
    const int lastCol = in.ReadU16();
    const int lastRow = in.ReadU16();
    std::vector<QStringList> grid(size_t(lastRow + 1), QStringList(lastCol + 1, QString()));
    for (;;) {
        const uint16_t opcode = in.ReadU16();
        TByteCursor body = in.Sub(in.ReadU16());
        if (opcode == 0x0001) {
            if (body.Size() != 0 || !in.AtEnd())
                fail(QStringLiteral("The end-of-file record is not the last"));
            break;
        }
        if (opcode < 0x000C || opcode > 0x000F)
            fail(QStringLiteral("Unexpected record %1").arg(opcode));
        body.ReadU8();  // format
        const int col = body.ReadU8();
        if (body.ReadU8() != 0) fail(QStringLiteral("A cell on another page"));
        const int row = body.ReadU16();
        if (col > lastCol || row > lastRow) fail(QStringLiteral("A cell outside the dimensions"));
        QString text;
        if (opcode == 0x000D)
            text = QString::number(body.ReadI16());
        else if (opcode == 0x000E)
            text = QString::number(body.ReadDouble());
        else if (opcode == 0x000F) {
            if (!QByteArrayView("'\"^\\").contains(char(body.ReadU8())))
                fail(QStringLiteral("A label without prefix"));
            text = FromAnsi(body.ReadBytes(body.ReadU8()));
        }
        if (!body.AtEnd()) fail(QStringLiteral("A cell record longer than its contents"));
        grid[size_t(row)][col] = text;
    }
    QJsonArray rows;
    for (const QStringList& row : grid) rows.append(QJsonArray::fromStringList(row));
    return rows;
}

TEST(WorksheetInterop, AQuattroProRecordReaderFindsEveryCell) {
    const QString name = QString::fromUtf8("M\u00FCller \u20AC");
    QTemporaryDir dir;
    const QString file =
        Export<TKlvExportToQuattroPro>(dir, QStringLiteral("grid.wq1"), GridPage(name));
    EXPECT_EQ(QuattroProCells(test::ReadAll(file)), GridRows(name));
}

}  // namespace
}  // namespace klv
