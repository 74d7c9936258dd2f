#pragma once
// Progress and signals for the command line. The engine reports long work through the progress
// interface of platform/ui; the command line answers it with a terminal progress bar on stderr
// (only when stderr is a terminal, and only for work that lasts over a second) and turns Ctrl-C,
// SIGTERM and SIGHUP into the dialog's Cancel:
//
// - generation polls Cancel between bands and records and stops; the job then ends with EAbort;
// - export does not poll Cancel, so the next progress report raises EAbort out of the export.
//
// Either way nothing is committed (see TStagedOutput) and the previous output stays; the process
// exits with 128 + the signal's number. A second such signal ends the process at once, after
// removing the staging folder of the output. SIGXFSZ (the file size limit) does not stop the
// job: the write that passed the limit fails with "File too large", and the exit status says
// which signal came. SIGPIPE is ignored: a write to a closed pipe fails like any other.

#include "platform/ui/HeadlessProgress.h"

#include <QElapsedTimer>
#include <QString>
#include <memory>

namespace klv::cli {

// Installs the signal handlers; first thing at start-up, so that an early Ctrl-C is seen too.
void InstallInterruptHandler();
// Installs the progress service (drawing when `drawBar`).
void InstallInterruptibleProgress(bool drawBar);

// True once Ctrl-C, SIGTERM or SIGHUP came.
bool Interrupted();
// The first of those signals, else SIGXFSZ when the file size limit was passed, else 0.
int InterruptSignal();
// EAbort once interrupted; EWriteError ("File too large") once the file size limit was passed.
void CheckInterrupted();

// The folder a second signal removes, with the files in it, before the process ends; an empty
// path forgets it. One folder at a time (the output being staged).
void SetStagingFolder(const QString& path);

// The progress callback: draws through `bar` when given and the work has lasted `delayMs`,
// presses Cancel (returns false) once interrupted, and in the export phase raises EAbort
// instead, once. Exposed for tests.
class TInterruptibleProgress {
public:
    static constexpr qint64 kDefaultDelayMs = 1000;

    explicit TInterruptibleProgress(bool drawBar, TTerminalProgressBar::TWrite write = {},
                                    qint64 delayMs = kDefaultDelayMs);
    bool operator()(const TProgressState& state);

    // Reports during exports raise instead of pressing Cancel.
    static void SetExportPhase(bool exporting);
    // Test hook: behave as if Ctrl-C had (or had not) been pressed.
    static void SetInterruptedForTest(bool interrupted);

private:
    bool FDrawBar;
    TTerminalProgressBar FBar;
    qint64 FDelayMs;
    // Since the first dialog became visible; shared by the copies each dialog holds, so that the
    // delay counts the whole job, not each of its steps.
    std::shared_ptr<QElapsedTimer> FWorking = std::make_shared<QElapsedTimer>();
};

}  // namespace klv::cli
