// The CSV dataset: RFC 4180 splitting, column typing and errors.

#include "platform/data/CSVDataSet.h"
#include "platform/data/TextValue.h"
#include "tests/platform/data/DataTestSupport.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <bit>
#include <charconv>
#include <cstdio>
#include <string>
#include <vector>

namespace klv {
namespace {

// The macro must expand to a string literal, because it is joined to the next one at compile time.
// The trailing slash lets tests append a bare file name.
const QString DataDir = QStringLiteral(KLV_TEST_DATA "/data/");

// Turns CSV text into one string per record, so an expected result fits in a table cell. The
// reader is told the source is "t.csv", which is the name that error messages must carry. Errors
// from the reader pass through to the caller.
QStringList Records(const QByteArray& text, char delimiter = ',') {
    TCsvReader reader(text, QStringLiteral("t.csv"), delimiter);
    std::vector<TCsvField> fields;
    QStringList records;
    while (reader.ReadRecord(fields)) {
        QStringList parts;
        // Quoted fields get their quotes back, to keep an empty quoted field apart from an empty
        // bare one: the record "",x becomes ""|x, while ,x would become |x.
        for (const TCsvField& f : fields)
            parts << (f.Quoted ? QLatin1Char('"') + QString::fromUtf8(f.Text) + QLatin1Char('"')
                               : QString::fromUtf8(f.Text));
        records << parts.join(QLatin1Char('|'));
    }
    return records;
}

TEST(CsvReaderTest, SplitsRecordsAsRfc4180) {
    // Two delimiters enclose three empty fields, so ",," reads as "||". A last record needs no
    // line break: the lone comma that ends "a\n," still gives two empty fields. A blank line is no
    // record at all, and differs from a line holding an empty quoted field.
    struct TCase {
        const char* Rule;
        QByteArray Text;
        QStringList Expected;  // fields joined by |, quoted ones in quotes
    };
    // clang-format off
    const TCase cases[] = {
        {"CrLfAndLfEndRecords", "a,b\r\nc,d\ne,f", {"a|b", "c|d", "e|f"}},
        {"LoneCrEndsARecord", "a\rb\r", {"a", "b"}},
        {"QuotedFieldHoldsDelimiterAndBreak", "\"x,\r\ny\",z\n", {"\"x,\r\ny\"|z"}},
        {"DoubledQuoteIsAQuote", "\"say \"\"hi\"\"\"\n", {"\"say \"hi\"\""}},
        {"EmptyFieldsAreKept", ",,\n\"\",x\n", {"||", "\"\"|x"}},
        {"TrailingDelimiterEndsWithEmptyField", "a,\n", {"a|"}},
        {"DelimiterAtTheEndOfTheText", "a\n,", {"a", "|"}},
        {"BlankLinesAreSkipped", "\n\na\n\n\nb\n\n", {"a", "b"}},
        {"ByteOrderMarkIsSkipped", "\xEF\xBB\xBFid\n1\n", {"id", "1"}},
        {"EmptyTextHasNoRecords", "", {}},
    };
    // clang-format on
    for (const TCase& c : cases) EXPECT_EQ(Records(c.Text), c.Expected) << c.Rule;
    // With another delimiter the comma is ordinary text and stays within its field.
    EXPECT_EQ(Records("a;b,c\n", ';'), QStringList{"a|b,c"});
}

TEST(CsvReaderTest, MalformedTextNamesSourceAndLine) {
    struct TCase {
        QByteArray Text;
        const char* Message;
    };
    const TCase cases[] = {
        {"a\nb\"c\n", "t.csv, line 2: quote inside an unquoted field"},
        {"a\n\"b\"c\n", "t.csv, line 2: unexpected text after a closing quote"},
        {"a\n\"b\nc\nd", "t.csv, line 2: quoted field is not closed"},
        {"\"a\nb\" x\n", "t.csv, line 2: unexpected text after a closing quote"},
    };
    for (const TCase& c : cases) {
        try {
            Records(c.Text);
            // Reached when no exception came; the failure is non-fatal, so the other cases still
            // run.
            ADD_FAILURE() << "no error for " << c.Text.constData();
        } catch (const EDatabaseError& e) {
            EXPECT_EQ(e.Message(), QLatin1String(c.Message));
        }
    }
}

// Long bare fields are scanned several bytes at a time: a delimiter, a line break or a stray
// quote must be found at whichever byte of a long field it stands.
TEST(CsvReaderTest, LongBareFieldsEndAtTheirStopWhereverItStands) {
    // 36 bytes without a delimiter, quote or line break, so a stop is present just where a check
    // inserts it.
    const QByteArray run = "abcdefghijklmnopqrstuvwxyz0123456789";
    // Moves the stop through offsets 1 to 19. The tail keeps at least 17 bytes, so the field after
    // the stop is a long one too.
    for (qsizetype at = 1; at < 20; ++at) {
        const QByteArray head = run.left(at), tail = run.mid(at);
        const QString h = QString::fromLatin1(head), t = QString::fromLatin1(tail);
        // For at = 3 the text is "abc;def...9", a line break and "def...9" again. The second
        // record ends with the text itself, which covers a long field that has no stop after it.
        EXPECT_EQ(Records(head + ';' + tail + '\n' + tail, ';'), QStringList({h + '|' + t, t}))
            << at;
        EXPECT_EQ(Records(head + "\r\n" + tail), QStringList({h, t})) << at;
        EXPECT_THROW(Records(tail + head + '"' + tail), EDatabaseError) << at;
        // A byte beyond ASCII is none of the stops and stays inside the field.
        EXPECT_EQ(Records(head + "\xC3\xA9" + tail), QStringList({h + QChar(0xE9) + t})) << at;
    }
}

TEST(CSVDataSetTest, ReadsAFileWithHeaderAndInferredTypes) {
    TCSVDataSet ds;
    ds.SetFileName(DataDir + QStringLiteral("products.csv"));
    // Open also places the cursor on the first record, so fields can be read before the first
    // Next.
    ds.Open();
    EXPECT_EQ(ds.FieldNames(), (QStringList{"sku", "name", "price", "added"}));
    EXPECT_EQ(ds.FieldByName(QStringLiteral("price"))->DataType(), TFieldType::ftFloat);
    EXPECT_EQ(ds.FieldByName(QStringLiteral("added"))->DataType(), TFieldType::ftDate);
    EXPECT_EQ(ds.FieldByName(QStringLiteral("name"))->AsString(), QStringLiteral("Chair, oak"));
    ds.Next();
    EXPECT_EQ(ds.FieldByName(QStringLiteral("name"))->AsString(), QStringLiteral("Lamp \"Arc\""));
    EXPECT_DOUBLE_EQ(ds.FieldByName(QStringLiteral("price"))->AsFloat(), 19.5);
    // The header line is not counted as a record.
    EXPECT_EQ(ds.RecordCount(), 2);
}

// Opens a one-column CSV made of the header "v" and the given lines, and returns the type inferred
// for it. With no values the column still exists, so index 0 is valid.
TFieldType InferredType(const QByteArray& values) {
    TCSVDataSet ds;
    ds.SetContent("v\n" + values);
    ds.Open();
    return ds.Fields()[0]->DataType();
}

// Each row is a whole column, and its type must fit all values. Numbers widen from Integer to
// Largeint to Float: 3000000000 exceeds 2147483647 and makes the column Largeint, and 2.5 makes it
// Float. Dates mixed with date-times become DateTime. A value outside the family, such as "soon"
// among dates or 7 after two dates, turns the column into String. Impossible dates count as text:
// 2024-02-29 exists, 2023-02-29 does not.
TEST(CSVDataSetTest, ColumnTypeIsInferredFromAllValues) {
    // clang-format off
    const std::pair<QByteArray, TFieldType> cases[] = {
        {"1\n-20\n\n", TFieldType::ftInteger},
        {"1\n3000000000\n", TFieldType::ftLargeint},
        {"1\n2.5\n-1e3\n", TFieldType::ftFloat},
        {"007\n1\n", TFieldType::ftString},  // a leading zero is a code, not a number
        {"\"1,5\"\n", TFieldType::ftString},
        {"TRUE\nfalse\n", TFieldType::ftBoolean},
        {"2024-01-01\n2024-12-31\n", TFieldType::ftDate},
        {"2024-01-01\n2024-12-31 10:00\n", TFieldType::ftDateTime},
        {"2024-01-01\nsoon\n", TFieldType::ftString},
        {"inf\nnan\n", TFieldType::ftString},
        {"", TFieldType::ftString},  // no values at all
        // Borderlines of the byte scan that types values without converting them.
        {"1e5\n2\n", TFieldType::ftFloat},
        {"-0\n5\n", TFieldType::ftInteger},
        {"+5\n", TFieldType::ftString},
        {"2147483647\n-2147483648\n", TFieldType::ftInteger},
        {"2147483648\n", TFieldType::ftLargeint},
        {"9223372036854775807\n-9223372036854775808\n", TFieldType::ftLargeint},
        {"9223372036854775808\n", TFieldType::ftFloat},  // 19 digits beyond 64 bits
        {"1e400\n", TFieldType::ftString},                // beyond a double
        {".5\n1.\n", TFieldType::ftFloat},
        {"\"12\"\n\"-3\"\n", TFieldType::ftInteger},  // quotes do not make text
        {"2024-02-29\n", TFieldType::ftDate},
        {"2024-02-30\n", TFieldType::ftString},
        {"2023-02-29\n", TFieldType::ftString},
        {"2024-1-01\n", TFieldType::ftString},
        {"2024-02-28T25:00\n", TFieldType::ftString},
        {"tRUE\nFalse\n", TFieldType::ftBoolean},
        {"1\r\n2.5\r\n", TFieldType::ftFloat},         // CR LF records
        {"1\n2\n3\n4\nx\n", TFieldType::ftString},    // the last value decides
        {"2024-01-01\n2024-01-02\n7\n", TFieldType::ftString},
    };
    // clang-format on
    for (const auto& [values, type] : cases)
        EXPECT_EQ(FieldTypeName(InferredType(values)), FieldTypeName(type)) << values.constData();
}

// Values are typed by their bytes, and converted only where the digits cannot tell: the verdict
// is the parsers' own on every borderline.
TEST(CSVDataSetTest, NumberShapeIsWhatTheParsersAccept) {
    // Picked around the limits: signs and points without digits, unfinished exponents, and
    // neighbours of the 32-bit, 64-bit and double ranges. No expected results are listed, because
    // the parsers supply them.
    const char* const texts[] = {"0",
                                 "-0",
                                 "7",
                                 "-",
                                 "+5",
                                 "",
                                 ".",
                                 ".5",
                                 "5.",
                                 "-.5",
                                 "1e5",
                                 "1E-5",
                                 "1e",
                                 "1e+",
                                 "1.5e3",
                                 "12a",
                                 " 1",
                                 "1 ",
                                 "0x10",
                                 "123456789",
                                 "1234567890",
                                 "-2147483648",
                                 "2147483648",
                                 "999999999999999999",
                                 "9223372036854775807",
                                 "9223372036854775808",
                                 "-9223372036854775808",
                                 "-9223372036854775809",
                                 "99999999999999999999",
                                 "1e308",
                                 "1e309",
                                 "1e-400",
                                 "inf",
                                 "nan",
                                 "1..2",
                                 "--1",
                                 "1-"};
    for (const char* text : texts) {
        int64_t integer = 0;
        double number;
        // The parser is the reference: NumberShape must give its verdict without a converted
        // value, and a change in what the parser accepts has to be matched there.
        const bool isInteger = ParseIntegerText(text, integer);
        const TNumberShape shape = NumberShape(text);
        EXPECT_EQ(shape.Integer, isInteger) << text;
        // The parse result comes first, so the range is examined just for text that really gave an
        // integer. 2147483648 is an Integer shape but not an Int32 one.
        EXPECT_EQ(shape.Int32, isInteger && integer >= INT32_MIN && integer <= INT32_MAX) << text;
        // Only the verdict is compared here; the value read is the subject of the next test.
        EXPECT_EQ(shape.Float, ParseFloatText(text, number)) << text;
    }
}

// Short decimals are read by one exact division: bit for bit the double from_chars finds, on
// rounding borderlines and on a spread of values of every length up to the fast path's bound.
TEST(CSVDataSetTest, FloatTextReadsAsTheNearestDouble) {
    // Hand-picked values, among them a 16-digit number and one with an exponent, which the
    // generated texts below do not produce: those have at most 15 digits and no exponent.
    std::vector<std::string> texts = {"0",
                                      "-0",
                                      "0.1",
                                      "0.3",
                                      "-2.675",
                                      "1.005",
                                      "9.95",
                                      "0.0001",
                                      ".5",
                                      "5.",
                                      "-.25",
                                      "512.34",
                                      "123456789012345",
                                      "12345678901234.5",
                                      "0.000000000000001",
                                      "999999999999999",
                                      "1234567890123456",
                                      "0.1e1"};
    // A fixed start makes every run produce the same texts, so a failure can be repeated.
    uint64_t seed = 1993;
    for (int i = 0; i < 20000; ++i) {
        // Unsigned arithmetic wraps modulo 2^64 by definition, so the overflow here is intended
        // and portable.
        seed = seed * 6364136223846793005u + 1442695040888963407u;
        // Keeps the first 1 to 15 digits of the number. If it has fewer than asked for, substr
        // returns what there is, and that is at least one digit.
        const std::string digits = std::to_string(seed >> 14).substr(0, 1 + (seed >> 8) % 15);
        // The point may stand before the first digit or after the last. Digits 12345 give .12345
        // for 0, 12.345 for 2 and 12345. for 5.
        const size_t point = (seed >> 4) % (digits.size() + 1);
        // A sign, 15 digits, the point and the terminating zero take 18 bytes at most.
        char text[24];
        std::snprintf(text, sizeof text, "%s%.*s.%s", (seed & 1) ? "-" : "", int(point),
                      digits.c_str(), digits.c_str() + point);
        texts.emplace_back(text);
    }
    for (const std::string& text : texts) {
        double fast = 0, exact = 0;
        // Stops at the first text that is rejected, since comparing values would then mean
        // nothing.
        ASSERT_TRUE(ParseFloatText(text, fast)) << text;
        std::from_chars(text.data(), text.data() + text.size(), exact);
        // Compares bit patterns, which tells -0 from 0 and catches an error in the last bit. A
        // comparison with == would miss the sign of zero, and EXPECT_DOUBLE_EQ tolerates a few
        // units in the last place.
        EXPECT_EQ(std::bit_cast<uint64_t>(fast), std::bit_cast<uint64_t>(exact)) << text;
    }
}

TEST(CSVDataSetTest, EmptyUnquotedValueIsNullAndQuotedIsEmptyText) {
    TCSVDataSet ds;
    // Two records: 1 with a quoted empty text, then a lone comma, which is two bare empty fields.
    // The quotes alone decide between empty text and null.
    ds.SetContent("n,s\n1,\"\"\n,\n");
    ds.Open();
    EXPECT_FALSE(ds.FieldByName(QStringLiteral("s"))->IsNull());
    ds.Next();
    EXPECT_TRUE(ds.FieldByName(QStringLiteral("n"))->IsNull());
    EXPECT_TRUE(ds.FieldByName(QStringLiteral("s"))->IsNull());
}

TEST(CSVDataSetTest, StringSizeIsTheLongestValueInCharacters) {
    TCSVDataSet ds;
    ds.SetContent("s\nab\nünïcode\n");
    ds.Open();
    // The longest value has 7 characters but 9 bytes in UTF-8, since two of its letters take two
    // bytes each; a size counted in bytes would fail.
    EXPECT_EQ(ds.Fields()[0]->Size(), 7);
}

TEST(CSVDataSetTest, DeclaredTypeOverridesInference) {
    TCSVDataSet ds;
    ds.SetContent("zip,qty\n01234,5\n");
    // Declared in capitals against the header "zip", so the names must match without regard to
    // case.
    ds.DeclareField(QStringLiteral("ZIP"), TFieldType::ftString, 5);
    ds.DeclareField(QStringLiteral("qty"), TFieldType::ftFloat);
    ds.Open();
    EXPECT_EQ(ds.FieldByName(QStringLiteral("zip"))->AsString(), QStringLiteral("01234"));
    EXPECT_EQ(ds.FieldByName(QStringLiteral("zip"))->Size(), 5);
    // Inference would make 5 an Integer; the Double shows that the declaration reached the stored
    // value and not just the field's description.
    EXPECT_EQ(ds.FieldByName(QStringLiteral("qty"))->Value().VarType(), TVarType::varDouble);
}

TEST(CSVDataSetTest, WithoutHeaderColumnsAreNumbered) {
    TCSVDataSet ds;
    // Set before Open, so the first line is data: both lines count as records, and names are made
    // from the column position, starting at 1.
    ds.SetHasHeader(false);
    ds.SetContent("1,x\n2,y\n");
    ds.Open();
    EXPECT_EQ(ds.FieldNames(), (QStringList{"Field1", "Field2"}));
    EXPECT_EQ(ds.RecordCount(), 2);
}

TEST(CSVDataSetTest, BadInputFailsOpenNamingFileAndLine) {
    struct TCase {
        QByteArray Text;
        const char* Declared;  // a column declared as integer, or nullptr
        const char* Message;
    };
    const TCase cases[] = {
        {"a,b\n1,2\n3\n", nullptr, "in.csv, line 3: expected 2 fields but found 1"},
        {"a,b\n1,2,3\n", nullptr, "in.csv, line 2: expected 2 fields but found 3"},
        {"a,b\n1,\"x\ny\"\n2x,z\n", "a",
         "in.csv, line 4: '2x' is not a valid Integer value for field 'a'"},
    };
    for (const TCase& c : cases) {
        TCSVDataSet ds;
        ds.SetContent(c.Text, QStringLiteral("in.csv"));
        // Undeclared, the column holding 1 and 2x would simply become text. Declaring it as
        // integer turns the misfit into an error, raised by Open and not at the later read of that
        // row.
        if (c.Declared) ds.DeclareField(QLatin1String(c.Declared), TFieldType::ftInteger);
        EXPECT_EQ(test::OpenError(ds), QLatin1String(c.Message));
    }
}

TEST(CSVDataSetTest, FileErrorsNameTheFile) {
    TCSVDataSet ds;
    ds.SetFileName(DataDir + QStringLiteral("unclosed.csv"));
    EXPECT_EQ(test::OpenError(ds),
              DataDir + QStringLiteral("unclosed.csv, line 3: quoted field is not closed"));
    // The same dataset is pointed at another file after the failed Open, which works because that
    // failure left it closed.
    ds.SetFileName(DataDir + QStringLiteral("absent.csv"));
    // The message continues with a reason after the colon, which this check leaves open.
    EXPECT_TRUE(test::OpenError(ds).startsWith(
        QStringLiteral("Cannot open CSV file '%1': ").arg(DataDir + QStringLiteral("absent.csv"))));
}

}  // namespace
}  // namespace klv

namespace klv {
namespace {

// Inputs that once broke the reader (fuzz/csv_dataset finds them; the first byte picked the
// delimiter there): each opens or fails with EDatabaseError, with every delimiter.
// Some megabytes of records with quoted line breaks, CR LF endings and a blank line: read back
// run by run, every row is the one written, whether the rows come from a file or from memory.
TEST(CSVDataSetTest, RowsReadBackInRunsAreTheRowsOfTheSource) {
    QByteArray text = "n,memo\r\n";
    const int rows = 60000;
    for (int i = 0; i < rows; ++i) {
        // Every record spans two lines and holds a comma and doubled quotes inside its quoted
        // field. The padding of 0 to 6 letters varies the record length, so the ends of runs do
        // not keep meeting records at the same place.
        text += QByteArray::number(i) + ",\"line " + QByteArray::number(i) +
                "\r\nsecond, \"\"quoted\"\" part " + QByteArray(i % 7, 'x') + "\"\r\n";
        // One blank line halfway must be skipped without shifting the row numbers after it.
        if (i == rows / 2) text += "\r\n";
    }
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("big.csv"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
    // Closing writes out what is still buffered; the dataset opens the path on its own and needs
    // the whole text there.
    file.close();
    // Guards the setup: a shortened text could fit in so little memory that reading it back in
    // runs would go untested.
    ASSERT_GT(text.size(), 2 << 20);
    for (const bool fromFile : {true, false}) {
        TCSVDataSet ds;
        if (fromFile)
            ds.SetFileName(path);
        else
            ds.SetContent(text);
        ds.Open();
        EXPECT_EQ(ds.FieldByName(QStringLiteral("n"))->DataType(), TFieldType::ftInteger);
        int i = 0;
        // Bounded by rows as well, so a reader that delivers surplus rows ends the loop and then
        // fails the count below.
        for (; !ds.Eof() && i < rows; ds.Next(), ++i) {
            // A fatal check, since one lost row would otherwise report every later row as well.
            ASSERT_EQ(ds.Fields()[0]->AsString(), QString::number(i)) << fromFile;
            ASSERT_EQ(ds.Fields()[1]->AsString(),
                      QStringLiteral("line %1\r\nsecond, \"quoted\" part %2")
                          .arg(i)
                          .arg(QString(i % 7, QLatin1Char('x'))));
        }
        EXPECT_EQ(ds.RecordCount(), rows);
    }
}

// A file is read in blocks of a megabyte. Across their ends (one of the shifts puts a CR LF
// astride the first) records are read whole, a value longer than a block included, and an
// error after them names its line.
TEST(CSVDataSetTest, RecordsAcrossReadingBlocksKeepTheirBytesAndLines) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("blocks.csv"));
    // 262146 records of 4 bytes make 1048584 bytes, just over one megabyte block of 1048576, so
    // the first block ends among the short records.
    const int rows = (1 << 20) / 4 + 2;
    const QByteArray longValue(3 << 20, 'q');
    // The header takes 3 + shift bytes, so the shift decides which byte of a record ends the first
    // block. With shift 2 the header is 5 bytes, and 1048571 more leave a remainder of 3 after
    // division by 4: the block ends after "12" and CR, and LF opens the next one.
    for (int shift = 0; shift < 4; ++shift) {
        QByteArray text = "n" + QByteArray(shift, 'n') + "\r\n";
        for (int i = 0; i < rows; ++i) text += "12\r\n";
        text += '"' + longValue + "\"\r\n";
        for (const bool bad : {false, true}) {
            QFile file(path);
            // WriteOnly truncates, so each variant replaces the previous content completely.
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(bad ? text + "1,2\r\n" : text);
            file.close();
            TCSVDataSet ds;
            ds.SetFileName(path);
            if (bad) {
                EXPECT_EQ(
                    test::OpenError(ds),
                    path + QStringLiteral(", line %1: expected 1 fields but found 2").arg(rows + 3))
                    << shift;
                continue;
            }
            ds.Open();
            EXPECT_EQ(ds.RecordCount(), rows + 1) << shift;
            // Record numbers start at 1, so this is the last short record, next to the long value.
            // It is read after Open has passed the end of the file, which forces a step back to
            // earlier bytes.
            ds.SetRecNo(rows);
            EXPECT_EQ(ds.Fields()[0]->AsString(), QStringLiteral("12")) << shift;
            ds.Last();
            EXPECT_EQ(ds.Fields()[0]->AsBytes(), longValue) << shift;
        }
    }
}

TEST(CSVDataSetTest, AFileChangedSinceOpenFailsTheReadNamingTheFile) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("changing.csv"));
    QByteArray text = "n\n";
    // Two bytes a record make about 2.4 million bytes, more than two reading blocks, so the end of
    // the file lies far from the first record.
    for (int i = 0; i < 1200000; ++i) text += QByteArray::number(i % 10) + '\n';
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
    file.close();
    TCSVDataSet ds;
    ds.SetFileName(path);
    // The dataset must be open before the file is altered, as the point is a change between Open
    // and a later read.
    ds.Open();
    // ReadWrite keeps the existing content, where WriteOnly would empty the file and change its
    // length.
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    // The last two bytes are a digit and a line break, so this is the digit 9 of the final record.
    // Writing 7 leaves a valid integer and the same size, so neither parsing nor a length check
    // could notice it.
    file.seek(text.size() - 2);
    file.write("7");  // same length, other bytes, in the last run
    file.close();
    try {
        // Moves to the changed record, which has to be fetched from the file again.
        ds.Last();
        FAIL() << "a changed file was read";
    } catch (const EDatabaseError& e) {
        EXPECT_TRUE(e.Message().contains(path)) << e.Message().toStdString();
        EXPECT_TRUE(e.Message().contains(QStringLiteral("changed since it was opened")));
    }
}

TEST(CSVDataSetTest, FuzzFindingsOpenOrFailCleanly) {
    const QDir dir(DataDir + QStringLiteral("fuzz"));
    const QStringList files = dir.entryList(QDir::Files);
    // Without this a missing or empty directory would let the test pass with nothing tried.
    ASSERT_FALSE(files.isEmpty());
    for (const QString& name : files) {
        QFile file(dir.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        // Each input is tried with all four delimiters, since the same bytes split into different
        // fields under each.
        for (char delimiter : {',', ';', '\t', '|'}) {
            TCSVDataSet ds;
            ds.SetDelimiter(delimiter);
            ds.SetContent(bytes, name);
            // Either outcome is accepted: a full walk or an EDatabaseError. Another exception type
            // escapes and fails the test.
            try {
                ds.Open();
                // Opening alone is not enough: walking all rows and asking each field for its
                // display text also exercises reading records back and formatting their values.
                for (; !ds.Eof(); ds.Next())
                    for (int i = 0; i < ds.FieldCount(); ++i) (void)ds.Fields()[i]->DisplayText();
            } catch (const EDatabaseError&) {}
        }
    }
}

}  // namespace
}  // namespace klv
