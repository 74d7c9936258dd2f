// kalvento-designer: designs report definitions (.klv) over bound data sources, previews, prints
// and exports them; with --export it generates the report and writes it without a window.

#include "apps/desktop/DesktopMain.h"
#include "apps/desktop/ExportPages.h"
#include "apps/kalvento-designer/DesignerMainWindow.h"
#include "model/Kalvento.h"

#include <QApplication>

int main(int argc, char** argv) {
    klv::desktop::TDesktopMain program;
    program.Program = {QStringLiteral("kalvento-designer"),
                       QStringLiteral("Designs report definitions over data sources: design, "
                                      "preview, print, export."),
                       QStringLiteral("REPORT.klv"), true};
    program.Export = [](const auto& line, const auto& format) {
        klv::desktop::TReportSession session;
        session.SetSources(line.Data);
        session.Open(line.Input);
        session.Report().Prepare();
        klv::desktop::ExportAllPages(session.Report(), line.Export, format);
    };
    program.Window = [](QApplication& app, const auto& line) {
        klv::desktop::TDesignerMainWindow window;
        window.Guarded([&] {
            window.Session().SetSources(line.Data);
            if (!line.Input.isEmpty()) window.OpenReport(line.Input);
        });
        window.show();
        return app.exec();
    };
    return klv::desktop::RunDesktopProgram(program, argc, argv);
}
