// Metafiles we write, read by other programs: emf2svg-conv for EMF, wmf2svg (libwmf) for WMF.

#include "platform/gfx/Bitmap.h"
#include "platform/gfx/MetafileCanvas.h"
#include "tests/platform/gfx/EmfTestSupport.h"
#include "tests/support/GuiTestEnvironment.h"

#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace klv {
namespace {

const bool kGuiRegistered = test::RegisterGuiTestEnvironment();

// A report page in miniature: texts in two fonts, a frame, a rule, a filled box, a picture.
TMetafile SamplePage() {
    TMetafile page;
    page.SetWidth(400);
    page.SetHeight(300);
    TMetafileCanvas canvas(page, nullptr, QStringLiteral("Kalvento"),
                           QStringLiteral("Interop page"));
    canvas.Font().SetName(QStringLiteral("Arial"));
    canvas.Font().SetHeight(-20);
    canvas.Font().SetStyle({TFontStyle::fsBold});
    canvas.SetBkMode(TBackgroundMode::TRANSPARENT);
    canvas.TextOut(20, 20, QStringLiteral("Invoice 2026"));
    canvas.Font().SetHeight(-12);
    canvas.Font().SetStyle({});
    canvas.TextOut(20, 60, QStringLiteral("Total due 42"));
    canvas.Pen().SetColor(clNavy);
    canvas.Brush().SetStyle(TBrushStyle::bsClear);
    canvas.Rectangle(10, 10, 390, 290);
    canvas.MoveTo(20, 50);
    canvas.LineTo(380, 50);
    canvas.Brush().SetColor(clSilver);
    canvas.FillRect({20, 100, 120, 140});
    TBitmap bitmap(8, 8);
    bitmap.Canvas().Brush().SetColor(clRed);
    bitmap.Canvas().FillRect({0, 0, 8, 8});
    canvas.CopyRect({200, 100, 208, 108}, bitmap, {0, 0, 8, 8});
    canvas.StretchDraw({220, 100, 252, 132}, bitmap);
    return page;
}

// Runs a converter; returns the SVG text, or skips the test when the program is missing.
QString Convert(const QString& program, const QStringList& arguments, const QString& output) {
    QProcess process;
    process.start(program, arguments);
    EXPECT_TRUE(process.waitForFinished(30000)) << program.toStdString();
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    QFile svg(output);
    EXPECT_TRUE(svg.open(QIODevice::ReadOnly)) << output.toStdString();
    return QString::fromUtf8(svg.readAll());
}

TEST(EmfInterop, Emf2SvgConvertsOurEmfAndKeepsItsTexts) {
    const QString program = QStandardPaths::findExecutable(QStringLiteral("emf2svg-conv"));
    if (program.isEmpty()) GTEST_SKIP() << "emf2svg-conv is not installed";
    QTemporaryDir dir;
    const QString emf = dir.filePath(QStringLiteral("page.emf"));
    const QString svg = dir.filePath(QStringLiteral("page.svg"));
    SamplePage().SaveToFile(emf);
    const QString text =
        Convert(program, {QStringLiteral("-i"), emf, QStringLiteral("-o"), svg}, svg);
    EXPECT_TRUE(text.contains(QStringLiteral("<svg"))) << text.left(200).toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Invoice 2026")));
    EXPECT_TRUE(text.contains(QStringLiteral("Total due 42")));
    // The bitmaps: a copy in 24 bits and a scaled one in a one-bit palette, both all red.
    const auto images =
        QRegularExpression(QStringLiteral("base64,([A-Za-z0-9+/=]+)")).globalMatch(text);
    int count = 0;
    for (const QRegularExpressionMatch& m : images) {
        const QImage image = QImage::fromData(QByteArray::fromBase64(m.captured(1).toLatin1()));
        ASSERT_FALSE(image.isNull());
        EXPECT_EQ(image.pixelColor(image.width() / 2, image.height() / 2), QColor(Qt::red));
        ++count;
    }
    EXPECT_EQ(count, 2);
}

TEST(EmfInterop, Wmf2SvgReadsOurWmfAndKeepsItsTexts) {
    const QString program = QStandardPaths::findExecutable(QStringLiteral("wmf2svg"));
    if (program.isEmpty()) GTEST_SKIP() << "wmf2svg is not installed";
    QTemporaryDir dir;
    const QString wmf = dir.filePath(QStringLiteral("page.wmf"));
    const QString svg = dir.filePath(QStringLiteral("page.svg"));
    TMetafile page = SamplePage();
    page.SetEnhanced(false);
    page.SaveToFile(wmf);
    const QString text = Convert(program, {QStringLiteral("-o"), svg, wmf}, svg);
    EXPECT_TRUE(text.contains(QStringLiteral("<svg"))) << text.left(200).toStdString();
    // libwmf places each character of a text with advances as an element of its own.
    QString shown;
    for (const QRegularExpressionMatch& m :
         QRegularExpression(QStringLiteral(">([^<]*)</text>")).globalMatch(text))
        shown += m.captured(1);
    EXPECT_EQ(shown, QStringLiteral("Invoice 2026Total due 42"));
}

}  // namespace
}  // namespace klv
