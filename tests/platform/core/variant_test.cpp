/*
 * Pins down the value semantics of Variant and TCurrency: states, conversions, comparison,
 * arithmetic and error texts. Larger tests are tables whose rows carry operands, an expected type
 * and an expected text or relationship; a loop runs each row under a trace that names it.
 * Conversions and result texts in the tables are given their format settings explicitly, while
 * Compare and the operators take none and depend on the process defaults that the fixture resets.
 * Type and text are checked separately, because an Integer 2 and a Double 2 print the same.
 */
#include "platform/core/Variant.h"

#include "platform/core/DateTime.h"
#include "platform/core/FormatSettings.h"

#include <gtest/gtest.h>

#include <functional>

namespace klv {
namespace {

// Settings that differ from the defaults where it matters: comma and point swap roles and the day
// comes before the month. A conversion that ignored its settings argument would therefore misread
// "12,5" or "31.12.2023" instead of passing by luck.
TFormatSettings German() {
    TFormatSettings s;
    s.DecimalSeparator = ',';
    s.ThousandSeparator = '.';
    s.DateSeparator = '.';
    s.ShortDateFormat = "dd/mm/yyyy";
    s.LongTimeFormat = "hh:nn:ss";
    return s;
}

// Builds a currency from its raw count of ten-thousandths, so no rounding takes part in a test:
// Cur(15000) is 1.5 and Cur(123456) is 12.3456.
TCurrency Cur(int64_t scaled) { return TCurrency{scaled}; }

// Operators without explicit settings read the process defaults; pin them for these tests.
class VariantTest : public ::testing::Test {
protected:
    // The old defaults must be saved before they are overwritten, or TearDown would restore the
    // pinned ones.
    void SetUp() override {
        FSaved = DefaultFormatSettings();
        SetDefaultFormatSettings(TFormatSettings());
    }
    // The defaults belong to the whole process, so later tests in the same run would inherit the
    // pinned settings without this.
    void TearDown() override { SetDefaultFormatSettings(FSaved); }

private:
    // Process defaults as they stood before the test; valid from SetUp until TearDown puts them
    // back.
    TFormatSettings FSaved;
};

TEST_F(VariantTest, UnassignedAndNullAreDistinctStates) {
    EXPECT_TRUE(Variant().IsEmpty());
    EXPECT_FALSE(Variant().IsNull());
    EXPECT_TRUE(Variant::Null().IsNull());
    EXPECT_FALSE(Variant::Null().IsEmpty());
    EXPECT_TRUE(Variant().IsEmptyOrNull());
    EXPECT_TRUE(Variant::Null().IsEmptyOrNull());
    // Zero is a value. An emptiness check made by comparing with 0 would fail here.
    EXPECT_FALSE(Variant(0).IsEmptyOrNull());
}

TEST_F(VariantTest, UnassignedConvertsToZeroValuesAndNullOnlyToText) {
    // An unassigned variant yields the zero value of the requested type and does not throw.
    const Variant empty;
    EXPECT_EQ(empty.AsInteger(), 0);
    EXPECT_EQ(empty.AsDouble(), 0.0);
    EXPECT_FALSE(empty.AsBoolean());
    EXPECT_EQ(empty.AsString(), QString());
    EXPECT_EQ(empty.AsCurrency(), Cur(0));

    // Null is stricter: text gives an empty string, while numbers, Booleans and dates throw.
    const Variant null = Variant::Null();
    EXPECT_EQ(null.AsString(), QString());
    EXPECT_THROW(null.AsInteger(), EVariantError);
    EXPECT_THROW(null.AsDouble(), EVariantError);
    EXPECT_THROW(null.AsBoolean(), EVariantError);
    EXPECT_THROW(null.AsDateTime(), EVariantError);
    // AsType is stricter than AsString: asking for varString throws, although the accessor above
    // returns empty text for the same null.
    EXPECT_THROW(null.AsType(TVarType::varString), EVariantError);
    // Converting null to its own type is the identity and must not throw.
    EXPECT_TRUE(null.AsType(TVarType::varNull).IsNull());
}

TEST_F(VariantTest, TypePredicatesFollowTheTypeFamilies) {
    // The three predicates are independent. Boolean is ordinal without being numeric, a date is a
    // float without being numeric, and currency counts as a float although it is held as a scaled
    // integer. Text is in no family, even when it reads "1".
    struct Case {
        Variant value;
        bool numeric, ordinal, isFloat;
    };
    // clang-format off
    const Case cases[] = {
        {Variant(true), false, true, false},
        {Variant(int16_t{1}), true, true, false},
        {Variant(1), true, true, false},
        {Variant(int64_t{1}), true, true, false},
        {Variant(1.5), true, false, true},
        {Variant(Cur(15000)), true, false, true},
        {Variant::FromDateTime(1.0), false, false, true},
        {Variant("1"), false, false, false},
        {Variant::Null(), false, false, false},
    };
    // clang-format on
    for (const Case& c : cases) {
        // Rows have no rule text here, so the type name identifies the failing one.
        SCOPED_TRACE(VarTypeName(c.value.VarType()).toStdString());
        EXPECT_EQ(c.value.IsNumeric(), c.numeric);
        EXPECT_EQ(c.value.IsOrdinal(), c.ordinal);
        EXPECT_EQ(c.value.IsFloat(), c.isFloat);
    }
}

TEST_F(VariantTest, AsTypeConvertsWithThePlatformRules) {
    // Both settings objects must outlive the table, since its rows hold references to them.
    const TFormatSettings us;
    const TFormatSettings de = German();
    // Each row converts value to type and prints the result. Ties go to the even neighbour: 2.5
    // gives 2, 3.5 gives 4, and Cur(25000), which is 2.5, gives 2. Four decimals of 1.23456 come
    // from 12345.6 ten-thousandths, rounded to 12346, hence 1.2346. Date 45292 is 1 January 2024,
    // and its fraction .5 is noon. UINT64_MAX does not fit Int64, so it is held as a float and
    // printed with 15 significant digits.
    struct Case {
        const char* rule;
        Variant value;
        TVarType type;
        const TFormatSettings& settings;
        QString expected;  // AsString of the result, in the same settings
    };
    // clang-format off
    const Case cases[] = {
        {"true is -1", Variant(true), TVarType::varInteger, us, "-1"},
        {"float to integer rounds ties to even (down)", Variant(2.5), TVarType::varInteger, us, "2"},
        {"float to integer rounds ties to even (up)", Variant(3.5), TVarType::varInteger, us, "4"},
        {"negative tie", Variant(-2.5), TVarType::varInt64, us, "-2"},
        {"currency to integer rounds ties to even", Variant(Cur(25000)), TVarType::varInteger, us,
         "2"},
        {"text to float uses the decimal separator", Variant("12,5"), TVarType::varDouble, de,
         "12,5"},
        {"text to float, US", Variant("12.5"), TVarType::varDouble, us, "12.5"},
        {"text to integer reads a float and rounds", Variant("7.5"), TVarType::varInteger, us, "8"},
        {"text to Boolean by name", Variant("TRUE"), TVarType::varBoolean, us, "True"},
        {"text to Boolean by number", Variant("0"), TVarType::varBoolean, us, "False"},
        {"number to Boolean", Variant(int64_t{-3}), TVarType::varBoolean, us, "True"},
        {"float to currency keeps four decimals", Variant(1.23456), TVarType::varCurrency, us,
         "1.2346"},
        {"currency text is exact", Variant(Cur(123456)), TVarType::varString, us, "12.3456"},
        {"float text is the shortest form", Variant(0.1 + 0.2), TVarType::varString, us, "0.3"},
        {"date text uses the short date and long time", Variant::FromDateTime(45292.5),
         TVarType::varString, us, "1/1/2024 12:00:00 PM"},
        {"midnight shows the date only", Variant::FromDateTime(45292.0), TVarType::varString, de,
         "01.01.2024"},
        {"text to date by the short date order", Variant("31.12.2023"), TVarType::varDate, de,
         "31.12.2023"},
        {"unassigned to integer", Variant(), TVarType::varInteger, us, "0"},
        {"unassigned to text", Variant(), TVarType::varString, us, ""},
        {"integer to smallint in range", Variant(-32768), TVarType::varSmallint, us, "-32768"},
        {"unsigned values are Int64", Variant(4294967295u), TVarType::varInt64, us, "4294967295"},
        {"unsigned 64-bit values beyond Int64 are floats", Variant(UINT64_MAX), TVarType::varDouble,
         us, "1.84467440737096E19"},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rule);
        // The same settings serve for reading and for printing, so "12,5" comes back as "12,5"
        // under the German ones.
        const Variant result = c.value.AsType(c.type, c.settings);
        // The text alone cannot show a wrong target type: "2" could come from an Integer, a Double
        // or a String.
        EXPECT_EQ(result.VarType(), c.type);
        EXPECT_EQ(result.AsString(c.settings), c.expected);
    }
}

TEST_F(VariantTest, ImpossibleConversionsRaiseClearErrors) {
    // Two kinds of failure are kept apart. Text that cannot be read raises EConvertError; a pair
    // of types with no conversion, or a value out of range, raises EVariantError. Range examples:
    // 40000 exceeds the Smallint maximum of 32767, and 1 shifted left by 40 exceeds 32 bits. "1,5"
    // is unreadable here because the US decimal separator is a point.
    struct Case {
        Variant value;
        TVarType type;
        bool conversionError;  // EConvertError (bad text) rather than EVariantError
        QString message;
    };
    // clang-format off
    const Case cases[] = {
        {Variant::Null(), TVarType::varInteger, false,
         "Could not convert variant of type (Null) into type (Integer)"},
        {Variant::Null(), TVarType::varDate, false,
         "Could not convert variant of type (Null) into type (Date)"},
        {Variant(true), TVarType::varDate, false,
         "Could not convert variant of type (Boolean) into type (Date)"},
        {Variant("abc"), TVarType::varDouble, true,
         "Could not convert variant of type (String) into type (Double)"},
        {Variant("1,5"), TVarType::varInteger, true,
         "Could not convert variant of type (String) into type (Integer)"},
        {Variant("yes"), TVarType::varBoolean, true,
         "Could not convert variant of type (String) into type (Boolean)"},
        {Variant("32/13/2024"), TVarType::varDate, true,
         "Could not convert variant of type (String) into type (Date)"},
        {Variant(int64_t{1} << 40), TVarType::varInteger, false,
         "Arithmetic overflow converting variant of type (Int64) into type (Integer)"},
        {Variant(40000), TVarType::varSmallint, false,
         "Arithmetic overflow converting variant of type (Integer) into type (Smallint)"},
        {Variant(1e30), TVarType::varCurrency, false,
         "Arithmetic overflow converting variant of type (Double) into type (Currency)"},
        {Variant(1e300), TVarType::varInt64, false,
         "Arithmetic overflow converting variant of type (Double) into type (Int64)"},
    };
    // clang-format on
    const TFormatSettings us;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message.toStdString());
        // The handler that runs reveals the exception type, and the flag checked inside it must
        // agree. An exception of another type leaves the loop and ends the test before the
        // remaining rows.
        try {
            c.value.AsType(c.type, us);
            // A non-fatal failure, so the rows after this one still run.
            ADD_FAILURE() << "no exception";
        } catch (const EConvertError& e) {
            EXPECT_TRUE(c.conversionError);
            EXPECT_EQ(e.Message(), c.message);
        } catch (const EVariantError& e) {
            EXPECT_FALSE(c.conversionError);
            EXPECT_EQ(e.Message(), c.message);
        }
    }
}

TEST_F(VariantTest, CompareFollowsTheTypesOfBothSides) {
    using R = TVariantRelationship;
    // vrNotEqual is a result of its own for operands without an order: null or unassigned against
    // a value, and NaN. The wide integers are 2^53 + 1 and 2^53; a comparison through double would
    // round the first to the second and call them equal. Text compares as text only against text:
    // "10" is less than "9" because '1' sorts before '9', yet "10" against the number 9 is
    // greater.
    struct Case {
        const char* rule;
        Variant a, b;
        R expected;
    };
    // clang-format off
    const Case cases[] = {
        {"null equals null", Variant::Null(), Variant::Null(), R::vrEqual},
        {"unassigned equals unassigned", Variant(), Variant(), R::vrEqual},
        {"null is not unassigned", Variant::Null(), Variant(), R::vrNotEqual},
        {"null is not zero", Variant::Null(), Variant(0), R::vrNotEqual},
        {"null is not empty text", Variant::Null(), Variant(""), R::vrNotEqual},
        {"unassigned is not zero", Variant(), Variant(0), R::vrNotEqual},
        {"integers", Variant(1), Variant(2), R::vrLessThan},
        {"integer and float compare as numbers", Variant(2), Variant(2.0), R::vrEqual},
        {"wide integers compare exactly", Variant(int64_t{9007199254740993}),
         Variant(int64_t{9007199254740992}), R::vrGreaterThan},
        {"currency and float", Variant(Cur(15000)), Variant(1.5), R::vrEqual},
        {"text against number is numeric", Variant("10"), Variant(9), R::vrGreaterThan},
        {"text against text is textual", Variant("10"), Variant("9"), R::vrLessThan},
        {"text comparison is case-sensitive", Variant("a"), Variant("A"), R::vrGreaterThan},
        {"Booleans: false before true", Variant(false), Variant(true), R::vrLessThan},
        {"true equals -1", Variant(true), Variant(-1), R::vrEqual},
        {"text against Boolean reads the text as Boolean", Variant("True"), Variant(true),
         R::vrEqual},
        {"text against a date reads the text as a date", Variant::FromDateTime(45292.0),
         Variant("1/2/2024"), R::vrLessThan},
        {"NaN equals nothing", Variant(std::nan("")), Variant(1.0), R::vrNotEqual},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rule);
        // Compare takes no settings, so "1/2/2024" is read with the defaults pinned in SetUp,
        // month first, as 2 January.
        EXPECT_EQ(c.a.Compare(c.b), c.expected);
    }
}

// Equality still works with null: two nulls are equal, and null differs from 1. The ordering
// operators answer false whichever side the null is on.
TEST_F(VariantTest, RelationalOperatorsAreFalseAgainstNull) {
    const Variant null = Variant::Null();
    const Variant one(1);
    EXPECT_TRUE(null == Variant::Null());
    EXPECT_FALSE(null == one);
    EXPECT_TRUE(null != one);
    EXPECT_FALSE(null < one);
    EXPECT_FALSE(null > one);
    // Computing <= as the negation of > would give true here, since > is false as well. The same
    // holds for >= on the next line.
    EXPECT_FALSE(null <= one);
    EXPECT_FALSE(one >= null);
    EXPECT_TRUE(one <= Variant(1.0));
    EXPECT_TRUE(one >= Variant(1.0));
}

TEST_F(VariantTest, ComparingUnreadableTextWithANumberFails) {
    // Unreadable text is an error and not merely unequal, in contrast to null, which compares with
    // a number without throwing.
    EXPECT_THROW(Variant("abc").Compare(Variant(1)), EConvertError);
}

TEST_F(VariantTest, ArithmeticPropagatesNullAndPicksTheResultType) {
    using Op = std::function<Variant(const Variant&, const Variant&)>;
    // The operators are wrapped as callable values so that a table row can carry its own.
    const Op add = [](const Variant& a, const Variant& b) { return a + b; };
    const Op sub = [](const Variant& a, const Variant& b) { return a - b; };
    const Op mul = [](const Variant& a, const Variant& b) { return a * b; };
    const Op div = [](const Variant& a, const Variant& b) { return a / b; };
    // Null wins over every other rule, even beside text. Integer results widen when they overflow:
    // 30000 + 30000 is 60000, past 32767, so Smallint becomes Integer; 2147483647 + 1 becomes
    // Int64; beyond Int64 the result is a Double. Currency works on scaled integers: 1000 + 2000
    // is 3000, printed 0.3, and 12500 * 3 is 37500, printed 3.75. Adding days to a date keeps a
    // date, while subtracting dates gives days: 45293.5 - 45292 is 1.5.
    struct Case {
        const char* rule;
        Variant a;
        Op op;
        Variant b;
        TVarType type;
        QString text;
    };
    // clang-format off
    const Case cases[] = {
        {"integers stay integers", Variant(1), add, Variant(2), TVarType::varInteger, "3"},
        {"null on the left", Variant::Null(), add, Variant(1), TVarType::varNull, ""},
        {"null on the right", Variant(2.5), mul, Variant::Null(), TVarType::varNull, ""},
        {"null with text", Variant("a"), add, Variant::Null(), TVarType::varNull, ""},
        {"unassigned counts as zero", Variant(), add, Variant(5), TVarType::varInteger, "5"},
        {"unassigned with text counts as empty text", Variant(), add, Variant("x"),
         TVarType::varString, "x"},
        {"text plus text concatenates", Variant("ab"), add, Variant("cd"), TVarType::varString,
         "abcd"},
        {"text plus number adds", Variant("10"), add, Variant(5), TVarType::varDouble, "15"},
        {"text minus text subtracts", Variant("10"), sub, Variant("4"), TVarType::varDouble, "6"},
        {"integer overflow widens", Variant(2147483647), add, Variant(1), TVarType::varInt64,
         "2147483648"},
        {"smallint overflow widens", Variant(int16_t{30000}), add, Variant(int16_t{30000}),
         TVarType::varInteger, "60000"},
        {"smallints stay smallints", Variant(int16_t{3}), mul, Variant(int16_t{4}),
         TVarType::varSmallint, "12"},
        {"int64 overflow becomes float", Variant(INT64_MAX), add, Variant(int64_t{1}),
         TVarType::varDouble, "9.22337203685478E18"},
        {"division is always float", Variant(7), div, Variant(2), TVarType::varDouble, "3.5"},
        {"currency sums are exact", Variant(Cur(1000)), add, Variant(Cur(2000)),
         TVarType::varCurrency, "0.3"},
        {"currency times integer", Variant(Cur(12500)), mul, Variant(3), TVarType::varCurrency,
         "3.75"},
        {"currency with float is float", Variant(Cur(10000)), add, Variant(0.5),
         TVarType::varDouble, "1.5"},
        {"date plus days is a date", Variant::FromDateTime(45292.0), add, Variant(1),
         TVarType::varDate, "1/2/2024"},
        {"date minus date is days", Variant::FromDateTime(45293.5), sub,
         Variant::FromDateTime(45292.0), TVarType::varDouble, "1.5"},
        {"true is -1 in sums", Variant(true), add, Variant(1), TVarType::varInteger, "0"},
    };
    // clang-format on
    const TFormatSettings us;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rule);
        // The operator gets no settings and reads text operands such as "10" with the pinned
        // defaults; the explicit ones below serve for printing.
        const Variant r = c.op(c.a, c.b);
        EXPECT_EQ(r.VarType(), c.type);
        EXPECT_EQ(r.AsString(us), c.text);
    }
}

TEST_F(VariantTest, NegationKeepsNullAndTheType) {
    EXPECT_TRUE((-Variant::Null()).IsNull());
    EXPECT_EQ((-Variant(5)).AsInteger(), -5);
    EXPECT_EQ((-Variant(Cur(15000))).AsCurrency(), Cur(-15000));
    // The lowest Int64 has no positive counterpart in 64 bits, so negation widens to Double just
    // as an overflowing sum does.
    EXPECT_EQ((-Variant(INT64_MIN)).VarType(), TVarType::varDouble);
}

TEST_F(VariantTest, DivisionByZeroAndUnreadableOperandsRaise) {
    EXPECT_THROW(Variant(1) / Variant(0), EVariantError);
    // Float division by zero raises as well, where plain double arithmetic would give a NaN or an
    // infinity.
    EXPECT_THROW(Variant(1.0) / Variant(0.0), EVariantError);
    EXPECT_THROW(Variant("abc") * Variant(2), EConvertError);
    // Currency does not widen: one step past the largest scaled value raises, unlike the Int64 sum
    // that turns into a Double.
    EXPECT_THROW(Variant(Cur(INT64_MAX)) + Variant(Cur(1)), EVariantError);
}

TEST_F(VariantTest, CurrencyFromDoubleRoundsToFourDecimalsAndChecksRange) {
    // Scaling gives 12345.6, which rounds up to 12346. The negative value below gives -12345.4,
    // which rounds towards zero to -12345.
    EXPECT_EQ(TCurrency::FromDouble(1.23456), Cur(12346));
    EXPECT_EQ(TCurrency::FromDouble(-1.23454), Cur(-12345));
    // 1e16 scales to 1e20, above the Int64 limit of about 9.22e18.
    EXPECT_THROW(TCurrency::FromDouble(1e16), ERangeError);
    // NaN compares false with both bounds, so a check that merely looks for values beyond them
    // would let it through.
    EXPECT_THROW(TCurrency::FromDouble(std::nan("")), ERangeError);
}

// These names are part of the conversion error texts expected above, so renaming one changes the
// messages too.
TEST_F(VariantTest, TypeNamesAreThoseOfTheMessages) {
    EXPECT_EQ(VarTypeName(TVarType::varEmpty), "Empty");
    EXPECT_EQ(VarTypeName(TVarType::varSmallint), "Smallint");
    EXPECT_EQ(VarTypeName(TVarType::varString), "String");
}

}  // namespace
}  // namespace klv
