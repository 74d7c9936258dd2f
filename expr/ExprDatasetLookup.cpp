#include "expr/ExprDatasetLookup.h"

#include "platform/data/DataSet.h"

namespace klv {

namespace {

constexpr int kMaxFieldNameLength = 255;

TDataSet* FindDataset(const IKlvDatasetLookup& dataManager, const QString& name)
{
    for (int i = 0; i < dataManager.DatasetCount(); ++i) {
        TDataSet* dataSet = dataManager.DatasetAt(i);
        if (dataSet && (dataSet->Name().compare(name, Qt::CaseInsensitive) == 0 ||
                        dataManager.CaptionAt(i).compare(name, Qt::CaseInsensitive) == 0))
            return dataSet;
    }
    return nullptr;
}

}  // namespace

TField* GetFieldByName(const IKlvDatasetLookup* dataManager, const QString& name)
{
    if (!dataManager || dataManager->DatasetCount() == 0)
        return nullptr;
    const qsizetype dot = name.indexOf(QLatin1Char('.'));
    if (dot < 0) {
        TDataSet* first = dataManager->DatasetAt(0);
        return first ? first->FindField(name) : nullptr;
    }
    QString datasetName = name.left(dot);
    QString fieldName = name.mid(dot + 1, kMaxFieldNameLength);
    const qsizetype second = fieldName.indexOf(QLatin1Char('.'));
    if (second >= 0) {
        datasetName = fieldName.left(second);
        fieldName = fieldName.mid(second + 1);
    }
    TDataSet* dataSet = FindDataset(*dataManager, datasetName);
    return dataSet ? dataSet->FindField(fieldName) : nullptr;
}

}  // namespace klv
