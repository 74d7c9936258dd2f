#pragma once
// TKlvDataManager: the datasets a report may use, each under a caption by which expressions
// name it ("caption.field"). Datasets are only referenced: an entry forgets a dataset that is
// destroyed.

#include "expr/ExprDatasetLookup.h"
#include "platform/core/Collection.h"
#include "platform/core/Component.h"
#include "platform/core/TypeInfo.h"

#include <QString>
#include <functional>

namespace klv {

class TDataSet;
class TKlvDataManager;

// One dataset of a data manager with its caption.
class TKlvDataset : public TCollectionItem {
public:
    KLV_CLASSINFO()
    explicit TKlvDataset(TCollection* collection = nullptr);

    TDataSet* Dataset() const { return FDataset; }
    // None clears the caption; a dataset given while the caption is empty names it after the
    // dataset component.
    void SetDataset(TDataSet* dataset);
    const QString& Caption() const { return FCaption; }
    void SetCaption(const QString& caption);

    // Copies the caption, then the dataset (by SetDataset's rule).
    void Assign(const TPersistent& source) override;
    QString DisplayName() const override;

private:
    friend class TKlvDataManager;
    TKlvDataManager* Manager() const;

    TDataSet* FDataset = nullptr;
    QString FCaption;
};

class TKlvDatasets : public TCollection {
public:
    explicit TKlvDatasets(TKlvDataManager* manager);

    TKlvDataManager* Manager() const { return FKlvDManager; }
    TKlvDataset* Add();                                  // a new item at the end
    TKlvDataset* Items(int index) const;                 // EListError outside 0..Count()-1
    void SetItems(int index, const TKlvDataset& value);  // copies value into the item
    // The first item holding the dataset, or nullptr.
    TKlvDataset* ItemByDataset(const TDataSet* dataset) const;

private:
    TKlvDataManager* FKlvDManager;
};

// Host hook to edit a query text (the explorer's query-builder button).
using TKlvDQueryBuilder = std::function<void(TComponent* sender, QString& sql)>;

class TKlvDataManager : public TComponent, public IKlvDatasetLookup {
public:
    KLV_CLASSINFO()
    explicit TKlvDataManager(TComponent* owner = nullptr);
    ~TKlvDataManager() override;

    TKlvDatasets& Datasets() { return FDatasets; }
    const TKlvDatasets& Datasets() const { return FDatasets; }
    void SetDatasets(const TKlvDatasets& value) { FDatasets.Assign(value); }

    TKlvDQueryBuilder OnQueryBuilder;

    // Rebuilds the list: the main dataset first (when given), then the datasets `owner` owns in
    // their order; instead of the main dataset itself, the datasets it owns are listed in its
    // place, in the same way. Components that are no dataset are not searched.
    void FillDatasetList(const TComponent* owner, TDataSet* mainDataset);

    int DatasetCount() const override { return FDatasets.Count(); }
    TDataSet* DatasetAt(int index) const override { return FDatasets.Items(index)->Dataset(); }
    QString CaptionAt(int index) const override { return FDatasets.Items(index)->Caption(); }
    // The dataset whose component name, else whose caption, is `name` (case-insensitive);
    // names come first because references are built from captions. nullptr when none is.
    TDataSet* FindDataset(const QString& name) const;

protected:
    void Notification(TComponent* component, TOperation operation) override;

private:
    friend class TKlvDataset;
    void AddOwnedDatasets(const TComponent& owner, const TDataSet* mainDataset);

    TKlvDatasets FDatasets;
};

}  // namespace klv
