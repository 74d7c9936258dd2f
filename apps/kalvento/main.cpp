// kalvento: renders, converts and describes reports from the command line, headless.
// Exit status: 0 done, 1 bad input or failed job, 2 usage error, 128 + n when signal n stopped
// the job (130 for Ctrl-C).

#include "apps/kalvento/CommandLine.h"
#include "apps/kalvento/Interrupt.h"
#include "apps/kalvento/Jobs.h"
#include "platform/ui/HeadlessProgress.h"

#include <QGuiApplication>
#include <QTextStream>

#include <cstdio>

namespace {

constexpr int kExitFailed = 1;
constexpr int kExitUsage = 2;
constexpr int kExitSignalled = 128;

// One line on stderr, however the message was broken.
void PrintError(const QString& message) {
    QString line = message.simplified();
    std::fprintf(stderr, "kalvento: %s\n", line.toUtf8().constData());
}

// The message with the place its text does not state itself: the column (and the token there)
// of an expression that could not be read.
QString Described(const klv::Exception& e) {
    if (e.Column() <= 0) return e.Message();
    QString place = QStringLiteral("column %1").arg(e.Column());
    if (!e.Record().isEmpty()) place += QStringLiteral(", at '%1'").arg(e.Record());
    return e.Message() + QStringLiteral(" (") + place + u')';
}

// Qt's own chatter (platform plugin notes, font fallbacks) would break the one-line error rule of
// stderr; only its critical messages get through. KALVENTO_DEBUG=1 lets everything through.
void QtMessages(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtCriticalMsg || type == QtFatalMsg || qEnvironmentVariableIsSet("KALVENTO_DEBUG"))
        PrintError(QStringLiteral("Qt: ") + message);
}

// A job that failed while a signal was in: the exit status says which signal.
int Failed(int status) {
    const int signal = klv::cli::InterruptSignal();
    return signal != 0 ? kExitSignalled + signal : status;
}

}  // namespace

int main(int argc, char** argv) {
    klv::cli::InstallInterruptHandler();
    QStringList args;
    for (int i = 1; i < argc; ++i) args << QString::fromLocal8Bit(argv[i]);

    QTextStream out(stdout);
    klv::cli::TCommandLine line;
    try {
        line = klv::cli::ParseCommandLine(args);
    } catch (const klv::cli::EUsageError& e) {
        PrintError(e.Message() + QStringLiteral(" (see kalvento --help)"));
        return kExitUsage;
    }
    if (line.Help) {
        out << klv::cli::UsageText(line.Command);
        return 0;
    }
    if (line.Version) {
        out << "kalvento " << KLV_VERSION << '\n';
        return 0;
    }

    // The engine measures text through Qt's GUI layer; it never needs a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(QtMessages);
    int qtArgc = 1;
    QGuiApplication app(qtArgc, argv);

    klv::cli::InstallInterruptibleProgress(klv::TTerminalProgressBar::StderrIsTerminal() &&
                                           !line.Quiet);
    try {
        klv::cli::TEngineScope engine;
        klv::cli::RunCommand(line, out);
    } catch (const klv::cli::EUsageError& e) {
        PrintError(e.Message() + QStringLiteral(" (see kalvento --help)"));
        return kExitUsage;
    } catch (const klv::EAbort&) {
        PrintError(QStringLiteral("interrupted; no output was written"));
        return Failed(kExitFailed);
    } catch (const klv::Exception& e) {
        PrintError(Described(e));
        return Failed(kExitFailed);
    } catch (const std::exception& e) {
        PrintError(QString::fromLocal8Bit(e.what()));
        return Failed(kExitFailed);
    }
    return 0;
}
