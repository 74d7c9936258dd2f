// The virtual printer's PDF read by poppler's pdfinfo.
#include "PrinterFixture.h"
#include "platform/gfx/Canvas.h"
#include "platform/gfx/Metafile.h"
#include "platform/gfx/MetafileCanvas.h"

#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

namespace klv {
namespace {

// Runs an external reader on the job file; empty output when the tool is not installed.
QByteArray RunReader(const char* tool, QStringList arguments, bool& found) {
    const QString program = QStandardPaths::findExecutable(QLatin1String(tool));
    found = !program.isEmpty();
    if (!found) return {};
    QProcess process;
    process.start(program, arguments);
    EXPECT_TRUE(process.waitForFinished(30000)) << tool;
    EXPECT_EQ(process.exitCode(), 0) << tool << ": " << process.readAllStandardError().constData();
    return process.readAllStandardOutput();
}

// The first page rendered at 60 dpi by pdftoppm: the 1/6 inch strip is 10 pixels there.
QImage RenderAt60Dpi(const QString& pdf, const QString& prefix, bool& found) {
    RunReader("pdftoppm",
              {QStringLiteral("-r"), QStringLiteral("60"), QStringLiteral("-png"),
               QStringLiteral("-singlefile"), pdf, prefix},
              found);
    return found ? QImage(prefix + QStringLiteral(".png")) : QImage();
}

struct TProbe {
    int X, Y;
    bool Black;
};

void ExpectPixels(const QImage& page, std::initializer_list<TProbe> probes) {
    for (const TProbe& p : probes)
        EXPECT_EQ(qGray(page.pixel(p.X, p.Y)) < 128, p.Black) << p.X << "," << p.Y;
}

TEST_F(PrinterTest, PdfinfoReadsTheVirtualPrintersJob) {
    TPrinter printer(VirtualOnly());
    TDeviceMode landscape;
    landscape.dmFields = DM_ORIENTATION;
    landscape.dmOrientation = DMORIENT_LANDSCAPE;
    printer.SetDeviceMode(landscape);
    printer.SetTitle(QStringLiteral("Quarterly figures"));
    printer.BeginDoc();
    for (int page = 1; page <= 3; ++page) {
        if (page > 1) printer.NewPage();
        printer.Canvas().Rectangle(0, 0, printer.PageWidth(), printer.PageHeight());
    }
    printer.EndDoc();

    bool found = false;
    const QString info = QString::fromUtf8(RunReader("pdfinfo", {OutputFile()}, found));
    if (!found) GTEST_SKIP() << "pdfinfo (poppler-utils) is not installed";
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+3\\n"))))
        << info.toStdString();
    EXPECT_TRUE(info.contains(QStringLiteral("Quarterly figures"))) << info.toStdString();
    // A4 landscape: 842 x 595 points.
    EXPECT_TRUE(info.contains(
        QRegularExpression(QStringLiteral("Page size:\\s+84[12](\\.\\d+)? x 595(\\.\\d+)? pts"))))
        << info.toStdString();
}

// Printed text stays text: the face is embedded and a reader extracts the words.
TEST_F(PrinterTest, PrintedTextIsEmbeddedAndExtractable) {
    TPrinter printer(VirtualOnly());
    printer.BeginDoc();
    printer.Canvas().Font().SetName(QStringLiteral("Liberation Sans"));
    printer.Canvas().TextOut(100, 100, QStringLiteral("Invoice total"));
    printer.EndDoc();

    bool found = false;
    const QString fonts = QString::fromUtf8(RunReader("pdffonts", {OutputFile()}, found));
    if (!found) GTEST_SKIP() << "pdffonts (poppler-utils) is not installed";
    EXPECT_TRUE(fonts.contains(
        QRegularExpression(QStringLiteral("LiberationSans\\S*\\s+CID TrueType\\s+\\S+\\s+yes"))))
        << fonts.toStdString();
    const QString text =
        QString::fromUtf8(RunReader("pdftotext", {OutputFile(), QStringLiteral("-")}, found));
    EXPECT_TRUE(text.contains(QStringLiteral("Invoice total"))) << text.toStdString();
}

TEST_F(PrinterTest, CanvasOriginIsTheTopLeftCornerOfThePrintableArea) {
    TPrinter printer(VirtualOnly());
    printer.BeginDoc();
    TCanvas& canvas = printer.Canvas();
    canvas.Brush().SetColor(clBlack);
    canvas.FillRect(Rect(0, 0, 600, 600));  // one inch at 600 dpi
    printer.EndDoc();

    bool found = false;
    const QImage page = RenderAt60Dpi(OutputFile(), FDir.filePath(QStringLiteral("page")), found);
    if (!found) GTEST_SKIP() << "pdftoppm (poppler-utils) is not installed";
    ASSERT_FALSE(page.isNull());
    ExpectPixels(page, {{5, 5, false}, {12, 12, true}, {68, 68, true}, {73, 73, false}});
}

// Text arrives as glyph outlines: the raster canvas draws fonts loaded from their bytes, which
// the PDF engine does not embed, so the check looks for the text's ink where it belongs.
TEST_F(PrinterTest, RecordedPageIsStretchedOverThePrintableArea) {
    TMetafile recorded;
    recorded.SetWidth(794);  // A4 in screen pixels at 96 ppi
    recorded.SetHeight(1123);
    {
        TMetafileCanvas canvas(recorded, nullptr, QStringLiteral("Kalvento"),
                               QStringLiteral("page 1"));
        canvas.Brush().SetColor(clBlack);
        canvas.FillRect(Rect(0, 0, 96, 96));  // one inch of the recording
        canvas.Brush().SetStyle(TBrushStyle::bsClear);
        canvas.Font().SetName(QStringLiteral("Arial"));
        canvas.Font().SetSize(12);
        canvas.TextOut(200, 300, QStringLiteral("Total 42"));
    }
    TPrinter printer(VirtualOnly());
    printer.BeginDoc();
    printer.DrawPage(recorded);
    printer.EndDoc();

    bool found = false;
    const QImage page = RenderAt60Dpi(OutputFile(), FDir.filePath(QStringLiteral("page")), found);
    if (!found) GTEST_SKIP() << "pdftoppm (poppler-utils) is not installed";
    ASSERT_FALSE(page.isNull());
    // The recording covers the printable area (4761 x 6816 device pixels for 794 x 1123), so the
    // recorded inch becomes 0.96 inch from the strip, 10 .. 67 pixels at 60 dpi, and the text
    // at (200, 300) starts near (130, 192).
    ExpectPixels(page, {{7, 7, false}, {12, 12, true}, {65, 65, true}, {70, 70, false}});
    auto inked = [&](int left, int top, int right, int bottom) {
        for (int y = top; y < bottom; ++y)
            for (int x = left; x < right; ++x)
                if (qGray(page.pixel(x, y)) < 160) return true;
        return false;
    };
    EXPECT_TRUE(inked(128, 188, 190, 206));
    EXPECT_FALSE(inked(128, 210, 190, 260));
    EXPECT_FALSE(inked(80, 188, 126, 206));
}

}  // namespace
}  // namespace klv
