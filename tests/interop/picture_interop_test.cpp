// The picture filters' files read by other programs: emf2svg-conv (EMF), wmf2svg of libwmf
// (WMF), bmptopnm of netpbm (BMP) and tiffinfo of libtiff (TIFF).

#include "export/ExportTo.h"
#include "export/ExportToBMP.h"
#include "export/ExportToEMF.h"
#include "export/ExportToTIFF.h"
#include "export/ExportToWMF.h"
#include "export/TiffWriter.h"
#include "model/PageInfo.h"
#include "model/PrintBaseComponent.h"
#include "platform/gfx/Bitmap.h"
#include "platform/gfx/MetafileCanvas.h"
#include "tests/support/GuiTestEnvironment.h"

#include <gtest/gtest.h>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace klv {
namespace {

// Draws a small page with known texts and colours, writes it through the picture filters and
// checks what external command-line readers make of the files. The metafile tests send a two-page
// report through ExportTo and look for its texts in the converted SVG; the bitmap and TIFF tests
// hand one page straight to a filter, once per pixel depth. A test skips when its tool is not
// installed, and the tool's exit code is checked before its output. The constant below registers
// the GUI environment during static initialisation, before any test runs.
const bool kGuiRegistered = test::RegisterGuiTestEnvironment();

constexpr int kWidth = 201;  // odd, so that 4-bit rows end in half a byte
constexpr int kHeight = 150;

// A report page in miniature: a title, a framed row, a filled box and a picture.
TMetafile SamplePage(int number) {
    // The tests depend on these texts and coordinates: the SVG checks expect the exact strings,
    // and the bitmap check samples fixed points inside and outside the picture.
    TMetafile page;
    page.SetWidth(kWidth);
    page.SetHeight(kHeight);
    TMetafileCanvas canvas(page, nullptr, QStringLiteral("Kalvento"),
                           QStringLiteral("Interop page"));
    canvas.Font().SetName(QStringLiteral("Arial"));
    canvas.Font().SetHeight(-16);
    canvas.SetBkMode(TBackgroundMode::TRANSPARENT);
    canvas.TextOut(10, 10, QStringLiteral("Page%1").arg(number));
    canvas.Font().SetHeight(-11);
    // Multiplying by 7 gives each page its own total, 7 and 14, so a page exported twice or left
    // out shows up in the texts.
    canvas.TextOut(10, 40, QStringLiteral("Total%1").arg(number * 7));
    // The rectangle is drawn after the text it surrounds, so its brush must be clear; a filled one
    // would paint over the total at (10, 40).
    canvas.Brush().SetStyle(TBrushStyle::bsClear);
    canvas.Rectangle(5, 35, 195, 60);
    canvas.Brush().SetColor(clSilver);
    canvas.FillRect({10, 70, 60, 100});
    TBitmap bitmap(8, 8);
    bitmap.Canvas().Brush().SetColor(clRed);
    bitmap.Canvas().FillRect({0, 0, 8, 8});
    // The 8 by 8 red bitmap is stretched to 32 by 32 pixels, covering x 100 to 131 and y 70 to
    // 101.
    canvas.StretchDraw({100, 70, 132, 102}, bitmap);
    return page;
}

std::unique_ptr<TKvPrintBaseComponent> TwoPageReport() {
    auto report = std::make_unique<TKvPrintBaseComponent>();
    report->SetAnimatedStatus(false);
    std::vector<std::unique_ptr<TPageInfo>> store;
    for (int p = 0; p < 2; ++p) {
        auto info = std::make_unique<TPageInfo>();
        // The page index counts from 0 while the drawn number counts from 1: page 0 shows "Page1"
        // and "Total7".
        info->intNumPage = p;
        info->SetPageWidth(kWidth);
        info->SetPageHeight(kHeight);
        info->Data().Assign(SamplePage(p + 1));
        store.push_back(std::move(info));
    }
    report->SetPages(std::move(store));
    return report;
}

struct TRun {
    // Stays at -1 unless a run ends normally, so a check for 0 cannot pass on a result that was
    // never filled in.
    int ExitCode = -1;
    QString Out;
    QString Err;
};

TRun RunTool(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    // A failed start or a timeout is recorded here as a test failure, but the function still
    // returns a result to the caller.
    EXPECT_TRUE(process.waitForFinished(60000)) << program.toStdString();
    // The exit code means nothing after a crash, so a crash is reported as -1.
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

// Searches the PATH and gives an empty string when the program is not found, which the tests take
// as the sign to skip.
QString Tool(const char* name) { return QStandardPaths::findExecutable(QString::fromLatin1(name)); }

QString ReadText(const QString& file) {
    QFile f(file);
    // A file that cannot be opened reads as empty text, so a missing SVG fails the caller's text
    // checks.
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

TEST(PictureInterop, Emf2SvgReadsBothPagesOfTheExportedMetafile) {
    const QString program = Tool("emf2svg-conv");
    if (program.isEmpty()) GTEST_SKIP() << "emf2svg-conv is not installed";
    QTemporaryDir dir;
    const QString emf = dir.filePath(QStringLiteral("report.emf"));
    const QString svg = dir.filePath(QStringLiteral("report.svg"));
    ExportTo(*TwoPageReport(), emf, false, {QStringLiteral("1"), QStringLiteral("2")},
             &TKlvExportToEMF::StaticClassInfo());
    const TRun run = RunTool(program, {QStringLiteral("-i"), emf, QStringLiteral("-o"), svg});
    ASSERT_EQ(run.ExitCode, 0) << run.Err.toStdString();
    const QString text = ReadText(svg);
    // Both pages' texts are looked for in the one SVG, so a file holding just the first page
    // fails.
    for (const char* expected : {"Page1", "Total7", "Page2", "Total14"})
        EXPECT_TRUE(text.contains(QLatin1String(expected))) << expected;
}

TEST(PictureInterop, Wmf2SvgReadsBothPagesOfTheExportedMetafile) {
    const QString program = Tool("wmf2svg");
    if (program.isEmpty()) GTEST_SKIP() << "wmf2svg (libwmf-bin) is not installed";
    QTemporaryDir dir;
    const QString wmf = dir.filePath(QStringLiteral("report.wmf"));
    const QString svg = dir.filePath(QStringLiteral("report.svg"));
    ExportTo(*TwoPageReport(), wmf, false, {QStringLiteral("1"), QStringLiteral("2")},
             &TKlvExportToWMF::StaticClassInfo());
    const TRun run = RunTool(program, {QStringLiteral("-o"), svg, wmf});
    ASSERT_EQ(run.ExitCode, 0) << run.Err.toStdString();
    const QString text = ReadText(svg);
    EXPECT_TRUE(text.contains(QStringLiteral("<svg"))) << text.left(200).toStdString();
    // libwmf places each character of a text with advances as an element of its own.
    QString shown;
    for (const QRegularExpressionMatch& m :
         QRegularExpression(QStringLiteral(">([^<]*)</text>")).globalMatch(text))
        shown += m.captured(1);
    // Comparing the joined characters as a whole also catches extra text, lost characters and
    // pages in the wrong order.
    EXPECT_EQ(shown, QStringLiteral("Page1Total7Page2Total14"));
}

const TPixelFormat kDepths[] = {TPixelFormat::pf1bit,  TPixelFormat::pf4bit,  TPixelFormat::pf8bit,
                                TPixelFormat::pf15bit, TPixelFormat::pf16bit, TPixelFormat::pf24bit,
                                TPixelFormat::pf32bit};

// The page written by filter F in the given depth.
template <class F>
QString ExportedPage(const QTemporaryDir& dir, TPixelFormat format, const char* extension) {
    // The depth is part of the name, so files of different depths can share one directory without
    // overwriting each other.
    const QString file =
        dir.filePath(QStringLiteral("page%1.%2").arg(int(format)).arg(QLatin1String(extension)));
    F filter;
    filter.SetPixelFormat(format);
    const TMetafile page = SamplePage(1);
    filter.SaveMetafileToFile(&page, file);
    return file;
}

// Plain PNM as bmptopnm writes it with -plain: P1 (1 = black) or P3 (red green blue per pixel).
struct TPlainPnm {
    QString Magic;
    int Width = 0;
    int Height = 0;
    std::vector<int> Values;

    // The pixel at (x, y) as 0xRRGGBB.
    QRgb Pixel(int x, int y) const {
        // Rows are stored one after another from the top. At width 201 the pixel (116, 86) has
        // index 86 * 201 + 116 = 17402, and in P3 its three values start at 52206. An index past
        // the values read throws from at().
        const size_t i = size_t(y) * Width + x;
        if (Magic == QLatin1String("P1")) return Values.at(i) ? qRgb(0, 0, 0) : qRgb(255, 255, 255);
        return qRgb(Values.at(3 * i), Values.at(3 * i + 1), Values.at(3 * i + 2));
    }
};

TPlainPnm ParsePlainPnm(const QString& text) {
    const QStringList words =
        text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
    TPlainPnm pnm;
    // Too little output leaves the size at 0 by 0, which the caller's size checks reject.
    if (words.size() < 3) return pnm;
    pnm.Magic = words[0];
    pnm.Width = words[1].toInt();
    pnm.Height = words[2].toInt();
    if (pnm.Magic == QLatin1String("P1")) {
        // Plain PBM may run the digits of a row together.
        for (qsizetype i = 3; i < words.size(); ++i)
            for (QChar digit : words[i]) pnm.Values.push_back(digit.digitValue());
        return pnm;
    }
    for (qsizetype i = 4; i < words.size(); ++i)  // after P3's maximum value
        pnm.Values.push_back(words[i].toInt());
    return pnm;
}

// bmptopnm notes on stderr that a 16-bit file's offset counts its three colour masks, which it
// does not count itself; the pixels it reads are right, and those are what is checked.
TEST(PictureInterop, BmptopnmReadsEveryDepthOfTheBitmapFilter) {
    const QString program = Tool("bmptopnm");
    if (program.isEmpty()) GTEST_SKIP() << "bmptopnm (netpbm) is not installed";
    QTemporaryDir dir;
    for (TPixelFormat format : kDepths) {
        SCOPED_TRACE(int(format));
        const TRun run = RunTool(
            program, {QStringLiteral("-plain"), ExportedPage<TKlvExportToBMP>(dir, format, "bmp")});
        // A failed assertion ends the whole test, so the remaining depths are not tried; the trace
        // above names the depth that failed.
        ASSERT_EQ(run.ExitCode, 0) << run.Err.toStdString();
        const TPlainPnm pnm = ParsePlainPnm(run.Out);
        ASSERT_EQ(pnm.Width, kWidth);
        ASSERT_EQ(pnm.Height, kHeight);
        // (116, 86) is the centre of the stretched red picture; (190, 140) lies below and to the
        // right of everything drawn, so it must still be white.
        const QRgb picture = pnm.Pixel(116, 86), paper = pnm.Pixel(190, 140);
        EXPECT_EQ(paper, qRgb(255, 255, 255));
        if (format == TPixelFormat::pf1bit) {
            EXPECT_EQ(picture, qRgb(0, 0, 0));  // red is dark
        } else {
            // Bounds instead of exact values leave room for the colour shifts of palettes and of
            // channels with fewer than 8 bits.
            EXPECT_GT(qRed(picture), 200);
            EXPECT_LT(qGreen(picture), 60);
            EXPECT_LT(qBlue(picture), 60);
        }
    }
}

void ExpectCleanTiff(const QString& program, const QString& file, int width, int height) {
    // With -D tiffinfo reads the image data as well as the tags, so damaged strips are noticed
    // too.
    const TRun run = RunTool(program, {QStringLiteral("-D"), file});
    ASSERT_EQ(run.ExitCode, 0) << run.Err.toStdString();
    // libtiff's default handlers print warnings and errors to stderr, so even a run that exits
    // with 0 must leave it empty.
    EXPECT_TRUE(run.Err.isEmpty()) << run.Err.toStdString();
    EXPECT_FALSE(run.Out.contains(QStringLiteral("arning"))) << run.Out.toStdString();
    EXPECT_TRUE(
        run.Out.contains(QStringLiteral("Image Width: %1 Image Length: %2").arg(width).arg(height)))
        << run.Out.toStdString();
    EXPECT_TRUE(run.Out.contains(QStringLiteral("Software: Pelno ware"))) << run.Out.toStdString();
}

TEST(PictureInterop, TiffinfoReadsEveryDepthOfTheTiffFilterWithoutWarnings) {
    const QString program = Tool("tiffinfo");
    if (program.isEmpty()) GTEST_SKIP() << "tiffinfo (libtiff-tools) is not installed";
    QTemporaryDir dir;
    for (TPixelFormat format : kDepths) {
        SCOPED_TRACE(int(format));
        ExpectCleanTiff(program, ExportedPage<TKlvExportToTIFF>(dir, format, "tif"), kWidth,
                        kHeight);
    }
    // 70000 is more than 65535, the most a 16-bit tag value can hold, so the width has to be
    // written as a 32-bit value. Two rows keep the image small.
    QImage wide(70000, 2, QImage::Format_RGB32);
    wide.fill(Qt::white);
    const QString file = dir.filePath(QStringLiteral("wide.tif"));
    BMP2TIFFFile(file, TBitmap(wide));
    ExpectCleanTiff(program, file, 70000, 2);
}

}  // namespace
}  // namespace klv
