/*
 * One set of services for the process is kept behind a mutex. Readers take a copy of the shared
 * pointers, and SetUiServices fills the gaps in a new set before swapping it in, so a caller sees
 * either the old set or the new one, never a mixture. The lock covers the copy or the swap, not
 * the use of a service.
 */
#include "platform/ui/UiServices.h"

#include "platform/ui/HeadlessMessageBox.h"
#include "platform/ui/HeadlessParameterPrompt.h"
#include "platform/ui/HeadlessProgress.h"
#include "platform/ui/HeadlessSetup.h"

#include <mutex>

namespace klv {

namespace {

std::mutex& ServicesLock() {
    static std::mutex lock;
    return lock;
}

// Call this with ServicesLock held, as the reference points to the shared set itself. The headless
// set is created on the first call.
TUiServices& CurrentServices() {
    static TUiServices services = HeadlessUiServices();
    return services;
}

template <typename T>
void Complete(std::shared_ptr<T>& member, const std::shared_ptr<T>& fallback) {
    if (!member) member = fallback;
}

}  // namespace

TUiServices HeadlessUiServices() {
    TProgressCallback progress;
    if (TTerminalProgressBar::StderrIsTerminal()) progress = TTerminalProgressBar();
    TUiServices services;
    services.Progress = std::make_shared<THeadlessProgressService>(std::move(progress));
    services.MessageBox = std::make_shared<THeadlessMessageBox>();
    services.ParameterPrompt = std::make_shared<THeadlessParameterPrompt>();
    services.PrintSetup = std::make_shared<THeadlessPrintSetup>();
    services.ExportSetup = std::make_shared<THeadlessExportSetup>();
    services.OpenFile = std::make_shared<THeadlessOpenFileDialog>();
    return services;
}

TUiServices UiServices() {
    std::lock_guard guard(ServicesLock());
    return CurrentServices();
}

TUiServices SetUiServices(TUiServices services) {
    const TUiServices fallback = HeadlessUiServices();
    Complete(services.Progress, fallback.Progress);
    Complete(services.MessageBox, fallback.MessageBox);
    Complete(services.ParameterPrompt, fallback.ParameterPrompt);
    Complete(services.PrintSetup, fallback.PrintSetup);
    Complete(services.ExportSetup, fallback.ExportSetup);
    Complete(services.OpenFile, fallback.OpenFile);
    std::lock_guard guard(ServicesLock());
    // The swap leaves the previous set in the parameter, which is then returned; passing it to
    // SetUiServices again restores it.
    std::swap(CurrentServices(), services);
    return services;
}

}  // namespace klv
