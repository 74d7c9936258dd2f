/*
 * Checks how the program's arguments become a TCommandLine, how a mistyped format name leads to a
 * suggestion, and how a page list is resolved against the pages a report stores. Lines without
 * blanks inside an argument are written as one string and split by Args; the others are passed as
 * ready lists. Faulty input has to throw EUsageError, and tables pair each input with text the
 * message must carry. Page lists are checked against a set of stored page numbers, full or with
 * gaps, because a list selects from that set and does not simply count up to a total.
 */
#include "apps/kalvento/CommandLine.h"
#include "apps/kalvento/OutputFormat.h"
#include "apps/kalvento/PageList.h"
#include "model/ValidPages.h"
#include "tests/apps/ExpectError.h"

#include <gtest/gtest.h>

namespace klv::cli {
namespace {

// Pages 1..n, as a report of n pages stores them.
std::set<int> Pages(int n) {
    std::set<int> pages;
    for (int p = 1; p <= n; ++p) pages.insert(p);
    return pages;
}

// Splits at blanks and drops empty parts, so "" becomes an empty list, which is the "no command
// given" case. There is no quoting: an argument that itself holds a blank has to be passed in a
// QStringList instead.
QStringList Args(const char* line) {
    return QString::fromUtf8(line).split(u' ', Qt::SkipEmptyParts);
}

TEST(CommandLine, RenderTakesEveryOptionInBothSpellings) {
    // Values arrive in three ways here: as the next argument (--pages 1-3), after an equals sign
    // (--to=pdf) and joined to the short option (-oout.pdf). In --data=Lines=csv:l.csv the first
    // "=" ends the option's name and the second ends the dataset's name.
    const TCommandLine c = ParseCommandLine(Args(
        "render r.klv --data Sales=csv:s.csv --data=Lines=csv:l.csv --to=pdf -oout.pdf --pages 1-3 "
        "--separate --param Year=2024 --param Heading=A=B --lang de --two-pass"));
    EXPECT_EQ(c.Command, TCommand::cmRender);
    EXPECT_EQ(c.Input, "r.klv");
    // ASSERT instead of EXPECT, because the next lines index the list and must not run on a
    // shorter one.
    ASSERT_EQ(c.Data.size(), 2);
    EXPECT_EQ(c.Data[0], TNameValue("Sales", "csv:s.csv"));
    EXPECT_EQ(c.Data[1], TNameValue("Lines", "csv:l.csv"));
    EXPECT_EQ(c.Format, "pdf");
    EXPECT_EQ(c.Output, "out.pdf");
    EXPECT_EQ(c.Pages, "1-3");
    EXPECT_TRUE(c.Separate);
    ASSERT_EQ(c.Params.size(), 2);
    EXPECT_EQ(c.Params[1], TNameValue("Heading", "A=B"));  // the value runs on over further "="
    EXPECT_EQ(c.Language, "de");
    EXPECT_TRUE(c.TwoPass);
}

TEST(CommandLine, DoubleDashEndsTheOptions) {
    // The file name begins with dashes, so only the "--" before it keeps it from being read as an
    // option.
    const TCommandLine c = ParseCommandLine({"info", "--", "--odd-name.klv"});
    EXPECT_EQ(c.Input, "--odd-name.klv");
}

// Asking for help or the version waives the other requirements: no command is needed, and "render
// --help" passes with neither FILE nor --data. A command that was given is still recorded, and
// UsageText takes it to pick the text.
TEST(CommandLine, HelpAndVersionNeedNothingElse) {
    EXPECT_TRUE(ParseCommandLine({"--help"}).Help);
    EXPECT_TRUE(ParseCommandLine({"-h"}).Help);
    EXPECT_TRUE(ParseCommandLine({"--version"}).Version);
    const TCommandLine c = ParseCommandLine({"render", "--help"});
    EXPECT_TRUE(c.Help);
    EXPECT_EQ(c.Command, TCommand::cmRender);
    EXPECT_TRUE(UsageText(TCommand::cmRender).contains("--data NAME=SOURCE"));
}

// An option of another command and an option that exists nowhere get different messages, as --to
// after formats and --bogus show. Dataset names are compared ignoring case, so A and then a is a
// repeat, reported in the second spelling. An empty name before "=" is refused, although a source
// with no name part at all is accepted.
TEST(CommandLine, MalformedLinesAreUsageErrorsSayingWhatIsWrong) {
    struct TCase {
        const char* Line;
        const char* Message;
    };
    // clang-format off
    const TCase cases[] = {
        {"", "no command given"},
        {"print r.klv", "unknown command 'print'"},
        {"info", "info needs FILE"},
        {"info a.klv b.klv", "unexpected argument 'b.klv'"},
        {"formats --to pdf", "--to is not an option of the formats command"},
        {"convert a.qdx --data X=csv:x", "--data is not an option of the convert command"},
        {"convert a.qdx --bogus", "unknown option '--bogus'"},
        {"convert a.qdx --to", "--to needs a value"},
        {"convert a.qdx --separate=yes", "--separate takes no value"},
        {"convert a.qdx --to pdf --to csv", "--to given twice"},
        {"render r.klv", "render needs at least one --data NAME=SOURCE"},
        {"render r.klv --data =csv:x.csv", "--data takes NAME=VALUE"},
        {"render r.klv --data A=csv:x --data a=csv:y", "--data a given twice"},
        {"render r.klv --data A=csv:x --param Year", "--param takes NAME=VALUE"},
    };
    // clang-format on
    for (const TCase& c : cases)
        test::ExpectError<EUsageError>([&] { ParseCommandLine(Args(c.Line)); },
                                       QString::fromUtf8(c.Message), c.Line);
}

TEST(CommandLine, ASourceWithoutNameIsKeptForTheJobToNameTheDatasets) {
    // The names are the report's to tell: the parser keeps the source under an empty name.
    for (const char* source : {"csv:x.csv", "sqlite:d.db?sql=SELECT a FROM t WHERE b=1"}) {
        // A list and not Args, since the SQL text holds blanks. It also holds "=", so the parser
        // must not take whatever stands before the first "=" for a name.
        const TCommandLine line =
            ParseCommandLine({"render", "r.klv", "--data", QString::fromUtf8(source)});
        ASSERT_EQ(line.Data.size(), 1) << source;
        EXPECT_TRUE(line.Data[0].first.isEmpty()) << source;
        EXPECT_EQ(line.Data[0].second, QString::fromUtf8(source));
    }
    const TCommandLine named = ParseCommandLine(
        Args("render r.klv --data S=sqlite:d.db?sql=SELECT --quiet --locale de_DE"));
    EXPECT_EQ(named.Data[0].first, "S");
    EXPECT_TRUE(named.Quiet);
    EXPECT_EQ(named.Locale, "de_DE");
}

// One slip is near enough: two letters swapped (pfd, cvs), a letter missing (tx) or one too many
// (qdxx), and case does not count. docx and zzz are too far from every format, and an empty name
// suggests nothing.
TEST(OutputFormats, ATypingSlipSuggestsTheNearestFormat) {
    struct TCase {
        const char* Typed;
        const char* Suggested;  // nullptr: none
    };
    const TCase cases[] = {{"pfd", "pdf"},  {"PDf", "pdf"},    {"cvs", "csv"},   {"tx", "txt"},
                           {"qdxx", "qdx"}, {"docx", nullptr}, {"zzz", nullptr}, {"", nullptr}};
    for (const TCase& c : cases) {
        const std::optional<QString> suggested = SuggestFormat(QString::fromUtf8(c.Typed));
        // In the else branch the streamed text is evaluated only when the expectation fails, which
        // means suggested holds a value, so the dereference there is valid.
        if (c.Suggested)
            EXPECT_EQ(suggested.value_or("(none)"), QString::fromUtf8(c.Suggested)) << c.Typed;
        else
            EXPECT_FALSE(suggested.has_value()) << c.Typed << " -> " << suggested->toStdString();
    }
}

TEST(PageList, ChoosesPagesAscendingWithoutDuplicates) {
    struct TCase {
        const char* Text;
        int NumPages;
        // The chosen pages come back as text but in the order of their numbers, whatever the order
        // in the list.
        QStringList Expected;
    };
    // clang-format off
    const TCase cases[] = {
        {"", 3, {"1", "2", "3"}},              // no list: every page
        {"2", 3, {"2"}},
        {"3,1,3", 5, {"1", "3"}},              // sorted, each page once
        {"2-4", 5, {"2", "3", "4"}},
        {"4-", 6, {"4", "5", "6"}},            // open range: to the last page
        {" 1 , 5 - 6 ", 6, {"1", "5", "6"}},   // blanks around items are fine
        {"2-2", 3, {"2"}},
    };
    // clang-format on
    for (const TCase& c : cases)
        EXPECT_EQ(ParsePageList(QString::fromUtf8(c.Text), Pages(c.NumPages)), c.Expected)
            << c.Text;
}

TEST(PageList, ChoosesTheSamePagesAsTheEnginesPageRangeParser) {
    // On well-formed lists the strict parser and GetValidPages of the print and export dialogs
    // agree (GetValidPages keeps numbers beyond the last page, which match no page).
    for (const char* text : {"1", "3,1,3", "2-4", "1-3,2,5-6", " 1 , 5 - 6 ", "2-2", "1-6"}) {
        // Both parsers see six pages, one as the set 1..6 and the other as a count. No text here
        // goes past page 6, where the strict parser throws.
        QStringList engine;
        GetValidPages(QString::fromUtf8(text), engine, 6);
        EXPECT_EQ(ParsePageList(QString::fromUtf8(text), Pages(6)), engine) << text;
    }
}

TEST(PageList, ListsOnlyStoredPagesSoHugeRangesCostNothing) {
    // A prepared report may store pages 2 and 2000000000 only (page lists, separate pages).
    const std::set<int> stored{2, 2000000000};
    // The answer has to come from the stored pages that lie in the range; stepping through its
    // numbers would take two billion rounds.
    EXPECT_EQ(ParsePageList("", stored), QStringList({"2", "2000000000"}));
    EXPECT_EQ(ParsePageList("1-", stored), QStringList({"2", "2000000000"}));
    // Page 1999999999 is not stored, yet it may end a range because it lies below the last stored
    // page, 2000000000.
    EXPECT_EQ(ParsePageList("1-1999999999", stored), QStringList({"2"}));
    EXPECT_THROW(ParsePageList("1,3-1999999999", stored), EUsageError);  // chooses none of them
}

// The report has pages 1 to 3. A range may leave out its end but not its start: "-2" is read as a
// range with nothing before the dash, hence the empty text in its message, the same as for the
// empty item in "1,,2".
TEST(PageList, RejectsWhatIsNoPageListOfTheReport) {
    struct TCase {
        const char* Text;
        const char* Message;
    };
    // clang-format off
    const TCase cases[] = {
        {"abc", "'abc' is not a page number"},
        {"1,,2", "'' is not a page number"},
        {"0", "pages count from 1"},
        {"4", "page 4 is beyond the last page, 3"},
        {"2-9", "page 9 is beyond the last page, 3"},
        {"3-1", "the range 3-1 runs backwards"},
        {"-2", "'' is not a page number"},
    };
    // clang-format on
    for (const TCase& c : cases)
        test::ExpectError<EUsageError>([&] { ParsePageList(QString::fromUtf8(c.Text), Pages(3)); },
                                       QString::fromUtf8(c.Message), c.Text);
}

}  // namespace
}  // namespace klv::cli
