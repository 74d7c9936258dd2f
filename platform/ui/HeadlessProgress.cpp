/*
 * A dialog keeps its state in one TProgressState, and Update and SetVisible pass it to the
 * callback on the calling thread. A false return sets the cancel flag, which nothing clears again;
 * the running work has to ask CancelPressed and stop by itself. SetVisible reports only real
 * changes, so closing is reported once per showing, whether ShowModalCallBack or the destructor
 * hides the dialog. The terminal bar is such a callback and uses the closing report to end its
 * line.
 */
#include "platform/ui/HeadlessProgress.h"

#include "platform/core/Exception.h"

#include <QCoreApplication>
#include <QThread>

#include <unistd.h>
#include <algorithm>
#include <cstdio>

namespace klv {

namespace {

// Pending events run on the thread of the application object only; work on another thread has
// no event loop to serve.
void ProcessPendingEvents() {
    QCoreApplication* app = QCoreApplication::instance();
    if (app && app->thread() == QThread::currentThread()) QCoreApplication::processEvents();
}

}  // namespace

THeadlessProgressDialog::THeadlessProgressDialog(const TProgressSetup& setup,
                                                 TProgressCallback callback)
    : FCallback(std::move(callback)) {
    FState.Caption = setup.Caption;
    FState.Status = setup.Status;
    FState.Min = setup.Min;
    FState.Max = setup.Max;
    FState.Position = setup.Position;
    FState.BarVisible = setup.BarVisible();
}

THeadlessProgressDialog::~THeadlessProgressDialog() {
    // A callback that throws must not escape a destructor; the dialog is gone either way.
    try {
        SetVisible(false);
    } catch (...) {}
}

void THeadlessProgressDialog::Report() {
    if (FCallback && !FCallback(FState)) FCancelPressed = true;
}

void THeadlessProgressDialog::SetVisible(bool visible) {
    if (FState.Visible == visible) return;
    FState.Visible = visible;
    Report();
}

void THeadlessProgressDialog::Update(const QString& status, int position) {
    FState.Status = status;
    FState.Position = position;
    // A hidden dialog reports through SetVisible and a visible one directly, so one update gives
    // one report either way.
    if (FState.Visible)
        Report();
    else
        SetVisible(true);
    ProcessPendingEvents();
}

TModalResult THeadlessProgressDialog::ShowModalCallBack(const std::function<void()>& work) {
    if (FRunning)
        throw EInvalidOperation(QStringLiteral("The progress dialog is already running work."));
    // This guard's destructor runs on a normal return and when work throws, so in both cases the
    // dialog can run work again afterwards.
    struct TRunning {
        THeadlessProgressDialog& Dialog;
        ~TRunning() {
            Dialog.FRunning = false;
            Dialog.SetVisible(false);
        }
    };
    FRunning = true;
    TRunning running{*this};
    SetVisible(true);
    if (work) work();
    return FCancelPressed ? TModalResult::mrCancel : TModalResult::mrOk;
}

THeadlessProgressService::THeadlessProgressService(TProgressCallback callback)
    : FCallback(std::move(callback)) {}

std::unique_ptr<IProgressDialog> THeadlessProgressService::Create(const TProgressSetup& setup) {
    // Each dialog gets its own copy of the callback, so a TTerminalProgressBar held in it
    // remembers its drawn line separately for each dialog.
    return std::make_unique<THeadlessProgressDialog>(setup, FCallback);
}

TTerminalProgressBar::TTerminalProgressBar(TWrite write) : FWrite(std::move(write)) {
    if (!FWrite)
        FWrite = [](const QByteArray& bytes) {
            std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stderr);
            // The line has no newline while it is being redrawn, so flushing makes it appear at
            // once even if stderr is buffered.
            std::fflush(stderr);
        };
}

bool TTerminalProgressBar::StderrIsTerminal() { return ::isatty(STDERR_FILENO) == 1; }

bool TTerminalProgressBar::operator()(const TProgressState& state) {
    if (!state.Visible) {
        // A dialog that drew nothing gets no line break. Forgetting the last line lets a later
        // showing start afresh.
        if (FDrawn) FWrite(QByteArrayLiteral("\n"));
        FDrawn = false;
        FLastLine.clear();
        return true;
    }
    QString line = state.Caption.isEmpty() ? state.Status
                                           : state.Caption + QStringLiteral(": ") + state.Status;
    if (state.BarVisible) {
        const int span = state.Max - state.Min;
        // An empty or reversed range gives 0 instead of dividing by zero, and a position outside
        // the range is clamped. Position 50 in 0..200 gives 0.25: 7.5 + 0.5 makes 8 of 30 cells
        // filled, and the text says 25%.
        const double fraction =
            span > 0 ? std::clamp(double(state.Position - state.Min) / span, 0.0, 1.0) : 0.0;
        const int filled = int(fraction * kBarWidth + 0.5);
        line += QStringLiteral(" [") + QString(filled, QLatin1Char('#')) +
                QString(kBarWidth - filled, QLatin1Char('.')) + QStringLiteral("] ") +
                QStringLiteral("%1%").arg(int(fraction * 100 + 0.5), 3);
    }
    const QByteArray bytes = line.toUtf8();
    // Updates too small to change the text cost no terminal output.
    if (FDrawn && bytes == FLastLine) return true;
    // Carriage return and erase-to-end-of-line redraw the line in place.
    FWrite(QByteArrayLiteral("\r") + bytes + QByteArrayLiteral("\x1b[K"));
    FLastLine = bytes;
    FDrawn = true;
    return true;
}

}  // namespace klv
