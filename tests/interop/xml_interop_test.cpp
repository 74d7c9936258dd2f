// XML we write, checked by xmllint and read back by Python's XML parser: every cell's text
// comes back in its row and column attribute, and hostile texts (long runs of escaped
// characters cut at 255, control characters) still give a well-formed document.

#include "export/ExportToXML.h"
#include "tests/export/ExportTestSupport.h"
#include "tests/interop/MarkupInteropSupport.h"
#include "tests/support/GuiTestEnvironment.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

namespace klv {
namespace {

const bool kGuiRegistered = test::RegisterGuiTestEnvironment();

// xmllint --noout: silent and successful for a well-formed document.
void ExpectWellFormed(const QString& xmllint, const QString& file) {
    const test::TToolRun run = test::RunTool(xmllint, {QStringLiteral("--noout"), file});
    EXPECT_EQ(run.ExitCode, 0);
    EXPECT_EQ(run.Errors + run.Output, QString());
}

// The attributes of every ROW, in order, as Python's parser reads them.
QJsonArray PythonRows(const QString& python, const QString& file) {
    const QString script = QStringLiteral(
        "import json, sys, xml.etree.ElementTree as ET\n"
        "root = ET.parse(sys.argv[1]).getroot()\n"
        "print(json.dumps([row.attrib for row in root.iter('ROW')]))\n");
    const test::TToolRun run = test::RunTool(python, {QStringLiteral("-c"), script, file});
    EXPECT_EQ(run.ExitCode, 0) << run.Errors.toStdString();
    return QJsonDocument::fromJson(run.Output.toUtf8()).array();
}

TEST(XmlInterop, XmllintAcceptsThePageAndPythonReadsItsGrid) {
    const QString xmllint = QStandardPaths::findExecutable(QStringLiteral("xmllint"));
    if (xmllint.isEmpty()) GTEST_SKIP() << "xmllint (libxml2-utils) is not installed";
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("report.xml"));
    TKlvExportToXML filter;
    test::ExportMarkupPage(filter, file);
    ExpectWellFormed(xmllint, file);

    const std::optional<QString> python = test::PythonWith(QStringLiteral("xml.etree.ElementTree"));
    if (!python) GTEST_SKIP() << "python3 is not installed";
    QJsonArray expected;
    for (const QStringList& row : test::MarkupPageTexts())
        expected.append(
            QJsonObject{{QStringLiteral("Column1"), row[0]}, {QStringLiteral("Column2"), row[1]}});
    EXPECT_EQ(PythonRows(*python, file), expected);
}

TEST(XmlInterop, HostileTextsStillGiveAWellFormedDocument) {
    const QString xmllint = QStandardPaths::findExecutable(QStringLiteral("xmllint"));
    if (xmllint.isEmpty()) GTEST_SKIP() << "xmllint (libxml2-utils) is not installed";
    test::TEmfBuilder page;
    page.TextAt(100, 10, QString(300, QLatin1Char('&')));
    page.TextAt(300, 10, QLatin1Char('x') + QString(299, QLatin1Char('<')));
    page.TextAt(100, 40,
                QString::fromUtf8("a\x01"
                                  "b\x08"
                                  "c\x1b"
                                  "d|\"'\xe2\x84\xa2"));
    page.TextAt(300, 40, QString::fromUtf8("\xef\xbf\xbe\xf0\x9f\x98\x80"));  // U+FFFE, an emoji
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("hostile.xml"));
    TKlvExportToXML filter;
    const TMetafile mf = page.Metafile();
    filter.SaveMetafileToFile(&mf, file);
    ExpectWellFormed(xmllint, file);

    const std::optional<QString> python = test::PythonWith(QStringLiteral("xml.etree.ElementTree"));
    if (!python) GTEST_SKIP() << "python3 is not installed";
    const QJsonArray rows = PythonRows(*python, file);
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].toObject()[QStringLiteral("Column1")].toString(),
              QString(51, QLatin1Char('&')));
    EXPECT_EQ(rows[0].toObject()[QStringLiteral("Column2")].toString(),
              QLatin1Char('x') + QString(63, QLatin1Char('<')));
    EXPECT_EQ(rows[1].toObject()[QStringLiteral("Column1")].toString(),
              QString::fromUtf8("abcd|\"'\xe2\x84\xa2"));
    // Neither U+FFFE nor the two halves of the emoji exist in windows-1252.
    EXPECT_EQ(rows[1].toObject()[QStringLiteral("Column2")].toString(), QStringLiteral("???"));
}

}  // namespace
}  // namespace klv
