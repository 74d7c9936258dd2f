/*
 * Checks how text is broken into lines, measured and placed, using made-up metrics so that each
 * expected pixel can be worked out by hand. BreakLines returns the lines, LayoutText adds their
 * positions and the rectangle, MeasureText gives only the height and rectangle, and PlaceLines
 * hands each line to a callback. Several tests run the shared BreakCases table through two of
 * these routes and require equal answers. BreakText fills a TLineBreaks store that PlaceLines
 * takes in place of the text, so it has to run first, with the same width and format.
 */
#include "platform/gfx/TextLayout.h"

#include <gtest/gtest.h>

#include <QStringList>
#include <algorithm>

using namespace klv;

namespace {

// Every printable character is 10 pixels wide, control characters 0; lines are 12 high; a tab
// stop is 8 x 5 = 40 pixels.
TLayoutMetrics FixedMetrics() {
    // After the advance function come the line height 12, the external leading 3, the average
    // character width 5 and an empty advance table.
    return TLayoutMetrics{[](char32_t ch) { return ch < 0x20 ? 0 : 10; }, 12, 3, 5, {}};
}

// The same advances, those of ASCII also as a table; a poisoned function shows a character
// that should have come from the table.
TLayoutMetrics TableMetrics() {
    // Built on the first call and kept until the program ends, so it stays valid even for metrics
    // that would only refer to it.
    static const std::vector<int> table = [] {
        std::vector<int> t(128, 10);
        // Control characters get 0 as in FixedMetrics; otherwise the two metrics would give
        // different layouts.
        std::fill(t.begin(), t.begin() + 0x20, 0);
        return t;
    }();
    // One ASCII character wrongly asked of the function would add 1000 pixels and upset the
    // advances. Characters from 0x80 up lie outside the 128 entries and still get their 10 here.
    return TLayoutMetrics{[](char32_t ch) { return ch < 0x80 ? 1000 : 10; }, 12, 3, 5, table};
}

// A last line that is empty shows as a trailing bar: "abc\n" gives "abc|". Case texts must not
// contain a bar themselves, and no lines at all look the same as one empty line.
QString Joined(const std::vector<TLayoutLine>& lines) {
    QStringList parts;
    for (const TLayoutLine& line : lines) parts << line.Text;
    return parts.join(QLatin1Char('|'));
}

struct TBreakCase {
    const char* Why;
    const char* Text;
    // In pixels, so 110 holds exactly the eleven characters of "hello world".
    int Width;
    unsigned Format;
    const char* Lines;  // expected lines joined with '|'
};

// clang-format off
const TBreakCase BreakCases[] = {
    {"text that fits stays on one line", "hello world", 110, DT_WORDBREAK, "hello world"},
    {"breaks at the blank before the word that does not fit", "hello world", 100, DT_WORDBREAK, "hello|world"},
    {"a line may be filled exactly", "aa bb cc", 50, DT_WORDBREAK, "aa bb|cc"},
    {"a word longer than the line breaks at the character that no longer fits", "abcdefghij", 35, DT_WORDBREAK,
     "abc|def|ghi|j"},
    {"a long word after a short one starts on its own line, then breaks", "ab abcdefgh", 50, DT_WORDBREAK,
     "ab|abcde|fgh"},
    {"blanks at a break vanish", "a   b", 20, DT_WORDBREAK, "a|b"},
    {"a line narrower than one character still takes one", "abc", 5, DT_WORDBREAK, "a|b|c"},
    {"zero width still makes progress", "ab", 0, DT_WORDBREAK, "a|b"},
    {"without word break only line feeds break", "hello world", 30, 0, "hello world"},
    {"CR LF, LF and CR are line feeds", "one\r\ntwo\nthree\rfour", 1000, 0, "one|two|three|four"},
    {"a trailing line feed ends with an empty line", "abc\n", 1000, DT_WORDBREAK, "abc|"},
    {"single line drops line feeds", "one\ntwo", 1000, DT_SINGLELINE | DT_WORDBREAK, "onetwo"},
    {"word break works inside each paragraph", "aaa bbb\nccc", 40, DT_WORDBREAK, "aaa|bbb|ccc"},
    {"a single ampersand is a mnemonic prefix and is hidden", "&File", 1000, 0, "File"},
    {"a double ampersand shows one", "a&&b", 1000, 0, "a&b"},
    {"no-prefix keeps ampersands", "&File && a", 1000, DT_NOPREFIX, "&File && a"},
    {"leading blanks of a paragraph are kept", "  ab", 1000, DT_WORDBREAK, "  ab"},
};
// clang-format on

}  // namespace

// At width 100, "hello world" needs 110, so the line ends before the blank and the blank itself is
// dropped. At width 35 three characters take 30 and a fourth would reach 40, so a long word is cut
// into threes.
TEST(TextLayout, LinesBreakLikeThePlatform) {
    for (const TBreakCase& c : BreakCases) {
        const auto lines = BreakLines(QString::fromUtf8(c.Text), c.Width, c.Format, FixedMetrics());
        EXPECT_EQ(Joined(lines), QString::fromUtf8(c.Lines)) << c.Why;
    }
}

TEST(TextLayout, AnAdvanceTableLaysOutLikeTheFunction) {
    for (const TBreakCase& c : BreakCases) {
        const QString text = QString::fromUtf8(c.Text);
        // Tab expansion is switched on for both sides, but no text in the table holds a tab; the
        // separate text below covers that.
        const auto lines = BreakLines(text, c.Width, c.Format | DT_EXPANDTABS, TableMetrics());
        const auto expected = BreakLines(text, c.Width, c.Format | DT_EXPANDTABS, FixedMetrics());
        // The loop indexes both vectors, so their sizes must agree first.
        ASSERT_EQ(lines.size(), expected.size()) << c.Why;
        for (size_t i = 0; i < lines.size(); ++i)
            EXPECT_EQ(lines[i].Advances, expected[i].Advances) << c.Why;
    }
    // The tab starts at 20 and runs to the stop at 40, an advance of 20. The table entry for a tab
    // is 0, so a lookup would show at once.
    const auto tabbed = BreakLines(QStringLiteral("ab\tc"), 1000, DT_EXPANDTABS, TableMetrics());
    EXPECT_EQ(tabbed[0].Advances,
              (std::vector<int>{10, 10, 20, 10}));  // an expanded tab is not looked up
}

// A tab goes to the next multiple of 40 strictly beyond its start. After "abcd", which ends at 40,
// it therefore reaches 80 instead of having no width.
TEST(TextLayout, ExpandedTabsAdvanceToTheNextStopOfEightAverageCharacters) {
    struct {
        const char* Text;
        unsigned Format;
        int Width;
    } cases[] = {
        {"a\tb", DT_EXPANDTABS, 10 + 30 + 10},     // tab from 10 to the stop at 40
        {"\tb", DT_EXPANDTABS, 40 + 10},           // tab from 0 to 40
        {"abcd\tb", DT_EXPANDTABS, 40 + 40 + 10},  // at a stop, the tab goes to the next one
        {"a\tb", 0, 20},                           // without expansion a tab is a control character
    };
    for (const auto& c : cases) {
        const auto lines = BreakLines(QString::fromUtf8(c.Text), 1000, c.Format, FixedMetrics());
        ASSERT_EQ(lines.size(), 1u) << c.Text;
        EXPECT_EQ(lines[0].Width, c.Width) << c.Text;
    }
}

// The width is chosen so that the tab decides the break. With the tab at its full 20 pixels, "ef"
// would end at 90 and has to wrap; counted as 0, the whole text would be 70 wide and fit on one
// line.
TEST(TextLayout, WrappingCountsExpandedTabs) {
    const auto lines =
        BreakLines(QStringLiteral("ab\tcd ef"), 70, DT_WORDBREAK | DT_EXPANDTABS, FixedMetrics());
    EXPECT_EQ(Joined(lines), QStringLiteral("ab\tcd|ef"));  // "ab" + tab to 40 + "cd" = 60
}

TEST(TextLayout, WrappedLinesMeasureTabsFromTheirOwnStart) {
    // "abcd ef" does not fit in 60: "ef" goes on, where the tab runs from 20 to the stop at 40.
    const auto lines = BreakLines(QStringLiteral("abcd ef\tg\r\nh"), 60,
                                  DT_WORDBREAK | DT_EXPANDTABS, FixedMetrics());
    ASSERT_EQ(lines.size(), 3u);
    // Four advances for "abcd": the blank at the break leaves neither text nor an advance.
    EXPECT_EQ(lines[0].Advances, (std::vector<int>{10, 10, 10, 10}));
    EXPECT_EQ(lines[1].Text, QStringLiteral("ef\tg"));
    // Measured from the start of the paragraph, the tab would begin at 70 and advance only 10 to
    // the stop at 80. The expected 20 shows that stops restart with the wrapped line.
    EXPECT_EQ(lines[1].Advances, (std::vector<int>{10, 10, 20, 10}));
    EXPECT_EQ(lines[1].Width, 50);
    EXPECT_EQ(lines[2].Text, QStringLiteral("h"));
}

// The first word fills one line with 100 characters and leaves 50 on the next. The second word
// does not fit behind those, so it starts a line of its own and splits into 100 and 50, which
// makes four lines.
TEST(TextLayout, LongTextsWrapLikeShortOnes) {
    const QString text =
        QString(150, QLatin1Char('a')) + QLatin1Char(' ') + QString(150, QLatin1Char('b'));
    const auto lines =
        BreakLines(text, 1000, DT_WORDBREAK, FixedMetrics());  // 100 characters a line
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[1].Text, QString(50, QLatin1Char('a')));
    EXPECT_EQ(lines[2].Text, QString(100, QLatin1Char('b')));
    EXPECT_EQ(lines[3].Advances, std::vector<int>(50, 10));
    // The rectangle has no height, which must not limit the result: only its width takes part in
    // the breaking.
    EXPECT_EQ(
        MeasureText(text, Rect(0, 0, 1000, 0), DT_WORDBREAK | DT_CALCRECT, FixedMetrics()).Height,
        4 * 12);
}

TEST(TextLayout, CalcRectHeightIsLinesTimesLineHeight) {
    struct {
        const char* Text;
        int Width;
        unsigned Format;
        int Lines;
        // Width in pixels of the longest line, which becomes the width of the calculated
        // rectangle.
        int Widest;
        // clang-format off
    } cases[] = {
        {"hello world", 100, DT_WORDBREAK, 2, 50},
        {"abcdefghij", 35, DT_WORDBREAK, 4, 30},
        {"one\ntwo\nthree", 1000, 0, 3, 50},
        {"one\ntwo", 1000, DT_SINGLELINE, 1, 60},
        {"x", 1000, 0, 1, 10},
    };
    // clang-format on
    for (const auto& c : cases) {
        // An origin away from zero reveals a result that forgets to add the left or top edge.
        const TRect rect = Rect(5, 7, 5 + c.Width, 1000);
        const TTextLayout layout =
            LayoutText(QString::fromUtf8(c.Text), rect, c.Format | DT_CALCRECT, FixedMetrics());
        EXPECT_EQ(layout.Height, c.Lines * 12) << c.Text;
        // DT_CALCRECT keeps the top left corner and moves the other two edges. For "hello world"
        // at width 100 the result is (5, 7) to (55, 31): 50 for the wider word and two lines of
        // 12.
        EXPECT_EQ(layout.Rect, Rect(5, 7, 5 + c.Widest, 7 + c.Lines * 12)) << c.Text;
    }
}

TEST(TextLayout, MeasuringFindsTheHeightAndRectangleOfTheLayout) {
    for (const TBreakCase& c : BreakCases) {
        // Three variants of each case: the rectangle as given, the calculated one, and a single
        // line at the bottom, where the height also includes the space above the line.
        for (unsigned format :
             {c.Format, c.Format | DT_CALCRECT, c.Format | DT_SINGLELINE | DT_BOTTOM}) {
            const TRect rect = Rect(5, 7, 5 + c.Width, 100);
            const QString text = QString::fromUtf8(c.Text);
            const TTextLayout layout = LayoutText(text, rect, format, FixedMetrics());
            const TTextExtent extent = MeasureText(text, rect, format, FixedMetrics());
            EXPECT_EQ(extent.Height, layout.Height) << c.Why << " format " << format;
            EXPECT_EQ(extent.Rect, layout.Rect) << c.Why << " format " << format;
        }
    }
    // Empty text has no line to move to the bottom, so the height stays 0 and the rectangle
    // shrinks to its top left corner.
    const TTextExtent empty =
        MeasureText(QString(), Rect(5, 7, 50, 50), DT_SINGLELINE | DT_BOTTOM, FixedMetrics());
    EXPECT_EQ(empty.Height, 0);
    EXPECT_EQ(empty.Rect, Rect(5, 7, 5, 7));
}

// Empty text differs from a text ending in a line feed, whose last, empty line does count.
TEST(TextLayout, EmptyTextTakesNoHeight) {
    const TTextLayout layout =
        LayoutText(QString(), Rect(0, 0, 100, 100), DT_WORDBREAK | DT_CALCRECT, FixedMetrics());
    EXPECT_TRUE(layout.Lines.empty());
    EXPECT_EQ(layout.Height, 0);
    EXPECT_EQ(layout.Rect, Rect(0, 0, 0, 0));
}

// Leading is added to each line, the last one included: 2 x (12 + 3) = 30 against 2 x 12 = 24.
TEST(TextLayout, ExternalLeadingIsAddedOnlyWhenAsked) {
    const QString text = QStringLiteral("a\nb");
    EXPECT_EQ(LayoutText(text, Rect(0, 0, 100, 100), DT_CALCRECT, FixedMetrics()).Height, 24);
    EXPECT_EQ(
        LayoutText(text, Rect(0, 0, 100, 100), DT_CALCRECT | DT_EXTERNALLEADING, FixedMetrics())
            .Height,
        30);
}

TEST(TextLayout, LinesArePlacedByAlignment) {
    struct {
        unsigned Format;
        int X;
        int Y;
        // Distance from the top of the rectangle to the bottom of the text, so it grows with the
        // vertical offset: 38 + 12 = 50 for the bottom case.
        int Height;
        // clang-format off
    } cases[] = {
        {DT_LEFT, 0, 0, 12},
        {DT_CENTER, 35, 0, 12},                  // (100 - 30) / 2
        {DT_RIGHT, 70, 0, 12},
        {DT_SINGLELINE | DT_VCENTER, 0, 19, 31}, // (50 - 12) / 2; the height is measured from the top
        {DT_SINGLELINE | DT_BOTTOM, 0, 38, 50},
        {DT_VCENTER, 0, 0, 12},                  // vertical placement needs a single line
    };
    // clang-format on
    for (const auto& c : cases) {
        // "abc" is 30 wide and 12 high in a rectangle of 100 x 50, which leaves 70 to share out
        // across and 38 down.
        const TTextLayout layout =
            LayoutText(QStringLiteral("abc"), Rect(0, 0, 100, 50), c.Format, FixedMetrics());
        ASSERT_EQ(layout.Lines.size(), 1u);
        EXPECT_EQ(layout.Lines[0].X, c.X) << c.Format;
        EXPECT_EQ(layout.Lines[0].Y, c.Y) << c.Format;
        EXPECT_EQ(layout.Height, c.Height) << c.Format;
    }
}

// Every placed line as text: its units, position, width and advances.
QString Placed(const TPlacedLine& line) {
    // From and To select the line's units within Text, so only that part is printed. "abc" placed
    // at (5, 7) reads "abc@5,7 w30 [10 10 10]", and one string comparison then covers every
    // property of the line.
    QStringList advances;
    for (int a : line.Advances) advances << QString::number(a);
    return QStringLiteral("%1@%2,%3 w%4 [%5]")
        .arg(line.Text.mid(line.From, line.To - line.From))
        .arg(line.X)
        .arg(line.Y)
        .arg(line.Width)
        .arg(advances.join(QLatin1Char(' ')));
}

TEST(TextLayout, KeptLineBreaksPlaceAsTheTextItself) {
    TLineBreaks breaks;  // one store for every case: each fills it anew
    for (const TBreakCase& c : BreakCases) {
        // The variants add tabs, centring and a calculated single line at the bottom, so kept
        // breaks are tried with each kind of placement.
        for (unsigned format : {c.Format | DT_EXPANDTABS, c.Format | DT_CENTER,
                                c.Format | DT_SINGLELINE | DT_BOTTOM | DT_CALCRECT}) {
            const QString text = QString::fromUtf8(c.Text);
            const TRect rect = Rect(5, 7, 5 + c.Width, 100);
            QStringList direct, kept;
            const TTextExtent fromText =
                PlaceLines(text, rect, format, FixedMetrics(),
                           [&](const TPlacedLine& line) { direct << Placed(line); });
            // Breaks depend on width and format, so both must match the PlaceLines call that
            // follows. c.Width is the width of rect, whose right edge is 5 + c.Width.
            BreakText(text, c.Width, format, FixedMetrics(), breaks);
            const TTextExtent fromBreaks =
                PlaceLines(breaks, rect, format, FixedMetrics(),
                           [&](const TPlacedLine& line) { kept << Placed(line); });
            EXPECT_EQ(kept, direct) << c.Why << " format " << format;
            EXPECT_EQ(fromBreaks.Height, fromText.Height) << c.Why << " format " << format;
            EXPECT_EQ(fromBreaks.Rect, fromText.Rect) << c.Why << " format " << format;
        }
    }
    // The store still holds the last case here; filling it from empty text must leave no line of
    // that behind. Only the rectangle is wanted, so no callback is passed.
    BreakText(QString(), 100, DT_WORDBREAK, FixedMetrics(), breaks);
    EXPECT_EQ(PlaceLines(breaks, Rect(5, 7, 50, 50), DT_CALCRECT, FixedMetrics(), nullptr).Rect,
              Rect(5, 7, 5, 7));
}

// Each character takes two UTF-16 units, and the line is narrower than one character. A line must
// still take a whole character, so both units stay together.
TEST(TextLayout, SurrogatePairsAreNeverSplit) {
    const QString text = QString::fromUcs4(U"\U0001F600\U0001F600");
    const auto lines = BreakLines(text, 5, DT_WORDBREAK, FixedMetrics());
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].Text.size(), 2);
    // One advance per unit keeps the list parallel to the text: the first unit carries the width
    // and the second gets 0.
    EXPECT_EQ(lines[0].Advances, (std::vector<int>{10, 0}));
}
