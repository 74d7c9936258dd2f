/*
 * Keeps one report together with its data manager and datasets under a single owner, FHolder. New,
 * Open and SetSources all go through Rebuild with different bytes, file name or sources, and
 * Rebuild replaces the whole set. A reference from Report() is therefore valid only until the next
 * of these calls.
 */
#include "apps/kalvento-designer/ReportSession.h"

#include "apps/kalvento/DataBinding.h"
#include "apps/kalvento/ReportInfo.h"
#include "model/DataManager.h"
#include "model/Kalvento.h"
#include "platform/core/Component.h"
#include "platform/core/FileIO.h"

namespace klv::desktop {

TReportSession::TReportSession() { New(); }

TReportSession::~TReportSession() = default;

QString TReportSession::FileName() const { return FReport->FileName(); }

void TReportSession::New() {
    // Empty bytes mean that nothing is loaded. The sources stay bound for the new report.
    Rebuild({}, {}, FSources);
    Modified = false;
}

void TReportSession::Open(const QString& fileName) {
    Rebuild(ReadWholeFile(fileName), fileName, FSources);
    // Reached only when reading and rebuilding succeeded, so a failed Open keeps the flag of the
    // report that stays.
    Modified = false;
}

void TReportSession::Save(const QString& fileName) {
    FReport->SaveReport(fileName);
    Modified = false;
}

void TReportSession::SetSources(const QList<cli::TNameValue>& sources) {
    // The bytes come from the report in memory, not from its file, so unsaved edits survive a
    // change of sources.
    Rebuild(FReport->SaveReportToBytes(), FReport->FileName(), sources);
}

QStringList TReportSession::UnboundDatasets() const {
    QStringList unbound;
    for (const QString& name : cli::DatasetsReferenced(*FReport)) {
        bool bound = false;
        for (const cli::TNameValue& source : FSources)
            bound = bound || source.first.compare(name, Qt::CaseInsensitive) == 0;
        if (!bound) unbound << name;
    }
    return unbound;
}

void TReportSession::Rebuild(const QByteArray& reportBytes, const QString& fileName,
                             const QList<cli::TNameValue>& sources) {
    // Owns all that is created below, so an exception on the way frees the half-built set.
    auto holder = std::make_unique<TComponent>();
    auto* manager = new TKlvDataManager(holder.get());
    TDataSet* main = cli::BindData(sources, *manager, *holder);
    auto* report = new TKalvento(holder.get());
    report->SetDataManager(manager);
    if (!reportBytes.isEmpty()) report->LoadReportFromBytes(reportBytes, fileName);
    report->SetFileName(fileName);
    if (main) cli::SetMainDataSet(*report, main);
    // Destroys the old report and its datasets, after which FReport dangles until the next line.
    // Nothing that can fail may come between them.
    FHolder = std::move(holder);
    FReport = report;
    FSources = sources;
}

}  // namespace klv::desktop
