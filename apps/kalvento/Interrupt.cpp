#include "apps/kalvento/Interrupt.h"

#include "platform/core/Exception.h"
#include "platform/data/QueryInterrupt.h"
#include "platform/ui/UiServices.h"

#include <csignal>
#include <memory>

namespace klv::cli {

namespace {

volatile std::sig_atomic_t gInterrupted = 0;
bool gExportPhase = false;
bool gRaised = false;  // EAbort raised already: the export is unwinding

extern "C" void OnInterrupt(int) { gInterrupted = 1; }

}  // namespace

bool Interrupted() { return gInterrupted != 0; }

void CheckInterrupted() {
    if (Interrupted()) throw EAbort(QStringLiteral("interrupted"));
}

TInterruptibleProgress::TInterruptibleProgress(bool drawBar, TTerminalProgressBar::TWrite write)
    : FDrawBar(drawBar), FBar(std::move(write)) {}

bool TInterruptibleProgress::operator()(const TProgressState& state) {
    if (FDrawBar) FBar(state);
    // The closing report comes from the dialog's destructor: never raise there.
    if (!Interrupted() || !state.Visible) return true;
    if (gExportPhase && !gRaised) {
        gRaised = true;
        throw EAbort(QStringLiteral("interrupted"));
    }
    return false;
}

void TInterruptibleProgress::SetExportPhase(bool exporting) {
    gExportPhase = exporting;
    gRaised = false;
}

void TInterruptibleProgress::SetInterruptedForTest(bool interrupted) {
    gInterrupted = interrupted ? 1 : 0;
    gRaised = false;
}

void InstallInterruptHandler() {
    struct sigaction action {};
    action.sa_handler = OnInterrupt;
    action.sa_flags = SA_RESETHAND;  // the second Ctrl-C takes the default action
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, nullptr);
    SetQueryInterruptCheck(Interrupted);  // a running query stops too
}

void InstallInterruptibleProgress(bool drawBar) {
    TUiServices services = UiServices();
    services.Progress = std::make_shared<THeadlessProgressService>(TInterruptibleProgress(drawBar));
    SetUiServices(services);
}

}  // namespace klv::cli
