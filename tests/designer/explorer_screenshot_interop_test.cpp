// The report explorer on the sales sample, on a real X server (Xvfb), captured from the screen
// into the test output (screenshots/ in the test's build folder). The outer test starts the
// inner one under xvfb-run.
#include "designer/ReportExplorer.h"
#include "examples/SampleReports.h"
#include "model/ControlRegistry.h"
#include "model/DataManager.h"
#include "model/Kalvento.h"
#include "platform/data/MemoryDataSet.h"
#include "tests/support/ScreenshotUnderX.h"

#include <gtest/gtest.h>
#include <QTabWidget>
#include <QTreeWidget>

namespace klv {
namespace {

TEST(ExplorerScreenshotUnderX, SalesSample) {
    if (!test::UnderXvfb()) GTEST_SKIP() << "runs under xvfb-run, started by the test below";
    RegisterReportModelClasses();
    const demo::TSampleReport* sales = demo::FindSampleReport(QStringLiteral("sales"));
    ASSERT_NE(sales, nullptr);
    TKalvento report;
    demo::BuildSampleReport(*sales, report);
    TMemoryDataSet data;
    data.SetName(QStringLiteral("Sales"));
    data.AddField(QStringLiteral("customer_id"), TFieldType::ftInteger);
    data.AddField(QStringLiteral("company"), TFieldType::ftString, 40);
    data.AddField(QStringLiteral("amount"), TFieldType::ftFloat);
    TKlvDataManager manager;
    manager.Datasets().Add()->SetDataset(&data);
    report.SetDataManager(&manager);

    TfrmKlvExplorer explorer;
    explorer.SetReport(&report);
    explorer.tvReportStructure->expandAll();
    explorer.tvReportStructure->setCurrentItem(explorer.tvReportStructure->topLevelItem(1));
    explorer.resize(340, 560);
    EXPECT_TRUE(test::CaptureWindow(explorer, QStringLiteral("explorer.png")));
}

TEST(ExplorerScreenshot, TheExplorerIsCapturedUnderXvfb) {
    test::RunUnderXvfb(QStringLiteral("ExplorerScreenshotUnderX.*"),
                       {QStringLiteral("explorer.png")});
}

}  // namespace
}  // namespace klv
