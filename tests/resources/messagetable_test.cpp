/*
 * Feeds short byte strings to MessageTable::Parse and checks both parts of its result: Texts,
 * keyed by message number, and Problems, which holds a line number and a reason. Well-formed input
 * must fill Texts and leave Problems empty. A malformed or repeated line must be reported without
 * adding or replacing a text.
 */
#include "resources/MessageTable.h"

#include <gtest/gtest.h>

namespace klv {
namespace {

TEST(MessageTable, ResolvesEscapesAndSkipsComments) {
    const MessageTable table = MessageTable::Parse(
        "# comment\n"
        "\n"
        "1001\tplain text\n"
        "1002\t\\sPage range\\s\n"
        "1003\tline one\\nline two\\ttab \\\\ done\r\n"
        "1004\ttext with\tan inner tab\n");
    EXPECT_TRUE(table.Problems.isEmpty());
    ASSERT_EQ(table.Texts.size(), 4);
    EXPECT_EQ(table.Texts.value(1001), QStringLiteral("plain text"));
    EXPECT_EQ(table.Texts.value(1002), QStringLiteral(" Page range "));
    EXPECT_EQ(table.Texts.value(1003), QStringLiteral("line one\nline two\ttab \\ done"));
    EXPECT_EQ(table.Texts.value(1004), QStringLiteral("text with\tan inner tab"));
}

TEST(MessageTable, ReadsUtf8Text) {
    // Parse takes bytes, and each Cyrillic letter here is two of them in UTF-8, so decoding byte
    // by byte would give a longer, wrong text.
    const MessageTable table = MessageTable::Parse("1001\tПечать…\n");
    EXPECT_EQ(table.Texts.value(1001), QStringLiteral("Печать…"));
}

TEST(MessageTable, SkipsAndReportsEveryMalformedLine) {
    struct Case {
        const char* line;
        const char* reasonPart;
    };
    // clang-format off
    const Case cases[] = {
        {"1001 no tab", "no tab"},
        {"10a1\ttext", "not a message number"},
        {"\ttext", "not a message number"},
        {"+1001\ttext", "not a message number"},
        {"1000\tbelow the range", "outside"},
        {"3001\tabove the range, would address the next language", "outside"},
        {"1001\t", "no text"},
        {"1001\ttrailing blank ", "\\s"},
        {"1001\t leading blank", "\\s"},
        {"1001\tunknown \\q escape", "unknown escape"},
        {"1001\tlone backslash \\", "lone backslash"},
    };
    // clang-format on
    for (const Case& c : cases) {
        const MessageTable table = MessageTable::Parse(QByteArray("# header\n") + c.line + "\n");
        SCOPED_TRACE(c.line);
        EXPECT_TRUE(table.Texts.isEmpty());
        // One bad line gives exactly one problem. The assertion stops the test here because
        // Problems[0] below needs an element.
        ASSERT_EQ(table.Problems.size(), 1);
        EXPECT_EQ(table.Problems[0].Line, 2);
        EXPECT_TRUE(table.Problems[0].Reason.contains(QLatin1StringView(c.reasonPart)))
            << table.Problems[0].Reason.toStdString();
    }
}

TEST(MessageTable, DuplicateNumberKeepsTheFirstText) {
    const MessageTable table = MessageTable::Parse("2054\tfirst\n2054\tsecond\n");
    EXPECT_EQ(table.Texts.value(2054), QStringLiteral("first"));
    ASSERT_EQ(table.Problems.size(), 1);
    // The report points at the repeated line, not at the one whose text is kept.
    EXPECT_EQ(table.Problems[0].Line, 2);
    EXPECT_TRUE(table.Problems[0].Reason.contains(QStringLiteral("twice")));
}

TEST(MessageTable, ReportsInvalidUtf8) {
    // The byte 0xff never occurs in valid UTF-8. The space after it ends the hex escape, which
    // would otherwise take in the b of "byte".
    const MessageTable table = MessageTable::Parse("1001\tbad \xff byte\n");
    ASSERT_FALSE(table.Problems.isEmpty());
    // Lines count from 1, so 0 ties the problem to no single line.
    EXPECT_EQ(table.Problems[0].Line, 0);
}

}  // namespace
}  // namespace klv
