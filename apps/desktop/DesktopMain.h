#pragma once
// The main function the windowed programs share: the command line (DesktopCommandLine.h), --help
// and --version, then either the scripted export with the engine's headless services, or the
// window with the windows' services. Errors are one line on stderr, "PROGRAM: message"; Qt's own
// chatter is kept off it (KALVENTO_DEBUG=1 lets it through). Exit status: 0 done, 1 a file
// could not be read, generated or written, 2 usage error.

#include "apps/desktop/DesktopCommandLine.h"
#include "apps/kalvento/OutputFormat.h"

#include <functional>

class QApplication;

namespace klv::desktop {

struct TDesktopMain {
    TDesktopProgram Program;
    // --export: writes line.Export in `format`.
    std::function<void(const TDesktopCommandLine& line, const cli::TOutputFormat& format)> Export;
    // Otherwise: shows the window and runs the event loop; returns the exit status.
    std::function<int(QApplication& app, const TDesktopCommandLine& line)> Window;
};

int RunDesktopProgram(const TDesktopMain& program, int argc, char** argv);

}  // namespace klv::desktop
