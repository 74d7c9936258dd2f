/*
 * Checks the paper table and the two ways to look a paper up in it. The first two tests walk the
 * whole table for unique codes, positive sizes and agreement with the Qt page size built from each
 * entry. The others use fixed cases for lookup by code and by size, where a miss comes back as a
 * null pointer.
 */
#include "platform/print/PaperSizes.h"

#include <gtest/gtest.h>

#include <set>

namespace klv {
namespace {

TEST(PaperSizes, CodesAreUniqueAndSizesPositive) {
    std::set<int> codes;
    for (const TPaperSizeInfo& paper : PaperSizes()) {
        // insert reports false in second for a code already in the set; a duplicate would make
        // lookup by code ambiguous.
        EXPECT_TRUE(codes.insert(paper.Code).second) << "duplicate code " << paper.Code;
        EXPECT_GT(paper.Width, 0) << paper.Name;
        EXPECT_GT(paper.Length, 0) << paper.Name;
    }
}

TEST(PaperSizes, QtPageSizeOfEveryPaperHasTheTableSize) {
    for (const TPaperSizeInfo& paper : PaperSizes()) {
        const QSizeF mm = PageSizeOf(paper).size(QPageSize::Millimeter);
        const bool turned = paper.Width > paper.Length;  // transverse papers and Ledger
        // The sides are ordered by length before comparing, so it does not matter whether Qt
        // reports a transverse paper upright or turned.
        const qreal w = turned ? qMax(mm.width(), mm.height()) : qMin(mm.width(), mm.height());
        const qreal l = turned ? qMin(mm.width(), mm.height()) : qMax(mm.width(), mm.height());
        // Millimetres times ten give the table's unit; the tolerance of 10 is one millimetre.
        EXPECT_NEAR(w * 10, paper.Width, 10) << paper.Name;
        EXPECT_NEAR(l * 10, paper.Length, 10) << paper.Name;
    }
}

TEST(PaperSizes, LookupByCode) {
    struct Case {
        int code;
        const char* name;
        int width, length;
    };
    const Case cases[] = {
        {1, "Letter", 2159, 2794},
        {9, "A4", 2100, 2970},
        {55, "A4 Transverse", 2970, 2100},
        {66, "A2", 4200, 5940},
    };
    for (const Case& c : cases) {
        const TPaperSizeInfo* paper = FindPaperByCode(c.code);
        ASSERT_NE(paper, nullptr) << c.code;
        EXPECT_STREQ(paper->Name, c.name);
        EXPECT_EQ(paper->Width, c.width);
        EXPECT_EQ(paper->Length, c.length);
    }
    for (int unknown : {0, 27, DMPAPER_USER, -1})
        EXPECT_EQ(FindPaperByCode(unknown), nullptr) << unknown;
}

TEST(PaperSizes, LookupBySizePrefersThePlainPaperOverItsTwins) {
    struct Case {
        int width, length, code;
    };
    // clang-format off
    const Case cases[] = {
        {2100, 2970, 9},   // A4, not A4 Small
        {2970, 2100, 9},   // turned A4 is A4, not A4 Transverse
        {2159, 2794, 1},   // Letter, not Letter Small or Note
        {2108, 2962, 9},   // within a millimetre (sizes reported in whole points)
        {2794, 4318, 3},   // Tabloid, not 11x17
    };
    // clang-format on
    for (const Case& c : cases) {
        // Small deviations must still match: 2108 x 2962 is 8 tenths off A4 on each side and is
        // found, while 2115 below is 15 off and is not.
        const TPaperSizeInfo* paper = FindPaperBySize(c.width, c.length);
        ASSERT_NE(paper, nullptr) << c.width << "x" << c.length;
        EXPECT_EQ(paper->Code, c.code) << c.width << "x" << c.length;
    }
    EXPECT_EQ(FindPaperBySize(1000, 1500), nullptr);
    EXPECT_EQ(FindPaperBySize(2115, 2970), nullptr);  // 1.5 mm off is another paper
}

}  // namespace
}  // namespace klv
