/*
 * Checks how the source part of a --data option is taken apart into a TDataSource, and how
 * CreateDataSet makes a dataset from the result. The parsing tests need no database, server or
 * file, as they compare only the fields cut out of the text. The last two tests go on to real
 * files, one present and one missing. A malformed source must raise EUsageError, with a message
 * that names the source and gives the reason.
 */
#include "apps/kalvento/CommandLine.h"
#include "apps/kalvento/DataSource.h"
#include "platform/data/DataSet.h"
#include "tests/apps/ExpectError.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace klv::cli {
namespace {

TEST(DataSource, ParsesEveryForm) {
    struct TCase {
        const char* Source;
        TSourceKind Kind;
        const char* Path;
        // The first "?" ends the path, so the one inside 'x?y' remains part of the statement.
        const char* Sql;
        const char* SqlFile;
        const char* Driver;
        const char* Host;
        // -1 where the source gives no port, which leaves the choice open.
        int Port;
        const char* User;
    };
    // clang-format off
    const TCase cases[] = {
        {"sqlite:demo.db?sql=SELECT a FROM t WHERE b = 'x?y'", TSourceKind::skSQLite, "demo.db",
         "SELECT a FROM t WHERE b = 'x?y'", "", "", "", -1, ""},  // the statement is kept verbatim
        {"sqlite:/d/demo.db?table=order lines", TSourceKind::skSQLite, "/d/demo.db",
         "SELECT * FROM \"order lines\"", "", "", "", -1, ""},
        {"SQLite:demo.db?sql=@q/sales.sql", TSourceKind::skSQLite, "demo.db", "", "q/sales.sql", "", "", -1, ""},
        {"csv:data/s.csv", TSourceKind::skCSV, "data/s.csv", "", "", "", "", -1, ""},
        {"qtsql:QSQLITE:/d/demo.db?sql=SELECT 1", TSourceKind::skQtSql, "/d/demo.db", "SELECT 1", "", "QSQLITE", "",
         -1, ""},
        {"qtsql:QPSQL://report@db.example:5433/sales?sql=SELECT 1", TSourceKind::skQtSql, "sales", "SELECT 1", "",
         "QPSQL", "db.example", 5433, "report"},
        {"qtsql:QPSQL://db/sales?sql=SELECT 1", TSourceKind::skQtSql, "sales", "SELECT 1", "", "QPSQL", "db", -1, ""},
    };
    // clang-format on
    for (const TCase& c : cases) {
        const TDataSource s = ParseDataSource(QString::fromUtf8(c.Source));
        EXPECT_EQ(s.Kind, c.Kind) << c.Source;
        EXPECT_EQ(s.Path, QString::fromUtf8(c.Path)) << c.Source;
        EXPECT_EQ(s.Sql, QString::fromUtf8(c.Sql)) << c.Source;
        EXPECT_EQ(s.SqlFile, QString::fromUtf8(c.SqlFile)) << c.Source;
        EXPECT_EQ(s.Driver, QString::fromUtf8(c.Driver)) << c.Source;
        EXPECT_EQ(s.Host, QString::fromUtf8(c.Host)) << c.Source;
        EXPECT_EQ(s.Port, c.Port) << c.Source;
        EXPECT_EQ(s.User, QString::fromUtf8(c.User)) << c.Source;
    }
}

TEST(DataSource, TableNamesAreQuotedAsIdentifiers) {
    // Plain names are quoted as well, so no caller has to decide which names need it. A quote
    // inside a name is doubled, which SQL reads as one quote character within the identifier.
    EXPECT_EQ(QuoteSqlIdentifier("orders"), "\"orders\"");
    // A quote inside the name cannot end the identifier and append SQL of its own.
    EXPECT_EQ(QuoteSqlIdentifier("x\"; DROP TABLE t; --"), "\"x\"\"; DROP TABLE t; --\"");
}

TEST(DataSource, MalformedSourcesAreRefusedNamingTheSource) {
    struct TCase {
        const char* Source;
        const char* Message;
    };
    // clang-format off
    const TCase cases[] = {
        {"demo.db", "unknown kind; use sqlite:, csv: or qtsql:"},
        {"mysql:demo.db?sql=x", "unknown kind"},
        {"sqlite:demo.db", "needs ?sql=... or ?table=..."},
        {"sqlite:demo.db?where=x", "unknown query 'where'"},
        {"sqlite:demo.db?sql=", "sql= is empty"},
        {"sqlite:?table=t", "no database given"},
        {"csv:", "no file given"},
        {"qtsql:QPSQL?sql=x", "the form is qtsql:DRIVER:DATABASE?sql=..."},
        {"qtsql:QPSQL://db?sql=x", "the server form is //[USER@]HOST[:PORT]/DATABASE"},
        {"qtsql:QPSQL://me:secret@db/sales?sql=x", "set KALVENTO_DB_PASSWORD instead"},
    };
    // clang-format on
    for (const TCase& c : cases) {
        const QString source = QString::fromUtf8(c.Source);
        // The message names the source and says what is wrong with it.
        test::ExpectError<EUsageError>([&] { ParseDataSource(source); },
                                       "data source '" + source + "'", c.Source);
        // A second parse of the same source, because each ExpectError call looks for one piece of
        // the message.
        test::ExpectError<EUsageError>([&] { ParseDataSource(source); },
                                       QString::fromUtf8(c.Message), c.Source);
    }
}

TEST(DataSource, CsvSourceOpensAndTakesItsName) {
    QTemporaryDir dir;
    QFile file(dir.filePath("s.csv"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("name,amount\nA,1.5\nB,2\n");
    // Closing writes out the buffered rows before the dataset reads the file.
    file.close();
    // Passed to both CreateDataSet calls as the owner of the new dataset, so the test itself
    // deletes neither.
    TComponent owner;
    TDataSet* data = CreateDataSet(ParseDataSource("csv:" + file.fileName()), "Sales", &owner);
    data->Open();
    EXPECT_EQ(data->Name(), "Sales");
    // The first line supplies the field names and is not counted as a record.
    EXPECT_EQ(data->RecordCount(), 2);
    // A name that is no identifier still serves as the caption; the component stays unnamed.
    EXPECT_EQ(
        CreateDataSet(ParseDataSource("csv:" + file.fileName()), "order lines", &owner)->Name(),
        "");
}

// The source is well formed, so the failure belongs to the file behind the @. Its path must be in
// the message; naming only the database x.db would not tell the user what to look for.
TEST(DataSource, MissingSqlFileIsNamed) {
    TComponent owner;
    test::ExpectError<Exception>(
        [&] { CreateDataSet(ParseDataSource("sqlite:x.db?sql=@/nonexistent/q.sql"), "Q", &owner); },
        "/nonexistent/q.sql", "missing SQL file");
}

}  // namespace
}  // namespace klv::cli
