/*
 * Exercises the list of datasets a data manager keeps: how it is filled from the components a form
 * owns, how an item gets its caption, how items and whole lists are copied, and how expressions
 * find fields through it. The fixture builds a form with three in-memory datasets beside an empty
 * manager. Tests fill the list in one call or item by item, then read the captions back in order,
 * so one comparison checks both content and sequence.
 */
#include "model/DataManager.h"

#include "expr/Expression.h"
#include "platform/core/TypeInfo.h"
#include "platform/data/MemoryDataSet.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace klv {
namespace {

TMemoryDataSet* NewDataSet(TComponent* owner, const char* name) {
    auto* dataSet = new TMemoryDataSet(owner);
    dataSet->SetName(QString::fromLatin1(name));
    return dataSet;
}

QStringList Captions(const TKlvDataManager& manager) {
    QStringList captions;
    for (int i = 0; i < manager.Datasets().Count(); ++i)
        captions << manager.Datasets().Items(i)->Caption();
    return captions;
}

class DataManagerTest : public ::testing::Test {
protected:
    DataManagerTest() {
        A = NewDataSet(&Form, "A");
        new TComponent(&Form);  // not a dataset: skipped
        B = NewDataSet(&Form, "B");
        C = NewDataSet(&Form, "C");
    }
    // Members are destroyed in reverse order, so Manager goes before the form and the datasets
    // created under it.
    TComponent Form;
    TMemoryDataSet* A;
    TMemoryDataSet* B;
    TMemoryDataSet* C;
    TKlvDataManager Manager;
};

TEST_F(DataManagerTest, FillDatasetListPutsTheMainDatasetFirst) {
    Manager.FillDatasetList(&Form, B);
    EXPECT_EQ(Captions(Manager), QStringList({"B", "A", "C"}));
    EXPECT_EQ(Manager.Datasets().Items(0)->Dataset(), B);
    // A second fill replaces the list, since three captions come back and not six; without a main
    // dataset the order is that of creation.
    Manager.FillDatasetList(&Form, nullptr);
    EXPECT_EQ(Captions(Manager), QStringList({"A", "B", "C"}));
    // With no form to search, the main dataset alone is listed.
    Manager.FillDatasetList(nullptr, C);
    EXPECT_EQ(Captions(Manager), QStringList({"C"}));
}

TEST_F(DataManagerTest, DatasetsOwnedByTheMainDatasetTakeItsPlace) {
    NewDataSet(B, "Detail");
    auto* holder = new TComponent(&Form);
    NewDataSet(holder, "Hidden");  // under a component that is no dataset: not searched
    NewDataSet(A, "NotMain");      // under a dataset that is not the main one: not searched
    // B moves to the front and leaves its slot to Detail, between A and C.
    Manager.FillDatasetList(&Form, B);
    EXPECT_EQ(Captions(Manager), QStringList({"B", "A", "Detail", "C"}));
}

TEST_F(DataManagerTest, CaptionFollowsTheDatasetUnlessSet) {
    TKlvDataset* item = Manager.Datasets().Add();
    item->SetDataset(A);
    EXPECT_EQ(item->Caption(), QStringLiteral("A"));
    // The caption was taken from the dataset and not stored, so it empties with the link and comes
    // back with it.
    item->SetDataset(nullptr);
    EXPECT_EQ(item->Caption(), QString());
    item->SetDataset(A);
    EXPECT_EQ(item->Caption(), QStringLiteral("A"));
    item->SetCaption(QStringLiteral("Orders"));
    item->SetDataset(B);
    EXPECT_EQ(item->Caption(), QStringLiteral("Orders"));
}

TEST_F(DataManagerTest, AssigningAnItemCopiesCaptionThenDataset) {
    TKlvDataset* target = Manager.Datasets().Add();
    TKlvDataManager other;
    TKlvDataset* source = other.Datasets().Add();
    source->SetDataset(A);
    source->SetCaption(QStringLiteral("Alpha"));
    Manager.Datasets().SetItems(0, *source);
    EXPECT_EQ(target->Dataset(), A);
    EXPECT_EQ(target->Caption(), QStringLiteral("Alpha"));
    TKlvDataset empty;
    // An empty source must clear both fields; keeping the old caption would leave Alpha on an item
    // with no dataset.
    target->Assign(empty);
    EXPECT_EQ(target->Dataset(), nullptr);
    EXPECT_EQ(target->Caption(), QString());
}

TEST_F(DataManagerTest, AssigningTheListCopiesEveryItem) {
    TKlvDataManager other;
    other.FillDatasetList(&Form, C);
    Manager.SetDatasets(other.Datasets());
    EXPECT_EQ(Captions(Manager), QStringList({"C", "A", "B"}));
    EXPECT_EQ(Manager.Datasets().ItemByDataset(B), Manager.Datasets().Items(2));
    EXPECT_EQ(Manager.Datasets().ItemByDataset(nullptr), nullptr);
}

TEST_F(DataManagerTest, DestroyedDatasetIsForgotten) {
    Manager.FillDatasetList(&Form, nullptr);
    // The item stays in the list with a null dataset, so C keeps index 2.
    delete B;
    EXPECT_EQ(Manager.Datasets().Items(1)->Dataset(), nullptr);
    EXPECT_EQ(Captions(Manager), QStringList({"A", "", "C"}));
    EXPECT_EQ(Manager.DatasetAt(1), nullptr);
}

TEST_F(DataManagerTest, ExpressionsFindFieldsByCaptionOrName) {
    A->AddField(QStringLiteral("Amount"), TFieldType::ftFloat);
    A->AppendRecord({2.5});
    A->Open();
    Manager.FillDatasetList(&Form, nullptr);
    Manager.Datasets().Items(0)->SetCaption(QStringLiteral("Orders"));
    // Caption, dataset name and bare field name must all reach Amount, even after the caption has
    // replaced A in the list. 2.5 * 2 is exactly 5 in floating point, so plain equality is enough.
    for (const char* text : {"[Orders.Amount] * 2", "[A.Amount] * 2", "Amount * 2"})
        EXPECT_EQ(EvaluateValue(&Manager, QString::fromLatin1(text), {}).AsDouble(), 5) << text;
}

TEST_F(DataManagerTest, PublishesItsProperties) {
    EXPECT_NE(Manager.ClassInfo()->FindProperty(QStringLiteral("Datasets")), nullptr);
    EXPECT_NE(Manager.ClassInfo()->FindProperty(QStringLiteral("OnQueryBuilder")), nullptr);
    TKlvDataset item;
    EXPECT_NE(item.ClassInfo()->FindProperty(QStringLiteral("Dataset")), nullptr);
    EXPECT_NE(item.ClassInfo()->FindProperty(QStringLiteral("Caption")), nullptr);
}

}  // namespace
}  // namespace klv
