// The band properties dialog on a real X server (Xvfb), captured from the screen into the test
// output (screenshots/ in the test's build folder). The outer test starts the inner one under
// xvfb-run.
#include "PropertyDialogFixture.h"
#include "dialogs/BandDialog.h"
#include "tests/support/ScreenshotUnderX.h"

#include <QComboBox>
#include <QLineEdit>

namespace klv {
namespace {

using BandDialogScreenshotUnderX = test::PropertyDialogTest;

TEST_F(BandDialogScreenshotUnderX, GroupHeader) {
    if (!test::UnderXvfb()) GTEST_SKIP() << "runs under xvfb-run, started by the test below";
    AddOrders();
    int header = 0, footer = 0;
    Report.AddGroup(header, footer, true, false, false, 0, "[Orders.Customer]");
    TKlvBand* band = Report.GetBand(header);
    band->SetOutlineExpression("'Customer ' + [Orders.Customer]");
    band->SetHint("One group per customer");
    TfrmKlvBand dialog;
    dialog.FKlvControl = band;
    dialog.BeforeEditProperties();
    dialog.FillStringsFromRes();
    EXPECT_TRUE(test::CaptureWindow(dialog, "band-properties.png"));
}

TEST(BandDialogScreenshot, IsCapturedUnderXvfb) {
    test::RunUnderXvfb(QStringLiteral("BandDialogScreenshotUnderX.GroupHeader"),
                       {QStringLiteral("band-properties.png")});
}

}  // namespace
}  // namespace klv
