// RTF we write, converted by headless LibreOffice to plain text and to PDF: the texts of the
// grid come out in grid order, row by row, in both.

#include "export/ExportToRTF.h"
#include "tests/export/ExportTestSupport.h"
#include "tests/interop/MarkupInteropSupport.h"
#include "tests/support/GuiTestEnvironment.h"

#include <QTemporaryDir>

namespace klv {
namespace {

const bool kGuiRegistered = test::RegisterGuiTestEnvironment();

// The grid's texts in reading order.
QStringList GridTexts() {
    QStringList texts;
    for (const QStringList& row : test::MarkupPageTexts()) texts += row;
    return texts;
}

// The non-empty lines of a text.
QStringList Lines(const QString& text) {
    QStringList lines;
    for (const QString& line : text.split(QLatin1Char('\n')))
        if (!line.trimmed().isEmpty()) lines.append(line.trimmed());
    return lines;
}

class RtfInterop : public ::testing::Test {
protected:
    void SetUp() override {
        FSoffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
        if (FSoffice.isEmpty()) GTEST_SKIP() << "LibreOffice (soffice) is not installed";
        FFile = FDir.filePath(QStringLiteral("report.rtf"));
        TKlvExportToRTF filter;
        filter.Properties().SetTitle(QStringLiteral("Sales {north}"));
        test::ExportMarkupPage(filter, FFile);
    }
    QString Convert(const QString& format) {
        return test::SofficeConvert(FSoffice, FFile, format, FDir.filePath(QStringLiteral("out")),
                                    FProfile.filePath(QStringLiteral("profile")));
    }
    QTemporaryDir FDir;
    QTemporaryDir FProfile;
    QString FSoffice;
    QString FFile;
};

TEST_F(RtfInterop, LibreOfficeGivesTheTextsInGridOrder) {
    const QString text = QString::fromUtf8(test::ReadAll(Convert(QStringLiteral("txt"))));
    QStringList lines = Lines(text);
    ASSERT_FALSE(lines.isEmpty()) << text.toStdString();
    lines.first().remove(QChar(0xFEFF));
    EXPECT_EQ(lines, GridTexts()) << text.toStdString();  // the page header is not part of the text
}

TEST_F(RtfInterop, LibreOfficeMakesAPdfWithTheTextsInGridOrderInTheirFont) {
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (pdftotext.isEmpty()) GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    const QString pdf = Convert(QStringLiteral("pdf"));
    const test::TToolRun run =
        test::RunTool(pdftotext, {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    ASSERT_EQ(run.ExitCode, 0) << run.Errors.toStdString();
    const QString all = Lines(run.Output).join(QLatin1Char(' '));
    EXPECT_TRUE(all.startsWith(QStringLiteral("Sales {north}")))
        << all.toStdString();  // the page header
    qsizetype at = 0;
    for (const QString& text : GridTexts()) {
        const qsizetype found = all.indexOf(text, at);
        EXPECT_GE(found, at) << text.toStdString() << " in " << all.toStdString();
        if (found >= 0) at = found + text.size();
    }
    // The cells' font comes from the font table (Arial, bold): without it they would be in the
    // default serif face.
    const QString pdffonts = QStandardPaths::findExecutable(QStringLiteral("pdffonts"));
    if (pdffonts.isEmpty()) GTEST_SKIP() << "pdffonts (poppler-utils) is not installed";
    const test::TToolRun fonts = test::RunTool(pdffonts, {pdf});
    EXPECT_TRUE(fonts.Output.contains(QStringLiteral("LiberationSans-Bold")))
        << fonts.Output.toStdString();
}

}  // namespace
}  // namespace klv
