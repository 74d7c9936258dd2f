/*
 * Checks how a TKalvento finds its data manager, how it lists dataset fields as bracketed
 * references, and how a band works out its column width. A report without a manager falls back on
 * one shared default, so the fixture frees that default after each test to keep its entries out of
 * the next.
 */
#include "model/DataManager.h"
#include "platform/core/Application.h"
#include "platform/data/MemoryDataSet.h"
#include "tests/model/ReportTestSupport.h"

#include <gtest/gtest.h>

namespace klv {
namespace {

class KalventoDataManager : public ::testing::Test {
protected:
    void SetUp() override { test::RegisterReportClasses(); }
    void TearDown() override { TKalvento::FreeDefaultDataManager(); }
};

TEST_F(KalventoDataManager, ReportWithoutManagerUsesTheDefaultFilledWithItsDatasetFirst) {
    TComponent form;
    auto orders = new TMemoryDataSet(&form);
    orders->SetName("Orders");
    auto other = new TMemoryDataSet(&Application());
    other->SetName("Customers");
    TKalvento report(&form);
    report.SetDataSet(orders);
    // The call does the filling as well as the lookup, so the entries checked below are there once
    // it returns.
    TKlvDataManager* manager = report.GetDataManager();
    EXPECT_EQ(manager, &TKalvento::DefaultDataManager());
    ASSERT_GE(manager->DatasetCount(), 2);
    EXPECT_EQ(manager->DatasetAt(0), orders);
    EXPECT_EQ(manager->Datasets().ItemByDataset(other) != nullptr, true)
        << "run time: the application's datasets";
    // Owned by the application and not by the form, so it would outlive the test without this
    // delete.
    delete other;

    TKlvDataManager own;
    EXPECT_EQ((report.SetDataManager(&own), report.GetDataManager()), &own);
    EXPECT_EQ(own.DatasetCount(), 1) << "an empty own manager is filled";
    TMemoryDataSet extra;
    own.Datasets().Add()->SetDataset(&extra);
    EXPECT_EQ(report.GetDataManager(), &own);
    EXPECT_EQ(own.DatasetCount(), 2) << "a filled own manager is used as it is";
    // own is declared after report and so destroyed before it; detaching leaves the report no
    // dangling pointer.
    report.SetDataManager(nullptr);
}

TEST_F(KalventoDataManager, AssignDataSetsListsCaptionFieldReferences) {
    TMemoryDataSet orders;
    orders.AddField("Id", TFieldType::ftInteger);
    orders.AddField("Amount", TFieldType::ftFloat);
    TKlvDataManager manager;
    auto entry = manager.Datasets().Add();
    entry->SetDataset(&orders);
    entry->SetCaption("Sales");
    TKalvento report;
    report.SetDataManager(&manager);
    // The old entry must vanish, which shows that the list is replaced and not appended to.
    QStringList list{"stale"};
    report.AssignDataSets(list);
    EXPECT_EQ(list, (QStringList{"[Sales.Id]", "[Sales.Amount]"}));
    report.SetDataManager(nullptr);
}

TEST_F(KalventoDataManager, ColumnWidthSharesThePrintableWidthOfAllBarsBetweenColumns) {
    TKalvento report;
    TKlvPrinter& page = report.PrinterSetting();
    const int printable =
        page.PageWidthPixels() - page.GetPageOffsetLeft() - page.GetPageOffsetRight();
    ASSERT_GT(printable, 100);
    // With 2 bars of 3 columns and a space of 6, twice the printable width loses two gaps, 12 in
    // all, and is divided by 6 columns. The gaps are taken off once, not once for each bar.
    const struct {
        int bars, columns, space, expected;
    } cases[] = {
        {1, 1, 0, printable},
        {1, 2, 10, (printable - 10) / 2},
        {2, 3, 6, (2 * printable - 12) / 6},
        {1, 2, 100000, 0},  // spacing wider than the page: no width, not a negative one
    };
    for (const auto& c : cases) {
        report.SetBarNumber(c.bars);
        report.SetColumnNumber(c.columns);
        report.SetColumnSpace(c.space);
        EXPECT_EQ(report.GetBand(1)->GetColumnWidth(), c.expected) << c.bars << "x" << c.columns;
    }
}

}  // namespace
}  // namespace klv
