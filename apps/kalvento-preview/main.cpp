// kalvento-preview: opens a prepared report (.qdx) in the preview window to read, print and
// export it; with --export it writes the pages to a file without a window.

#include "apps/desktop/DesktopMain.h"
#include "apps/desktop/ExportPages.h"
#include "apps/kalvento-preview/PreviewProgram.h"
#include "model/PreparedReport.h"

#include <QApplication>

int main(int argc, char** argv) {
    klv::desktop::TDesktopMain program;
    program.Program = {
        QStringLiteral("kalvento-preview"),
        QStringLiteral("Shows a prepared report in the preview window: read, print, export."),
        QStringLiteral("REPORT.qdx"), false};
    program.Export = [](const auto& line, const auto& format) {
        klv::TKvPrintBaseComponent pages;
        klv::LoadPreparedReport(pages, line.Input);
        klv::desktop::ExportAllPages(pages, line.Export, format);
    };
    program.Window = [](QApplication& app, const auto& line) {
        klv::desktop::TPreviewProgram preview;
        if (!line.Input.isEmpty()) preview.Window().Guarded([&] { preview.Open(line.Input); });
        preview.Window().show();
        return app.exec();
    };
    return klv::desktop::RunDesktopProgram(program, argc, argv);
}
