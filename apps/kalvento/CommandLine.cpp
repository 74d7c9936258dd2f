/*
 * Turns the arguments of kalvento into a TCommandLine and supplies the usage texts. Two tables
 * drive the work: one row per command and one row per option, and an option's row holds the
 * function that stores its value. ParseCommandLine walks the arguments once from left to right, so
 * the command must come before the options that belong to it. Whether the line is complete is
 * judged only after the walk, and not at all when help or the version is asked for. What is wrong
 * in form leaves as EUsageError.
 */
#include "apps/kalvento/CommandLine.h"

#include <functional>

namespace klv::cli {

namespace {

// One row per command that can be typed. cmNone has no row, so looking it up gives nullptr, and
// UsageText relies on that to reach the general text.
struct TCommandInfo {
    const char* Name;
    TCommand Command;
    const char* InputName;  // the file argument, nullptr when the command takes none
    const char* Usage;
};

// clang-format off
const TCommandInfo kCommands[] = {
    {"formats", TCommand::cmFormats, nullptr,
     "Usage: kalvento formats\n"
     "Lists the output formats: the prepared-report format, then every registered export filter\n"
     "in registration order, each with its extension and description.\n"},
    {"info", TCommand::cmInfo, "FILE",
     "Usage: kalvento info FILE\n"
     "Describes a report definition (.klv: bands, controls, groups, variables, parameters and\n"
     "the datasets its expressions name), a prepared report (.qdx: document properties, page\n"
     "and bar counts, page sizes) or an enhanced metafile (.emf: header and record counts).\n"},
    {"convert", TCommand::cmConvert, "PREPARED.qdx",
     "Usage: kalvento convert PREPARED.qdx [--to FORMAT] [-o OUT] [--pages LIST] [--separate] [--quiet]\n"
     "                [--encoding ansi|utf8]\n"
     "Exports a saved prepared report without its data.\n"
     "  --to FORMAT     output format (see `kalvento formats`); default: OUT's extension\n"
     "  -o, --output OUT  output file, or - for standard output; default: the input's name with\n"
     "                  the format's extension\n"
     "  --pages LIST    pages to export, counted from 1: e.g. 1,3,5-12 or 4- (default: all)\n"
     "  --separate      one file per page and bar (see kalvento render --help)\n"
     "  --quiet         no progress bar\n"
     "  --encoding ansi|utf8  characters of text and CSV files (default utf8)\n"},
    {"render", TCommand::cmRender, "REPORT.klv",
     "Usage: kalvento render REPORT.klv --data NAME=SOURCE... [--to FORMAT] [-o OUT]\n"
     "                [--pages LIST] [--separate] [--param NAME=VALUE...] [--lang CODE]\n"
     "                [--locale NAME] [--two-pass] [--quiet] [--encoding ansi|utf8]\n"
     "Generates a report from its data and writes it in an output format.\n"
     "  --data NAME=SOURCE  a dataset, listed under NAME for \"NAME.Field\" references; the\n"
     "                  first one is the report's main dataset. SOURCE is one of\n"
     "                    sqlite:PATH?sql=SELECT ...    sqlite:PATH?table=NAME\n"
     "                    csv:PATH                      qtsql:DRIVER:DATABASE?sql=SELECT ...\n"
     "                  qtsql DATABASE may be [USER@]HOST[:PORT]/NAME; the password is read from\n"
     "                  the environment variable KALVENTO_DB_PASSWORD, never from the command line\n"
     "  --param NAME=VALUE  value of a report parameter (by name or display label)\n"
     "  --to FORMAT     output format; default: OUT's extension; PDF without -o or with -o -\n"
     "  -o, --output OUT  output file, or - for standard output; default: the report's name\n"
     "                  with the format's extension\n"
     "  --pages LIST    pages to write, counted from 1: e.g. 1,3,5-12 or 4- (default: all)\n"
     "  --separate      one file per page and bar. The page and bar numbers, both counted from\n"
     "                  0, go before the last \".\" of OUT's file name (at its end when it has\n"
     "                  none): -o out/rep.v2.qdx writes out/rep.v20_0.qdx, out/rep.v20_1.qdx\n"
     "                  (page 1, bar 2), out/rep.v21_0.qdx, ...\n"
     "  --lang CODE     language of the report's texts: en, ru, uk, de, fr, es, sv, cs, nl\n"
     "  --locale NAME   numbers and dates as in locale NAME (e.g. de_DE) where the report does\n"
     "                  not fix them; default: the process locale (LC_ALL, LC_NUMERIC, LC_TIME)\n"
     "  --two-pass      generate twice, so that the page count is known (\"Page N of M\")\n"
     "  --quiet         no progress bar (it shows on a terminal for work over a second)\n"
     "  --encoding ansi|utf8  characters of text and CSV files (default utf8)\n"},
};
// clang-format on

using TApply = std::function<void(TCommandLine&, const QString&)>;

// The enumerators count from 0, so cmNone is bit 1, cmConvert 8 and cmRender 16, and
// kConvertRender is 24. The masks below leave out the bit of cmNone, which is why their options
// are refused before a command has been named.
constexpr unsigned CommandBit(TCommand command) { return 1u << static_cast<unsigned>(command); }
constexpr unsigned kConvertRender =
    CommandBit(TCommand::cmConvert) | CommandBit(TCommand::cmRender);
constexpr unsigned kRender = CommandBit(TCommand::cmRender);

// One row per option. TakesValue decides whether the parser may consume the following argument;
// Apply runs after the command and the value have been checked, and gets an empty string for a
// plain switch.
struct TOptionSpec {
    const char* Long;
    char Short;  // 0: none
    bool TakesValue;
    unsigned Commands;  // CommandBit of every command that takes the option; 0: every command
    TApply Apply;
};

// A --data value that is a source without NAME= ("sqlite:demo.db?sql=SELECT a=b"): a colon
// comes before any "=". The render job says which names the report reads.
bool IsUnnamedSource(const QString& value) {
    const qsizetype colon = value.indexOf(u':');
    const qsizetype eq = value.indexOf(u'=');
    // In "sqlite:demo.db?sql=SELECT a=b" the colon is at 6 and the first "=" at 18, so it has no
    // name. In "main=csv:a.csv" the "=" at 4 comes before the colon at 8, so "main" is the name. A
    // NAME therefore cannot contain a colon.
    return colon >= 0 && (eq < 0 || colon < eq);
}

// NAME=VALUE with a non-empty NAME.
TNameValue SplitNameValue(const QString& option, const QString& value) {
    const qsizetype eq = value.indexOf(u'=');
    // Covers both a missing "=" (-1) and an empty name (0).
    if (eq <= 0)
        throw EUsageError(QStringLiteral("%1 takes NAME=VALUE, not '%2'").arg(option, value));
    // Only the first "=" separates: "title=a=b" gives "title" and "a=b". The value may be empty,
    // as in "title=".
    return {value.left(eq), value.mid(eq + 1)};
}

// Null marks an option not yet given. The test is isNull rather than isEmpty, so a stored value
// that is empty but not null still counts as given.
void SetOnce(QString& target, const QString& option, const QString& value) {
    if (!target.isNull()) throw EUsageError(QStringLiteral("%1 given twice").arg(option));
    target = value;
}

// Built on the first call and kept until the program ends, so the pointers FindOption returns into
// it stay valid. The rows differ in how they treat repeats: switches may be repeated without
// effect, SetOnce refuses a second value, --param collects them, and the last --encoding wins.
const std::vector<TOptionSpec>& Options() {
    // clang-format off
    static const std::vector<TOptionSpec> options = {
        {"help", 'h', false, 0, [](TCommandLine& c, const QString&) { c.Help = true; }},
        {"version", 0, false, 0, [](TCommandLine& c, const QString&) { c.Version = true; }},
        {"to", 0, true, kConvertRender,
         [](TCommandLine& c, const QString& v) { SetOnce(c.Format, QStringLiteral("--to"), v); }},
        {"output", 'o', true, kConvertRender,
         [](TCommandLine& c, const QString& v) { SetOnce(c.Output, QStringLiteral("--output"), v); }},
        {"pages", 0, true, kConvertRender,
         [](TCommandLine& c, const QString& v) { SetOnce(c.Pages, QStringLiteral("--pages"), v); }},
        {"separate", 0, false, kConvertRender,
         [](TCommandLine& c, const QString&) { c.Separate = true; }},
        {"data", 0, true, kRender,
         [](TCommandLine& c, const QString& v) {
             // Must be asked before splitting: SplitNameValue would cut "sqlite:demo.db?sql=SELECT
             // 1" at its first "=" and take "sqlite:demo.db?sql" for the name. Unnamed sources
             // skip the duplicate check, so several can be given.
             if (IsUnnamedSource(v)) {
                 c.Data.append({QString(), v});
                 return;
             }
             const TNameValue data = SplitNameValue(QStringLiteral("--data"), v);
             // Names are compared without regard to case, so "Main=..." after "main=..." is
             // refused. Appending keeps the order typed, which decides the main dataset.
             for (const TNameValue& d : c.Data)
                 if (d.first.compare(data.first, Qt::CaseInsensitive) == 0)
                     throw EUsageError(QStringLiteral("--data %1 given twice").arg(data.first));
             c.Data.append(data);
         }},
        {"param", 0, true, kRender,
         [](TCommandLine& c, const QString& v) { c.Params.append(SplitNameValue(QStringLiteral("--param"), v)); }},
        {"lang", 0, true, kRender,
         [](TCommandLine& c, const QString& v) { SetOnce(c.Language, QStringLiteral("--lang"), v); }},
        {"locale", 0, true, kRender,
         [](TCommandLine& c, const QString& v) { SetOnce(c.Locale, QStringLiteral("--locale"), v); }},
        {"two-pass", 0, false, kRender, [](TCommandLine& c, const QString&) { c.TwoPass = true; }},
        {"quiet", 'q', false, kConvertRender, [](TCommandLine& c, const QString&) { c.Quiet = true; }},
        {"encoding", 0, true, kConvertRender,
         [](TCommandLine& c, const QString& v) {
             if (v.compare(u"ansi", Qt::CaseInsensitive) != 0 && v.compare(u"utf8", Qt::CaseInsensitive) != 0)
                 throw EUsageError(QStringLiteral("--encoding takes ansi or utf8, not '%1'").arg(v));
             // Assigned rather than only set to true, so a later "--encoding utf8" undoes an
             // earlier "--encoding ansi".
             c.AnsiText = v.compare(u"ansi", Qt::CaseInsensitive) == 0;
         }},
    };
    // clang-format on
    return options;
}

// The match is exact, including case: "Render" is not a command.
const TCommandInfo* FindCommand(const QString& name) {
    for (const TCommandInfo& info : kCommands)
        if (name == QLatin1String(info.Name)) return &info;
    return nullptr;
}

const TCommandInfo* FindCommand(TCommand command) {
    for (const TCommandInfo& info : kCommands)
        if (info.Command == command) return &info;
    return nullptr;
}

// The option an argument names ("--to", "--to=pdf", "-o"); nullptr when none matches.
const TOptionSpec* FindOption(const QString& arg, QString& inlineValue, bool& hasInline) {
    // hasInline tells "--to=" (a value is there, though empty) from "--to" (the value is the next
    // argument). inlineValue is written only when hasInline becomes true.
    hasInline = false;
    if (arg.startsWith(QLatin1String("--"))) {
        QString name = arg.mid(2);
        const qsizetype eq = name.indexOf(u'=');
        // The first "=" ends the name, so "--param=a=b" is the option "param" with the value
        // "a=b". The value has to be copied before truncate cuts it off.
        if (eq >= 0) {
            inlineValue = name.mid(eq + 1);
            hasInline = true;
            name.truncate(eq);
        }
        for (const TOptionSpec& option : Options())
            if (name == QLatin1String(option.Long)) return &option;
        return nullptr;
    }
    // Only the second character selects a short option and what follows is its value: "-oout.pdf"
    // gives "out.pdf". Switches therefore cannot be joined; "-qh" is read as -q with the value
    // "h", which ParseCommandLine refuses.
    if (arg.size() >= 2) {
        for (const TOptionSpec& option : Options())
            if (option.Short != 0 && arg[1] == QLatin1Char(option.Short)) {
                if (arg.size() > 2) {  // -oOUT
                    inlineValue = arg.mid(2);
                    hasInline = true;
                }
                return &option;
            }
    }
    return nullptr;
}

// A mask of 0 also passes for cmNone, so --help and --version work without a command.
bool Allows(const TOptionSpec& option, TCommand command) {
    return option.Commands == 0 || (option.Commands & CommandBit(command)) != 0;
}

// Called after the whole walk, since the input file and --data may come in either order. An input
// given as an empty string counts as missing.
void CheckComplete(const TCommandLine& line, const TCommandInfo& info) {
    if (info.InputName && line.Input.isEmpty())
        throw EUsageError(QStringLiteral("%1 needs %2")
                              .arg(QLatin1String(info.Name), QLatin1String(info.InputName)));
    if (line.Command == TCommand::cmRender && line.Data.isEmpty())
        throw EUsageError(QStringLiteral("render needs at least one --data NAME=SOURCE"));
}

}  // namespace

TCommandLine ParseCommandLine(const QStringList& args) {
    TCommandLine line;
    const TCommandInfo* info = nullptr;
    bool optionsEnded = false;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& arg = args[i];
        // A lone "-" is a plain argument, not an option. After "--" so is everything else, which
        // lets a file name begin with a dash.
        const bool looksLikeOption = !optionsEnded && arg.size() > 1 && arg.startsWith(u'-');
        // Has to be caught before the option lookup: "--" also looks like an option, but its name
        // would be empty and match no row. A second "--" is a plain argument.
        if (!optionsEnded && arg == QLatin1String("--")) {
            optionsEnded = true;
            continue;
        }
        if (!looksLikeOption) {
            // The first plain argument is the command and the next one its input. Further ones are
            // errors, and for a command without InputName, such as formats, the second already is.
            if (!info) {
                info = FindCommand(arg);
                if (!info) throw EUsageError(QStringLiteral("unknown command '%1'").arg(arg));
                // Stored at once, because Allows checks the options that follow against it.
                line.Command = info->Command;
            } else if (info->InputName && line.Input.isEmpty()) {
                line.Input = arg;
            } else {
                throw EUsageError(QStringLiteral("unexpected argument '%1'").arg(arg));
            }
            continue;
        }
        QString value;
        bool hasInline = false;
        const TOptionSpec* option = FindOption(arg, value, hasInline);
        if (!option) throw EUsageError(QStringLiteral("unknown option '%1'").arg(arg));
        // Before a command is named line.Command is still cmNone, so "--to pdf convert a.qdx"
        // stops here with "--to is not an option of a command".
        if (!Allows(*option, line.Command)) {
            const QString where =
                info ? QStringLiteral("the %1 command").arg(QLatin1String(info->Name))
                     : QStringLiteral("a command");
            throw EUsageError(QStringLiteral("--%1 is not an option of %2")
                                  .arg(QLatin1String(option->Long), where));
        }
        if (option->TakesValue && !hasInline) {
            if (i + 1 >= args.size())
                throw EUsageError(
                    QStringLiteral("--%1 needs a value").arg(QLatin1String(option->Long)));
            // The next argument is taken whatever it looks like, which is how "-o -" works; "--to
            // --quiet" likewise makes "--quiet" the format. Advancing i keeps the loop from
            // reading the value again as an argument of its own.
            value = args[++i];
        } else if (!option->TakesValue && hasInline) {
            // For example "--quiet=1".
            throw EUsageError(
                QStringLiteral("--%1 takes no value").arg(QLatin1String(option->Long)));
        }
        option->Apply(line, value);
    }
    // Comes before the completeness checks so that "--help" alone and "render --help" without a
    // file succeed. Errors met during the walk, such as an unknown option, have already been
    // thrown by then.
    if (line.Help || line.Version) return line;
    if (!info) throw EUsageError(QStringLiteral("no command given"));
    CheckComplete(line, *info);
    return line;
}

QString UsageText(TCommand command) {
    // Reached with cmNone when help is asked for without a command; the lookup then fails and the
    // general text is returned.
    if (const TCommandInfo* info = FindCommand(command)) return QString::fromUtf8(info->Usage);
    return QStringLiteral(
        "Usage: kalvento COMMAND [ARGUMENTS] [OPTIONS]\n"
        "Renders, converts and describes Kalvento reports, headless.\n"
        "\n"
        "Commands:\n"
        "  render REPORT.klv --data NAME=SOURCE...  generate a report into PDF, qdx or another "
        "format\n"
        "  convert PREPARED.qdx --to FORMAT         export a saved prepared report\n"
        "  info FILE                                describe a .klv, .qdx or .emf file\n"
        "  formats                                  list the output formats\n"
        "\n"
        "  -h, --help      show this text, or with a command, the command's own\n"
        "  --version       show the version\n"
        "\n"
        "Exit status: 0 done, 1 bad input or failed job (nothing written), 2 usage error,\n"
        "128 + the signal's number when a signal stopped the job: 130 Ctrl-C, 143 SIGTERM,\n"
        "129 SIGHUP, 153 the file size limit (an existing output file is left as it was).\n");
}

}  // namespace klv::cli
