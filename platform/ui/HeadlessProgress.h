#pragma once
// Progress without windows: every change of the dialog's state goes to a callback, which may
// press Cancel by returning false. With no callback the progress goes nowhere.
// TTerminalProgressBar is a callback that draws a one-line progress bar on a terminal.

#include "platform/ui/ProgressDialog.h"

#include <QByteArray>

namespace klv {

struct TProgressState {
    QString Caption;
    QString Status;
    int Min = 0;
    int Max = 0;
    int Position = 0;
    bool BarVisible = false;
    bool Visible = false;  // false in the last report, when the dialog closes
};

// Returns false to press Cancel.
using TProgressCallback = std::function<bool(const TProgressState&)>;

class THeadlessProgressDialog : public IProgressDialog {
public:
    THeadlessProgressDialog(const TProgressSetup& setup, TProgressCallback callback);
    ~THeadlessProgressDialog() override;

    void Update(const QString& status, int position) override;
    bool CancelPressed() const override { return FCancelPressed; }
    TModalResult ShowModalCallBack(const std::function<void()>& work) override;
    bool Visible() const override { return FState.Visible; }

    // Presses Cancel, as a user would.
    void Cancel() { FCancelPressed = true; }
    const TProgressState& State() const { return FState; }

private:
    void SetVisible(bool visible);
    void Report();

    TProgressState FState;
    TProgressCallback FCallback;
    bool FCancelPressed = false;
    bool FRunning = false;
};

class THeadlessProgressService : public IProgressService {
public:
    explicit THeadlessProgressService(TProgressCallback callback = {});
    std::unique_ptr<IProgressDialog> Create(const TProgressSetup& setup) override;

private:
    TProgressCallback FCallback;
};

// Draws "Caption: status [#####.....]  50%" on one terminal line, redrawn in place, and ends the
// line when the dialog closes. Output goes to `write` (stderr when none is given). Never cancels.
class TTerminalProgressBar {
public:
    using TWrite = std::function<void(const QByteArray&)>;
    static constexpr int kBarWidth = 30;

    explicit TTerminalProgressBar(TWrite write = {});
    bool operator()(const TProgressState& state);

    // True when stderr is a terminal, where the bar makes sense.
    static bool StderrIsTerminal();

private:
    TWrite FWrite;
    QByteArray FLastLine;
    bool FDrawn = false;
};

}  // namespace klv
