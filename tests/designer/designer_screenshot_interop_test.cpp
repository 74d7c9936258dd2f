// The designer window and its band-groups dialog on the sales sample, on a real X server (Xvfb),
// captured from the screen into the test output (screenshots/ in the test's build folder). The
// outer test starts the inner one under xvfb-run.
#include "designer/GroupsDialog.h"
#include "designer/KlvDesigner.h"
#include "designer/ReportDesignerWindow.h"
#include "examples/SampleReports.h"
#include "model/ControlRegistry.h"
#include "model/Kalvento.h"
#include "tests/support/ScreenshotUnderX.h"

#include <gtest/gtest.h>

namespace klv {
namespace {

TEST(DesignerScreenshotUnderX, SalesSample) {
    if (!test::UnderXvfb()) GTEST_SKIP() << "runs under xvfb-run, started by the test below";
    RegisterReportModelClasses();
    const demo::TSampleReport* sales = demo::FindSampleReport(QStringLiteral("sales"));
    ASSERT_NE(sales, nullptr);
    TKalvento report;
    demo::BuildSampleReport(*sales, report);
    TKlvDesigner designer;
    designer.SetReport(&report);
    TfrmReportDesigner window(designer);
    window.resize(1240, 860);
    EXPECT_TRUE(test::CaptureWindow(window, QStringLiteral("designer.png")));
}

TEST(DesignerScreenshot, TheDesignerIsCapturedUnderXvfb) {
    test::RunUnderXvfb(QStringLiteral("DesignerScreenshotUnderX.*"),
                       {QStringLiteral("designer.png")});
}

// The band-groups dialog on the sales sample: an entry per header and per footer (the headers ask
// for room, the footers do not, so they differ), the first one selected.
TEST(GroupsScreenshotUnderX, SalesSample) {
    if (!test::UnderXvfb()) GTEST_SKIP() << "runs under xvfb-run, started by the test below";
    RegisterReportModelClasses();
    const demo::TSampleReport* sales = demo::FindSampleReport(QStringLiteral("sales"));
    ASSERT_NE(sales, nullptr);
    TKalvento report;
    demo::BuildSampleReport(*sales, report);
    TfrmGroups dialog(report);
    ASSERT_EQ(dialog.Groups().size(), 4u);
    EXPECT_TRUE(test::CaptureWindow(dialog, QStringLiteral("groups.png")));
}

TEST(GroupsScreenshot, TheGroupsDialogIsCapturedUnderXvfb) {
    test::RunUnderXvfb(QStringLiteral("GroupsScreenshotUnderX.*"), {QStringLiteral("groups.png")});
}

}  // namespace
}  // namespace klv
