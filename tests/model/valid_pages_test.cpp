// The page-range text typed for printing and export, as a sorted list of page numbers.

#include "model/ValidPages.h"

#include <gtest/gtest.h>

namespace klv {
namespace {

QStringList Pages(const QString& text, int pageCount = 10) {
    // The list starts with an entry that no case expects, which shows that GetValidPages replaces
    // the contents and does not append to them.
    QStringList pages{QStringLiteral("stale")};
    GetValidPages(text, pages, pageCount);
    return pages;
}

// The numbers typed are kept even when no such page exists, as 0, 20 and 100 show, so a caller
// must expect entries outside the report. Only the pages filled in between two ends are limited:
// "8-20" with 10 pages adds 9 and 10 and keeps 20. Saturation matters because 4294967297 is 2^32 +
// 1 and would wrap to page 1 in 32 bits.
TEST(ValidPages, RangeTextsGiveTheirPagesOnceInNumericOrder) {
    struct Case {
        const char* text;
        QStringList expected;
        const char* why;
    };
    // clang-format off
    const Case cases[] = {
        {"1,3,5-7", {"1", "3", "5", "6", "7"}, "singles and a range"},
        {"1 - 3", {"1", "2", "3"}, "a blank ends a number like any other non-digit"},
        {"7-5", {"5", "7"}, "a reversed range gives only its two ends"},
        {"-5", {"5"}, "a dash with no number before it opens nothing"},
        {"5-", {"5"}, "a trailing dash"},
        {"1-3-5", {"1", "2", "3", "5"}, "after a completed range a second dash opens nothing"},
        {"1,-3", {"1", "2", "3"}, "a dash after a separator still ranges from the last single number"},
        {"0", {"0"}, "an entry that matches no page"},
        {"2,2,1-3", {"1", "2", "3"}, "duplicates appear once"},
        {"", {}, "empty text"},
        {"abc", {}, "letters only"},
        {"10,9,100,2", {"2", "9", "10", "100"}, "numeric, not text, order"},
        {"007", {"7"}, "leading zeros are not kept"},
        {"3;4 5", {"3", "4", "5"}, "any non-digit separates"},
        {"8-20", {"8", "9", "10", "20"}, "the pages between the ends stop at the page count"},
        {"1-3,5-7", {"1", "2", "3", "5", "6", "7"}, "two ranges"},
        {"4294967297", {"2147483647"}, "a number beyond 32 bits saturates"},
        {"99999999999999999999999-1", {"1", "2147483647"}, "saturated reversed range"},
        {"2-99999999999", {"2", "3", "4", "5", "6", "7", "8", "9", "10", "2147483647"}, "huge range stops at the count"},
        {"\u0661\u0662", {}, "only the ASCII digits count"},
    };
    // clang-format on
    for (const Case& c : cases)
        EXPECT_EQ(Pages(QString::fromUtf8(c.text)), c.expected) << c.text << ": " << c.why;
}

TEST(ValidPages, ARangeOfAReportWithoutPagesKeepsOnlyItsEnds) {
    // With a page count of 0 nothing between the ends qualifies, so 2, 3 and 4 are missing while
    // the typed 1 and 5 stay.
    EXPECT_EQ(Pages(QStringLiteral("1-5"), 0), (QStringList{"1", "5"}));
}

}  // namespace
}  // namespace klv
