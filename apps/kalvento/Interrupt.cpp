#include "apps/kalvento/Interrupt.h"

#include "platform/core/Exception.h"
#include "platform/data/QueryInterrupt.h"
#include "platform/ui/UiServices.h"

#include <QFile>

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>
#include <cerrno>
#include <csignal>
#include <cstring>

namespace klv::cli {

namespace {

// The signals that stop a job, and the one that reports the file size limit.
constexpr int kStopSignals[] = {SIGINT, SIGTERM, SIGHUP};

volatile std::sig_atomic_t gStopSignal = 0;
volatile std::sig_atomic_t gFileTooLarge = 0;
bool gExportPhase = false;
bool gRaised = false;  // EAbort raised already: the export is unwinding

// The staging folder, kept as a C string the signal handler can use as it stands.
char gStagingFolder[4096];
volatile std::sig_atomic_t gHasStagingFolder = 0;

// Removes the files of the staging folder and the folder, with system calls only: this runs
// inside a signal handler. Unlinking while reading may skip entries, so the folder is read again
// until a pass finds nothing left to remove.
void RemoveStagingFolder() {
    if (!gHasStagingFolder) return;
    const int dir = ::open(gStagingFolder, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        alignas(dirent64) char buffer[4096];
        for (bool removed = true; removed;) {
            removed = false;
            ::lseek(dir, 0, SEEK_SET);
            for (ssize_t n; (n = ::getdents64(dir, buffer, sizeof buffer)) > 0;)
                for (ssize_t at = 0; at < n;) {
                    const auto* entry = reinterpret_cast<const dirent64*>(buffer + at);
                    at += entry->d_reclen;
                    const char* name = entry->d_name;
                    if (std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0) continue;
                    if (::unlinkat(dir, name, 0) == 0) removed = true;
                }
        }
        ::close(dir);
    }
    ::rmdir(gStagingFolder);
}

extern "C" void OnSignal(int signal) {
    if (signal == SIGXFSZ) {
        gFileTooLarge = 1;
        return;
    }
    if (gStopSignal != 0) {
        RemoveStagingFolder();
        ::_exit(128 + signal);
    }
    gStopSignal = signal;
}

}  // namespace

bool Interrupted() { return gStopSignal != 0; }

int InterruptSignal() {
    if (gStopSignal != 0) return gStopSignal;
    return gFileTooLarge ? SIGXFSZ : 0;
}

void CheckInterrupted() {
    if (Interrupted()) throw EAbort(QStringLiteral("interrupted"));
    if (gFileTooLarge) throw EWriteError(QString::fromLocal8Bit(std::strerror(EFBIG)));
}

void SetStagingFolder(const QString& path) {
    gHasStagingFolder = 0;
    const QByteArray encoded = QFile::encodeName(path);
    if (encoded.isEmpty() || size_t(encoded.size()) >= sizeof gStagingFolder) return;
    std::memcpy(gStagingFolder, encoded.constData(), size_t(encoded.size()) + 1);
    gHasStagingFolder = 1;
}

TInterruptibleProgress::TInterruptibleProgress(bool drawBar, TTerminalProgressBar::TWrite write,
                                               qint64 delayMs)
    : FDrawBar(drawBar), FBar(std::move(write)), FDelayMs(delayMs) {}

bool TInterruptibleProgress::operator()(const TProgressState& state) {
    if (state.Visible && !FWorking->isValid()) FWorking->start();
    // The closing report always goes through: it ends a line that was drawn.
    if (FDrawBar && (!state.Visible || FWorking->elapsed() >= FDelayMs)) FBar(state);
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
    gStopSignal = interrupted ? SIGINT : 0;
    gRaised = false;
}

void InstallInterruptHandler() {
    struct sigaction action {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    // One handler at a time: a second signal arriving inside the first finds its state complete.
    for (int signal : kStopSignals) sigaddset(&action.sa_mask, signal);
    sigaddset(&action.sa_mask, SIGXFSZ);
    for (int signal : kStopSignals) sigaction(signal, &action, nullptr);
    sigaction(SIGXFSZ, &action, nullptr);
    // A reader of standard output that goes away ("-o - | head") makes the write fail with
    // EPIPE, reported and cleaned up like any write error, instead of ending the process with
    // the staged output left behind.
    std::signal(SIGPIPE, SIG_IGN);
    SetQueryInterruptCheck(Interrupted);  // a running query stops too
}

void InstallInterruptibleProgress(bool drawBar) {
    TUiServices services = UiServices();
    services.Progress = std::make_shared<THeadlessProgressService>(TInterruptibleProgress(drawBar));
    SetUiServices(services);
}

}  // namespace klv::cli
