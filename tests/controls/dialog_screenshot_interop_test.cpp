// The format dialog and the expression builder on a real X server (Xvfb), captured from the
// screen into the test output (screenshots/ in the test's build folder). The outer test starts
// the inner one under xvfb-run.
#include "dialogs/ExpressionBuilder.h"
#include "dialogs/FormatDialog.h"
#include "model/DataManager.h"
#include "model/KlvVariable.h"
#include "platform/data/MemoryDataSet.h"
#include "tests/support/ScreenshotUnderX.h"

#include <gtest/gtest.h>
#include <QListWidget>
#include <QPlainTextEdit>

namespace klv {
namespace {

TEST(DialogScreenshotUnderX, FormatDialogAndExpressionBuilder) {
    if (!test::UnderXvfb()) GTEST_SKIP() << "runs under xvfb-run, started by the test below";
    TfrmFormat format;
    format.SetFormat("@N @ND2 @NN1 @NS. @NT, @NR0.01 @CT ");
    format.pcPages->setCurrentIndex(TfrmFormat::kNumberPage);
    EXPECT_TRUE(test::CaptureWindow(format, "format-dialog.png"));

    TComponent owner;
    auto* orders = new TMemoryDataSet(&owner);
    orders->SetName("Orders");
    orders->AddField("Customer", TFieldType::ftString, 20);
    orders->AddField("Amount", TFieldType::ftFloat);
    orders->AddField("OrderDate", TFieldType::ftDate);
    TKlvDataManager manager;
    TKlvDataset* entry = manager.Datasets().Add();
    entry->SetDataset(orders);
    entry->SetCaption("Orders");
    TKlvVariables variables(nullptr);
    variables.Add()->SetName("RunningTotal");
    TfrmExpBuilder builder(0, &manager, nullptr, &variables);
    builder.SetExpression("IIF([Orders.Amount] > 1000, 'large', 'small')");
    builder.lbCategories->setCurrentRow(bcFunctions);
    builder.lbSubCategories->setCurrentRow(3);
    builder.lbValues->setCurrentRow(0);
    EXPECT_TRUE(test::CaptureWindow(builder, "expression-builder.png"));
}

TEST(DialogScreenshot, DialogsAreCapturedUnderXvfb) {
    test::RunUnderXvfb(
        QStringLiteral("DialogScreenshotUnderX.*"),
        {QStringLiteral("format-dialog.png"), QStringLiteral("expression-builder.png")});
}

}  // namespace
}  // namespace klv
