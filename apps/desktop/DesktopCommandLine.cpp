/*
 * Turns the argument list into a TDesktopCommandLine and builds the matching --help text. Both
 * read the same TDesktopProgram, so --data is described and accepted only where TakesData is set.
 * The parser goes through the arguments once from left to right and throws cli::EUsageError at the
 * first one it cannot place. It opens nothing: file names and source texts are only stored for the
 * caller.
 */
#include "apps/desktop/DesktopCommandLine.h"

namespace klv::desktop {

QString DesktopUsageText(const TDesktopProgram& program) {
    QString text = QStringLiteral("usage: %1 [%2]").arg(program.Name, program.FileKind);
    if (program.TakesData) text += QStringLiteral(" [--data NAME=SOURCE]...");
    text += QStringLiteral(" [--export OUT]\n%1\n\n").arg(program.Description);
    if (program.TakesData)
        text += QStringLiteral(
            "  --data NAME=SOURCE  binds the dataset NAME the report reads; SOURCE is\n"
            "                      sqlite:FILE?sql=SELECT... | sqlite:FILE?table=NAME | csv:FILE "
            "|\n"
            "                      qtsql:DRIVER:DATABASE?sql=... (see kalvento render --help)\n");
    text += QStringLiteral(
        "  --export OUT        writes every page to OUT (format by extension: pdf, html, qdx, "
        "...)\n"
        "                      and ends without a window\n"
        "  --help, --version\n");
    return text;
}

TDesktopCommandLine ParseDesktopCommandLine(const TDesktopProgram& program,
                                            const QStringList& args) {
    TDesktopCommandLine line;
    for (qsizetype i = 1; i < args.size(); ++i) {
        const QString& arg = args[i];
        // Moves i on to the value, so the loop does not see it again as an argument. The value is
        // taken as it stands, even with a leading dash: "--export --help" exports to a file named
        // "--help".
        const auto value = [&]() -> QString {
            if (i + 1 >= args.size())
                throw cli::EUsageError(QStringLiteral("%1 needs a value").arg(arg));
            return args[++i];
        };
        if (arg == QLatin1String("--help") || arg == QLatin1String("-h")) {
            line.Help = true;
        } else if (arg == QLatin1String("--version")) {
            line.Version = true;
        } else if (arg == QLatin1String("--export")) {
            line.Export = value();
        } else if (arg == QLatin1String("--data") && program.TakesData) {
            const QString pair = value();
            const qsizetype eq = pair.indexOf(u'=');
            // -1 means there is no "=", 0 means the name before it is empty.
            if (eq <= 0)
                throw cli::EUsageError(
                    QStringLiteral("--data '%1': give --data NAME=SOURCE").arg(pair));
            // Only the first "=" splits, so Sales=sqlite:a.db?sql=SELECT 1 gives "Sales" and
            // "sqlite:a.db?sql=SELECT 1".
            line.Data.append({pair.left(eq), pair.mid(eq + 1)});
        } else if (arg.startsWith(u'-') && arg != QLatin1String("-")) {
            // --data also ends here when the program takes no data. A lone "-" does not: it counts
            // as the input file.
            throw cli::EUsageError(QStringLiteral("unknown option %1").arg(arg));
        } else if (line.Input.isEmpty()) {
            line.Input = arg;
        } else {
            throw cli::EUsageError(QStringLiteral("one %1 at a time").arg(program.FileKind));
        }
    }
    // Checked after the loop, so FILE may stand before or after --export.
    if (!line.Export.isEmpty() && line.Input.isEmpty())
        throw cli::EUsageError(
            QStringLiteral("--export needs a %1 to export").arg(program.FileKind));
    return line;
}

}  // namespace klv::desktop
