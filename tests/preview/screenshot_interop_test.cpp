// The preview window on a real X server (Xvfb): page 1 at 100 % is captured from the screen
// into the test output (screenshots/ in the test's build folder) and compared coarsely with our
// own raster of the same page. The outer test starts the inner one under xvfb-run.
#include "PreviewTestReport.h"
#include "preview/Preview.h"
#include "preview/PreviewWindow.h"
#include "preview/PrintSetupDialog.h"
#include "tests/support/ScreenshotUnderX.h"

#include <gtest/gtest.h>
#include <QLineEdit>
#include <QToolButton>

namespace klv {
namespace {

using test::ScreenshotFolder;

// Mean difference of grey levels (0..255) of two pictures scaled down to 1/8 of a.
double CoarseDifference(const QImage& a, const QImage& b) {
    const QSize small = a.size() / 8;
    const QImage x = a.scaled(small, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                         .convertToFormat(QImage::Format_Grayscale8);
    const QImage y = b.scaled(small, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                         .convertToFormat(QImage::Format_Grayscale8);
    double sum = 0;
    for (int row = 0; row < small.height(); ++row)
        for (int col = 0; col < small.width(); ++col)
            sum += std::abs(qGray(x.pixel(col, row)) - qGray(y.pixel(col, row)));
    return sum / (small.width() * small.height());
}

TEST(ScreenshotUnderX, PageOneAtHundredPercentLooksLikeItsRaster) {
    if (!test::UnderXvfb()) GTEST_SKIP() << "runs under xvfb-run, started by the test below";
    test::TLabelledReport report({3}, 60);
    report.KvProperty().SetTitle(QStringLiteral("Quarterly figures"));
    report.Prepare();
    TfrmKvPreview window;
    window.SetReport(&report);
    window.resize(900, 1260);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    window.btnZoomTo100->click();
    QTest::qWait(300);
    QWidget* surface = window.KlvPreview->PaintSurface();
    const QRect visible = surface->visibleRegion().boundingRect();
    ASSERT_GT(visible.height(), 600) << "the window is too small to show most of the page";
    QScreen* screen = window.windowHandle()->screen();
    const QPoint origin = surface->mapToGlobal(visible.topLeft());
    const QImage shot =
        screen->grabWindow(0, origin.x(), origin.y(), visible.width(), visible.height()).toImage();
    const QImage whole = screen->grabWindow(window.winId()).toImage();
    QDir().mkpath(ScreenshotFolder());
    ASSERT_TRUE(shot.save(ScreenshotFolder() + QStringLiteral("/preview-page1-100.png")));
    ASSERT_TRUE(whole.save(ScreenshotFolder() + QStringLiteral("/preview-window.png")));

    const QImage raster = window.KlvPreview->RenderPage(surface->size()).copy(visible);
    EXPECT_LT(CoarseDifference(shot, raster), 8.0);
    // And the screen is not blank: the dense text darkens a fair share of it.
    EXPECT_GT(CoarseDifference(shot, QImage(shot.size(), QImage::Format_RGB32)), 0.0);
}

TEST(ScreenshotUnderX, ExportSetupDialog) {
    if (!test::UnderXvfb()) GTEST_SKIP() << "runs under xvfb-run, started by the test below";
    TfrmPrintSetup dialog(TfrmPrintSetup::TMode::smExport);
    dialog.SetFormats({{QStringLiteral("Kalvento prepared report"), QStringLiteral("QDX")},
                       {QStringLiteral("Text file"), QStringLiteral("TXT")},
                       {QStringLiteral("CSV file"), QStringLiteral("CSV")},
                       {QStringLiteral("Adobe Acrobat document"), QStringLiteral("PDF")}});
    dialog.SelectFormat(3);
    dialog.edFileName->setText(QStringLiteral("sales.pdf"));
    EXPECT_TRUE(test::CaptureWindow(dialog, QStringLiteral("export-setup.png")));
}

TEST(Screenshot, PreviewWindowIsCapturedUnderXvfb) {
    test::RunUnderXvfb(
        QStringLiteral("ScreenshotUnderX.PageOneAtHundredPercentLooksLikeItsRaster"),
        {QStringLiteral("preview-page1-100.png"), QStringLiteral("preview-window.png")},
        QStringLiteral("1280x1400x24"));
}

TEST(Screenshot, ExportSetupDialogIsCapturedUnderXvfb) {
    test::RunUnderXvfb(QStringLiteral("ScreenshotUnderX.ExportSetupDialog"),
                       {QStringLiteral("export-setup.png")});
}

}  // namespace
}  // namespace klv
