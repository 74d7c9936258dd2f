// The windowed user-interface services: progress dialog, parameter prompt, message box, and
// their registration at start-up.
#include "PreviewTestReport.h"
#include "controls/ProgressAnimation.h"
#include "controls/WidgetMessageBox.h"
#include "controls/WidgetParameterPrompt.h"
#include "controls/WidgetProgress.h"
#include "model/KlvProcess.h"
#include "platform/core/Exception.h"
#include "preview/WidgetsModule.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace klv {
namespace {

// The texts are fixed and only the upper end of the range varies, since a setup with max 0 is
// shown without a bar.
TProgressSetup SalesSetup(int max) {
    TProgressSetup setup;
    setup.Caption = QStringLiteral("Sales");
    setup.Status = QStringLiteral("Printing...");
    setup.CancelCaption = QStringLiteral("&Cancel");
    setup.Max = max;
    return setup;
}

// Puts the windowed services in place for one test.
struct TWidgetServicesScope {
    // SetUiServices returns the set it replaces, so one initializer both installs the windowed
    // services and remembers what to put back.
    TUiServices Previous = SetUiServices(WidgetUiServices());
    // Runs on every way out of the test, including the early return of a failed ASSERT.
    ~TWidgetServicesScope() { SetUiServices(Previous); }
};

// The dialog's lifetime is what counts, not its visibility: the host is disabled while the dialog
// is still hidden, and enabled again once the inner block has destroyed it.
TEST(WidgetProgress, OtherWindowsAreDisabledWhileTheDialogExistsAndEnabledAfter) {
    QWidget host;
    host.show();
    {
        TfrmKlvProcess dialog(SalesSetup(10));
        EXPECT_FALSE(host.isEnabled());
        EXPECT_FALSE(dialog.Visible());  // created hidden
        EXPECT_TRUE(dialog.Animation->Running());
        // The first update is also what brings the dialog up; creating it alone shows nothing.
        dialog.Update(QStringLiteral("Printing page 2 on the bar 1 (copy #1)..."), 2);
        EXPECT_TRUE(dialog.Visible());
        EXPECT_EQ(dialog.lblStatus->text(),
                  QStringLiteral("Printing page 2 on the bar 1 (copy #1)..."));
        EXPECT_EQ(dialog.ProgressBar->value(), 2);
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Sales"));
        EXPECT_EQ(dialog.btnCancel->text(), QStringLiteral("&Cancel"));
        EXPECT_TRUE(dialog.windowFlags() & Qt::WindowStaysOnTopHint);
    }
    EXPECT_TRUE(host.isEnabled());
}

// A range of 0 to 0 means that the amount of work is unknown, so only the status text and the
// animation remain.
TEST(WidgetProgress, BarShowsOnlyForARangeOtherThanZeroToZero) {
    TfrmKlvProcess none(SalesSetup(0));
    EXPECT_TRUE(none.ProgressBar->isHidden());
    TfrmKlvProcess ten(SalesSetup(10));
    EXPECT_FALSE(ten.ProgressBar->isHidden());
}

// The work runs inside the modal loop of the dialog, and the dialog closes by itself when the work
// returns. A run without Cancel gives mrOk.
TEST(WidgetProgress, ModalCallBackRunsOnceInsideTheShownDialogAndClosesIt) {
    TfrmKlvProcess dialog(SalesSetup(3));
    int runs = 0;
    bool shownWhileRunning = false;
    bool modalWhileRunning = false;
    const TModalResult result = dialog.ShowModalCallBack([&] {
        ++runs;
        shownWhileRunning = dialog.isVisible();
        modalWhileRunning = dialog.isModal();
        // A prompt taking and giving back the activation does not start the work again.
        QWidget other;
        // Another window takes the activation and the dialog gets it back, with the events
        // processed each time. If the work were started by every activation, runs would become 2.
        other.show();
        other.activateWindow();
        QCoreApplication::processEvents();
        dialog.activateWindow();
        QCoreApplication::processEvents();
    });
    EXPECT_EQ(result, TModalResult::mrOk);
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(shownWhileRunning);
    EXPECT_TRUE(modalWhileRunning);
    EXPECT_FALSE(dialog.Visible());
}

// Cancel is only a request that the work can ask for. Neither the button nor Escape may close the
// dialog under running code; the request shows up in CancelPressed and, after the work has ended,
// as the result mrCancel.
TEST(WidgetProgress, CancelDuringWorkIsReportedAndKeepsTheDialogUntilTheWorkEnds) {
    TfrmKlvProcess dialog(SalesSetup(3));
    bool stillShown = false;
    const TModalResult result = dialog.ShowModalCallBack([&] {
        QTest::mouseClick(dialog.btnCancel, Qt::LeftButton);
        QTest::keyClick(&dialog, Qt::Key_Escape);
        stillShown = dialog.isVisible();
    });
    EXPECT_TRUE(dialog.CancelPressed());
    EXPECT_TRUE(stillShown);
    EXPECT_EQ(result, TModalResult::mrCancel);
}

// The exception has to be carried out of the modal loop to the caller of ShowModalCallBack with
// its type kept, and the dialog must not stay on the screen.
TEST(WidgetProgress, AnExceptionOfTheWorkLeavesTheLoopAndPropagates) {
    TfrmKlvProcess dialog(SalesSetup(3));
    EXPECT_THROW(dialog.ShowModalCallBack([] { throw EConvertError(QStringLiteral("bad")); }),
                 EConvertError);
    EXPECT_FALSE(dialog.Visible());
}

// The free functions share one current dialog, which comes from the registered progress service;
// the scope above makes that the windowed one.
TEST(WidgetProgress, FreeFunctionsDriveTheWindowedDialog) {
    TWidgetServicesScope scope;
    ASSERT_TRUE(CreateProgressDlg(0, QStringLiteral("Sales"), QStringLiteral("Preparing..."),
                                  QStringLiteral("&Cancel"), 0, 5, 0));
    auto* dialog = dynamic_cast<TfrmKlvProcess*>(CurrentProgressDlg());
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(UpdateProgressDlg(QStringLiteral("Preparing page 1 on the bar 1..."), 1));
    EXPECT_FALSE(ProgressCanceled());
    // The click only sets the flag that ProgressCanceled reads. The dialog stays until
    // DestroyProgressDlg.
    QTest::mouseClick(dialog->btnCancel, Qt::LeftButton);
    EXPECT_TRUE(ProgressCanceled());
    EXPECT_TRUE(DestroyProgressDlg());
    // The second call finds no dialog, which it reports as false and not as an error.
    EXPECT_FALSE(DestroyProgressDlg());
}

// Ties report and dialog together: with the animated status on, Prepare generates its pages from
// within the modal dialog.
TEST(WidgetProgress, PreparingAReportRunsTheGenerationInsideTheShownModalDialog) {
    TWidgetServicesScope scope;
    test::TLabelledReport report({3});
    report.SetAnimatedStatus(true);
    int pagesInDialog = 0;
    report.OnBeginPage = [&](TComponent*, int, int) {
        auto* dialog = dynamic_cast<TfrmKlvProcess*>(CurrentProgressDlg());
        // Counted for each page and only when all three conditions hold, so 3 means that the
        // dialog was up and modal from the first page to the last.
        if (dialog && dialog->isVisible() && dialog->isModal()) ++pagesInDialog;
    };
    report.Prepare();
    EXPECT_EQ(pagesInDialog, 3);
    EXPECT_EQ(report.NumPages(), 3);
    // Prepare removes its own dialog, so none is left as the current one for the next job.
    EXPECT_EQ(CurrentProgressDlg(), nullptr);
}

// The frames are driven by the event loop, so the test waits with qWait, which keeps processing
// events; a plain sleep would leave the frame at 0.
TEST(ProgressAnimation, FramesAdvanceWhileItRuns) {
    TProgressAnimation animation;
    animation.Start();
    QTest::qWait(200);
    EXPECT_GT(animation.Frame(), 0);
    animation.Stop();
    EXPECT_FALSE(animation.Running());
}

// One row for each kind of editor, in a fixed order the tests rely on: 0 edit, 1 memo, 2 check
// box, 3 combo box, 4 list box.
TPromptRequest PromptOfEveryKind() {
    TPromptRequest request;
    // The returned pointer leads into the vector and may become invalid with the next push_back.
    // Each row is therefore filled in completely before another one is added.
    auto add = [&](QString name, TPromptEditor editor) {
        TPromptParameter row;
        row.Name = name;
        row.DisplayLabel = name + QStringLiteral(":");
        row.Editor = editor;
        request.Parameters.push_back(row);
        return &request.Parameters.back();
    };
    add(QStringLiteral("City"), TPromptEditor::peEdit)->Text = QStringLiteral("Oslo");
    add(QStringLiteral("Note"), TPromptEditor::peMemo)->Text = QStringLiteral("a\nb");
    add(QStringLiteral("Paid"), TPromptEditor::peCheckBox)->Checked = true;
    TPromptParameter* region = add(QStringLiteral("Region"), TPromptEditor::peCombobox);
    region->Items = {QStringLiteral("North"), QStringLiteral("South")};
    region->ItemIndex = 1;
    // No ItemIndex is given, so the list box starts without a selection.
    add(QStringLiteral("Kind"), TPromptEditor::peListBox)->Items = {QStringLiteral("A"),
                                                                    QStringLiteral("B")};
    return request;
}

// Recomputes the layout: labels take x 5 to 105, editors start at 110, and each row begins 10
// below the end of the one before.
TEST(WidgetParameterPrompt, RowsArePlacedDownwardsWithTheButtonsBelowTheLast) {
    TPromptRequest request = PromptOfEveryKind();
    TfrmParameterPrompt dialog(request);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Report parameters"));
    EXPECT_EQ(dialog.width(), TfrmParameterPrompt::kClientWidth);
    int y = TfrmParameterPrompt::kFirstRowTop;
    for (QWidget* editor : dialog.Editors()) {
        EXPECT_EQ(editor->geometry().topLeft(), QPoint(110, y));
        EXPECT_EQ(editor->width(), 100);
        y += editor->height() + 10;
    }
    EXPECT_EQ(dialog.Editors()[1]->height(), TfrmParameterPrompt::kMemoHeight);
    // After the loop y is already 10 below the last editor. The buttons start another 10 further
    // down, and the window ends at y + 45.
    EXPECT_EQ(dialog.height(), y + 45);
    const QList<QPushButton*> buttons = dialog.findChildren<QPushButton*>();
    ASSERT_EQ(buttons.size(), 2);
    EXPECT_EQ(buttons[0]->geometry(), QRect(65, y + 10, 75, buttons[0]->height()));
    // The first button covers 65 to 140, and a gap of 5 puts the second at 145.
    EXPECT_EQ(buttons[1]->geometry().left(), 145);
    EXPECT_TRUE(buttons[0]->isDefault());
    for (QLabel* label : dialog.findChildren<QLabel*>()) {
        EXPECT_EQ(label->x(), 5);
        EXPECT_EQ(label->width(), 100);
        EXPECT_TRUE(label->alignment() & Qt::AlignRight);
    }
}

// Values travel in two steps: the constructor fills the editors from the request, and nothing
// flows back until StoreAnswers is called.
TEST(WidgetParameterPrompt, EditorsStartWithTheValuesAndStoreTheAnswers) {
    TPromptRequest request = PromptOfEveryKind();
    TfrmParameterPrompt dialog(request);
    const std::vector<QWidget*>& editors = dialog.Editors();
    EXPECT_EQ(qobject_cast<QLineEdit*>(editors[0])->text(), QStringLiteral("Oslo"));
    EXPECT_TRUE(qobject_cast<QCheckBox*>(editors[2])->isChecked());
    // The selection comes from ItemIndex: 1 is the second item, South. StoreAnswers later writes
    // that item's words into Text.
    EXPECT_EQ(qobject_cast<QComboBox*>(editors[3])->currentText(), QStringLiteral("South"));

    qobject_cast<QLineEdit*>(editors[0])->setText(QStringLiteral("Bergen"));
    qobject_cast<QPlainTextEdit*>(editors[1])->setPlainText(QStringLiteral("c"));
    qobject_cast<QCheckBox*>(editors[2])->click();
    // The check box was clicked once and had started checked, so its answer is now false.
    dialog.StoreAnswers(request);
    EXPECT_EQ(request.Parameters[0].Text, QStringLiteral("Bergen"));
    EXPECT_EQ(request.Parameters[1].Text, QStringLiteral("c"));
    EXPECT_FALSE(request.Parameters[2].Checked);
    EXPECT_EQ(request.Parameters[3].Text, QStringLiteral("South"));
    // Nothing chosen in the list box stores empty text.
    EXPECT_EQ(request.Parameters[4].ItemIndex, -1);
    EXPECT_EQ(request.Parameters[4].Text, QString());
}

// Both answers make the same edit, so the difference in the stored text comes from accept or
// reject alone.
TEST(WidgetParameterPrompt, CancelLeavesTheRowsAndOkStoresThem) {
    TWidgetParameterPrompt prompt;
    for (bool ok : {false, true}) {
        // A new request for each round, so that the text stored by one cannot show up in the
        // other.
        TPromptRequest request = PromptOfEveryKind();
        QTimer::singleShot(0, [ok] {
            auto* dialog = dynamic_cast<TfrmParameterPrompt*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            qobject_cast<QLineEdit*>(dialog->Editors()[0])->setText(QStringLiteral("Tromso"));
            ok ? dialog->accept() : dialog->reject();
        });
        EXPECT_EQ(prompt.Execute(request), ok);
        EXPECT_EQ(request.Parameters[0].Text,
                  ok ? QStringLiteral("Tromso") : QStringLiteral("Oslo"));
    }
}

// Each button carries its TModalResult in the property klvModalResult, so the answer does not
// depend on the button's text or position.
TEST(WidgetMessageBox, EveryButtonCarriesItsAnswerAndTheDefaultIsFocused) {
    TMessageRequest request;
    request.Caption = QStringLiteral("Kalvento");
    request.Text = QStringLiteral("Replace the file?");
    request.Type = TMsgDlgType::mtConfirmation;
    request.Buttons = {TMsgDlgBtn::mbYes, TMsgDlgBtn::mbNo, TMsgDlgBtn::mbAll,
                       TMsgDlgBtn::mbCancel};
    // An index into Buttons counted from 0, so 1 is mbNo.
    request.DefaultButton = 1;
    std::unique_ptr<QMessageBox> box(TWidgetMessageBox::Build(request));
    EXPECT_EQ(box->windowTitle(), QStringLiteral("Kalvento"));
    EXPECT_EQ(box->icon(), QMessageBox::Question);
    const QList<QAbstractButton*> buttons = box->buttons();
    ASSERT_EQ(buttons.size(), 4);
    std::vector<int> answers;
    for (QAbstractButton* b : buttons) answers.push_back(b->property("klvModalResult").toInt());
    // QMessageBox arranges its buttons in the order of the platform, not the order of the request,
    // so both lists are sorted before they are compared.
    std::sort(answers.begin(), answers.end());
    std::vector<int> expected{int(TModalResult::mrYes), int(TModalResult::mrNo),
                              int(TModalResult::mrAll), int(TModalResult::mrCancel)};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(answers, expected);
    EXPECT_EQ(box->defaultButton()->property("klvModalResult").toInt(), int(TModalResult::mrNo));
}

TEST(WidgetMessageBox, TheClickedButtonIsTheAnswer) {
    TWidgetMessageBox service;
    TMessageRequest request;
    request.Buttons = {TMsgDlgBtn::mbOK, TMsgDlgBtn::mbCancel};
    // MessageDlg blocks until a button is pressed, so the click is queued beforehand and runs
    // inside its modal loop.
    QTimer::singleShot(0, [] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        // Found by its Qt standard button, which works because mbCancel is added as
        // QMessageBox::Cancel.
        box->button(QMessageBox::Cancel)->click();
    });
    EXPECT_EQ(service.MessageDlg(request), TModalResult::mrCancel);
}

// Registration replaces the services in place, and the matching call restores the earlier progress
// service.
TEST(WidgetsModule, StartUpUnderAQApplicationPutsTheWindowsInAndShutdownTakesThemOut) {
    // Holding a shared pointer keeps the earlier service alive, so the comparison at the end is
    // with the same object and not with a new one at a reused address.
    const std::shared_ptr<IProgressService> before = UiServices().Progress;
    RegisterWidgetUiServices();
    EXPECT_NE(dynamic_cast<TWidgetProgressService*>(UiServices().Progress.get()), nullptr);
    EXPECT_NE(dynamic_cast<TWidgetMessageBox*>(UiServices().MessageBox.get()), nullptr);
    EXPECT_NE(dynamic_cast<TWidgetParameterPrompt*>(UiServices().ParameterPrompt.get()), nullptr);
    UnRegisterWidgetUiServices();
    EXPECT_EQ(UiServices().Progress, before);
}

}  // namespace
}  // namespace klv
