// The sales sample rendered to PDF from the demo database and read back by poppler and qpdf:
// the file is sound, and the customer and grand totals it shows are the SQL sums over the same
// data; "Page N of M" counts the pages the file has.

#include "tests/apps/CliRunner.h"

#include <QRegularExpression>
#include <QStandardPaths>
#include <sqlite3.h>


namespace klv::test {
namespace {

bool HasTool(const char* name) { return !QStandardPaths::findExecutable(QString::fromLatin1(name)).isEmpty(); }

// Customer -> SUM(amount) of the sample's own statement, and the grand total.
struct TSums {
    std::vector<std::pair<QString, double>> Customers;  // company names in the report's group order
    double Grand = 0;
};

TSums SqlSums(const QString& database, const QString& statement) {
    TSums sums;
    sqlite3* db = nullptr;
    EXPECT_EQ(sqlite3_open_v2(database.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    // One group a customer, by id: customers may share a name.
    const QByteArray sql = "SELECT company, SUM(amount) FROM (" + statement.toUtf8() +
                           ") GROUP BY customer_id ORDER BY company, customer_id";
    sqlite3_stmt* stmt = nullptr;
    EXPECT_EQ(sqlite3_prepare_v2(db, sql.constData(), -1, &stmt, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    while (stmt && sqlite3_step(stmt) == SQLITE_ROW) {
        const double sum = sqlite3_column_double(stmt, 1);
        sums.Customers.emplace_back(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0))), sum);
        sums.Grand += sum;
    }
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return sums;
}

// The last number of every line holding `label`, in reading order.
std::vector<double> NumbersAfter(const QString& text, const QString& label) {
    std::vector<double> numbers;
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
    const TRun render = Kalvento({"render", demo.Report("sales"), "--data", demo.Data("Sales", "sales"), "-o", pdf});
    ASSERT_EQ(render.Exit, 0) << render;

    const TRun check = RunProgram("qpdf", {"--check", pdf});
    EXPECT_EQ(check.Exit, 0) << check;
    const TRun text = RunProgram("pdftotext", {"-layout", pdf, "-"});
    ASSERT_EQ(text.Exit, 0) << text;

    const TSums sums = SqlSums(demo.Database(), QString::fromUtf8(ReadAll(demo.Dir() + "/sales.sql")));
    ASSERT_FALSE(sums.Customers.empty());
    const std::vector<double> customerTotals = NumbersAfter(text.Out, "Customer total");
    ASSERT_EQ(customerTotals.size(), sums.Customers.size()) << text.Out.toStdString();
    for (size_t i = 0; i < customerTotals.size(); ++i)
        EXPECT_NEAR(customerTotals[i], sums.Customers[i].second, 0.005) << sums.Customers[i].first.toStdString();
    const std::vector<double> grand = NumbersAfter(text.Out, "Grand total");
    ASSERT_EQ(grand.size(), 1u) << text.Out.toStdString();
    EXPECT_NEAR(grand[0], sums.Grand, 0.005);
    for (const auto& [company, sum] : sums.Customers) EXPECT_TRUE(text.Out.contains(company)) << company.toStdString();

    // "Page N of M" on every page, N counting up and M the file's page count.
    const TRun info = RunProgram("pdfinfo", {pdf});
    const int pages = QRegularExpression("Pages:\\s+(\\d+)").match(info.Out).captured(1).toInt();
    ASSERT_GT(pages, 1) << info;
    static const QRegularExpression pageNOfM(QStringLiteral("Page\\s+(\\d+)\\s+of\\s*(\\d+)"));
    int expected = 1;
    for (auto it = pageNOfM.globalMatch(text.Out); it.hasNext(); ++expected) {
        const QRegularExpressionMatch m = it.next();
        EXPECT_EQ(m.captured(1).toInt(), expected);
        EXPECT_EQ(m.captured(2).toInt(), pages);
    }
    EXPECT_EQ(expected - 1, pages);
}

}  // namespace
}  // namespace klv::test
