#pragma once
// The report kalvento-designer works on and the data sources bound to it. The sources are the
// NAME=SOURCE pairs of `kalvento render --data` (apps/kalvento/DataSource.h): each becomes a
// dataset listed in the report's data manager under NAME, the first one the report's dataset.
//
// Binding comes before reading the report, so the datasets a band names bind by name as the file
// is read; a change of sources therefore reads the report again from its current bytes. Every
// operation builds the new state completely before it replaces the old one, so a failure (a file
// that cannot be read, a source that cannot open) leaves the report and its sources as they were.

#include "apps/kalvento/CommandLine.h"

#include <QString>
#include <QStringList>
#include <memory>

namespace klv {
class TComponent;
class TKalvento;
}  // namespace klv

namespace klv::desktop {

class TReportSession {
public:
    TReportSession();  // a new report without sources
    ~TReportSession();
    TReportSession(const TReportSession&) = delete;
    TReportSession& operator=(const TReportSession&) = delete;

    TKalvento& Report() const { return *FReport; }
    // Empty for a new report not saved yet.
    QString FileName() const;
    const QList<cli::TNameValue>& Sources() const { return FSources; }
    // Set by Design and by the commands that change the report; cleared by New, Open and Save.
    bool Modified = false;

    void New();
    void Open(const QString& fileName);
    void Save(const QString& fileName);
    void SetSources(const QList<cli::TNameValue>& sources);

    // The datasets the report's expressions name that no source binds.
    QStringList UnboundDatasets() const;

private:
    void Rebuild(const QByteArray& reportBytes, const QString& fileName,
                 const QList<cli::TNameValue>& sources);

    std::unique_ptr<TComponent> FHolder;  // owns the report, its data manager and datasets
    TKalvento* FReport = nullptr;
    QList<cli::TNameValue> FSources;
};

}  // namespace klv::desktop
