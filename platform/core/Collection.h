#pragma once
// TCollection / TCollectionItem: an ordered list of owned value items of one class.
//
// A collection is created with an item factory, so that Add and the stream reader can make new
// items: TCollection(owner, TCollection::FactoryOf<TKlvVariable>()). Creating an item with a
// collection appends it to that collection; destroying an item removes it. Each item has an ID
// unique within its collection's life (0, 1, 2, ... in creation order) and an Index (its position).
//
// A collection streams as one vaCollection value (its items' published properties); a class
// property holding a collection is declared with TClassBuilder::Object.

#include "platform/core/Component.h"

#include <functional>
#include <vector>

namespace klv {

class TCollection;

class TCollectionItem : public TPersistent {
public:
    // Appends the new item to `collection` when one is given.
    explicit TCollectionItem(TCollection* collection = nullptr);
    ~TCollectionItem() override;
    TCollectionItem(const TCollectionItem&) = delete;
    TCollectionItem& operator=(const TCollectionItem&) = delete;

    TCollection* Collection() const { return FCollection; }
    // Moves the item to another collection (removing it from its own); nullptr detaches it.
    void SetCollection(TCollection* collection);
    int ID() const { return FID; }
    int Index() const;  // -1 when the item belongs to no collection
    // Moves the item within its collection; out-of-range indexes are clamped to the ends.
    void SetIndex(int index);
    // Text for lists and the inspector; the default is the class name.
    virtual QString DisplayName() const;

protected:
    // Tells the collection that this item changed (TCollection::Update).
    void Changed();

private:
    friend class TCollection;
    TCollection* FCollection = nullptr;
    int FID = 0;
};

class TCollection : public TPersistent {
public:
    using ItemFactory = std::function<TCollectionItem*(TCollection*)>;

    // `owner`: the object the collection belongs to (for names and the designer), not owned.
    TCollection(TPersistent* owner, ItemFactory factory);
    ~TCollection() override;
    TCollection(const TCollection&) = delete;
    TCollection& operator=(const TCollection&) = delete;

    template <class T>
    static ItemFactory FactoryOf() {
        return [](TCollection* c) -> TCollectionItem* { return new T(c); };
    }

    TPersistent* Owner() const { return FOwner; }
    int Count() const { return static_cast<int>(FItems.size()); }
    TCollectionItem* Items(int index) const;  // EListError outside 0..Count()-1
    template <class T>
    T* ItemAs(int index) const {
        return dynamic_cast<T*>(Items(index));
    }

    TCollectionItem* Add();
    TCollectionItem* Insert(int index);  // index clamped to 0..Count()
    void Delete(int index);              // frees the item; EListError outside 0..Count()-1
    void Clear();
    TCollectionItem* FindItemID(int id) const;  // nullptr if none

    // Replaces the items by new items assigned from `source`'s items (which must be a
    // TCollection); items are assigned with their own Assign.
    void Assign(const TPersistent& source) override;

    // Nesting of changes: Update runs once when the outermost EndUpdate closes.
    void BeginUpdate() { ++FUpdateCount; }
    void EndUpdate();
    // Called after items were added, removed, moved or changed (item == nullptr for the whole
    // collection); override to react. The default calls OnUpdate when set.
    virtual void Update(TCollectionItem* item);
    std::function<void(TCollection& sender, TCollectionItem* item)> OnUpdate;

private:
    friend class TCollectionItem;
    void InsertItem(TCollectionItem* item);
    void RemoveItem(TCollectionItem* item);
    void Changed(TCollectionItem* item);

    TPersistent* FOwner;
    ItemFactory FFactory;
    std::vector<TCollectionItem*> FItems;
    int FNextID = 0;
    int FUpdateCount = 0;
};

}  // namespace klv
