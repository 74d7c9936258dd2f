/*
 * Shows the progress of long work while the application's other windows are locked. The caller
 * either does the work itself and reports through Update, which shows the window if needed and
 * pumps events, or hands it to ShowModalCallBack, which has RunCallBack run it inside the modal
 * loop. Both ways share FCancelPressed, which is set but not cleared again, so the work has to
 * poll it. FCallBackStarted and FRunningWork keep the work from starting twice and the window from
 * closing under it.
 */
#include "controls/WidgetProgress.h"

#include "controls/ProgressAnimation.h"
#include "platform/core/Exception.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

namespace klv {

TfrmKlvProcess::TfrmKlvProcess(const TProgressSetup& setup)
    : QDialog(nullptr, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                           Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint),
      LangShift(setup.LangShift) {
    setWindowTitle(setup.Caption);
    auto* frame = new QFrame(this);
    frame->setFrameStyle(QFrame::Panel | QFrame::Raised);
    auto* inner = new QVBoxLayout(frame);
    Animation = new TProgressAnimation(frame);
    lblStatus = new QLabel(setup.Status, frame);
    ProgressBar = new QProgressBar(frame);
    ProgressBar->setFixedHeight(10);
    ProgressBar->setTextVisible(false);
    ProgressBar->setMinimum(setup.Min);
    ProgressBar->setMaximum(setup.Max);
    ProgressBar->setValue(setup.Position);
    ProgressBar->setVisible(setup.BarVisible());
    inner->addWidget(Animation, 0, Qt::AlignHCenter);
    inner->addWidget(lblStatus);
    inner->addWidget(ProgressBar);
    btnCancel = new QPushButton(setup.CancelCaption, this);
    connect(btnCancel, &QPushButton::clicked, this, [this] { FCancelPressed = true; });
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(frame);
    layout->addWidget(btnCancel, 0, Qt::AlignHCenter);
    setModal(false);

    // A window holding the mouse would keep receiving its events behind the dialog.
    if (QWidget* grabber = QWidget::mouseGrabber()) grabber->releaseMouse();
    Animation->Start();
    DisableOtherWindows();
    QCoreApplication::processEvents();
}

// Undoes the constructor. The other windows are enabled before the dialog hides, so that one of
// them can take the activation.
TfrmKlvProcess::~TfrmKlvProcess() {
    Animation->Stop();
    EnableDisabledWindows();
    if (QWidget* grabber = QWidget::mouseGrabber()) grabber->releaseMouse();
    hide();
    QCoreApplication::processEvents();
}

void TfrmKlvProcess::DisableOtherWindows() {
    for (QWidget* window : QApplication::topLevelWidgets()) {
        // Only windows disabled here are recorded; one that was already disabled is skipped and is
        // not enabled by the destructor.
        if (window == this || !window->isEnabled() || !window->isVisible()) continue;
        window->setEnabled(false);
        FDisabledWindows.emplace_back(window);
    }
}

void TfrmKlvProcess::EnableDisabledWindows() {
    for (const QPointer<QWidget>& window : FDisabledWindows)
        if (window) window->setEnabled(true);
    FDisabledWindows.clear();
}

void TfrmKlvProcess::CenterOnScreen() {
    adjustSize();
    if (QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void TfrmKlvProcess::Update(const QString& status, int position) {
    if (!isVisible()) {
        CenterOnScreen();
        show();
    }
    lblStatus->setText(status);
    ProgressBar->setValue(position);
    // The caller may be busy outside any event loop, so the window is painted at once and waiting
    // clicks, Cancel among them, are delivered here.
    repaint();
    QCoreApplication::processEvents();
}

TModalResult TfrmKlvProcess::ShowModalCallBack(const std::function<void()>& work) {
    if (FCallBackStarted && FRunningWork)
        throw EInvalidOperation(QStringLiteral("The progress dialog is already running work."));
    FCallBack = work;
    FCallBackStarted = false;
    FWorkError = nullptr;
    // The work starts once the modal loop runs; a prompt it opens takes and gives back the
    // activation without starting it again.
    QTimer::singleShot(0, this, [this] { RunCallBack(); });
    CenterOnScreen();
    setWindowModality(Qt::ApplicationModal);
    exec();
    setWindowModality(Qt::NonModal);
    // If the timer fires later, the flag set by this run makes RunCallBack return at once.
    if (!FCallBackStarted) RunCallBack();  // the loop ended before the timer fired
    if (FWorkError) std::rethrow_exception(std::exchange(FWorkError, nullptr));
    // A pressed Cancel gives mrCancel even if the work ran to its end.
    return FCancelPressed ? TModalResult::mrCancel : TModalResult::mrOk;
}

void TfrmKlvProcess::RunCallBack() {
    if (FCallBackStarted) return;
    FCallBackStarted = true;
    FRunningWork = true;
    try {
        if (FCallBack) FCallBack();
    } catch (...) {
        // An exception must not pass through Qt's event loop, so it is kept until exec has
        // returned and ShowModalCallBack rethrows it.
        FWorkError = std::current_exception();
    }
    FRunningWork = false;
    FCallBack = nullptr;
    // The dialog is already hidden when the work runs after the loop has ended; there is no loop
    // to leave then.
    if (isVisible()) done(FCancelPressed ? QDialog::Rejected : QDialog::Accepted);
}

void TfrmKlvProcess::reject() {
    FCancelPressed = true;
    if (!FRunningWork) QDialog::reject();
}

void TfrmKlvProcess::closeEvent(QCloseEvent* event) {
    FCancelPressed = true;
    if (FRunningWork)
        event->ignore();
    else
        QDialog::closeEvent(event);
}

std::unique_ptr<IProgressDialog> TWidgetProgressService::Create(const TProgressSetup& setup) {
    return std::make_unique<TfrmKlvProcess>(setup);
}

}  // namespace klv
