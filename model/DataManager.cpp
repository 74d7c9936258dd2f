/*
 * Holds the list of datasets a report can refer to and finds them by component name or caption.
 * Entries point to datasets they do not own: SetDataset asks the manager to be told when a dataset
 * goes away, and Notification then empties the entries that held it. FillDatasetList rebuilds the
 * list from a component's children through the same SetDataset, which also supplies the captions.
 */
#include "model/DataManager.h"

#include "platform/data/DataSet.h"

namespace klv {

TKlvDataset::TKlvDataset(TCollection* collection) : TCollectionItem(collection) {}

const TClassInfo& TKlvDataset::StaticClassInfo() {
    // clang-format off
    static const TClassInfo info = TClassBuilder<TKlvDataset>("TKlvDataset")
        .Reference("Dataset", "TDataSet", &TKlvDataset::Dataset, &TKlvDataset::SetDataset)
        .String("Caption", &TKlvDataset::Caption, &TKlvDataset::SetCaption)
        .Build();
    // clang-format on
    return info;
}

// Gives nullptr for an item that is in no collection or in one of another type, so callers must
// test the result.
TKlvDataManager* TKlvDataset::Manager() const {
    auto* datasets = dynamic_cast<TKlvDatasets*>(Collection());
    return datasets ? datasets->Manager() : nullptr;
}

void TKlvDataset::SetDataset(TDataSet* dataset) {
    FDataset = dataset;
    if (!dataset) {
        FCaption.clear();
    } else {
        // A dataset named "Orders" gives an empty caption the text "Orders". If another dataset is
        // set later the caption stays "Orders", so expressions that use it still find an entry.
        if (FCaption.isEmpty()) FCaption = dataset->Name();
        // The dataset may belong to another owner, so the manager has to ask for notice of its
        // removal. Without this the entry would keep a pointer to a destroyed dataset.
        if (TKlvDataManager* manager = Manager()) manager->FreeNotification(dataset);
    }
    Changed();
}

void TKlvDataset::SetCaption(const QString& caption) {
    FCaption = caption;
    Changed();
}

void TKlvDataset::Assign(const TPersistent& source) {
    const auto* item = dynamic_cast<const TKlvDataset*>(&source);
    if (!item) {
        TCollectionItem::Assign(source);
        return;
    }
    // The caption goes first so that SetDataset finds it filled and does not put the dataset's
    // name there. When the source has no dataset, SetDataset clears the caption again.
    FCaption = item->FCaption;
    SetDataset(item->FDataset);
}

QString TKlvDataset::DisplayName() const {
    return FCaption.isEmpty() ? TCollectionItem::DisplayName() : FCaption;
}

TKlvDatasets::TKlvDatasets(TKlvDataManager* manager)
    : TCollection(manager, TCollection::FactoryOf<TKlvDataset>()), FKlvDManager(manager) {}

// The casts here and in Items rely on the factory given to the constructor, which makes each new
// item a TKlvDataset.
TKlvDataset* TKlvDatasets::Add() { return static_cast<TKlvDataset*>(TCollection::Add()); }

TKlvDataset* TKlvDatasets::Items(int index) const {
    return static_cast<TKlvDataset*>(TCollection::Items(index));
}

void TKlvDatasets::SetItems(int index, const TKlvDataset& value) { Items(index)->Assign(value); }

// Asking for nullptr finds the first entry that has no dataset.
TKlvDataset* TKlvDatasets::ItemByDataset(const TDataSet* dataset) const {
    for (int i = 0; i < Count(); ++i)
        if (Items(i)->Dataset() == dataset) return Items(i);
    return nullptr;
}

TKlvDataManager::TKlvDataManager(TComponent* owner) : TComponent(owner), FDatasets(this) {}

TKlvDataManager::~TKlvDataManager() = default;

const TClassInfo& TKlvDataManager::StaticClassInfo() {
    // clang-format off
    static const TClassInfo info =
        TClassBuilder<TKlvDataManager>("TKlvDataManager", &TComponent::StaticClassInfo())
            .Object("Datasets", "TKlvDatasets",
                    [](const TKlvDataManager& m) -> const TKlvDatasets& { return m.Datasets(); })
            .Method("OnQueryBuilder", "TKlvDQueryBuilder")
            .Build();
    // clang-format on
    return info;
}

TDataSet* TKlvDataManager::FindDataset(const QString& name) const {
    // All names are tried before any caption. If the first entry is named "A" with caption "B" and
    // the second is named "B", the search for "B" returns the second.
    for (bool byCaption : {false, true}) {
        for (int i = 0; i < DatasetCount(); ++i) {
            TDataSet* dataset = DatasetAt(i);
            if (!dataset) continue;
            const QString candidate = byCaption ? CaptionAt(i) : dataset->Name();
            if (candidate.compare(name, Qt::CaseInsensitive) == 0) return dataset;
        }
    }
    return nullptr;
}

void TKlvDataManager::FillDatasetList(const TComponent* owner, TDataSet* mainDataset) {
    FDatasets.BeginUpdate();
    // Existing entries go together with their captions, and the new ones are captioned after their
    // datasets. A return added below must still pass EndUpdate.
    FDatasets.Clear();
    if (mainDataset) FDatasets.Add()->SetDataset(mainDataset);
    if (owner) AddOwnedDatasets(*owner, mainDataset);
    FDatasets.EndUpdate();
}

void TKlvDataManager::AddOwnedDatasets(const TComponent& owner, const TDataSet* mainDataset) {
    for (int i = 0; i < owner.ComponentCount(); ++i) {
        auto* dataset = dynamic_cast<TDataSet*>(owner.Components(i));
        if (!dataset) continue;
        // The main dataset is already first in the list, so only its children are added here. If
        // the owner holds A, Main and B, and Main owns C, the list becomes Main, A, C, B.
        if (dataset == mainDataset)
            AddOwnedDatasets(*dataset, mainDataset);
        else
            FDatasets.Add()->SetDataset(dataset);
    }
}

void TKlvDataManager::Notification(TComponent* component, TOperation operation) {
    TComponent::Notification(component, operation);
    if (operation != TOperation::opRemove) return;
    // The loop does not stop at the first match, because several entries may hold the same
    // dataset. The entries stay in the list without dataset or caption, which is why FindDataset
    // skips empty ones.
    for (int i = 0; i < FDatasets.Count(); ++i)
        if (FDatasets.Items(i)->Dataset() == component) FDatasets.Items(i)->SetDataset(nullptr);
}

}  // namespace klv
