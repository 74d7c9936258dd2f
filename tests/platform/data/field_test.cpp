// Field types, value typing and text of fields.

#include "platform/data/IsoDateTime.h"
#include "platform/data/MemoryDataSet.h"
#include "platform/data/RecordStore.h"
#include "platform/data/SQLiteQuery.h"
#include "tests/platform/data/DataTestSupport.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <QDate>
#include <algorithm>
#include <bit>
#include <cmath>
#include <string>

namespace klv {
namespace {

TEST(FieldTypeTest, EnumerationHasAllMembersInDeclaredOrder) {
    // One more than the highest ordinal below, 51 for ftSingle.
    EXPECT_EQ(FieldTypeCount, 52);
    const std::pair<TFieldType, const char*> anchors[] = {
        {TFieldType::ftUnknown, "ftUnknown"},     {TFieldType::ftString, "ftString"},
        {TFieldType::ftBoolean, "ftBoolean"},     {TFieldType::ftAutoInc, "ftAutoInc"},
        {TFieldType::ftFixedChar, "ftFixedChar"}, {TFieldType::ftLargeint, "ftLargeint"},
        {TFieldType::ftGuid, "ftGuid"},           {TFieldType::ftWideMemo, "ftWideMemo"},
        {TFieldType::ftLongWord, "ftLongWord"},   {TFieldType::ftSingle, "ftSingle"}};
    // Runs parallel to anchors: entry i is the position expected for anchor i. A member inserted
    // or removed in the enumeration shifts every anchor after it, so the lists must be changed
    // together.
    const int ordinals[] = {0, 1, 5, 14, 23, 25, 35, 39, 42, 51};
    for (size_t i = 0; i < std::size(anchors); ++i) {
        EXPECT_EQ(static_cast<int>(anchors[i].first), ordinals[i]) << anchors[i].second;
        EXPECT_EQ(FieldTypeName(anchors[i].first), QLatin1String(anchors[i].second));
    }
    // 52 is the first value past the end, and it gives an empty name instead of reading beyond the
    // known names.
    EXPECT_EQ(FieldTypeName(static_cast<TFieldType>(52)), QString());
}

TEST(FieldTypeTest, BlobTypesAreTheLargeObjectsOnly) {
    for (TFieldType type : {TFieldType::ftBlob, TFieldType::ftMemo, TFieldType::ftGraphic,
                            TFieldType::ftWideMemo, TFieldType::ftOraClob})
        EXPECT_TRUE(IsBlobType(type)) << FieldTypeName(type).toStdString();
    // ftBytes and ftVarBytes hold raw bytes too, yet they count as ordinary fields, not as blobs.
    for (TFieldType type :
         {TFieldType::ftString, TFieldType::ftBytes, TFieldType::ftVarBytes, TFieldType::ftInteger})
        EXPECT_FALSE(IsBlobType(type)) << FieldTypeName(type).toStdString();
}

TEST(SQLiteFieldTypeTest, DeclaredTypesMapToFieldTypes) {
    struct TCase {
        const char* Declared;
        // SQLite storage class of a value. In the cases below it settles the type when Declared is
        // empty.
        int Storage;
        TFieldType Type;
        // The declared length for strings, 255 for a string without one, and 0 for the other
        // types, so DECIMAL(10,2) gives 0 and not 10.
        int Size;
    };
    // clang-format off
    const TCase cases[] = {
        {"INTEGER", SQLITE_INTEGER, TFieldType::ftInteger, 0},
        {"int", SQLITE_INTEGER, TFieldType::ftInteger, 0},
        {"BIGINT", SQLITE_INTEGER, TFieldType::ftLargeint, 0},
        {"smallint", SQLITE_INTEGER, TFieldType::ftSmallint, 0},
        {"VARCHAR(40)", SQLITE_TEXT, TFieldType::ftString, 40},
        {"NVARCHAR ( 12 )", SQLITE_TEXT, TFieldType::ftString, 12},
        {"TEXT", SQLITE_TEXT, TFieldType::ftString, 255},
        {"CLOB", SQLITE_TEXT, TFieldType::ftMemo, 0},
        {"REAL", SQLITE_FLOAT, TFieldType::ftFloat, 0},
        {"DOUBLE PRECISION", SQLITE_FLOAT, TFieldType::ftFloat, 0},
        {"DECIMAL(10,2)", SQLITE_FLOAT, TFieldType::ftFloat, 0},
        {"MONEY", SQLITE_FLOAT, TFieldType::ftCurrency, 0},
        {"BOOLEAN", SQLITE_INTEGER, TFieldType::ftBoolean, 0},
        {"DATE", SQLITE_TEXT, TFieldType::ftDate, 0},
        {"TIME", SQLITE_TEXT, TFieldType::ftTime, 0},
        {"DATETIME", SQLITE_TEXT, TFieldType::ftDateTime, 0},  // not DATE nor TIME
        {"TIMESTAMP", SQLITE_TEXT, TFieldType::ftDateTime, 0},
        {"BLOB", SQLITE_BLOB, TFieldType::ftBlob, 0},
        // No declaration (an expression): the storage class of the first value decides.
        {"", SQLITE_INTEGER, TFieldType::ftLargeint, 0},
        {"", SQLITE_FLOAT, TFieldType::ftFloat, 0},
        {"", SQLITE_TEXT, TFieldType::ftString, 255},
        {"", SQLITE_NULL, TFieldType::ftString, 255},
        {"", SQLITE_BLOB, TFieldType::ftBlob, 0},
    };
    // clang-format on
    for (const TCase& c : cases) {
        const TSQLiteColumnType t = SQLiteFieldType(QString::fromLatin1(c.Declared), c.Storage);
        // Names are compared instead of enumeration values so that a failure prints readable
        // types.
        EXPECT_EQ(FieldTypeName(t.DataType), FieldTypeName(c.Type)) << c.Declared;
        EXPECT_EQ(t.Size, c.Size) << c.Declared;
    }
}

class SQLiteValuesTest : public testing::Test {
protected:
    // Builds a fresh database for each test and leaves the cursor on row 1. The rows have fixed
    // roles: 1 holds well-formed values, 2 is NULL throughout, 3 holds values written in another
    // form than the column declares, and 4 holds text that cannot be read as the column's type.
    // Tests pick a row by its number, so a new row belongs at the end.
    void SetUp() override {
        FQuery.SetDatabaseName(test::MakeSQLiteDatabase(
            FDir,
            QStringLiteral(
                "CREATE TABLE t (i INTEGER, big BIGINT, f REAL, s VARCHAR(8), d DATE, dt DATETIME,"
                "  tm TIME, b BOOLEAN, m MONEY, raw BLOB, memo CLOB);"
                "INSERT INTO t VALUES (42, 9000000000, 2.5, 'héllo', '2024-02-29', '2024-02-29 "
                "12:00',"
                "  '06:00', 1, 12.3456, x'00FF', 'long text');"
                "INSERT INTO t VALUES (NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, "
                "NULL);"
                "INSERT INTO t VALUES ('7', 1, '1.5', 12, 2460369.5, 1709208000, NULL, 0, 1, '', "
                "'');"
                "INSERT INTO t VALUES ('x', 1, 'y', 'z', 'not a date', NULL, NULL, 'maybe', NULL, "
                "NULL, NULL);")));
        FQuery.SetSQL(QStringLiteral("SELECT * FROM t"));
        FQuery.Open();
    }
    // The field shows the record under the cursor, so the same call gives another value after a
    // move. The name must be a column of t.
    const TField& F(const char* name) { return *FQuery.FieldByName(QLatin1String(name)); }

    // Declared before the query because members are destroyed in reverse order: the query goes
    // first, and the directory with its database file is removed afterwards.
    QTemporaryDir FDir;
    TSQLiteQuery FQuery;
};

TEST_F(SQLiteValuesTest, ValuesTakeTheirFieldsType) {
    // Day 45351, counted from 1899-12-30 as day 0.
    const TDateTime leapDay = EncodeIsoDateTime(2024, 2, 29);
    EXPECT_EQ(F("i").Value().VarType(), TVarType::varInteger);
    // Nine billion does not fit in 32 bits, so this would show any narrowing on the way.
    EXPECT_EQ(F("big").Value().AsInt64(), 9000000000LL);
    EXPECT_DOUBLE_EQ(F("f").AsFloat(), 2.5);
    EXPECT_EQ(F("s").AsString(), QStringLiteral("héllo"));
    EXPECT_EQ(F("s").Size(), 8);
    EXPECT_EQ(F("d").Value().VarType(), TVarType::varDate);
    EXPECT_DOUBLE_EQ(F("d").AsDateTime(), leapDay);
    EXPECT_DOUBLE_EQ(F("dt").AsDateTime(), leapDay + 0.5);
    // A time without a date is a fraction of day 0: 6 of 24 hours is 0.25.
    EXPECT_DOUBLE_EQ(F("tm").AsDateTime(), 0.25);
    EXPECT_EQ(F("b").Value().VarType(), TVarType::varBoolean);
    EXPECT_TRUE(F("b").AsBoolean());
    EXPECT_EQ(F("m").Value().VarType(), TVarType::varCurrency);
    // Currency is an integer count of ten-thousandths, so 12.3456 is held exactly as 123456.
    EXPECT_EQ(F("m").Value().AsCurrency().Scaled, 123456);
    // The length is given because the data starts with a zero byte, where a plain C string would
    // end.
    EXPECT_EQ(F("raw").AsBytes(), QByteArray("\x00\xFF", 2));
    EXPECT_TRUE(F("raw").IsBlob());
    EXPECT_EQ(F("memo").AsString(), QStringLiteral("long text"));
}

// Integer and decimal cells are shown as the number formatter writes them, extremes included.
TEST(SQLiteNumberTextTest, NumbersShowAsTheFormatterWritesThem) {
    QTemporaryDir dir;
    TSQLiteQuery query;
    query.SetDatabaseName(test::MakeSQLiteDatabase(
        dir,
        QStringLiteral("CREATE TABLE n (i BIGINT, f REAL);"
                       "INSERT INTO n VALUES (0, 0.0), (-1, -0.05), (9223372036854775807, 12.34),"
                       "  (-9223372036854775808, 0.0001), (1000000, 1e15), (-42, 0.1), (7, 2.675), "
                       "(8, 1e-5);")));
    query.SetSQL(QStringLiteral("SELECT i, f FROM n"));
    query.Open();
    // One pair per inserted row, in the same order. The decimals cover the change of notation:
    // 0.0001 is written out, while 0.00001 becomes 1E-5, and 1e15 gets an exponent without a plus
    // sign.
    const std::pair<const char*, const char*> expected[] = {{"0", "0"},
                                                            {"-1", "-0.05"},
                                                            {"9223372036854775807", "12.34"},
                                                            {"-9223372036854775808", "0.0001"},
                                                            {"1000000", "1E15"},
                                                            {"-42", "0.1"},
                                                            {"7", "2.675"},
                                                            {"8", "1E-5"}};
    for (const auto& [integer, decimal] : expected) {
        // Stops the test when a row is missing, since the lines below read the current record.
        ASSERT_FALSE(query.Eof());
        EXPECT_EQ(query.Fields()[0]->DisplayText(), QLatin1String(integer));
        EXPECT_EQ(query.Fields()[1]->DisplayText(), QLatin1String(decimal));
        query.Next();
    }
    // Shows that the query returned no rows beyond the expected ones.
    EXPECT_TRUE(query.Eof());
}

TEST_F(SQLiteValuesTest, NullReadsAsNullAndZeroValues) {
    // Row 2 is NULL in every column.
    FQuery.Next();
    for (const auto& field : FQuery.Fields()) {
        EXPECT_TRUE(field->IsNull()) << field->FieldName().toStdString();
        EXPECT_TRUE(field->Value().IsNull()) << field->FieldName().toStdString();
        EXPECT_EQ(field->AsString(), QString()) << field->FieldName().toStdString();
    }
    // The typed getters give zero or false for Null and do not throw, so IsNull() is what tells a
    // missing value from a real 0.
    EXPECT_EQ(F("i").AsInteger(), 0);
    EXPECT_DOUBLE_EQ(F("f").AsFloat(), 0.0);
    EXPECT_FALSE(F("b").AsBoolean());
}

TEST_F(SQLiteValuesTest, OtherStorageClassesAreConvertedToTheFieldType) {
    // Record numbers start at 1. In this row SQLite's column affinity has already turned '7' into
    // an integer, '1.5' into a real and the number 12 into text on insert.
    FQuery.SetRecNo(3);
    EXPECT_EQ(F("i").Value().VarType(), TVarType::varInteger);
    EXPECT_EQ(F("i").AsInteger(), 7);
    EXPECT_DOUBLE_EQ(F("f").AsFloat(), 1.5);
    EXPECT_EQ(F("s").Value().VarType(), TVarType::varString);
    EXPECT_EQ(F("s").AsString(), QStringLiteral("12"));
    // SQLite's numeric date conventions: Julian day (REAL) and Unix seconds (INTEGER).
    EXPECT_DOUBLE_EQ(F("d").AsDateTime(), EncodeIsoDateTime(2024, 2, 29));
    // Unix time 1709208000 is 19782.5 days after 1970-01-01, which is noon on 2024-02-29. The
    // Julian day above ends in .5 because Julian days begin at noon, so it means midnight.
    EXPECT_DOUBLE_EQ(F("dt").AsDateTime(), EncodeIsoDateTime(2024, 2, 29, 12));
    EXPECT_FALSE(F("raw").IsNull());  // an empty blob is not Null
}

TEST_F(SQLiteValuesTest, UnreadableValuesKeepTheirText) {
    FQuery.SetRecNo(4);
    // The value stays a string although the field is ftInteger, so code that reads Value() cannot
    // rely on the field's type alone.
    EXPECT_EQ(F("i").Value(), Variant("x"));
    EXPECT_EQ(F("f").AsString(), QStringLiteral("y"));
    EXPECT_EQ(F("d").AsString(), QStringLiteral("not a date"));
    EXPECT_EQ(F("b").AsString(), QStringLiteral("maybe"));
}

TEST_F(SQLiteValuesTest, DisplayPropertiesFollowTheType) {
    struct TCase {
        const char* Field;
        TAlignment Alignment;
        int Width;
    };
    // The width of s is its declared length. An integer gets 11, enough for -2147483648, and a
    // date gets 10, the length of 2024-02-29.
    const TCase cases[] = {
        {"i", TAlignment::taRightJustify, 11}, {"f", TAlignment::taRightJustify, 10},
        {"m", TAlignment::taRightJustify, 10}, {"s", TAlignment::taLeftJustify, 8},
        {"d", TAlignment::taLeftJustify, 10},  {"b", TAlignment::taLeftJustify, 5}};
    for (const TCase& c : cases) {
        EXPECT_EQ(F(c.Field).Alignment(), c.Alignment) << c.Field;
        EXPECT_EQ(F(c.Field).DisplayWidth(), c.Width) << c.Field;
        // Until a label is set, the column name serves as one.
        EXPECT_EQ(F(c.Field).DisplayLabel(), QLatin1String(c.Field));
        EXPECT_TRUE(F(c.Field).Visible());
        EXPECT_EQ(F(c.Field).FieldKind(), TFieldKind::fkData);
        EXPECT_EQ(F(c.Field).DataSet(), &FQuery);
    }
}

TEST_F(SQLiteValuesTest, BlobDisplayTextNamesTheKind) {
    EXPECT_EQ(F("raw").DisplayText(), QStringLiteral("(BLOB)"));
    // A memo is a blob type as well, but its content is text and is shown as it is.
    EXPECT_EQ(F("memo").DisplayText(), QStringLiteral("long text"));
    EXPECT_EQ(F("s").DisplayText(), QStringLiteral("héllo"));
    FQuery.Next();
    // The case of the letters carries the meaning: capitals for a blob with data on row 1, mixed
    // case for the Null on row 2.
    EXPECT_EQ(F("raw").DisplayText(), QStringLiteral("(Blob)"));
}

TEST(FieldTest, DisplaySettingsCanBeChanged) {
    // The dataset is never opened here: display settings belong to the field and need no current
    // record.
    TMemoryDataSet ds;
    TField& f = ds.AddField(QStringLiteral("Qty"), TFieldType::ftInteger);
    f.SetDisplayLabel(QStringLiteral("Quantity"));
    f.SetDisplayWidth(4);
    f.SetAlignment(TAlignment::taCenter);
    f.SetVisible(false);
    EXPECT_EQ(f.DisplayLabel(), QStringLiteral("Quantity"));
    EXPECT_EQ(f.DisplayWidth(), 4);
    EXPECT_EQ(f.Alignment(), TAlignment::taCenter);
    EXPECT_FALSE(f.Visible());
}

TEST(FieldTest, LargeValuesInAnIntegerFieldAreNotTruncated) {
    TMemoryDataSet ds;
    TField& f = ds.AddField(QStringLiteral("N"), TFieldType::ftInteger);
    ds.AppendRecord({Variant(int64_t(5000000000))});
    ds.Open();
    // 5000000000 is above the 32-bit maximum of 2147483647 and would become 705032704 if cut to 32
    // bits. The value widens to varInt64 instead, while the field remains ftInteger.
    EXPECT_EQ(f.Value().VarType(), TVarType::varInt64);
    EXPECT_EQ(f.AsString(), QStringLiteral("5000000000"));
}

TEST(IsoDateTimeTest, ParsesTheIsoForms) {
    // Value is compared for valid texts alone. In the -1.5 case the day is -1 and noon adds 0.5 to
    // its size, so the result is -1.5 and not -0.5.
    struct TCase {
        const char* Text;
        bool Valid;
        TDateTime Value;
    };
    // clang-format off
    const TCase cases[] = {
        {"1899-12-30", true, 0.0},
        {"1900-01-01", true, 2.0},
        {"2024-02-29 18:00", true, EncodeIsoDateTime(2024, 2, 29) + 0.75},
        {"2024-02-29T06:00:00.500", true, EncodeIsoDateTime(2024, 2, 29, 6, 0, 0, 500)},
        {"2024-02-29 06:00:00Z", true, EncodeIsoDateTime(2024, 2, 29, 6)},
        {"12:00", true, 0.5},
        {"1899-12-29 12:00", true, -1.5},  // before day 0 the time still counts forward
        {"2023-02-29", false, 0},
        {"2024-13-01", false, 0},
        {"2024-01-01 24:00", false, 0},
        {"2024-1-1", false, 0},
        {"2024-01-01x", false, 0},
        {"", false, 0},
        {"12:", false, 0},
    };
    // clang-format on
    for (const TCase& c : cases) {
        // No case expects -99, so a parser that reported success without setting the value would
        // be caught.
        TDateTime value = -99;
        EXPECT_EQ(ParseIsoDateTime(c.Text, value), c.Valid) << c.Text;
        if (c.Valid) {
            // The tolerance of 1e-9 day is under a tenth of a millisecond, so the half second in
            // one of the cases is still checked.
            EXPECT_NEAR(value, c.Value, 1e-9) << c.Text;
        }
    }
}

// Dates count their days without building a QDate: the count is QDate's own on every leap rule
// (every fourth year, not centuries, but every fourth century) and across the whole range.
TEST(IsoDateTimeTest, DayCountIsTheCalendarsFromYearOneOn) {
    // Subtracting this turns a Julian day number into a day count: 1900-01-01 is 2415021, which
    // gives 2.
    constexpr int64_t JulianDayOfDay0 = 2415019;  // 1899-12-30
    // Whole days are exact in a double, so plain equality is enough. The date is printed on
    // failure because the loops below run through thousands of them.
    const auto expectSame = [&](const QDate& date) {
        EXPECT_EQ(EncodeIsoDateTime(date.year(), date.month(), date.day()),
                  static_cast<double>(date.toJulianDay() - JulianDayOfDay0))
            << date.toString(Qt::ISODate).toStdString();
    };
    // Walks every day of years chosen for the leap rules: 100, 1900 and 2100 have no leap day,
    // while 400, 1600 and 2000 do. 1899 and 1900 lie on both sides of day 0, and the years before
    // them give negative counts.
    for (const int year : {1, 4, 100, 400, 1600, 1899, 1900, 2000, 2023, 2024, 2100, 9999})
        for (QDate date(year, 1, 1); date.year() == year; date = date.addDays(1)) expectSame(date);
    // Samples the whole range. Steps of 97 days keep the run short over some 3.65 million days and
    // still land on varying days of the month.
    for (QDate date(1, 1, 1); date.year() <= 9999; date = date.addDays(97)) expectSame(date);
    EXPECT_EQ(EncodeIsoDateTime(2024, 2, 29, 18), EncodeIsoDateTime(2024, 2, 29) + 0.75);
}

TEST(RecordStoreTest, CellsReadBackAsStoredAcrossChunks) {
    TRecordStore store;
    // Fixes the number of cells in a row, so it comes before the first BeginRow.
    store.Reset(3);
    const std::string big(3 << 20, 'x');  // larger than a chunk
    for (int row = 0; row < 3; ++row) {
        store.BeginRow();
        store.AddInteger(-row);
        // The large text sits in the middle row, so the rows before and after it show that small
        // cells are still found around it.
        store.AddText(row == 1 ? std::string_view(big) : std::string_view("ab"));
        store.EndRow();  // the missing third cell is Null
    }
    ASSERT_EQ(store.RowCount(), 3);
    for (int row = 0; row < 3; ++row) {
        EXPECT_EQ(store.Cell(row, 0).Kind, TCellKind::Integer);
        EXPECT_EQ(store.Cell(row, 0).Integer, -row);
        EXPECT_EQ(store.Cell(row, 1).Data.size(), row == 1 ? big.size() : 2u);
        EXPECT_EQ(store.Cell(row, 2).Kind, TCellKind::Null);
    }
    // A lower bound, because the store may also count its own overhead and the small cells.
    EXPECT_GE(store.ByteSize(), big.size());
}

// Cells take the fewest bytes that hold their value: every value reads back exactly (floats bit
// for bit, -0 and NaN included) on either side of each size's bounds.
TEST(RecordStoreTest, CompactCellsReadBackExactlyAtEverySizeBound) {
    // Pairs on both sides of the one-byte and four-byte signed ranges, such as 127 and 128, plus
    // the extremes of 64 bits. An error of one in choosing a size would change one of them.
    const int64_t integers[] = {0,
                                127,
                                128,
                                -128,
                                -129,
                                INT32_MAX,
                                int64_t(INT32_MAX) + 1,
                                INT32_MIN,
                                int64_t(INT32_MIN) - 1,
                                INT64_MAX,
                                INT64_MIN};
    // Whole numbers such as 45000.0 could be packed as integers, so the list has values just
    // inside and outside the 32-bit range. -0.0 would lose its sign that way, and NaN, infinity
    // and 1e300 have no integer form.
    const double floats[] = {0.0,          -0.0,         1.5,           45000.0,       -3.0,
                             2147483647.0, 2147483648.0, -2147483648.0, -2147483649.0, 1e300,
                             -1e-300,      std::nan(""), HUGE_VAL};
    // 255 and 256 lie around the limit of a one-byte length, and 70000 is beyond what two bytes
    // can count.
    const size_t lengths[] = {0, 1, 255, 256, 70000};
    const std::string bytes(70000, 'b');
    TRecordStore store;
    store.Reset(4);
    // The longest list sets the number of rows, here the 13 floats. The shorter ones start over
    // through the remainder, so row 11 stores integers[0] again.
    const size_t rows = std::max({std::size(integers), std::size(floats), std::size(lengths)});
    for (size_t row = 0; row < rows; ++row) {
        store.BeginRow();
        store.AddInteger(integers[row % std::size(integers)]);
        store.AddFloat(floats[row % std::size(floats)]);
        store.AddText(std::string_view(bytes).substr(0, lengths[row % std::size(lengths)]));
        // Taking the next length gives text and blob different sizes in the same row: row 0 has 0
        // and 1 bytes, row 4 has 70000 and 0. Mixing up the two cells would show.
        store.AddBlob(std::string_view(bytes).substr(0, lengths[(row + 1) % std::size(lengths)]));
        store.EndRow();
    }
    for (size_t row = 0; row < rows; ++row) {
        const int r = static_cast<int>(row);
        EXPECT_EQ(store.Cell(r, 0).Integer, integers[row % std::size(integers)]) << row;
        const TCell number = store.Cell(r, 1);
        // However the number was packed, it must come back as a float: 45000.0 may not turn into
        // an Integer cell.
        EXPECT_EQ(number.Kind, TCellKind::Float) << row;
        // The bits are compared because NaN is not equal to itself, and because -0.0 == 0.0 would
        // hide a lost sign.
        EXPECT_EQ(std::bit_cast<uint64_t>(number.Float),
                  std::bit_cast<uint64_t>(floats[row % std::size(floats)]))
            << row;
        // The kind matters most at length 0, where an empty text must not read back as Null.
        EXPECT_EQ(store.Cell(r, 2).Kind, TCellKind::Text) << row;
        EXPECT_EQ(store.Cell(r, 2).Data.size(), lengths[row % std::size(lengths)]) << row;
        EXPECT_EQ(store.Cell(r, 3).Kind, TCellKind::Blob) << row;
        EXPECT_EQ(store.Cell(r, 3).Data.size(), lengths[(row + 1) % std::size(lengths)]) << row;
    }
}

}  // namespace
}  // namespace klv
