// The preview window: bar tabs, the scale box, navigation by buttons and keys, errors shown in
// a box instead of leaving a handler, and the preview entry points.
#include "PreviewTestReport.h"
#include "export/Export.h"
#include "export/ExportRegistry.h"
#include "platform/print/Printer.h"
#include "platform/ui/HeadlessMessageBox.h"
#include "platform/ui/HeadlessSetup.h"
#include "platform/ui/UiServices.h"
#include "preview/Preview.h"
#include "preview/PreviewWindow.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSlider>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

namespace klv {
namespace {

// Each test calls Open with one number for each bar, so {2, 2, 1} is a report of three bars, and
// then drives the window through its public widgets. The checks read both sides: the widgets and
// KlvPreview for what the user sees, and the report's own intCurBar and intCurPage for what the
// window passed on to it.
class PreviewWindowTest : public ::testing::Test {
protected:
    // The report is prepared before the window gets it, so tabs and page count are right from the
    // first show. The window is made active so that its edits can take the keyboard focus.
    void Open(std::vector<int> pagesPerBar) {
        FReport = std::make_unique<test::TLabelledReport>(std::move(pagesPerBar));
        FReport->KvProperty().SetTitle(QStringLiteral("Sales"));
        FReport->Prepare();
        FWindow = std::make_unique<TfrmKvPreview>();
        FWindow->SetReport(FReport.get());
        FWindow->show();
        QApplication::setActiveWindow(FWindow.get());
    }
    std::unique_ptr<test::TLabelledReport> FReport;
    // Declared after the report so that it is destroyed first: the window is given only a plain
    // pointer to the report.
    std::unique_ptr<TfrmKvPreview> FWindow;
};

// A single bar hides the tab row, because there is nothing to choose between.
TEST_F(PreviewWindowTest, OneBarShowsNoTabsAndThreeBarsShowThreeSheets) {
    Open({2});
    EXPECT_TRUE(FWindow->tsSheets->isHidden());
    EXPECT_EQ(FWindow->windowTitle(), QStringLiteral("Report preview mode / Sales"));
    EXPECT_EQ(FWindow->lblNumPages->text(), QStringLiteral("of 2"));
    Open({2, 2, 1});
    ASSERT_EQ(FWindow->tsSheets->count(), 3);
    EXPECT_FALSE(FWindow->tsSheets->isHidden());
    EXPECT_EQ(FWindow->tsSheets->tabText(2), QStringLiteral("Sheet 3"));
    // Three countings meet here. The tab index starts at 0 and the preview's BarNumber at 1, while
    // the report's intCurBar starts at 0 again, so tab 1 is bar 2 and intCurBar 1.
    FWindow->tsSheets->setCurrentIndex(1);
    EXPECT_EQ(FWindow->KlvPreview->BarNumber(), 2);
    EXPECT_EQ(FReport->intCurBar, 1);
}

// The box and the zoom are tied in both directions: choosing an item sets the zoom, and a zoom set
// from elsewhere selects the matching item.
TEST_F(PreviewWindowTest, ScaleBoxFollowsTheZoom) {
    Open({2});
    EXPECT_EQ(FWindow->cbScale->currentIndex(), TfrmKvPreview::kFitWidthItem);
    EXPECT_TRUE(FWindow->btnZoomToWidth->isChecked());
    FWindow->ChooseScaleItem(TfrmKvPreview::kCustomItem);  // custom first: the initial 75
    EXPECT_EQ(FWindow->KlvPreview->Zoom(), 75);
    // The listed scales run downwards: 150 is item 3 and 100, checked below, is item 4.
    FWindow->KlvPreview->SetZoom(150);
    EXPECT_EQ(FWindow->cbScale->currentIndex(), 3);
    // 225 is not among the listed scales, so the box falls back to the custom item and the tool
    // tip carries the real number.
    FWindow->KlvPreview->SetZoom(225);
    EXPECT_EQ(FWindow->cbScale->currentIndex(), TfrmKvPreview::kCustomItem);
    EXPECT_EQ(FWindow->cbScale->toolTip(), QStringLiteral("Scale: 225%"));
    FWindow->btnZoomTo100->click();
    EXPECT_EQ(FWindow->KlvPreview->Zoom(), 100);
    EXPECT_EQ(FWindow->cbScale->currentIndex(), 4);
    EXPECT_TRUE(FWindow->btnZoomTo100->isChecked());
}

// The button is a toggle. Its checked state has to agree with the visibility of the lens form
// after both clicks.
TEST_F(PreviewWindowTest, LensButtonShowsAndHidesTheLensAndAMoveFillsItsPicture) {
    Open({1});
    FWindow->btnLens->click();
    ASSERT_NE(FWindow->frmLens, nullptr);
    EXPECT_TRUE(FWindow->frmLens->isVisible());
    EXPECT_TRUE(FWindow->btnLens->isChecked());
    EXPECT_EQ(FWindow->frmLens->windowTitle(), QStringLiteral("Lens form"));
    EXPECT_EQ(FWindow->LensTrackBar->value(), 2);
    // The move goes to the paint surface and not to the window, since the lens picture is taken
    // from the point under the mouse on the page.
    QTest::mouseMove(FWindow->KlvPreview->PaintSurface(), QPoint(100, 100));
    EXPECT_FALSE(FWindow->tmpBitmap.isNull());
    FWindow->btnLens->click();
    EXPECT_FALSE(FWindow->frmLens->isVisible());
    EXPECT_FALSE(FWindow->btnLens->isChecked());
}

// Paging is clamped to 1..3: Page Down on the last page stays there, and the button that would
// lead outside is disabled.
TEST_F(PreviewWindowTest, KeysAndButtonsPageThroughTheReportWithinItsPages) {
    Open({3});
    EXPECT_FALSE(FWindow->btnPrevPage->isEnabled());
    QTest::keyClick(FWindow.get(), Qt::Key_End);
    EXPECT_EQ(FWindow->KlvPreview->PageNumber(), 3);
    QTest::keyClick(FWindow.get(), Qt::Key_PageDown);
    EXPECT_EQ(FWindow->KlvPreview->PageNumber(), 3);
    EXPECT_FALSE(FWindow->btnNextPage->isEnabled());
    QTest::keyClick(FWindow.get(), Qt::Key_Home);
    EXPECT_EQ(FWindow->KlvPreview->PageNumber(), 1);
    FWindow->btnNextPage->click();
    // The report counts its current page from 0 and the edit from 1, so the second page is
    // intCurPage 1 and the text "2".
    EXPECT_EQ(FReport->intCurPage, 1);
    EXPECT_EQ(FWindow->edNumPage->text(), QStringLiteral("2"));
    FWindow->edNumPage->setText(QStringLiteral("9"));  // outside the report: nothing changes
    // The typed number takes effect on Return. 9 is beyond the 3 pages, so page 2 stays and the
    // edit is put back to "2".
    QTest::keyClick(FWindow->edNumPage, Qt::Key_Return);
    EXPECT_EQ(FWindow->KlvPreview->PageNumber(), 2);
    EXPECT_EQ(FWindow->edNumPage->text(), QStringLiteral("2"));
}

// The failed load must leave the handler as a message and not as an exception, and it must not
// disturb the report already shown.
TEST_F(PreviewWindowTest, AFileThatIsNoPreparedReportIsShownInABoxAndTheWindowKeepsItsPages) {
    Open({2});
    std::vector<TMessageRequest> shown;
    TUiServices services;
    // The headless box hands each request to the callback, so the test can look at it and no modal
    // window waits for a click.
    services.MessageBox = std::make_shared<THeadlessMessageBox>(
        [&](const TMessageRequest& r) { shown.push_back(r); });
    const TUiServices previous = SetUiServices(services);
    QTemporaryDir dir;
    const QString bad = dir.filePath(QStringLiteral("bad.qdx"));
    QFile file(bad);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a prepared report");
    file.close();
    // Stands in for the file dialog: it checks the filter offered and returns the bad file at
    // once.
    FWindow->RunOpenDialog = [&](const QString& filter) {
        EXPECT_TRUE(filter.startsWith(QStringLiteral("Kalvento generated (*.qdx)")));
        return bad;
    };
    FWindow->btnOpenFromFile->click();
    // Put back before the checks that follow, because a failed ASSERT returns from the test at
    // once.
    SetUiServices(previous);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].Type, TMsgDlgType::mtError);
    EXPECT_EQ(FReport->NumPages(), 2);
    EXPECT_EQ(FWindow->KlvPreview->PageNumber(), 1);
}

// Print and export run through their real code down to files on disk; only the setup dialogs and
// the message box are replaced by headless ones.
TEST_F(PreviewWindowTest, PrintAndExportCommandsWriteTheShownReport) {
    Open({3});
    QTemporaryDir dir;
    TPrinterOptions options;
    // Without the system queues the virtual printer is the one left, so the test never sends paper
    // to a real device.
    options.IncludeSystemQueues = false;
    options.VirtualPrinterFile = dir.filePath(QStringLiteral("printed.pdf"));
    std::unique_ptr<TPrinter> previousPrinter = ReplacePrinter(std::make_unique<TPrinter>(options));
    RegisterKlvExports();
    // Stays -1 if no registered export writes PDF, which the ASSERT_GT below turns into a failure.
    // The dialog's list has the QDX format at index 0, so the export at position i of KlvExports()
    // is item i + 1.
    int pdf = -1;
    for (size_t i = 0; i < KlvExports().size(); ++i)
        if (KlvExports()[i]->FileExtension == QStringLiteral("PDF"))
            pdf = int(i) + 1;  // after the QDX entry
    TExportSetupChoices exportChoices;
    exportChoices.FormatIndex = pdf;
    exportChoices.FileName = dir.filePath(QStringLiteral("exported.pdf"));
    TUiServices services;
    services.PrintSetup = std::make_shared<THeadlessPrintSetup>();
    services.ExportSetup = std::make_shared<THeadlessExportSetup>(exportChoices);
    std::vector<TMessageRequest> shown;
    services.MessageBox = std::make_shared<THeadlessMessageBox>(
        [&](const TMessageRequest& r) { shown.push_back(r); });
    const TUiServices previous = SetUiServices(services);
    FWindow->btnPrint->click();
    FWindow->btnSaveToFile->click();
    SetUiServices(previous);
    UnRegisterKlvExports();
    ReplacePrinter(std::move(previousPrinter));
    // Errors in the handlers end up in the box, so an empty list means that both commands ran
    // through. On failure the text of the first message is printed.
    EXPECT_TRUE(shown.empty()) << (shown.empty() ? "" : shown[0].Text.toStdString());
    ASSERT_GT(pdf, 0);
    for (const char* name : {"printed.pdf", "exported.pdf"}) {
        QFile file(dir.filePath(QLatin1String(name)));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << name;
        // Every PDF file begins with these five bytes, which is enough to tell a written document
        // from an empty or foreign file.
        EXPECT_TRUE(file.read(5).startsWith("%PDF-")) << name;
    }
    EXPECT_EQ(FWindow->KlvPreview->PageNumber(), 1);  // the window keeps its page
}

// Three ways in are tried on one report: Preview with an OnPreview handler, a preview embedded in
// a parent widget, and the modal window. The before and after events surround all three.
TEST(PreviewEntry, EventsSurroundTheWindowAndAHandlerReplacesIt) {
    test::TLabelledReport report({2});
    QStringList events;
    report.OnBeforePreview = [&](TComponent*) { events << QStringLiteral("before"); };
    report.OnAfterPreview = [&](TComponent*) { events << QStringLiteral("after"); };
    report.OnPreview = [&](TComponent*) { events << QStringLiteral("own"); };
    // With OnPreview set no window is created, hence the null result, and the handler runs between
    // the two events.
    EXPECT_EQ(Preview(report), nullptr);
    EXPECT_EQ(events, QStringList({"before", "own", "after"}));

    report.OnPreview = nullptr;
    events.clear();
    QWidget host;
    // The host becomes the Qt parent and so the owner of the window. The after event comes when
    // the call returns, while the embedded window still exists; it does not wait for a close.
    TfrmKvPreview* embedded = PreviewParentedControlPreparedReport(report, &host);
    ASSERT_NE(embedded, nullptr);
    EXPECT_EQ(embedded->parentWidget(), &host);
    EXPECT_TRUE(embedded->IsEmbedded());
    EXPECT_TRUE(embedded->btnClose->isHidden());
    EXPECT_EQ(events, QStringList({"before", "after"}));

    // The call below blocks in the modal loop, so the checks are queued first and run inside that
    // loop. Escape closes the window; without it PreviewPreparedReport would not return.
    QTimer::singleShot(0, [] {
        auto* window = dynamic_cast<TfrmKvPreview*>(QApplication::activeModalWidget());
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->KlvPreview->PageNumber(), 1);
        QTest::keyClick(window, Qt::Key_Escape);
    });
    events.clear();
    PreviewPreparedReport(report);
    EXPECT_EQ(events, QStringList({"before", "after"}));
}

// This entry point does not prepare the report itself. Without stored pages it returns null before
// the first event is fired.
TEST(PreviewEntry, AReportThatStaysUnpreparedOpensNothing) {
    test::TLabelledReport report({1});
    bool fired = false;
    report.OnBeforePreview = [&](TComponent*) { fired = true; };
    EXPECT_EQ(PreviewPreparedReport(report), nullptr);
    EXPECT_FALSE(fired);
}

}  // namespace
}  // namespace klv
