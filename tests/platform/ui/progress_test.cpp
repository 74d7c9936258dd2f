/*
 * Checks how progress reports travel from working code to a viewer without a GUI. The headless
 * dialog turns updates and its own closing into TProgressState values for a callback, whose bool
 * answer comes back to the work as the state of Cancel. Recorder plays that callback, storing the
 * states and answering false from a chosen position on. The terminal bar takes the same kind of
 * state directly and turns it into bytes, so its test needs no dialog.
 */
#include "platform/ui/HeadlessProgress.h"

#include "platform/core/Exception.h"

#include <gtest/gtest.h>

#include <vector>

namespace klv {
namespace {

// Records every report; presses Cancel once the position reaches cancelAt.
struct Recorder {
    std::vector<TProgressState> States;
    // A negative value means that Cancel is not pressed at any position.
    int CancelAt = -1;
    TProgressCallback Callback() {
        // The lambda holds a pointer to this Recorder, so the recorder must outlive the dialog and
        // must not move.
        return [this](const TProgressState& s) {
            States.push_back(s);
            return CancelAt < 0 || s.Position < CancelAt;
        };
    }
};

TProgressSetup SalesSetup(int min = 0, int max = 10) {
    TProgressSetup setup;
    setup.Caption = QStringLiteral("Sales");
    setup.Status = QStringLiteral("Preparing...");
    setup.CancelCaption = QStringLiteral("&Cancel");
    setup.Min = min;
    setup.Max = max;
    return setup;
}

TEST(HeadlessProgress, DialogIsCreatedHiddenShownByTheFirstUpdateAndClosedWhenDestroyed) {
    Recorder recorder;
    // The service is a temporary, gone after this statement, so the dialog has to work without it.
    auto dialog = THeadlessProgressService(recorder.Callback()).Create(SalesSetup());
    EXPECT_FALSE(dialog->Visible());
    EXPECT_TRUE(recorder.States.empty());

    dialog->Update(QStringLiteral("Preparing page 1 on the bar 1..."), 1);
    dialog->Update(QStringLiteral("Preparing page 2 on the bar 1..."), 2);
    EXPECT_TRUE(dialog->Visible());
    // Destroying the visible dialog sends one last state with Visible false, the third one counted
    // below.
    dialog.reset();

    ASSERT_EQ(recorder.States.size(), 3u);
    EXPECT_TRUE(recorder.States[0].Visible);
    EXPECT_EQ(recorder.States[0].Caption, QStringLiteral("Sales"));
    EXPECT_EQ(recorder.States[0].Position, 1);
    EXPECT_EQ(recorder.States[1].Status, QStringLiteral("Preparing page 2 on the bar 1..."));
    EXPECT_FALSE(recorder.States[2].Visible);
}

TEST(HeadlessProgress, BarIsShownOnlyWhenTheRangeIsNotZeroToZero) {
    struct Case {
        int min, max;
        bool bar;
    };
    // The 3..0 case shows that only 0..0 hides the bar; max need not be above min.
    for (const Case& c : {Case{0, 0, false}, Case{0, 10, true}, Case{3, 0, true}}) {
        Recorder recorder;
        auto dialog =
            THeadlessProgressService(recorder.Callback()).Create(SalesSetup(c.min, c.max));
        // Creation reports nothing, so an update is needed to get a state to look at.
        dialog->Update(QString(), 0);
        ASSERT_FALSE(recorder.States.empty());
        EXPECT_EQ(recorder.States.front().BarVisible, c.bar) << c.min << ".." << c.max;
    }
}

TEST(HeadlessProgress, ModalCallBackRunsTheWorkExactlyOnceWhileShown) {
    Recorder recorder;
    auto dialog = THeadlessProgressService(recorder.Callback()).Create(SalesSetup());
    int runs = 0;
    bool visibleDuringWork = false;
    const TModalResult result = dialog->ShowModalCallBack([&] {
        ++runs;
        visibleDuringWork = dialog->Visible();
    });
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(visibleDuringWork);
    EXPECT_FALSE(dialog->Visible());
    EXPECT_EQ(result, TModalResult::mrOk);
}

TEST(HeadlessProgress, WorkPollingCancelStopsWhenCancelIsPressed) {
    Recorder recorder;
    recorder.CancelAt = 3;
    auto dialog = THeadlessProgressService(recorder.Callback()).Create(SalesSetup());
    EXPECT_FALSE(dialog->CancelPressed());
    int last = 0;
    const TModalResult result = dialog->ShowModalCallBack([&] {
        // Positions 1 and 2 are answered with true, 3 with false. The press is seen by the loop
        // condition before page 4, after last has become 3.
        for (int page = 1; page <= 10 && !dialog->CancelPressed(); ++page) {
            dialog->Update(QStringLiteral("page"), page);
            last = page;
        }
    });
    EXPECT_EQ(last, 3);
    EXPECT_EQ(result, TModalResult::mrCancel);
}

TEST(HeadlessProgress, ExceptionOfTheWorkPropagatesAndHidesTheDialog) {
    auto dialog = THeadlessProgressService().Create(SalesSetup());
    EXPECT_THROW(
        dialog->ShowModalCallBack([] { throw EDatabaseError(QStringLiteral("no dataset")); }),
        EDatabaseError);
    // The throw must also end the modal state, or the next call would be refused like a nested
    // one.
    EXPECT_FALSE(dialog->Visible());
    int runs = 0;
    dialog->ShowModalCallBack([&] { ++runs; });  // usable again
    EXPECT_EQ(runs, 1);
}

TEST(HeadlessProgress, ModalCallBackInsideTheWorkIsRefused) {
    auto dialog = THeadlessProgressService().Create(SalesSetup());
    int inner = 0;
    // EXPECT_THROW catches the refusal within the outer work, so the outer call itself ends
    // normally.
    dialog->ShowModalCallBack(
        [&] { EXPECT_THROW(dialog->ShowModalCallBack([&] { ++inner; }), EInvalidOperation); });
    EXPECT_EQ(inner, 0);
}

TEST(TerminalProgressBar, DrawsOneLineInPlaceAndEndsItOnClose) {
    QByteArray out;
    TTerminalProgressBar bar([&](const QByteArray& bytes) { out += bytes; });
    TProgressState state;
    state.Caption = QStringLiteral("Sales");
    state.Status = QStringLiteral("Printing...");
    state.Visible = true;

    // The cases run in order on one bar, which remembers its last line: the third expects no bytes
    // because the second drew the same state. With 30 cells, position 5 of 0..10 fills 15 and
    // reads 50%.
    struct Case {
        bool barVisible;
        int position;
        QByteArray line;
    };
    // clang-format off
    const Case cases[] = {
        {false, 0, "\rSales: Printing...\x1b[K"},
        {true, 5, "\rSales: Printing... [###############...............]  50%\x1b[K"},
        {true, 5, ""},  // unchanged: not redrawn
        {true, 25, "\rSales: Printing... [##############################] 100%\x1b[K"},  // clamped
        {true, -4, "\rSales: Printing... [..............................]   0%\x1b[K"},
    };
    // clang-format on
    state.Min = 0;
    state.Max = 10;
    for (const Case& c : cases) {
        // Emptied for each case, so that the comparison sees only the bytes of one call.
        out.clear();
        state.BarVisible = c.barVisible;
        state.Position = c.position;
        EXPECT_TRUE(bar(state));
        EXPECT_EQ(out, c.line) << c.position;
    }
    out.clear();
    state.Visible = false;
    bar(state);
    EXPECT_EQ(out, "\n");
}

}  // namespace
}  // namespace klv
