#pragma once
// Progress and Ctrl-C for the command line. The engine reports long work through the progress
// interface of platform/ui; the command line answers it with a terminal progress bar on stderr
// (only when stderr is a terminal) and turns Ctrl-C into the dialog's Cancel:
//
// - generation polls Cancel between bands and records and stops; the job then ends with EAbort;
// - export does not poll Cancel, so the next progress report raises EAbort out of the export.
//
// Either way nothing is committed (see TStagedOutput) and the previous output stays. A second
// Ctrl-C ends the process at once.

#include "platform/ui/HeadlessProgress.h"

namespace klv::cli {

// Installs the SIGINT handler; first thing at start-up, so that an early Ctrl-C is seen too.
void InstallInterruptHandler();
// Installs the progress service (drawing when `drawBar`).
void InstallInterruptibleProgress(bool drawBar);

// True once Ctrl-C was pressed.
bool Interrupted();
// EAbort when Ctrl-C was pressed.
void CheckInterrupted();

// The progress callback: draws through `bar` when given, presses Cancel (returns false) once
// interrupted, and in the export phase raises EAbort instead, once. Exposed for tests.
class TInterruptibleProgress {
public:
    explicit TInterruptibleProgress(bool drawBar, TTerminalProgressBar::TWrite write = {});
    bool operator()(const TProgressState& state);

    // Reports during exports raise instead of pressing Cancel.
    static void SetExportPhase(bool exporting);
    // Test hook: behave as if Ctrl-C had (or had not) been pressed.
    static void SetInterruptedForTest(bool interrupted);

private:
    bool FDrawBar;
    TTerminalProgressBar FBar;
};

}  // namespace klv::cli
