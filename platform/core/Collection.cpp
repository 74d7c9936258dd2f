/*
 * Keeps a collection's list and the back pointer in each item in step. InsertItem and RemoveItem
 * are the only places that set that pointer; construction, destruction and SetCollection go
 * through them. Changes end in TCollection::Changed, which calls Update only while no BeginUpdate
 * is open, so bulk operations bracket themselves to be reported once.
 */
#include "platform/core/Collection.h"

#include <algorithm>

namespace klv {

// ---- TCollectionItem ----

TCollectionItem::TCollectionItem(TCollection* collection) { SetCollection(collection); }

TCollectionItem::~TCollectionItem() {
    // Clear and Delete rely on this: they just delete the item, and the list shrinks here.
    if (FCollection) FCollection->RemoveItem(this);
}

void TCollectionItem::SetCollection(TCollection* collection) {
    if (collection == FCollection) return;
    if (FCollection) FCollection->RemoveItem(this);
    if (collection) collection->InsertItem(this);
}

int TCollectionItem::Index() const {
    if (!FCollection) return -1;
    const auto& items = FCollection->FItems;
    return static_cast<int>(std::find(items.begin(), items.end(), this) - items.begin());
}

void TCollectionItem::SetIndex(int index) {
    if (!FCollection) return;
    auto& items = FCollection->FItems;
    const int current = Index();
    // The target is the position after the move. In A B C D, moving A to 2 first leaves B C D,
    // then gives B C A D; an index of 9 is clamped to 3.
    const int target = std::clamp(index, 0, static_cast<int>(items.size()) - 1);
    if (target == current) return;
    items.erase(items.begin() + current);
    items.insert(items.begin() + target, this);
    FCollection->Changed(nullptr);
}

QString TCollectionItem::DisplayName() const { return ClassName(); }

void TCollectionItem::Changed() {
    if (FCollection) FCollection->Changed(this);
}

// ---- TCollection ----

TCollection::TCollection(TPersistent* owner, ItemFactory factory)
    : FOwner(owner), FFactory(std::move(factory)) {}

TCollection::~TCollection() {
    // Clear raises the count to 2 and its EndUpdate brings it back to 1, so it never reaches the 0
    // that calls Update.
    FUpdateCount = 1;  // no Update calls into a half-destroyed owner
    Clear();
}

TCollectionItem* TCollection::Items(int index) const {
    if (index < 0 || index >= Count())
        throw EListError(QStringLiteral("List index out of bounds (%1)").arg(index));
    return FItems[static_cast<size_t>(index)];
}

TCollectionItem* TCollection::Add() {
    TCollectionItem* item = FFactory(this);
    // Items from FactoryOf have inserted themselves in their constructor; this catches a factory
    // that ignored its argument.
    if (item->FCollection != this) item->SetCollection(this);
    return item;
}

TCollectionItem* TCollection::Insert(int index) {
    BeginUpdate();
    TCollectionItem* item = Add();
    item->SetIndex(index);
    EndUpdate();
    return item;
}

void TCollection::Delete(int index) { delete Items(index); }

void TCollection::Clear() {
    // Leaving before BeginUpdate means that clearing an empty collection sends no notice.
    if (FItems.empty()) return;
    BeginUpdate();
    while (!FItems.empty()) delete FItems.back();
    EndUpdate();
}

TCollectionItem* TCollection::FindItemID(int id) const {
    for (TCollectionItem* item : FItems)
        if (item->FID == id) return item;
    return nullptr;
}

void TCollection::Assign(const TPersistent& source) {
    auto* other = dynamic_cast<const TCollection*>(&source);
    if (!other) {
        TPersistent::Assign(source);
        return;
    }
    // Without this, Clear would free the very items about to be copied.
    if (other == this) return;
    BeginUpdate();
    try {
        Clear();
        for (TCollectionItem* item : other->FItems) Add()->Assign(*item);
    } catch (...) {
        // The items copied so far stay, but the count must come down, or later changes would never
        // be reported.
        EndUpdate();
        throw;
    }
    EndUpdate();
}

void TCollection::EndUpdate() {
    // The test for a positive count makes an unmatched EndUpdate do nothing.
    if (FUpdateCount > 0 && --FUpdateCount == 0) Update(nullptr);
}

void TCollection::Update(TCollectionItem* item) {
    if (OnUpdate) OnUpdate(*this, item);
}

void TCollection::InsertItem(TCollectionItem* item) {
    FItems.push_back(item);
    item->FCollection = this;
    // FNextID is never reset, so IDs are not reused after Clear, and an item moved in from another
    // collection gets a new ID.
    item->FID = FNextID++;
    Changed(nullptr);
}

void TCollection::RemoveItem(TCollectionItem* item) {
    auto it = std::find(FItems.begin(), FItems.end(), item);
    if (it == FItems.end()) return;
    FItems.erase(it);
    item->FCollection = nullptr;
    Changed(nullptr);
}

void TCollection::Changed(TCollectionItem* item) {
    if (FUpdateCount == 0) Update(item);
}

}  // namespace klv
