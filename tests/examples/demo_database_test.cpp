// The demo database generator: size on request, reproducible from the seed, consistent data.

#include "examples/DemoDatabase.h"
#include "platform/data/SQLiteQuery.h"

#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace klv::demo {
namespace {

// Builds small SQLite databases with BuildDemoDatabase in a temporary folder and examines them
// with queries or as raw bytes. Build returns the path of the new file, which Scalar then opens
// with a query of its own, so a check reads what was stored on disk. The options used are the
// number of order lines followed by the seed.
class DemoDatabaseTest : public testing::Test {
protected:
    QString Build(const QString& name, TDemoOptions options) {
        const QString path = FDir.filePath(name);
        BuildDemoDatabase(path, options);
        return path;
    }
    // The first field of the first row of `sql`.
    Variant Scalar(const QString& path, const QString& sql) {
        TSQLiteQuery query;
        query.SetDatabaseName(path);
        query.SetSQL(sql);
        query.Open();
        // Needs a first row to read. The count(*) queries passed in give one even for an empty
        // table.
        return query.Fields()[0]->Value();
    }
    QTemporaryDir FDir;
};

TEST_F(DemoDatabaseTest, HasExactlyTheRequestedOrderLines) {
    // Zero is the edge case: the table must exist and be empty. The count is part of the file
    // name, so each size gets its own file.
    for (int64_t lines : {0, 1, 7, 2500}) {
        const QString path = Build(QStringLiteral("n%1.db").arg(lines), {lines, 5});
        EXPECT_EQ(Scalar(path, QStringLiteral("SELECT count(*) FROM order_lines")).AsInt64(),
                  lines);
    }
}

TEST_F(DemoDatabaseTest, SameSeedGivesTheSameFileAndAnotherSeedAnother) {
    auto digest = [](const QString& path) {
        QFile file(path);
        // EXPECT rather than ASSERT, because ASSERT returns without a value and cannot be used in
        // a lambda that returns one.
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
    };
    const QByteArray a = digest(Build(QStringLiteral("a.db"), {300, 42}));
    // Same options under another name: equal digests show that neither the file name nor the
    // moment of building gets into the bytes.
    EXPECT_EQ(digest(Build(QStringLiteral("b.db"), {300, 42})), a);
    EXPECT_NE(digest(Build(QStringLiteral("c.db"), {300, 43})), a);
}

// The tables are checked for rows first, because the queries that count broken references would
// also give 0 on empty tables. An order whose shipped_date is NULL passes the date query, since a
// comparison with NULL selects no row.
TEST_F(DemoDatabaseTest, EveryTableIsFilledAndReferencesResolve) {
    const QString path = Build(QStringLiteral("demo.db"), {});
    const char* const nonEmpty[] = {"categories", "products", "customers", "orders", "order_lines"};
    for (const char* table : nonEmpty)
        EXPECT_GT(Scalar(path, QStringLiteral("SELECT count(*) FROM %1").arg(QLatin1String(table)))
                      .AsInteger(),
                  0)
            << table;
    // clang-format off
    const char* const orphans[] = {
        "SELECT count(*) FROM order_lines l LEFT JOIN orders o USING (order_id) WHERE o.order_id IS NULL",
        "SELECT count(*) FROM order_lines l LEFT JOIN products p USING (product_id) WHERE p.product_id IS NULL",
        "SELECT count(*) FROM orders o LEFT JOIN customers c USING (customer_id) WHERE c.customer_id IS NULL",
        "SELECT count(*) FROM orders WHERE shipped_date < order_date",
        "SELECT count(*) FROM orders o WHERE NOT EXISTS (SELECT 1 FROM order_lines l WHERE l.order_id = o.order_id)",
    };
    // clang-format on
    for (const char* sql : orphans)
        EXPECT_EQ(Scalar(path, QLatin1String(sql)).AsInteger(), 0) << sql;
}

TEST_F(DemoDatabaseTest, ColumnsHaveReportFriendlyTypes) {
    TSQLiteQuery query;
    query.SetDatabaseName(Build(QStringLiteral("types.db"), {50, 1}));
    query.SetSQL(QStringLiteral("SELECT * FROM order_totals"));
    query.Open();
    // The types come from an opened query on order_totals, so they are the ones a reader of that
    // result gets, not just declarations in the schema.
    EXPECT_EQ(query.FieldByName(QStringLiteral("order_date"))->DataType(), TFieldType::ftDate);
    EXPECT_EQ(query.FieldByName(QStringLiteral("company"))->DataType(), TFieldType::ftString);
    EXPECT_TRUE(IsNumericType(query.FieldByName(QStringLiteral("total"))->DataType()));
    EXPECT_GT(query.FieldByName(QStringLiteral("total"))->AsFloat(), 0.0);
}

TEST_F(DemoDatabaseTest, FailedBuildLeavesTheExistingFileAlone) {
    const QString path = Build(QStringLiteral("keep.db"), {10, 1});
    // A folder where the temporary file would go makes the next build fail.
    ASSERT_TRUE(QDir(FDir.path()).mkdir(QStringLiteral("keep.db.part")));
    // Asks for 20 lines where the existing file has 10, so the count below tells the old content
    // from a partly or fully replaced one.
    EXPECT_THROW(BuildDemoDatabase(path, {20, 1}), EFCreateError);
    EXPECT_EQ(Scalar(path, QStringLiteral("SELECT count(*) FROM order_lines")).AsInteger(), 10);
}

}  // namespace
}  // namespace klv::demo
