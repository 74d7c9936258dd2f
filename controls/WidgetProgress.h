#pragma once
// TfrmKlvProcess: the progress dialog as a window. An animation at the top, the status line, a
// progress bar (only when its range is not 0..0) and Cancel. It stays on top, is centred on the
// screen and, while it exists, every other window of the application is disabled; destroying it
// enables them again.
//
// The modal call runs its work from inside the dialog's own event loop as soon as the dialog is
// shown, exactly once, and closes the dialog when the work returns; an exception of the work
// leaves the loop and propagates from ShowModalCallBack. While work runs, Cancel, Esc and the
// window's close button only press Cancel: the work decides when to stop.

#include "platform/ui/ProgressDialog.h"

#include <QDialog>
#include <QPointer>
#include <exception>
#include <vector>

class QLabel;
class QProgressBar;
class QPushButton;

namespace klv {

class TProgressAnimation;

class TfrmKlvProcess : public QDialog, public IProgressDialog {
public:
    explicit TfrmKlvProcess(const TProgressSetup& setup);
    ~TfrmKlvProcess() override;

    void Update(const QString& status, int position) override;
    bool CancelPressed() const override { return FCancelPressed; }
    TModalResult ShowModalCallBack(const std::function<void()>& work) override;
    bool Visible() const override { return isVisible(); }

    int LangShift = 0;

    QLabel* lblStatus = nullptr;
    QProgressBar* ProgressBar = nullptr;
    QPushButton* btnCancel = nullptr;
    TProgressAnimation* Animation = nullptr;

protected:
    void reject() override;
    void closeEvent(QCloseEvent* event) override;

private:
    void DisableOtherWindows();
    void EnableDisabledWindows();
    void RunCallBack();
    void CenterOnScreen();

    std::function<void()> FCallBack;
    bool FCallBackStarted = false;
    bool FRunningWork = false;
    bool FCancelPressed = false;
    std::exception_ptr FWorkError;
    std::vector<QPointer<QWidget>> FDisabledWindows;
};

class TWidgetProgressService : public IProgressService {
public:
    std::unique_ptr<IProgressDialog> Create(const TProgressSetup& setup) override;
};

}  // namespace klv
