// SQL datasets: parameters and errors of the SQLite query and the Qt SQL adapter.

#include "platform/data/Params.h"
#include "platform/data/QtSqlDataSet.h"
#include "platform/data/QueryInterrupt.h"
#include "platform/data/SQLiteQuery.h"
#include "tests/platform/data/DataTestSupport.h"

#include <gtest/gtest.h>

#include <QFileInfo>

namespace klv {
namespace {

// Names come back without the colon, in order of first appearance and in their first spelling:
// ":x, :X, :y" gives x and y. A double colon, a colon with no name after it and text in an
// unclosed quote give none.
TEST(ParamNamesTest, FindsColonNamesOutsideQuotesAndComments) {
    struct TCase {
        const char* Sql;
        QStringList Names;
    };
    // clang-format off
    const TCase cases[] = {
        {"SELECT * FROM t WHERE a = :a AND b > :B_2", {"a", "B_2"}},
        {"SELECT :x, :X, :y", {"x", "y"}},  // names ignore case
        {"SELECT ':no', \":no\", [:no], `:no` WHERE a = :yes", {"yes"}},
        {"SELECT 'it''s :no' , :yes", {"yes"}},
        {"SELECT 1 -- :no\n, :yes /* :no */", {"yes"}},
        {"SELECT a::text, : , :", {}},
        {"SELECT 'open :no", {}},
    };
    // clang-format on
    for (const TCase& c : cases)
        EXPECT_EQ(ParamNamesOf(QString::fromUtf8(c.Sql)), c.Names) << c.Sql;
}

// Values follow the name and not the position. The value 1 set for "a" at index 0 is found at
// index 1 after the second parse, and the new "c" at index 2 starts as null. An unknown name and
// an index out of range throw different exception types.
TEST(ParamsTest, ParseKeepsValuesOfNamesThatStay) {
    TParams params;
    params.ParseSQL(QStringLiteral("SELECT :a, :b"));
    params.ParamByName(QStringLiteral("A")).SetValue(Variant(1));
    params.ParseSQL(QStringLiteral("SELECT :b, :a, :c"));
    ASSERT_EQ(params.Count(), 3);
    EXPECT_EQ(params.Items(1).Value(), Variant(1));
    EXPECT_TRUE(params.Items(2).Value().IsNull());
    EXPECT_THROW(params.ParamByName(QStringLiteral("zz")), EDatabaseError);
    EXPECT_THROW(params.Items(3), EListError);
}

// The same checks for both SQL datasets.
struct TSqlBackend {
    // Becomes part of the test names, so it may hold only letters, digits and underscores.
    const char* Name;
    // Gives a query that is set up but not yet open, so that a test can still fill in its
    // parameters. The caller owns it.
    std::function<std::unique_ptr<TCustomQuery>(const QString& database, const QString& sql)> Make;
};

void PrintTo(const TSqlBackend& b, std::ostream* os) { *os << b.Name; }

// clang-format off
const TSqlBackend SqlBackends[] = {
    {"SQLite",
     [](const QString& database, const QString& sql) {
         auto q = std::make_unique<TSQLiteQuery>();
         q->SetDatabaseName(database);
         q->SetSQL(sql);
         return std::unique_ptr<TCustomQuery>(std::move(q));
     }},
    {"QtSql",
     [](const QString& database, const QString& sql) {
         auto q = std::make_unique<TQtSqlDataSet>();
         // QSQLITE is Qt's own SQLite driver. Both backends can therefore read the same database
         // file and take the same SQL, which is what lets one set of tests serve both.
         q->SetDriverName(QStringLiteral("QSQLITE"));
         q->SetDatabaseName(database);
         q->SetSQL(sql);
         return std::unique_ptr<TCustomQuery>(std::move(q));
     }},
};
// clang-format on

class SqlDataSetTest : public testing::TestWithParam<TSqlBackend> {
protected:
    // Runs before each test, so each has a new file with these three rows and cannot see what
    // another test did.
    void SetUp() override {
        FDatabase = test::MakeSQLiteDatabase(
            FDir, QStringLiteral("CREATE TABLE p (id INTEGER, name TEXT);"
                                 "INSERT INTO p VALUES (1, 'one'), (2, 'two'), (3, 'three');"));
    }
    std::unique_ptr<TCustomQuery> Make(const QString& sql) {
        return GetParam().Make(FDatabase, sql);
    }

    QTemporaryDir FDir;
    QString FDatabase;
};

// The parameters can be set as soon as the SQL is, before Open(). The lower bound 2 leaves "two"
// and "three", and the second parameter removes "three", so one row remains. "LOW" finds :low
// because names ignore case.
TEST_P(SqlDataSetTest, ParametersAreBoundByName) {
    auto ds =
        Make(QStringLiteral("SELECT name FROM p WHERE id >= :low AND name <> :skip ORDER BY id"));
    ds->ParamByName(QStringLiteral("LOW")).SetValue(Variant(2));
    ds->ParamByName(QStringLiteral("skip")).SetValue(Variant("three"));
    ds->Open();
    EXPECT_EQ(ds->RecordCount(), 1);
    EXPECT_EQ(ds->FieldByName(QStringLiteral("name"))->AsString(), QStringLiteral("two"));
}

// Pasted between quotes, this value would make the condition true for all three rows. Bound as a
// value it is compared as one whole string, which no name equals, so the count is 0.
TEST_P(SqlDataSetTest, ParameterTextIsNeverPartOfTheSql) {
    auto ds = Make(QStringLiteral("SELECT count(*) AS n FROM p WHERE name = :name"));
    ds->ParamByName(QStringLiteral("name")).SetValue(Variant("x' OR '1'='1"));
    ds->Open();
    EXPECT_EQ(ds->FieldByName(QStringLiteral("n"))->AsInteger(), 0);
}

// Only the part of the message that comes from SQLite is looked for; the words around it may
// differ between the backends.
TEST_P(SqlDataSetTest, SyntaxErrorCarriesTheDriversMessage) {
    auto ds = Make(QStringLiteral("SELEC id FROM p"));
    EXPECT_TRUE(test::OpenError(*ds).contains(QLatin1String("syntax error")));
}

TEST_P(SqlDataSetTest, UnknownTableIsReported) {
    auto ds = Make(QStringLiteral("SELECT * FROM nowhere"));
    EXPECT_TRUE(test::OpenError(*ds).contains(QLatin1String("no such table: nowhere")));
}

// SQLite by default creates a database file that does not exist. The dataset has to report the
// missing file instead, with the same text in both backends, and leave nothing on disk.
TEST_P(SqlDataSetTest, MissingDatabaseFileIsReportedAndNotCreated) {
    const QString missing = FDir.filePath(QStringLiteral("missing.db"));
    auto ds = GetParam().Make(missing, QStringLiteral("SELECT 1"));
    EXPECT_EQ(test::OpenError(*ds),
              QStringLiteral("Cannot open database '%1': file not found").arg(missing));
    EXPECT_FALSE(QFileInfo::exists(missing));
}

// SQLite has no declared type for the result of an expression, so the field types cannot be taken
// from the table definition. The count may be any numeric type, as the backends need not choose
// the same one.
TEST_P(SqlDataSetTest, ExpressionColumnsAreTyped) {
    auto ds = Make(QStringLiteral("SELECT count(*) AS n, 'abc' AS s, 1.5 AS f"));
    ds->Open();
    EXPECT_TRUE(IsNumericType(ds->FieldByName(QStringLiteral("n"))->DataType()));
    EXPECT_EQ(ds->FieldByName(QStringLiteral("s"))->AsString(), QStringLiteral("abc"));
    EXPECT_DOUBLE_EQ(ds->FieldByName(QStringLiteral("f"))->AsFloat(), 1.5);
}

// The dataset is destroyed without Close(). A new one on the same file must then open and read all
// three rows.
TEST_P(SqlDataSetTest, DestroyingAnOpenDataSetReleasesIt) {
    auto ds = Make(QStringLiteral("SELECT * FROM p"));
    ds->Open();
    ds.reset();
    auto again = Make(QStringLiteral("SELECT * FROM p"));
    again->Open();
    EXPECT_EQ(again->RecordCount(), 3);
}

// The fields of the old statement must not remain: after the next Open() the dataset shows the
// columns of the new one.
TEST_P(SqlDataSetTest, ChangingTheSqlClosesTheQuery) {
    auto ds = Make(QStringLiteral("SELECT * FROM p"));
    ds->Open();
    ds->SetSQL(QStringLiteral("SELECT id AS other FROM p"));
    EXPECT_FALSE(ds->Active());
    ds->Open();
    EXPECT_NE(ds->FindField(QStringLiteral("other")), nullptr);
}

// Field names have to be unique for lookup by name. The first "id" keeps its name and the second
// gets the suffix "_1".
TEST_P(SqlDataSetTest, JoinedColumnsWithTheSameNameStayReachable) {
    auto ds = Make(QStringLiteral("SELECT a.id, b.id FROM p a, p b WHERE a.id = 1 AND b.id = 2"));
    ds->Open();
    EXPECT_EQ(ds->FieldByName(QStringLiteral("id"))->AsInteger(), 1);
    EXPECT_EQ(ds->FieldByName(QStringLiteral("id_1"))->AsInteger(), 2);
}

TEST_P(SqlDataSetTest, AnInterruptStopsARunningStatement) {
    // A statement of some minutes; the check answers "stop" once it has been asked a few times,
    // that is once the statement runs.
    static int asked;
    // The counter is static because the lambda captures nothing, and both backends run this same
    // body, so it has to be set back each time. The check answers false three times and true from
    // the fourth call on.
    asked = 0;
    SetQueryInterruptCheck([] { return ++asked > 3; });
    auto ds = Make(QStringLiteral(
        "WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c WHERE x < 2000000000) "
        "SELECT count(*) FROM c"));
    // An interrupt arrives as EAbort, not as the EDatabaseError of a failed statement. EXPECT is
    // used so that the check is still removed below if this fails.
    EXPECT_THROW(ds->Open(), EAbort);
    EXPECT_FALSE(ds->Active());
    // Has to come before the next query. The counter stays above 3, so a check left in place would
    // stop that query, and those of later tests, the first time it is asked.
    SetQueryInterruptCheck(nullptr);
    auto after = Make(QStringLiteral("SELECT count(*) AS n FROM p"));
    after->Open();
    EXPECT_EQ(after->FieldByName(QStringLiteral("n"))->AsInteger(), 3)
        << "nothing interrupts without a check";
}

INSTANTIATE_TEST_SUITE_P(Both, SqlDataSetTest, testing::ValuesIn(SqlBackends),
                         [](const auto& info) { return std::string(info.param.Name); });

// FQuery is declared after FDir and so destroyed first, before the directory with its database is
// removed.
class SQLiteQueryTest : public testing::Test {
protected:
    void SetUp() override {
        FQuery.SetDatabaseName(
            test::MakeSQLiteDatabase(FDir, QStringLiteral("CREATE TABLE p (id);")));
    }
    QTemporaryDir FDir;
    TSQLiteQuery FQuery;
};

// The count that follows shows that the table is still there, so the second statement did not run.
// It also shows that a query can take new SQL after a failed Open(), and that a comment after the
// semicolon does not count as a statement.
TEST_F(SQLiteQueryTest, OnlyOneStatementIsRun) {
    FQuery.SetSQL(QStringLiteral("SELECT 1; DROP TABLE p"));
    EXPECT_THROW(FQuery.Open(), EDatabaseError);
    FQuery.SetSQL(QStringLiteral("SELECT count(*) FROM p; -- trailing comment"));
    FQuery.Open();
    EXPECT_EQ(FQuery.Fields()[0]->AsInteger(), 0);
}

// Values are bound by name, and a bare "?" has none. SQLite would treat it as NULL if nothing were
// bound, so the query has to be refused rather than run.
TEST_F(SQLiteQueryTest, UnnamedParametersAreRefused) {
    FQuery.SetSQL(QStringLiteral("SELECT * FROM p WHERE id = ?"));
    EXPECT_THROW(FQuery.Open(), EDatabaseError);
}

// Both failures must throw from Open(); a dataset that just stayed closed would not tell the
// caller why.
TEST(QtSqlDataSetTest, UnknownDriverOrConnectionIsReported) {
    TQtSqlDataSet ds;
    ds.SetSQL(QStringLiteral("SELECT 1"));
    ds.SetDriverName(QStringLiteral("QNOSUCHDRIVER"));
    EXPECT_THROW(ds.Open(), EDatabaseError);
    ds.SetConnectionName(QStringLiteral("no such connection"));
    EXPECT_THROW(ds.Open(), EDatabaseError);
}

// Int and LongLong must stay apart, as must QDate and QDateTime. On a failure the message gives
// Qt's name for the type instead of its number.
TEST(QtSqlDataSetTest, ColumnTypesMapToFieldTypes) {
    const std::pair<int, TFieldType> cases[] = {
        {QMetaType::Int, TFieldType::ftInteger},     {QMetaType::LongLong, TFieldType::ftLargeint},
        {QMetaType::Double, TFieldType::ftFloat},    {QMetaType::QString, TFieldType::ftString},
        {QMetaType::QDate, TFieldType::ftDate},      {QMetaType::QDateTime, TFieldType::ftDateTime},
        {QMetaType::QByteArray, TFieldType::ftBlob}, {QMetaType::Bool, TFieldType::ftBoolean}};
    for (const auto& [meta, type] : cases)
        EXPECT_EQ(QtFieldType(meta), type) << QMetaType(meta).name();
}

}  // namespace
}  // namespace klv
