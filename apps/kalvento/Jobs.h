#pragma once
// The commands of `kalvento`, each run to the end or failed with an exception whose message
// names the file and what is wrong: EUsageError (exit 2), EAbort on Ctrl-C, any other Exception
// for bad input or a failed job (exit 1). Written files are printed to `out`, one a line.

#include "apps/kalvento/CommandLine.h"

#include <QTextStream>

namespace klv::cli {

void RunFormats(QTextStream& out);
void RunInfo(const TCommandLine& line, QTextStream& out);
void RunConvert(const TCommandLine& line, QTextStream& out);
void RunRender(const TCommandLine& line, QTextStream& out);

// Dispatches to the command's job.
void RunCommand(const TCommandLine& line, QTextStream& out);

// Registers the report classes and the export filters for the life of the object (the start-up
// and shutdown of the engine's modules).
class TEngineScope {
public:
    TEngineScope();
    ~TEngineScope();
    TEngineScope(const TEngineScope&) = delete;
    TEngineScope& operator=(const TEngineScope&) = delete;
};

}  // namespace klv::cli
