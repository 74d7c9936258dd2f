// The sales sample rendered to PDF from the demo database and read back by poppler and qpdf:
// the file is sound, and the customer and grand totals it shows are the SQL sums over the same
// data; "Page N of M" counts the pages the file has.

#include "tests/apps/CliRunner.h"

#include <sqlite3.h>
#include <QRegularExpression>
#include <QStandardPaths>
#include <algorithm>

namespace klv::test {
namespace {

bool HasTool(const char* name) {
    return !QStandardPaths::findExecutable(QString::fromLatin1(name)).isEmpty();
}

// Customer -> SUM(amount) of the sample's own statement, and the grand total.
struct TSums {
    std::vector<std::pair<QString, double>> Customers;  // company names in the report's group order
    double Grand = 0;
};

// Wraps the report's own statement as a subquery, so the sums cover the rows the report is given.
// The statement has to stay valid inside parentheses, with no closing semicolon, and yield
// company, amount and customer_id.
TSums SqlSums(const QString& database, const QString& statement) {
    TSums sums;
    sqlite3* db = nullptr;
    // Failures here are EXPECT because gtest's fatal assertions need a function returning void. A
    // statement that can't be prepared leaves stmt null and the sums empty, which the caller
    // asserts against.
    EXPECT_EQ(sqlite3_open_v2(database.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr),
              SQLITE_OK);
    // One group a customer, by id: customers may share a name.
    const QByteArray sql = "SELECT company, SUM(amount) FROM (" + statement.toUtf8() +
                           ") GROUP BY customer_id ORDER BY company, customer_id";
    sqlite3_stmt* stmt = nullptr;
    EXPECT_EQ(sqlite3_prepare_v2(db, sql.constData(), -1, &stmt, nullptr), SQLITE_OK)
        << sqlite3_errmsg(db);
    while (stmt && sqlite3_step(stmt) == SQLITE_ROW) {
        const double sum = sqlite3_column_double(stmt, 1);
        // The text pointer only lives until the next step, so the name is copied into a QString at
        // once.
        sums.Customers.emplace_back(
            QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0))), sum);
        sums.Grand += sum;
    }
    // The statement goes first: sqlite3_close refuses to close a connection that still has one
    // open.
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return sums;
}

// The last number of every line holding `label`, in reading order.
std::vector<double> NumbersAfter(const QString& text, const QString& label) {
    std::vector<double> numbers;
    // Anchored at the line's end, so "Customer total 3 1250.50" yields 1250.50 and not the 3. A
    // labelled line without a two-decimal number at its end adds nothing, which shows up as a
    // wrong count in the caller.
    static const QRegularExpression lastNumber(QStringLiteral("(-?\\d+\\.\\d\\d)\\s*$"));
    for (const QString& line : text.split('\n'))
        if (line.contains(label)) {
            const QRegularExpressionMatch m = lastNumber.match(line);
            if (m.hasMatch()) numbers.push_back(m.captured(1).toDouble());
        }
    return numbers;
}

TEST(CliInterop, SalesPdfShowsTheSqlTotalsAndItsPageCount) {
    for (const char* tool : {"qpdf", "pdftotext", "pdfinfo"})
        if (!HasTool(tool)) GTEST_SKIP() << tool << " is not installed";
    TDemoFixture& demo = TDemoFixture::Get();
    ASSERT_TRUE(demo.Ready()) << demo.Problem().toStdString();
    QTemporaryDir out;
    const QString pdf = out.filePath("sales.pdf");
    const TRun render = Kalvento(
        {"render", demo.Report("sales"), "--data", demo.Data("Sales", "sales"), "-o", pdf});
    ASSERT_EQ(render.Exit, 0) << render;

    const TRun check = RunProgram("qpdf", {"--check", pdf});
    EXPECT_EQ(check.Exit, 0) << check;
    // NumbersAfter needs a label and its total on the same line, which -layout preserves.
    const TRun text = RunProgram("pdftotext", {"-layout", pdf, "-"});
    ASSERT_EQ(text.Exit, 0) << text;

    const TSums sums =
        SqlSums(demo.Database(), QString::fromUtf8(ReadAll(demo.Dir() + "/sales.sql")));
    ASSERT_FALSE(sums.Customers.empty());
    const std::vector<double> customerTotals = NumbersAfter(text.Out, "Customer total");
    // Totals are paired with customers by position, so the counts must agree before the loop
    // indexes both.
    ASSERT_EQ(customerTotals.size(), sums.Customers.size()) << text.Out.toStdString();
    // Half a cent covers the rounding to two decimals: 12.344 printed as 12.34 is off by 0.004.
    for (size_t i = 0; i < customerTotals.size(); ++i)
        EXPECT_NEAR(customerTotals[i], sums.Customers[i].second, 0.005)
            << sums.Customers[i].first.toStdString();
    const std::vector<double> grand = NumbersAfter(text.Out, "Grand total");
    ASSERT_EQ(grand.size(), 1u) << text.Out.toStdString();
    EXPECT_NEAR(grand[0], sums.Grand, 0.005);
    for (const auto& [company, sum] : sums.Customers)
        EXPECT_TRUE(text.Out.contains(company)) << company.toStdString();

    // "Page N of M" on every page, N counting up and M the file's page count.
    const TRun info = RunProgram("pdfinfo", {pdf});
    // If pdfinfo gives no page count, the capture is empty, toInt returns 0 and the assertion
    // below stops the test.
    const int pages = QRegularExpression("Pages:\\s+(\\d+)").match(info.Out).captured(1).toInt();
    ASSERT_GT(pages, 1) << info;
    static const QRegularExpression pageNOfM(QStringLiteral("Page\\s+(\\d+)\\s+of\\s*(\\d+)"));
    int expected = 1;
    for (auto it = pageNOfM.globalMatch(text.Out); it.hasNext(); ++expected) {
        const QRegularExpressionMatch m = it.next();
        EXPECT_EQ(m.captured(1).toInt(), expected);
        EXPECT_EQ(m.captured(2).toInt(), pages);
    }
    // The counter ends one past the number of matches: three pages leave it at 4, and 4 - 1 = 3.
    // This catches pages with no number at all.
    EXPECT_EQ(expected - 1, pages);
}

// A word of `pdftotext -bbox`, in points.
struct TWord {
    QString Text;
    double Left, Right;
};

// A failed run gives no words, which the caller asserts against. Text is kept as it stands in the
// markup, with entities undecoded.
std::vector<TWord> WordsOfFirstPage(const QString& pdf) {
    std::vector<TWord> words;
    const TRun bbox = RunProgram("pdftotext", {"-bbox", "-f", "1", "-l", "1", pdf, "-"});
    static const QRegularExpression word(QStringLiteral(
        "<word xMin=\"([\\d.]+)\" yMin=\"[\\d.]+\" xMax=\"([\\d.]+)\"[^>]*>([^<]*)<"));
    for (auto it = word.globalMatch(bbox.Out); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        words.push_back({m.captured(3), m.captured(1).toDouble(), m.captured(2).toDouble()});
    }
    return words;
}

TEST(CliInterop, SalesPdfIsCentredWithHeadersOverTheirColumns) {
    for (const char* tool : {"pdftotext", "pdfinfo"})
        if (!HasTool(tool)) GTEST_SKIP() << tool << " is not installed";
    TDemoFixture& demo = TDemoFixture::Get();
    ASSERT_TRUE(demo.Ready()) << demo.Problem().toStdString();
    QTemporaryDir out;
    const QString pdf = out.filePath("sales.pdf");
    const TRun render = Kalvento({"render", demo.Report("sales"), "--data",
                                  demo.Data("Sales", "sales"), "-o", pdf, "--pages", "1"});
    ASSERT_EQ(render.Exit, 0) << render;
    const TRun info = RunProgram("pdfinfo", {pdf});
    // Takes the first number, the width: "595 x 842 pts" gives 595.
    const double pageWidth =
        QRegularExpression("Page size:\\s+([\\d.]+)").match(info.Out).captured(1).toDouble();
    const std::vector<TWord> words = WordsOfFirstPage(pdf);
    ASSERT_FALSE(words.empty());
    // Both start at the opposite edge, so the first word already replaces them.
    double left = pageWidth, right = 0;
    for (const TWord& w : words) {
        left = std::min(left, w.Left);
        right = std::max(right, w.Right);
    }
    // Compares the two margins: on a page 600 wide, words from 50 to 549 leave 50 and 51, within
    // the 2 points allowed.
    EXPECT_NEAR(left, pageWidth - right, 2.0) << "margins " << left << " and " << pageWidth - right;

    // Each right-aligned header ends where the numbers below it end.
    static const QRegularExpression count(QStringLiteral("^\\d+$")),
        money(QStringLiteral("^\\d+\\.\\d\\d$"));
    // The first element spells out std::pair so the list's type can be deduced; the bare braces
    // then convert to it.
    for (const auto& [header, number] :
         {std::pair{"Quantity", &count}, {"price", &money}, {"Amount", &money}}) {
        const auto h = std::find_if(words.begin(), words.end(),
                                    [&](const TWord& w) { return w.Text == header; });
        ASSERT_NE(h, words.end()) << header;
        int below = 0;
        // A number belongs to the header if it ends between the header's left edge and 20 points
        // past its right. Under a header from 100 to 140, one ending at 139.5 passes, one at 150
        // fails the check, and one at 170 is left to another column.
        for (const TWord& w : words)
            if (number->match(w.Text).hasMatch() && w.Right > h->Left && w.Right < h->Right + 20) {
                EXPECT_NEAR(w.Right, h->Right, 1.0) << header << " over " << w.Text.toStdString();
                ++below;
            }
        // Without this, a header with no numbers under it would pass unchecked.
        EXPECT_GT(below, 0) << header;
    }
}

}  // namespace
}  // namespace klv::test
