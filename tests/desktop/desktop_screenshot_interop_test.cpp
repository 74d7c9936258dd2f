// The windows of kalvento-designer and kalvento-preview on the sales sample, on a real X server
// (Xvfb), captured from the screen into the test output (screenshots/ in the test's build
// folder). The outer test starts the inner ones under xvfb-run.
#include "apps/desktop/DesktopScope.h"
#include "apps/kalvento-designer/DesignerMainWindow.h"
#include "apps/kalvento-preview/PreviewProgram.h"
#include "tests/desktop/DesktopFixture.h"
#include "tests/support/ScreenshotUnderX.h"

namespace klv::desktop {
namespace {

TEST(DesktopScreenshotUnderX, BothPrograms) {
    if (!test::UnderXvfb()) GTEST_SKIP() << "runs under xvfb-run, started by the test below";
    ASSERT_TRUE(test::Demo().Ready()) << test::Demo().Problem().toStdString();
    TDesktopScope scope;
    TDesignerMainWindow designer;
    designer.Guarded([&] {
        designer.Session().SetSources({{"Sales", test::SalesSource()}});
        designer.OpenReport(test::Demo().Report("sales"));
    });
    EXPECT_TRUE(test::CaptureWindow(designer, QStringLiteral("kalvento-designer.png")));
    designer.close();
    TPreviewProgram preview;
    preview.Open(test::SalesQdx());
    preview.Window().resize(1000, 760);
    EXPECT_TRUE(test::CaptureWindow(preview.Window(), QStringLiteral("kalvento-preview.png")));
}

TEST(DesktopScreenshot, BothProgramsAreCapturedUnderXvfb) {
    test::RunUnderXvfb(
        QStringLiteral("DesktopScreenshotUnderX.*"),
        {QStringLiteral("kalvento-designer.png"), QStringLiteral("kalvento-preview.png")});
}

}  // namespace
}  // namespace klv::desktop
