// The report wizard and the report settings dialog on a real X server (Xvfb), captured from the
// screen into the test output (screenshots/ in the test's build folder). Each outer test starts
// its inner one under xvfb-run.
#include "designer/ReportSettingsDialog.h"
#include "designer/ReportWizard.h"
#include "model/ControlRegistry.h"
#include "model/DataManager.h"
#include "model/Kalvento.h"
#include "platform/data/MemoryDataSet.h"
#include "platform/print/Printer.h"
#include "tests/support/ScreenshotUnderX.h"

#include <gtest/gtest.h>
#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QTabWidget>

namespace klv {
namespace {

// Two inner tests each build a window and capture it. Two outer ones pass the inner suite's name
// as a filter, with the image name expected, to RunUnderXvfb. An inner test skips itself when
// UnderXvfb is false, so a plain run reaches its drawing code only by way of the outer test. The
// wizard is fed from an in-memory dataset that has fields but no records, the settings dialog from
// a report changed in code, so neither needs a report file.
TEST(WizardScreenshotUnderX, FieldsOfAColumnarReport) {
    if (!test::UnderXvfb()) GTEST_SKIP() << "runs under xvfb-run, started by the test below";
    TMemoryDataSet orders;
    orders.SetName("Orders");
    orders.AddField("Customer", TFieldType::ftString, 30);
    orders.AddField("OrderDate", TFieldType::ftDate);
    orders.AddField("Amount", TFieldType::ftCurrency);
    orders.AddField("Items", TFieldType::ftInteger);
    TKlvDataManager manager;
    // The manager is handed the address of a local, which works because orders is declared first
    // and so is destroyed after the manager.
    manager.Datasets().Add()->SetDataset(&orders);
    TfrmKlvWizard wizard;
    wizard.FillLists(WizardFieldRows(&manager));
    wizard.FillStringsFromRes();
    wizard.rbReportType[int(TWizardReportType::wtColumnar)]->setChecked(true);
    wizard.rbReportStyle[int(TWizardStyle::wsPresentative)]->setChecked(true);
    wizard.Next();
    EXPECT_TRUE(test::CaptureWindow(wizard, QStringLiteral("wizard.png")));
}

TEST(WizardScreenshot, TheWizardIsCapturedUnderXvfb) {
    test::RunUnderXvfb(QStringLiteral("WizardScreenshotUnderX.*"), {QStringLiteral("wizard.png")});
}

TEST(SettingsScreenshotUnderX, PaperSizeWithMarginsAndFrame) {
    if (!test::UnderXvfb()) GTEST_SKIP() << "runs under xvfb-run, started by the test below";
    RegisterReportModelClasses();
    TKalvento report;
    TKlvPrinter& paper = report.PrinterSetting();
    paper.SetPaperSize(TKlvPaperSize::psA4);
    paper.Margins().SetByDefault(false);
    // One loop can call four setters because they share a signature, so auto deduces a single
    // member pointer type from the list; each side gets 200.
    for (auto set : {&TKlvPageMargins::SetLeft, &TKlvPageMargins::SetTop,
                     &TKlvPageMargins::SetRight, &TKlvPageMargins::SetBottom})
        (paper.Margins().*set)(200);
    report.Frame().SetFrameType({TKvFrameSide::ftTop, TKvFrameSide::ftBottom});
    report.Frame().SetColor(clNavy);
    const QStringList printers = Printer().Printers();
    // Indexed by the numeric value of TKlvPaperSize, so the entry at i belongs to
    // TKlvPaperSize(i). This holds only while the enum runs from 0 without gaps up to
    // KlvPaperSizeCount - 1.
    std::array<TKlvPaperMetrics, KlvPaperSizeCount> extents{};
    for (int i = 0; i < KlvPaperSizeCount; ++i)
        extents[i] = SettingsPaperExtent(report, TKlvPaperSize(i));
    TfrmReportSet dialog(printers);
    dialog.SetSettings(ReadReportSettings(report, printers), extents);
    // Indexes count from 0, so this is the third page. It has to be current before the next line,
    // which looks for the nested tab widget inside the current page and selects its second tab.
    dialog.pcPages->setCurrentIndex(2);
    dialog.pcPages->currentWidget()->findChild<QTabWidget*>()->setCurrentIndex(1);
    EXPECT_TRUE(test::CaptureWindow(dialog, QStringLiteral("report-settings.png")));
}

TEST(SettingsScreenshot, TheSettingsDialogIsCapturedUnderXvfb) {
    test::RunUnderXvfb(QStringLiteral("SettingsScreenshotUnderX.*"),
                       {QStringLiteral("report-settings.png")});
}

}  // namespace
}  // namespace klv
