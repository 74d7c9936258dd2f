// kalvento-sample-reports: writes the sample report definitions (NAME.klv) and the statements
// they read (NAME.sql) into FOLDER, and prints how to render each from the demo database.
//   kalvento-sample-reports [FOLDER]

#include "examples/SampleReports.h"
#include "model/ControlRegistry.h"
#include "platform/core/Exception.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>

#include <cstdio>

namespace {

// Qt's notes about the platform (no runtime folder, font fallbacks) are noise for this tool.
void CriticalQtMessagesOnly(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtCriticalMsg || type == QtFatalMsg) std::fprintf(stderr, "Qt: %s\n", message.toLocal8Bit().constData());
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 2) {
        std::fprintf(stderr, "usage: kalvento-sample-reports [FOLDER]\n");
        return 2;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(CriticalQtMessagesOnly);
    int qtArgc = 1;
    QGuiApplication app(qtArgc, argv);  // fonts and printer settings of the report model
    const QString folder = QString::fromLocal8Bit(argc == 2 ? argv[1] : ".");
    try {
        if (!QDir().mkpath(folder)) throw klv::EFCreateError(QStringLiteral("cannot create folder ") + folder);
        klv::RegisterReportModelClasses();
        klv::demo::WriteSampleReports(folder);
        for (const klv::demo::TSampleReport& sample : klv::demo::SampleReports()) {
            const QString base = QDir(folder).filePath(sample.Name);
            QString params;
            for (const auto& [name, value] : sample.RequiredParams) params += QStringLiteral(" --param '%1=%2'").arg(name, value);
            std::printf("%s.klv: %s\n  kalvento render %s.klv --data '%s=sqlite:demo.db?sql=@%s.sql'%s\n",
                        base.toLocal8Bit().constData(), sample.Description.toLocal8Bit().constData(),
                        base.toLocal8Bit().constData(), sample.DatasetName.toLocal8Bit().constData(),
                        base.toLocal8Bit().constData(), params.toLocal8Bit().constData());
        }
        klv::UnRegisterReportModelClasses();
    } catch (const klv::Exception& e) {
        std::fprintf(stderr, "kalvento-sample-reports: %s\n", e.what());
        return 1;
    }
    return 0;
}
