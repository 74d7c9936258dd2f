#pragma once
// The command line of `kalvento`: the command, its arguments and options, checked for form only.
// Whether files exist, formats are registered or sources open is for the jobs to find out.
//
//   kalvento formats
//   kalvento info FILE
//   kalvento convert PREPARED.qdx [--to FORMAT] [-o OUT] [--pages LIST] [--separate]
//                    [--encoding ansi|utf8]
//   kalvento render REPORT.klv --data NAME=SOURCE... [--to FORMAT] [-o OUT] [--pages LIST]
//                   [--separate] [--param NAME=VALUE...] [--lang CODE] [--locale NAME]
//                   [--two-pass] [--quiet] [--encoding ansi|utf8]
//
// Options take their value as the next argument or after "=" (--to=pdf); "--" ends the options.

#include "platform/core/Exception.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

namespace klv::cli {

// A command line that does not have the form of one: exit status 2.
KLV_DECLARE_EXCEPTION(EUsageError, Exception);

enum class TCommand { cmNone, cmFormats, cmInfo, cmConvert, cmRender };

using TNameValue = QPair<QString, QString>;

struct TCommandLine {
    TCommand Command = TCommand::cmNone;
    bool Help = false;         // --help / -h: show the usage (of the command, when one is named)
    bool Version = false;      // --version
    QString Input;             // the file the command works on
    QString Format;            // --to, as typed
    QString Output;            // -o / --output
    QString Pages;             // --pages, as typed
    bool Separate = false;     // --separate: one file per page and bar
    QList<TNameValue> Data;    // --data NAME=SOURCE, in order; the first is the main dataset;
                               // an empty NAME for a source given without one
    QList<TNameValue> Params;  // --param NAME=VALUE, in order
    QString Language;          // --lang CODE
    QString Locale;            // --locale NAME
    bool TwoPass = false;      // --two-pass
    bool Quiet = false;        // --quiet / -q: no progress bar
    bool AnsiText = false;     // --encoding ansi: text and CSV in the ANSI code page, not UTF-8
};

// `args` without the program name. EUsageError names what is wrong.
TCommandLine ParseCommandLine(const QStringList& args);

// The usage text: the overview for cmNone, else the command's own.
QString UsageText(TCommand command);

}  // namespace klv::cli
