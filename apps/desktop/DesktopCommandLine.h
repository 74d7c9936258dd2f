#pragma once
// The command line of the windowed programs:
//   PROGRAM [FILE] [--data NAME=SOURCE]... [--export OUT]
// FILE is opened at start; --data binds a data source as `kalvento render --data` does (only
// where the program takes data); --export writes every page of FILE to OUT (the format named by
// OUT's extension) and ends the program without opening a window.

#include "apps/kalvento/CommandLine.h"

#include <QString>
#include <QStringList>

namespace klv::desktop {

struct TDesktopCommandLine {
    QString Input;
    QList<cli::TNameValue> Data;
    QString Export;
    bool Help = false;
    bool Version = false;
};

struct TDesktopProgram {
    QString Name;         // "kalvento-preview"
    QString Description;  // one line for --help
    QString FileKind;     // "REPORT.klv"
    bool TakesData = false;
};

// `args` with the program name first. EUsageError names what is wrong.
TDesktopCommandLine ParseDesktopCommandLine(const TDesktopProgram& program,
                                            const QStringList& args);
QString DesktopUsageText(const TDesktopProgram& program);

}  // namespace klv::desktop
