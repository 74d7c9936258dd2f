/*
 * Checks the built-in functions by evaluating small expression texts. One table pairs texts with
 * the value and type they must give, another pairs failing texts with the full error message. The
 * current time and random numbers have no fixed result, so they are held between bounds or
 * repeated from a seed instead. The last test asks FindExprFunction directly which names it knows.
 */
#include "ExprFixture.h"
#include "expr/ExprFunctions.h"

namespace klv::test {
namespace {

using ExprFunctionsTest = ExprTest;

// One table row. Value is the text from Show in the table of results, but the error message in the
// table of failures.
struct TValueCase {
    const char* Text;
    const char* Value;
};

// Halves round to the even neighbour, so ROUND gives 2 for 2.5 and 4 for 3.5. DIV rounds its
// operands first and then cuts off the fraction: 7.5 becomes 8 and gives 4, while -7 by 2 gives
// -3. SUBSTRING counts from 1 and takes 0 or null as the start. IIF evaluates only the chosen
// branch, so 1 / 0 in the other does no harm. MIN(5, [Nul]) is null, yet a value after the null
// replaces it. UPPER and LOWER leave ä and Ä alone. For SECOND, 0.0001 of a day is 8.64 seconds,
// hence 8.
TEST_F(ExprFunctionsTest, EveryFunctionComputesItsValue) {
    // clang-format off
    const TValueCase cases[] = {
        {"SUM(1, 2, 3)", "Double:6"},
        {"SUM([Qty])", "Integer:3"},
        {"SUM('a', 'b')", "String:ab"},
        {"AVG(1, 2, 3, 4)", "Double:2.5"},
        {"AVG(1, [Nul])", "Null"},
        {"MIN(5, [Nul], 3)", "Double:3"},
        {"MIN(5, [Nul])", "Null"},
        {"MIN('b', 'a')", "String:a"},
        {"MAX([Nul], 2, 7)", "Double:7"},
        {"MAX(7, 2)", "Double:7"},
        {"COUNT([Nul], [Nul])", "Integer:2"},
        {"COUNT(*)", "Null"},
        {"UPPER([Name])", "String:SMITH"},
        {"UPPER('äbc')", "String:äBC"},
        {"LOWER('ÄbC')", "String:Äbc"},
        {"SUBSTRING('abcdef', 2, 3)", "String:bcd"},
        {"SUBSTRING('abc', 0, 2)", "String:ab"},
        {"SUBSTRING('abc', 5, 1)", "String:"},
        {"SUBSTRING('abc', 2, 0)", "String:"},
        {"SUBSTRING('abc', 2, 99)", "String:bc"},
        {"SUBSTRING('abc', [Nul], 2)", "String:ab"},
        {"TRIM('  a  ')", "String:a"},
        {"TRIMLEFT('  a  ')", "String:a  "},
        {"TRIMRIGHT('  a  ')", "String:  a"},
        {"IIF(1 > 0, 'yes', 1 / 0)", "String:yes"},
        {"IIF('False', 1 / 0, 'no')", "String:no"},
        {"STRTODATE('2/1/2024')", "Date:2/1/2024"},
        {"DATE([When])", "Double:45323"},
        {"TIME([When])", "Double:0.75"},
        {"YEAR([OrderDate])", "Integer:2024"},
        {"MONTH([OrderDate])", "Integer:2"},
        {"DAY([OrderDate])", "Integer:1"},
        {"HOUR([When])", "Integer:18"},
        {"MINUTE([When] + 0.001)", "Integer:1"},
        {"SECOND([When] + 0.0001)", "Integer:8"},
        {"SIN(0)", "Double:0"},
        {"COS(0)", "Double:1"},
        {"TAN(0)", "Double:0"},
        {"ARCTAN(1)", "Double:0.785398163397448"},
        {"ARCSIN(-0.5)", "Double:-0.523598775598299"},
        {"ARCCOS(-0.5)", "Double:2.0943951023932"},
        {"ARCCOS(1)", "Double:0"},
        {"EXP(0)", "Double:1"},
        {"LN(1)", "Double:0"},
        {"LOG(1000)", "Double:3"},
        {"SQR(-3)", "Double:9"},
        {"SQRT(16)", "Double:4"},
        {"ABS(-2)", "Double:2"},
        {"FRAC(-2.75)", "Double:-0.75"},
        {"INT(-2.7)", "Double:-2"},
        {"ROUND(2.5)", "Integer:2"},
        {"ROUND(3.5)", "Integer:4"},
        {"ROUND(-2.5)", "Integer:-2"},
        {"DIV(7, 2)", "Integer:3"},
        {"DIV(-7, 2)", "Integer:-3"},
        {"DIV(7.5, 2)", "Integer:4"},
        {"DIV('9', 2)", "Integer:4"},
        {"DIV([Nul], 2)", "Null"},
        {"POWER(2, 10)", "Double:1024"},
        {"POWER(2, -1)", "Double:0.5"},
        {"POWER(0, 3)", "Double:0"},
        {"POWER(5, 0)", "Double:1"},
        {"POWER(0, 0)", "Double:1"},
        {"POWER(-2, 3)", "Double:-8"},
        {"POWER(4, 0.5)", "Double:2"},
        {"RANDOM(1)", "Integer:0"},
        {"RANDOM(0)", "Integer:0"},
        {"RANDOM(-3)", "Integer:0"},
        {"ORD('A')", "Integer:65"},
        {"CHR(65)", "String:A"},
        {"CHR(1046)", "String:Ж"},
        {"STRTOINT('42')", "Integer:42"},
        {"STRTOFLOAT('2.5')", "Double:2.5"},
        {"INTTOSTR(3.5)", "String:4"},
        {"INTTOSTR('x')", "String:0"},
        {"FLOATTOSTR(3.75)", "String:3.75"},
        {"FLOATTOSTR([Nul])", "String:0"},
        {"FLOATTOSTR('x')", "String:0"},
        {"DATETOSTR([When])", "String:2/1/2024"},
    };
    // clang-format on
    for (const TValueCase& c : cases)
        EXPECT_EQ(Show(Eval(QString::fromUtf8(c.Text))), QString::fromUtf8(c.Value)) << c.Text;
}

// The clock is read before and after the evaluation, so the value must lie between the two
// readings and no tolerance is needed.
TEST_F(ExprFunctionsTest, GetDateIsNow) {
    const double before = Now();
    const double value = Eval(QStringLiteral("GETDATE()")).AsDouble();
    EXPECT_GE(value, before);
    EXPECT_LE(value, Now());
    int year = 0, month = 0, day = 0;
    // DecodeDate fills all three variables, but only the year is compared, as it hardly ever
    // changes between the two readings.
    DecodeDate(Now(), year, month, day);
    EXPECT_EQ(Eval(QStringLiteral("YEAR(GETDATE())")).AsInteger(), year);
}

TEST_F(ExprFunctionsTest, RandomStaysInRangeAndRepeatsFromASeed) {
    // Evaluates the same text 50 times, so each round goes through the whole evaluation and not
    // just the generator.
    auto draw = [this] {
        std::vector<int> values;
        for (int i = 0; i < 50; ++i)
            values.push_back(Eval(QStringLiteral("RANDOM(6)")).AsInteger());
        return values;
    };
    SetExprRandomSeed(7);
    const std::vector<int> first = draw();
    // Seeding again restarts the sequence; without it the second draw would continue where the
    // first one stopped.
    SetExprRandomSeed(7);
    EXPECT_EQ(draw(), first);
    // Checking the first draw is enough, because the second has just been compared with it.
    // RANDOM(6) may give 0 to 5, never 6 itself.
    for (int v : first) {
        EXPECT_GE(v, 0);
        EXPECT_LT(v, 6);
    }
}

// DIV(1, 0.4) divides by zero because 0.4 is rounded to 0 first. A missing argument is reported by
// its index counted from 0: the second of SUBSTRING is 1, the third of IIF is 2, and IIF needs
// that one only when its condition is false. The product with 1e308 is too large for a double,
// since 12.5 times that is already beyond its range.
TEST_F(ExprFunctionsTest, UnsuitableArgumentsAreEvaluationErrors) {
    // clang-format off
    const TValueCase cases[] = {
        {"1 / 0", "Division by zero"},
        {"[Qty] / 0", "Division by zero"},
        {"[Amount] * 1e308 * 10", "Floating point overflow"},
        {"DIV(1, 0)", "Division by zero"},
        {"DIV(1, 0.4)", "Division by zero"},
        {"LN(0)", "Invalid argument to LN: 0"},
        {"LN(-1)", "Invalid argument to LN: -1"},
        {"LOG(0)", "Invalid argument to LOG: 0"},
        {"SQRT(-1)", "Invalid argument to SQRT: -1"},
        {"POWER(0, -1)", "Division by zero"},
        {"POWER(-8, 0.5)", "Invalid argument to POWER: -8"},
        {"POWER(10, 400)", "Floating point overflow in POWER"},
        {"EXP(1000)", "Floating point overflow in EXP"},
        {"ARCSIN(2)", "Invalid argument to ARCSIN: 2"},
        {"ARCCOS(-1.5)", "Invalid argument to ARCCOS: -1.5"},
        {"ORD('')", "ORD of an empty text"},
        {"CHR(70000)", "Invalid argument to CHR: 70000"},
        {"SUBSTRING('abc')", "List index out of bounds (1)"},
        {"IIF(0 > 1, 1)", "List index out of bounds (2)"},
        {"STRTOINT('x')", "'x' is not a valid integer value"},
        {"STRTOFLOAT('x')", "'x' is not a valid floating point value"},
        {"STRTODATE('x')", "'x' is not a valid date"},
        {"ABS([Nul])", "Could not convert variant of type (Null) into type (Double)"},
        {"ABS('x')", "Could not convert variant of type (String) into type (Double)"},
    };
    // clang-format on
    for (const TValueCase& c : cases)
        EXPECT_EQ(ErrorOf(QString::fromUtf8(c.Text)), QString::fromUtf8(c.Value)) << c.Text;
}

TEST_F(ExprFunctionsTest, FunctionNamesIgnoreCaseAndCountStarIsNoName) {
    // This has to be an ASSERT, since the next line reads through the returned pointer and must
    // not run when it is null.
    ASSERT_NE(FindExprFunction(QStringLiteral("strToFloat")), nullptr);
    EXPECT_STREQ(FindExprFunction(QStringLiteral("strToFloat"))->Name, "STRTOFLOAT");
    // COUNT(*) can be evaluated as an expression, but as a whole it is not a name that the look-up
    // knows.
    EXPECT_EQ(FindExprFunction(QStringLiteral("COUNT(*)")), nullptr);
    EXPECT_EQ(FindExprFunction(QStringLiteral("MOD")), nullptr);
}

}  // namespace
}  // namespace klv::test
