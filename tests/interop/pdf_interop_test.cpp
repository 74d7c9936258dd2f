// PDF files we write, opened by other readers: qpdf checks the structure, poppler's tools
// count the pages, extract the texts and list the fonts.

#include "export/ExportToPDF.h"
#include "platform/core/CodePage.h"
#include "platform/gfx/Bitmap.h"
#include "platform/gfx/MetafileCanvas.h"
#include "tests/export/PdfTestSupport.h"
#include "tests/platform/gfx/EmfTestSupport.h"
#include "tests/support/GuiTestEnvironment.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace klv {
namespace {

const bool kGuiRegistered = test::RegisterGuiTestEnvironment();

// Runs a reader on a file; skips the test when the program is missing. Returns stdout + stderr.
QString RunReader(const QString& program, const QStringList& arguments) {
    const QString path = QStandardPaths::findExecutable(program);
    if (path.isEmpty()) return QStringLiteral("<missing>");
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(path, arguments);
    EXPECT_TRUE(process.waitForFinished(60000)) << program.toStdString();
    EXPECT_EQ(process.exitCode(), 0) << program.toStdString();
    return QString::fromUtf8(process.readAll());
}

#define RUN_OR_SKIP(var, program, ...)                                   \
    const QString var = RunReader(QStringLiteral(program), __VA_ARGS__);       \
    if (var == QStringLiteral("<missing>")) GTEST_SKIP() << program " is not installed"

TMetafile NewPage(std::function<void(TMetafileCanvas&)> draw) {
    TMetafile page;
    page.SetWidth(400);
    page.SetHeight(300);
    {
        TMetafileCanvas canvas(page, nullptr, QStringLiteral("Kalvento"), QStringLiteral("PDF interop page"));
        canvas.SetBkMode(TBackgroundMode::TRANSPARENT);
        draw(canvas);
    }
    return page;
}

void Text(TMetafileCanvas& canvas, int x, int y, const QString& face, TFontStyles style, const QString& text) {
    canvas.Font().SetName(face);
    canvas.Font().SetHeight(-14);
    canvas.Font().SetStyle(style);
    canvas.TextOut(x, y, text);
}

// Three pages: a titled page with a rule and a picture, a page without anything on it, and a
// page in another face.
std::vector<TMetafile> Report() {
    std::vector<TMetafile> pages;
    pages.push_back(NewPage([](TMetafileCanvas& c) {
        Text(c, 20, 20, QStringLiteral("Arial"), {TFontStyle::fsBold}, QStringLiteral("Invoice 2026"));
        c.MoveTo(20, 45);
        c.LineTo(380, 45);
        Text(c, 20, 60, QStringLiteral("Arial"), {}, QStringLiteral("Customer (north)"));
        Text(c, 20, 90, QStringLiteral("Times New Roman"), {TFontStyle::fsItalic}, QStringLiteral("Total due 42"));
        TBitmap bitmap(8, 8);
        bitmap.Canvas().Brush().SetColor(clRed);
        bitmap.Canvas().FillRect({0, 0, 8, 8});
        c.CopyRect({200, 100, 208, 108}, bitmap, {0, 0, 8, 8});
    }));
    pages.push_back(NewPage([](TMetafileCanvas&) {}));
    pages.push_back(NewPage([](TMetafileCanvas& c) {
        Text(c, 20, 20, QStringLiteral("Courier New"), {}, QStringLiteral("Last page"));
    }));
    return pages;
}

class PdfInterop : public ::testing::TestWithParam<TKlvECompression> {
protected:
    QTemporaryDir FDir;
    QString FFile = FDir.filePath(QStringLiteral("report.pdf"));

    void Export(const std::vector<TMetafile>& pages) {
        TKlvExportToPDF pdf;
        pdf.SetCompression(GetParam());
        pdf.Properties().SetTitle(QStringLiteral("Interop (check)"));
        test::ExportPages(pdf, pages, FFile);
    }
};

TEST_P(PdfInterop, QpdfFindsNoErrorOrWarning) {
    Export(Report());
    RUN_OR_SKIP(out, "qpdf", {QStringLiteral("--check"), FFile});
    EXPECT_TRUE(out.contains(QStringLiteral("No syntax or stream encoding errors found"))) << out.toStdString();
    EXPECT_FALSE(out.contains(QStringLiteral("WARNING"), Qt::CaseInsensitive)) << out.toStdString();
}

TEST_P(PdfInterop, PdfinfoCountsEveryExportedPageAndReadsTheTitle) {
    Export(Report());
    RUN_OR_SKIP(out, "pdfinfo", {FFile});
    EXPECT_TRUE(out.contains(QRegularExpression(QStringLiteral("Pages:\\s+3\\n")))) << out.toStdString();
    EXPECT_TRUE(out.contains(QRegularExpression(QStringLiteral("Title:\\s+Interop \\(check\\)")))) << out.toStdString();
    EXPECT_TRUE(out.contains(QRegularExpression(QStringLiteral("Producer:\\s+Dulcarin Kalvento")))) << out.toStdString();
}

TEST_P(PdfInterop, PdftotextExtractsTheTextsInReadingOrder) {
    Export(Report());
    RUN_OR_SKIP(out, "pdftotext", {FFile, QStringLiteral("-")});
    const QStringList expected{QStringLiteral("Invoice 2026"), QStringLiteral("Customer (north)"),
                               QStringLiteral("Total due 42"), QStringLiteral("Last page")};
    qsizetype at = 0;
    for (const QString& text : expected) {
        const qsizetype found = out.indexOf(text, at);
        EXPECT_GE(found, at) << text.toStdString() << " in\n" << out.toStdString();
        at = std::max(at, found);
    }
    // Pages are separated by form feeds: the third page holds the last text.
    EXPECT_EQ(out.split(u'\f').value(2).trimmed(), QStringLiteral("Last page"));
}

TEST_P(PdfInterop, PdffontsListsTheMappedFonts) {
    Export(Report());
    RUN_OR_SKIP(out, "pdffonts", {FFile});
    for (const char* name : {"Helvetica-Bold", "Helvetica ", "Times-Italic", "Courier "})
        EXPECT_TRUE(out.contains(QString::fromLatin1(name))) << name << "\n" << out.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Encodings, PdfInterop, ::testing::Values(TKlvECompression::seASCIIHex, TKlvECompression::seFlate));

TEST(PdfInteropNational, RussianTextIsExtractedThroughTheDifferencesAndTheEmbeddedFont) {
    SetAnsiCodePage(1251);
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("russian.pdf"));
    {
        TKlvExportToPDF pdf;
        test::ExportPages(pdf,
                          {NewPage([](TMetafileCanvas& c) {
                              c.Font().SetCharset(DEFAULT_CHARSET);
                              Text(c, 20, 20, QStringLiteral("Arial"), {}, QStringLiteral("\u0421\u0447\u0451\u0442 \u2116 7"));
                          })},
                          file);
    }
    SetAnsiCodePage(1252);
    RUN_OR_SKIP(check, "qpdf", {QStringLiteral("--check"), file});
    EXPECT_TRUE(check.contains(QStringLiteral("No syntax or stream encoding errors found"))) << check.toStdString();
    EXPECT_FALSE(check.contains(QStringLiteral("WARNING"), Qt::CaseInsensitive)) << check.toStdString();
    RUN_OR_SKIP(text, "pdftotext", {file, QStringLiteral("-")});
    EXPECT_TRUE(text.contains(QStringLiteral("\u0421\u0447\u0451\u0442 \u2116 7"))) << text.toStdString();
    RUN_OR_SKIP(fonts, "pdffonts", {file});
    EXPECT_TRUE(fonts.contains(QRegularExpression(QStringLiteral("Helvetica\\s+TrueType\\s+\\S+\\s+yes")))) << fonts.toStdString();
}

}  // namespace
}  // namespace klv
