/*
 * Checks the two functions that order a report's bands: one gives each band type its rank, the
 * other finds where a band of a given rank goes in a list of ranks.
 */
#include "model/BandRank.h"

#include <gtest/gtest.h>

namespace klv {
namespace {

TEST(BandRank, SubDetailRanksRightAfterDetailAndPushesLaterTypesUp) {
    const std::pair<TBandType, int> cases[] = {
        {TBandType::btNone, 0},           {TBandType::btReportTitle, 1},
        {TBandType::btPageHeader, 2},     {TBandType::btColumnHeader, 3},
        {TBandType::btGroupHeader, 4},    {TBandType::btDetail, 5},
        {TBandType::btSubDetail, 6},      {TBandType::btGroupFooter, 7},
        {TBandType::btColumnFooter, 8},   {TBandType::btPageFooter, 9},
        {TBandType::btReportSummary, 10},
    };
    // The enum value also indexes the name list, so a wrong rank is reported with its band type.
    for (auto [type, rank] : cases)
        EXPECT_EQ(BandRank(type), rank) << BandTypeNames()[int(type)].toStdString();
}

// With ranks 2, 5, 5, 9 and a new 5, appending stops at the first larger rank, index 3, and
// inserting stops at the first rank not smaller, index 1. Rank 10 is the exception: with append
// false, stopping at the equal rank would give index 1, yet the result is the list's size, 3.
TEST(BandInsertPosition, AppendGoesAfterEqualRanksOtherwiseBefore) {
    struct Case {
        std::vector<int> ranks;
        int rank;
        bool append;
        int expected;
        const char* why;
    };
    // clang-format off
    const Case cases[] = {
        {{}, 5, true, 0, "empty list"},
        {{2, 5, 5, 9}, 5, true, 3, "after both details"},
        {{2, 5, 5, 9}, 5, false, 1, "before the first detail"},
        {{2, 4, 4, 5, 7, 7, 9}, 4, true, 3, "a new group header is the innermost"},
        {{2, 4, 4, 5, 7, 7, 9}, 7, false, 4, "a new group footer comes first of the footers"},
        {{2, 5, 7, 9}, 6, true, 2, "sub-detail after detail, before footers"},
        {{2, 5, 9}, 1, false, 0, "title before everything"},
        {{2, 5, 9}, 9, true, 3, "runs off the end"},
        {{2, 10, 5}, 10, false, 3, "summary always appended, even before it would sort"},
    };
    // clang-format on
    for (const Case& c : cases)
        EXPECT_EQ(BandInsertPosition(c.ranks, c.rank, c.append), c.expected) << c.why;
}

}  // namespace
}  // namespace klv
