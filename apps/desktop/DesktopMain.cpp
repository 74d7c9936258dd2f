/*
 * Takes a windowed program from argv to its exit status. The command line is parsed first; --help
 * and --version are answered without starting the engine, and otherwise the Export or the Window
 * callback runs while an engine scope is alive. An Exception from parsing or from a callback ends
 * here as a line on stderr and a status of 1 or 2.
 */
#include "apps/desktop/DesktopMain.h"

#include "apps/desktop/DesktopScope.h"
#include "apps/desktop/ExportPages.h"

#include <QApplication>

#include <cstdio>

namespace klv::desktop {

namespace {

QString gProgramName;

// simplified() turns line breaks and runs of blanks into single spaces, which keeps a message of
// several lines on one.
void PrintError(const QString& message) {
    std::fprintf(stderr, "%s: %s\n", gProgramName.toUtf8().constData(),
                 message.simplified().toUtf8().constData());
}

void QtMessages(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtCriticalMsg || type == QtFatalMsg || qEnvironmentVariableIsSet("KALVENTO_DEBUG"))
        PrintError(QStringLiteral("Qt: ") + message);
}

}  // namespace

int RunDesktopProgram(const TDesktopMain& program, int argc, char** argv) {
    gProgramName = program.Program.Name;
    // Installed before the QApplication exists, so messages from its construction are filtered
    // too. The handler prints gProgramName, which is why that is set first.
    qInstallMessageHandler(QtMessages);
    QApplication app(argc, argv);
    TDesktopCommandLine line;
    try {
        // Read from app, not argv: QApplication has by then taken out the options Qt handles
        // itself, such as -platform, which the parser would reject.
        line = ParseDesktopCommandLine(program.Program, app.arguments());
    } catch (const Exception& e) {
        PrintError(e.Message() + QStringLiteral(" (see %1 --help)").arg(gProgramName));
        return 2;
    }
    if (line.Help || line.Version) {
        const QString text = line.Help ? DesktopUsageText(program.Program)
                                       : gProgramName + QStringLiteral(" " KLV_VERSION "\n");
        std::fputs(text.toUtf8().constData(), stdout);
        return 0;
    }
    try {
        if (!line.Export.isEmpty()) {
            // Scripted: the headless services, so that nothing waits for a window.
            cli::TEngineScope engine;
            // The format is worked out before the callback is entered, so a bad extension ends the
            // run before the report is read.
            program.Export(line, ExportFormatOf(line.Export));
            return 0;
        }
        TDesktopScope scope;
        return program.Window(app, line);
    } catch (const cli::EUsageError& e) {
        // This handler stands before the one for Exception, which would otherwise take usage
        // errors and return 1.
        PrintError(e.Message());
        return 2;
    } catch (const Exception& e) {
        PrintError(e.Message());
        return 1;
    }
}

}  // namespace klv::desktop
