// The CSV filter: the exact bytes of the grid it writes.

#include "export/ExportToCSV.h"
#include "platform/core/CodePage.h"
#include "tests/export/ExportTestSupport.h"

#include <gtest/gtest.h>

namespace klv {
namespace {

using test::TEmfBuilder;

// A text whose grown bounds start at (x, y).
QByteArray CsvFile(const TEmfBuilder& page) { return test::ExportedBytes<TKlvExportToCSV>(page); }

TEST(CsvExport, RowsAreLinesAndCellsAreSeparatedBySemicolonsWithoutAFinalLineBreak) {
    TEmfBuilder page;
    page.TextAt(300, 40, QStringLiteral("D"));
    page.TextAt(100, 10, QStringLiteral("A"));
    page.TextAt(300, 10, QStringLiteral("B"));
    page.TextAt(100, 40, QStringLiteral("C"));
    EXPECT_EQ(CsvFile(page), QByteArray("A;B\r\nC;D"));
}

TEST(CsvExport, AnEmptyFirstCellStartsTheRowWithASemicolon) {
    TEmfBuilder page;
    page.TextAt(100, 10, QStringLiteral("A"));
    page.TextAt(300, 10, QStringLiteral("B"));
    page.TextAt(300, 40, QStringLiteral("D"));
    EXPECT_EQ(CsvFile(page), QByteArray("A;B\r\n;D"));
}

TEST(CsvExport, RowsAtTheTopEdgeOfThePageStillBreak) {
    // Texts at y 0 have a top of -1 after growing; the row after them is still a new line.
    TEmfBuilder page;
    page.TextAt(100, -1, QStringLiteral("A"));
    page.TextAt(100, 40, QStringLiteral("B"));
    EXPECT_EQ(CsvFile(page), QByteArray("A\r\nB"));
}

TEST(CsvExport, AnEmptyPageWritesAnEmptyFile) { EXPECT_EQ(CsvFile(TEmfBuilder()), QByteArray()); }

TEST(CsvExport, FieldsWithSeparatorsQuotesOrLineBreaksAreQuoted) {
    struct Case {
        const char* text;
        const char* field;
    };
    // clang-format off
    const Case cases[] = {
        {"plain", "plain"},
        {"a;b", "\"a;b\""},
        {"say \"hi\"", "\"say \"\"hi\"\"\""},
        {"two\r\nlines", "\"two\r\nlines\""},
        {"cr\ronly", "\"cr\ronly\""},
        {"lf\nonly", "\"lf\nonly\""},
        {"comma, stays", "comma, stays"},
        {"", ""},
    };
    // clang-format on
    for (const Case& c : cases)
        EXPECT_EQ(CsvField(QString::fromLatin1(c.text)), QString::fromLatin1(c.field)) << c.text;
}

TEST(CsvExport, TextIsWrittenInTheAnsiCodePage) {
    const int saved = AnsiCodePage();
    SetAnsiCodePage(1252);
    TEmfBuilder page;
    page.TextAt(100, 10, QString::fromUtf8("M\u00FCller \u20AC"));
    page.TextAt(300, 10, QString::fromUtf8("\u4E2D"));  // not in the code page
    EXPECT_EQ(CsvFile(page), QByteArray("M\xFCller \x80;?"));
    SetAnsiCodePage(saved);
}

}  // namespace
}  // namespace klv
