// The page store within its memory budget: drawings moved out to the temporary file come back
// unchanged, a drawing changed after it came back is written again, and what stays in memory
// keeps to the budget.

#include "model/PageSpill.h"
#include "tests/model/ReportTestSupport.h"

#include <gtest/gtest.h>

namespace klv {
namespace {

std::vector<std::unique_ptr<TPageInfo>> Pages(int count) {
    std::vector<std::unique_ptr<TPageInfo>> pages;
    for (int i = 0; i < count; ++i) {
        pages.push_back(std::make_unique<TPageInfo>());
        pages.back()->intNumPage = i;
        pages.back()->Data().SetData(test::TinyEmf(i));
    }
    return pages;
}

TEST(PageStoreSpill, DrawingsOverTheBudgetComeBackUnchangedAndResidentBytesStayWithinIt) {
    const qsizetype pageBytes = test::TinyEmf(0).size();
    TPageSpill spill;
    spill.SetBudget(3 * pageBytes);
    auto pages = Pages(20);
    for (auto& page : pages) page->SetSpill(&spill);
    EXPECT_LE(spill.ResidentBytes(), std::max<int64_t>(3, TPageSpill::kAlwaysResident) * pageBytes);
    EXPECT_EQ(spill.FileBytes(), 16 * pageBytes);  // all but the four most recent moved out

    for (int round = 0; round < 2; ++round)
        for (int i = 0; i < 20; ++i) {
            EXPECT_EQ(pages[size_t(i)]->Data().Data(), test::TinyEmf(i))
                << "page " << i << " round " << round;
            EXPECT_LE(spill.ResidentBytes(), TPageSpill::kAlwaysResident * pageBytes);
        }
    EXPECT_EQ(spill.FileBytes(), 20 * pageBytes);  // read back unchanged: never written twice

    pages[0]->Data().SetData(test::TinyEmf(99));
    for (int i = 1; i < 20; ++i) pages[size_t(i)]->Data();
    EXPECT_EQ(pages[0]->Data().Data(), test::TinyEmf(99));
    EXPECT_EQ(spill.FileBytes(), 21 * pageBytes);

    pages.erase(pages.begin(), pages.begin() + 10);
    spill.SetBudget(0);
    EXPECT_LE(spill.ResidentBytes(), TPageSpill::kAlwaysResident * pageBytes);
    EXPECT_EQ(pages[0]->Data().Data(), test::TinyEmf(10));
}

TEST(PageStoreSpill, GeneratedPagesOfATinyBudgetAreTheSameAsInMemory) {
    test::TStoredPages inMemory(
        {{0, 0}, {1, 0}, {2, 0}, {0, 1}, {1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1}});
    test::TStoredPages spilled(
        {{0, 0}, {1, 0}, {2, 0}, {0, 1}, {1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1}});
    spilled.SetPageStoreBudget(0);
    inMemory.Prepare();
    spilled.Prepare();
    ASSERT_EQ(spilled.PageCount(), inMemory.PageCount());
    for (int i = spilled.PageCount() - 1; i >= 0; --i) {
        EXPECT_EQ(spilled.Pages(i)->Data().Data(), inMemory.Pages(i)->Data().Data()) << i;
        EXPECT_EQ(spilled.Pages(i)->Data().Width(), inMemory.Pages(i)->Data().Width()) << i;
    }
    EXPECT_EQ(spilled.GetPage(4, 1), spilled.Pages(7));
    EXPECT_EQ(spilled.GetPage(3, 0), nullptr);
}

}  // namespace
}  // namespace klv
