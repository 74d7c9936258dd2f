/*
 * Each command gets its file name from the replaceable ChooseFile function, then loads the file
 * and acts on it inside RunGuarded. The two commands for prepared reports share WithPreparedFile
 * and differ only in the work they pass.
 */
#include "plugins/designer/DesignTimeVerbs.h"

#include "controls/GuardedCommand.h"
#include "designer/KlvDesigner.h"
#include "model/Kalvento.h"
#include "model/PreparedReport.h"
#include "preview/PreviewWindow.h"

#include <QFileDialog>

namespace klv::designtime {

namespace {

const QString kPreparedFilter = QStringLiteral("Prepared reports (*.qdx);;All files (*)");
const QString kReportFilter = QStringLiteral("Report definitions (*.klv);;All files (*)");

// Runs `work` on the prepared report the user picks.
void WithPreparedFile(QWidget* parent, const std::function<void(TKvPrintBaseComponent&)>& work) {
    const QString file = ChooseFile()(parent, kPreparedFilter);
    if (file.isEmpty()) return;
    RunGuarded([&] {
        // The report lives only until this lambda ends, so work must not keep a reference to it.
        // When loading throws, work is not called.
        TKvPrintBaseComponent pages;
        LoadPreparedReport(pages, file);
        work(pages);
    });
}

}  // namespace

TChooseFile& ChooseFile() {
    // The chooser is a static returned by reference, so assigning to ChooseFile() changes it for
    // all later commands.
    static TChooseFile choose = [](QWidget* parent, const QString& filter) {
        return QFileDialog::getOpenFileName(parent, QString(), QString(), filter);
    };
    return choose;
}

void PreviewPreparedFile(QWidget* parent) {
    WithPreparedFile(parent, [](TKvPrintBaseComponent& pages) { PreviewPreparedReport(pages); });
}

void PrintPreparedFile(QWidget* parent) {
    WithPreparedFile(parent, [](TKvPrintBaseComponent& pages) { pages.Print(); });
}

void DesignReportFile(QWidget* parent) {
    const QString file = ChooseFile()(parent, kReportFilter);
    if (file.isEmpty()) return;
    RunGuarded([&] {
        TKalvento report;
        report.LoadReport(file);
        DesignReport(&report);
    });
}

}  // namespace klv::designtime
