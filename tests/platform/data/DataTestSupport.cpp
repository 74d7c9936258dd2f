/*
 * Builds the same small "items" table behind four kinds of dataset, so that one test can run
 * against each of them. The factories for SQLite and QtSql share one script and one query over a
 * fresh database file, while the memory and CSV factories produce the same rows directly. Each
 * returns a configured dataset that has not been opened; the caller opens it and must keep the
 * temporary directory alive while the file is in use.
 */
#include "tests/platform/data/DataTestSupport.h"

#include "platform/data/CSVDataSet.h"
#include "platform/data/MemoryDataSet.h"
#include "platform/data/QtSqlDataSet.h"
#include "platform/data/SQLiteQuery.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

namespace klv::test {

QString OpenError(TDataSet& ds) {
    try {
        ds.Open();
    } catch (const EDatabaseError& e) {
        // A failed Open must leave the dataset inactive, which also lets a caller correct its
        // settings and try again.
        EXPECT_FALSE(ds.Active());
        return e.Message();
    }
    ADD_FAILURE() << "Open succeeded";
    return QString();
}

QString MakeSQLiteDatabase(const QTemporaryDir& dir, const QString& script,
                           const QString& fileName) {
    // Counts across all calls in the process, so unnamed databases in one directory get different
    // files: test1.db, then test2.db.
    static int counter = 0;
    const QString path =
        dir.filePath(fileName.isEmpty() ? QStringLiteral("test%1.db").arg(++counter) : fileName);
    sqlite3* db = nullptr;
    EXPECT_EQ(sqlite3_open(path.toUtf8().constData(), &db), SQLITE_OK);
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(db, script.toUtf8().constData(), nullptr, nullptr, &error), SQLITE_OK)
        << (error ? error : "");
    // Stays null when the script succeeds; sqlite3_free accepts that.
    sqlite3_free(error);
    sqlite3_close(db);
    return path;
}

namespace {

QString ItemsScript(int rows) {
    QString script = QStringLiteral("CREATE TABLE items (id INTEGER, name VARCHAR(20));");
    // Both %1 marks take the same number: id 3 inserts (3, 'item3').
    for (int id = 1; id <= rows; ++id)
        script += QStringLiteral("INSERT INTO items VALUES (%1, 'item%1');").arg(id);
    return script;
}

// Without ORDER BY, SQL promises no row order and the backends could disagree.
const QString ItemsQuery = QStringLiteral("SELECT id, name FROM items ORDER BY id");

std::unique_ptr<TDataSet> MakeMemory(const QTemporaryDir&, int rows) {
    auto ds = std::make_unique<TMemoryDataSet>();
    ds->AddField(QStringLiteral("id"), TFieldType::ftInteger);
    ds->AddField(QStringLiteral("name"), TFieldType::ftString, 20);
    for (int id = 1; id <= rows; ++id)
        ds->AppendRecord({Variant(id), Variant(QStringLiteral("item%1").arg(id))});
    return ds;
}

// The script runs and its connection closes before the dataset gets the path.
std::unique_ptr<TDataSet> MakeSQLite(const QTemporaryDir& dir, int rows) {
    auto ds = std::make_unique<TSQLiteQuery>();
    ds->SetDatabaseName(MakeSQLiteDatabase(dir, ItemsScript(rows)));
    ds->SetSQL(ItemsQuery);
    return ds;
}

std::unique_ptr<TDataSet> MakeCSV(const QTemporaryDir&, int rows) {
    QByteArray text = "id,name\r\n";
    for (int id = 1; id <= rows; ++id) text += QStringLiteral("%1,item%1\r\n").arg(id).toUtf8();
    auto ds = std::make_unique<TCSVDataSet>();
    ds->SetContent(text, QStringLiteral("items.csv"));
    ds->DeclareField(QStringLiteral("id"), TFieldType::ftInteger);  // also typed when empty
    return ds;
}

std::unique_ptr<TDataSet> MakeQtSql(const QTemporaryDir& dir, int rows) {
    auto ds = std::make_unique<TQtSqlDataSet>();
    ds->SetDriverName(QStringLiteral("QSQLITE"));
    ds->SetDatabaseName(MakeSQLiteDatabase(dir, ItemsScript(rows)));
    ds->SetSQL(ItemsQuery);
    return ds;
}

}  // namespace

const std::vector<TBackend>& Backends() {
    // Built once on first use; the returned reference stays valid until the program exits.
    static const std::vector<TBackend> backends{
        {"Memory", MakeMemory}, {"SQLite", MakeSQLite}, {"CSV", MakeCSV}, {"QtSql", MakeQtSql}};
    return backends;
}

}  // namespace klv::test
