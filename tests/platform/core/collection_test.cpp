/*
 * Exercises a collection of TTestItem through its public operations: ordering, IDs, ownership,
 * copying and grouped update notices. Items are created by the collection's factory and labelled
 * with captions, so that most checks can compare the whole order as one list of strings.
 */
#include "platform/core/Collection.h"

#include "tests/platform/core/TestClasses.h"

#include <gtest/gtest.h>

namespace klv {
namespace {

using test::TTestItem;

QStringList Captions(const TCollection& c) {
    QStringList out;
    for (int i = 0; i < c.Count(); ++i) out << c.ItemAs<TTestItem>(i)->Caption();
    return out;
}

// Appends one item per caption. The cast is unchecked, so the collection must have been built with
// the TTestItem factory.
TCollection& Fill(TCollection& c, const QStringList& captions) {
    for (const QString& caption : captions) static_cast<TTestItem*>(c.Add())->SetCaption(caption);
    return c;
}

TEST(CollectionTest, ItemsKeepOrderIdsAndIndexes) {
    TCollection c(nullptr, TCollection::FactoryOf<TTestItem>());
    Fill(c, {"a", "b", "c"});
    static_cast<TTestItem*>(c.Insert(1))->SetCaption("x");
    EXPECT_EQ(Captions(c), (QStringList{"a", "x", "b", "c"}));
    EXPECT_EQ(c.Items(1)->ID(), 3);  // IDs follow creation, not position
    EXPECT_EQ(c.Items(1)->Index(), 1);
    c.Items(0)->SetIndex(99);  // clamped to the end
    EXPECT_EQ(Captions(c), (QStringList{"x", "b", "c", "a"}));
    c.Delete(1);
    EXPECT_EQ(Captions(c), (QStringList{"x", "c", "a"}));
    // The items a, b, c and x received IDs 0 to 3. Deleting index 1 removed b, so ID 2 is c, now
    // at index 1, and ID 1 finds nothing.
    EXPECT_EQ(c.FindItemID(2)->Index(), 1);
    EXPECT_EQ(c.FindItemID(1), nullptr);
    EXPECT_THROW(c.Delete(3), EListError);
    EXPECT_THROW(c.Items(-1), EListError);
}

TEST(CollectionTest, DestroyingAnItemRemovesItAndMovingChangesCollection) {
    TCollection a(nullptr, TCollection::FactoryOf<TTestItem>());
    TCollection b(nullptr, TCollection::FactoryOf<TTestItem>());
    Fill(a, {"1", "2"});
    // Deleting an item directly is allowed: it takes itself out of its collection first.
    delete a.Items(0);
    EXPECT_EQ(Captions(a), QStringList{"2"});
    a.Items(0)->SetCollection(&b);
    EXPECT_EQ(a.Count(), 0);
    EXPECT_EQ(Captions(b), QStringList{"2"});
    EXPECT_EQ(b.Items(0)->Collection(), &b);
}

TEST(CollectionTest, AssignReplacesItemsWithCopies) {
    TCollection a(nullptr, TCollection::FactoryOf<TTestItem>());
    TCollection b(nullptr, TCollection::FactoryOf<TTestItem>());
    Fill(a, {"p", "q"});
    Fill(b, {"old"});
    b.Assign(a);
    EXPECT_EQ(Captions(b), (QStringList{"p", "q"}));
    EXPECT_NE(b.Items(0), a.Items(0));
    // An item is no collection, so Assign has to refuse it.
    TTestItem single;
    EXPECT_THROW(b.Assign(single), EConvertError);
}

TEST(CollectionTest, UpdateRunsOnceAfterTheOutermostEndUpdate) {
    TCollection c(nullptr, TCollection::FactoryOf<TTestItem>());
    int updates = 0;
    c.OnUpdate = [&](TCollection&, TCollectionItem*) { ++updates; };
    c.Add();
    // Outside a batch, a single Add notifies at once.
    EXPECT_EQ(updates, 1);
    c.BeginUpdate();
    c.BeginUpdate();
    Fill(c, {"a", "b"});
    c.Clear();
    // Closes only the inner of two levels, so the count stays at 1. The outer call then reports
    // all the changes as one update.
    c.EndUpdate();
    EXPECT_EQ(updates, 1);
    c.EndUpdate();
    EXPECT_EQ(updates, 2);
}

}  // namespace
}  // namespace klv
