/*
 * Opens the data sources named on the command line, lists them in a report's data manager, and
 * sets a report's main dataset without losing the datasets of its bands.
 */
#include "apps/kalvento/DataBinding.h"

#include "apps/kalvento/DataSource.h"
#include "model/DataManager.h"
#include "model/Kalvento.h"
#include "platform/data/DataSet.h"

#include <vector>

namespace klv::cli {

TDataSet* BindData(const QList<TNameValue>& sources, TKlvDataManager& manager, TComponent& owner) {
    TDataSet* main = nullptr;
    for (const TNameValue& data : sources) {
        const QString what = QStringLiteral("--data %1=%2").arg(data.first, data.second);
        // Parsed outside the try block, so an EUsageError keeps its type instead of being rethrown
        // as a plain Exception.
        const TDataSource source = ParseDataSource(data.second);
        TDataSet* dataset = nullptr;
        try {
            dataset = CreateDataSet(source, data.first, &owner);
            dataset->Open();
            // An empty file opens as a dataset without fields, and the report would then fail
            // on its first field as if the report were wrong.
            if (source.Kind == TSourceKind::skCSV && dataset->FieldCount() == 0)
                throw EFOpenError(
                    QStringLiteral(
                        "%1: the CSV file is empty; it needs a header line naming the fields")
                        .arg(source.Path));
        } catch (const EAbort&) {
            // Passed on unchanged; this handler must stay ahead of the next one, which would turn
            // an abort into an ordinary error message.
            throw;
        } catch (const Exception& e) {
            throw Exception(what + QStringLiteral(": ") + e.Message());
        }
        // Listed only after opening succeeded, so a failing source adds no item, while the sources
        // before it stay listed.
        TKlvDataset* item = manager.Datasets().Add();
        item->SetDataset(dataset);
        item->SetCaption(data.first);
        if (!main) main = dataset;
    }
    return main;
}

void SetMainDataSet(TKalvento& report, TDataSet* main) {
    // Has to be collected before SetDataSet, which clears them. The second loop matches bands by
    // index.
    std::vector<TDataSet*> own;
    for (int i = 0; i < report.BandCount(); ++i) own.push_back(report.GetBand(i)->OwnDataset());
    report.SetDataSet(main);
    for (int i = 0; i < report.BandCount(); ++i) report.GetBand(i)->SetDataset(own[size_t(i)]);
}

}  // namespace klv::cli
