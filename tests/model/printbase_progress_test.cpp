/*
 * Runs the progress dialog functions and a report's generation against a headless dialog, whose
 * reported states are logged and then compared with what a user should have seen. The dialog
 * functions work on one current dialog: create it, update it, ask whether it was cancelled,
 * destroy it. The fixture swaps the UI services and the process printer in before each test and
 * puts them back afterwards. Earlier tests call the functions directly; later ones let a report
 * drive them.
 */
#include "model/KlvProcess.h"

#include "model/PrintBaseComponent.h"
#include "platform/ui/HeadlessProgress.h"
#include "platform/ui/UiServices.h"
#include "tests/model/printbase_report.h"
#include "tests/model/printer_fake.h"

#include <gtest/gtest.h>

namespace klv {
namespace {

using test::FakeA4;
using test::TBarsReport;
using test::TScopedPrinter;

// Answers OK at once and keeps the request, so an error message can be checked and no test waits
// for a user.
class TRecordingMessageBox : public IMessageBox {
public:
    TModalResult MessageDlg(const TMessageRequest& request) override {
        Requests.push_back(request);
        return TModalResult::mrOk;
    }
    std::vector<TMessageRequest> Requests;
};

class TFailingProgressService : public IProgressService {
public:
    std::unique_ptr<IProgressDialog> Create(const TProgressSetup&) override {
        throw EOutOfResources(QStringLiteral("no window"));
    }
};

// Every state the progress dialog reports goes to States; Cancel is pressed when asked.
class Progress : public ::testing::Test {
protected:
    Progress() {
        TUiServices services;
        services.Progress =
            std::make_shared<THeadlessProgressService>([this](const TProgressState& s) {
                // Runs for each state the dialog reports. Returning false acts as a press of
                // Cancel, so PressCancel can be flipped between two updates.
                States.push_back(s);
                return !PressCancel;
            });
        services.MessageBox = FMessages;
        FPrevious = SetUiServices(services);
    }
    ~Progress() override {
        // Some tests leave a dialog open. It has to go first, while the fixture its callback
        // writes to is still alive and before the services are put back.
        DestroyProgressDlg();
        SetUiServices(FPrevious);
    }

    QStringList Statuses() const {
        QStringList list;
        for (const TProgressState& s : States)
            if (s.Visible) list << QString("%1@%2").arg(s.Status).arg(s.Position);
        return list;
    }

    std::vector<TProgressState> States;
    bool PressCancel = false;
    std::shared_ptr<TRecordingMessageBox> FMessages = std::make_shared<TRecordingMessageBox>();
    TUiServices FPrevious;
    TScopedPrinter FPrinter{FakeA4()};
};

TEST_F(Progress, FunctionsWithoutADialogReturnFalseAndDoNothing) {
    EXPECT_FALSE(UpdateProgressDlg("x", 1));
    EXPECT_FALSE(ProgressCanceled());
    EXPECT_FALSE(DestroyProgressDlg());
    EXPECT_TRUE(States.empty());
}

TEST_F(Progress, TheBarShowsOnlyForARangeOtherThanZeroToZero) {
    struct Row {
        int min, max;
        bool bar;
    };
    // The pair {5, 0} has its minimum above its maximum and still shows a bar, so the condition is
    // "not both zero" rather than "maximum above minimum".
    for (const Row& r : {Row{0, 0, false}, Row{0, 10, true}, Row{5, 0, true}}) {
        ASSERT_TRUE(CreateProgressDlg(0, "Caption", "Status", "&Cancel", r.min, r.max, 0));
        States.clear();
        EXPECT_TRUE(UpdateProgressDlg("step", 3));  // the first update shows the dialog
        ASSERT_FALSE(States.empty());
        EXPECT_TRUE(States.back().Visible);
        EXPECT_EQ(States.back().BarVisible, r.bar) << r.min << ".." << r.max;
        EXPECT_EQ(States.back().Caption, "Caption");
        EXPECT_TRUE(DestroyProgressDlg());
    }
    EXPECT_FALSE(DestroyProgressDlg());
}

TEST_F(Progress, CancelIsFalseOnCreationAndSticksOncePressed) {
    ASSERT_TRUE(CreateProgressDlg(0, "c", "s", "x", 0, 0, 0));
    EXPECT_FALSE(ProgressCanceled());
    PressCancel = true;
    UpdateProgressDlg("s", 0);
    // The second update is told to go on, yet the earlier press must still count.
    PressCancel = false;
    UpdateProgressDlg("s", 0);
    EXPECT_TRUE(ProgressCanceled());
    ASSERT_TRUE(CreateProgressDlg(0, "c", "s", "x", 0, 0, 0));  // a new dialog starts afresh
    EXPECT_FALSE(ProgressCanceled());
}

TEST_F(Progress, TheModalCallBackRunsExactlyOnce) {
    ASSERT_TRUE(CreateProgressDlg(0, "c", "s", "x", 0, 0, 0));
    int runs = 0;
    EXPECT_EQ(ShowModalCallBack([&] {
                  ++runs;
                  UpdateProgressDlg("inside", 1);  // work reporting from inside the modal loop
              }),
              TModalResult::mrOk);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(ShowModalCallBack([&] { ++runs; }),
              TModalResult::mrOk);  // a second call is a second run
    EXPECT_EQ(runs, 2);
}

TEST_F(Progress, ADialogThatCannotBeCreatedIsReportedAndSkipped) {
    // Copies the current services, so the recording message box stays in place and just the
    // progress service is exchanged. The fixture's destructor puts the original set back.
    TUiServices failing = UiServices();
    failing.Progress = std::make_shared<TFailingProgressService>();
    SetUiServices(failing);
    EXPECT_FALSE(CreateProgressDlg(0, "c", "s", "x", 0, 10, 0));
    // The exception from Create ends inside CreateProgressDlg: the caller gets false and the user
    // one error message.
    ASSERT_EQ(FMessages->Requests.size(), 1u);
    EXPECT_EQ(FMessages->Requests[0].Text, "Can't create a process dialog!");
    EXPECT_EQ(FMessages->Requests[0].Type, TMsgDlgType::mtError);
    EXPECT_FALSE(UpdateProgressDlg("s", 1));
    int runs = 0;
    ShowModalCallBack([&] { ++runs; });  // the work still runs, without a dialog
    EXPECT_EQ(runs, 1);
}

TEST_F(Progress, AnimatedGenerationRunsInsideTheDialogAndReportsEveryPage) {
    TBarsReport report({2, 1});
    report.SetAnimatedStatus(true);
    report.KvProperty().SetTitle("Sales");
    report.Prepare();
    EXPECT_EQ(report.Runs, 1);
    EXPECT_EQ(CurrentProgressDlg(), nullptr);
    ASSERT_FALSE(States.empty());
    EXPECT_EQ(States.front().Caption, "Sales");
    EXPECT_FALSE(States.front().BarVisible);
    // Bars of 2 and 1 pages: page numbers start again with each bar. A single pass has no page
    // count to measure against, so the position stays at 0.
    EXPECT_EQ(Statuses(), (QStringList{"Preparing...@0", "Preparing page 1 on the bar 1...@0",
                                       "Preparing page 2 on the bar 1...@0",
                                       "Preparing page 1 on the bar 2...@0"}));
    EXPECT_FALSE(States.back().Visible);
}

TEST_F(Progress, TwoPassProgressNamesThePassAndPositionsTheSecondByTheFirstsCount) {
    TBarsReport report({2, 2});
    report.SetAnimatedStatus(true);
    report.SetTwoPass(true);
    report.Prepare();
    EXPECT_EQ(report.Runs, 2);
    const QStringList statuses = Statuses();
    EXPECT_TRUE(statuses.contains("First pass: Preparing page 2 on the bar 1...@0"));
    // Second pass: position = pages x bar + page.
    EXPECT_TRUE(statuses.contains("Second pass: Preparing page 1 on the bar 1...@0"));
    // Counted from 0, bar 2 is 1 and page 2 is 1, so with two pages a bar the position is 2 x 1 +
    // 1 = 3.
    EXPECT_TRUE(statuses.contains("Second pass: Preparing page 2 on the bar 2...@3"));
    // The second pass's dialog has the first pass's stored pages as its range, and the title
    // falls back to the product banner.
    auto second = std::find_if(States.begin(), States.end(), [](const TProgressState& s) {
        return s.Status.startsWith("Second pass");
    });
    ASSERT_NE(second, States.end());
    EXPECT_EQ(second->Max, 4);
    EXPECT_TRUE(second->BarVisible);
    EXPECT_EQ(second->Caption, TKvPrintBaseComponent::ProductVersion());
}

TEST_F(Progress, WithoutAnimatedStatusNoDialogIsShown) {
    TBarsReport report({2});
    report.SetTwoPass(true);
    report.Prepare();
    EXPECT_EQ(report.Runs, 2);
    EXPECT_TRUE(States.empty());
}

TEST_F(Progress, AnErrorInTheGenerationPropagatesAfterTheDialogClosedAndThePrinterWasRestored) {
    TBarsReport report({3});
    report.SetAnimatedStatus(true);
    // The fake printer starts in portrait, so landscape makes both the change during generation
    // and its undoing visible.
    report.PrinterSetting().SetOrientation(TKlvPrinterOrientation::spoLandscape);
    report.OnPage = [&] {
        EXPECT_EQ(Printer().DeviceMode().dmOrientation, DMORIENT_LANDSCAPE);
        // The throw leaves PrepareReport before EndDoc, so closing the dialog and restoring the
        // printer cannot depend on the report reaching its end.
        if (report.intCurPage == 1) throw EDatabaseError("bad field");
    };
    EXPECT_THROW(report.Prepare(), EDatabaseError);
    EXPECT_EQ(CurrentProgressDlg(), nullptr);
    EXPECT_EQ(Printer().DeviceMode().dmOrientation, DMORIENT_PORTRAIT);
    EXPECT_FALSE(report.Prepared());
}

TEST_F(Progress, PrintingBracketsOpenTheDialogOverTheStoredPages) {
    TBarsReport report({3});
    report.Prepare();
    // Switched on after Prepare, so the states seen here come from printing alone and the range of
    // 3 is the number of pages already stored.
    report.SetAnimatedStatus(true);
    report.PrintStart();
    UpdateProgressDlg("page", 1);
    ASSERT_FALSE(States.empty());
    EXPECT_EQ(States.back().Max, 3);
    report.PrintEnd();
    EXPECT_EQ(CurrentProgressDlg(), nullptr);
    EXPECT_FALSE(States.back().Visible);
}

}  // namespace
}  // namespace klv
