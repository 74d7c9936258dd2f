// kalvento-sample-reports: writes the sample report definitions (NAME.klv) and the statements
// they read (NAME.sql) into FOLDER, and prints how to render each from the demo database, as
// commands that work from any folder.
//   kalvento-sample-reports [--database DB] [FOLDER]

#include "examples/SampleReports.h"
#include "model/ControlRegistry.h"
#include "platform/core/Exception.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>

#include <cstdio>
#include <cstring>

namespace {

// Qt's notes about the platform (no runtime folder, font fallbacks) are noise for this tool.
void CriticalQtMessagesOnly(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtCriticalMsg || type == QtFatalMsg)
        std::fprintf(stderr, "Qt: %s\n", message.toLocal8Bit().constData());
}

constexpr const char* kUsage =
    "Usage: kalvento-sample-reports [--database DB] [FOLDER]\n"
    "Writes the sample reports (NAME.klv) and the statements they read (NAME.sql) into FOLDER\n"
    "(default: the current folder) and prints the command that renders each from the demo\n"
    "database DB (default: demo.db in the current folder; kalvento-make-demo-db makes one).\n";

// The arguments: the folder and the database, each made absolute so that the printed commands
// work from anywhere.
struct TArguments {
    QString Folder = QStringLiteral(".");
    QString Database = QStringLiteral("demo.db");
    bool Help = false;
    bool Valid = true;
};

TArguments ParseArguments(int argc, char** argv) {
    TArguments args;
    bool folderGiven = false;
    for (int i = 1; i < argc; ++i) {
        const QString arg = QString::fromLocal8Bit(argv[i]);
        if (arg == QLatin1String("-h") || arg == QLatin1String("--help")) {
            args.Help = true;
        } else if (arg == QLatin1String("--database") && i + 1 < argc) {
            args.Database = QString::fromLocal8Bit(argv[++i]);
        } else if (arg.startsWith(u'-') || folderGiven) {
            args.Valid = false;
        } else {
            args.Folder = arg;
            folderGiven = true;
        }
    }
    args.Folder = QDir(args.Folder).absolutePath();
    args.Database = QFileInfo(args.Database).absoluteFilePath();
    return args;
}

// The text in single quotes for a POSIX shell.
QString ShellQuoted(const QString& text) {
    QString quoted = text;
    quoted.replace(QStringLiteral("'"), QStringLiteral("'\\''"));
    return u'\'' + quoted + u'\'';
}

}  // namespace

int main(int argc, char** argv) {
    const TArguments args = ParseArguments(argc, argv);
    if (args.Help) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    if (!args.Valid) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(CriticalQtMessagesOnly);
    int qtArgc = 1;
    QGuiApplication app(qtArgc, argv);  // fonts and printer settings of the report model
    try {
        if (!QDir().mkpath(args.Folder))
            throw klv::EFCreateError(QStringLiteral("cannot create folder ") + args.Folder);
        klv::RegisterReportModelClasses();
        klv::demo::WriteSampleReports(args.Folder);
        for (const klv::demo::TSampleReport& sample : klv::demo::SampleReports()) {
            const QString base = QDir(args.Folder).filePath(sample.Name);
            QString params;
            for (const auto& [name, value] : sample.RequiredParams)
                params += QStringLiteral(" --param ") + ShellQuoted(name + u'=' + value);
            const QString data = sample.DatasetName + QStringLiteral("=sqlite:") + args.Database +
                                 QStringLiteral("?sql=@") + base + QStringLiteral(".sql");
            const QString command =
                QStringLiteral("kalvento render %1 --data %2%3 -o %4")
                    .arg(ShellQuoted(base + QStringLiteral(".klv")), ShellQuoted(data), params,
                         ShellQuoted(base + QStringLiteral(".pdf")));
            std::printf("%s.klv: %s\n  %s\n", base.toLocal8Bit().constData(),
                        sample.Description.toLocal8Bit().constData(),
                        command.toLocal8Bit().constData());
        }
        klv::UnRegisterReportModelClasses();
    } catch (const klv::Exception& e) {
        std::fprintf(stderr, "kalvento-sample-reports: %s\n", e.what());
        return 1;
    }
    return 0;
}
