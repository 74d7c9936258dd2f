/*
 * Pins down how doubles, currency amounts and integers become text and how text is read back.
 * Tables of literal cases fix the visible rules, while three tests compare a function with a
 * reference: FloatToStr with the general format, the exponent format with ExactRounded, and
 * FloatTextValue with writing a number and reading it again. Those three add values from a
 * fixed-seed generator to their hand-picked ones, so a failing value turns up again on the next
 * run. The tests share only the constant settings kUs and kDe.
 */
#include "platform/core/NumberFormat.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iomanip>
#include <string>
#include <vector>

namespace klv {
namespace {

// Default-constructed settings: a point for decimals, a comma for thousands and "$" in front of
// amounts.
const TFormatSettings kUs;

TFormatSettings German() {
    TFormatSettings s;
    s.DecimalSeparator = ',';
    s.ThousandSeparator = '.';
    s.CurrencyString = QString::fromUtf8("€");
    // Layout 3 puts the sign after the amount with a space, "12,50 €"; negative layout 8 adds a
    // leading minus, "-12,50 €".
    s.CurrencyFormat = 3;
    s.NegCurrFormat = 8;
    return s;
}
const TFormatSettings kDe = German();

TEST(FloatToStr, WritesTheShortestFormWithFifteenDigits) {
    // Plain notation runs from 0.0001 up to just below 1E15; 0.00001 and 1e15 already switch to an
    // exponent. Fifteen digits hide binary noise, so 0.1 + 0.2 reads "0.3", and negative zero
    // loses its sign.
    struct Case {
        double value;
        const TFormatSettings& settings;
        const char* expected;
    };
    // clang-format off
    const Case cases[] = {
        {0, kUs, "0"},
        {-0.0, kUs, "0"},
        {1.5, kUs, "1.5"},
        {-1.5, kUs, "-1.5"},
        {1.5, kDe, "1,5"},
        {0.1 + 0.2, kUs, "0.3"},
        {1.0 / 3.0, kUs, "0.333333333333333"},
        {123456789012345.0, kUs, "123456789012345"},
        {1e15, kUs, "1E15"},
        {1.5e20, kUs, "1.5E20"},
        {0.0001, kUs, "0.0001"},
        {0.00001, kUs, "1E-5"},
        {-2.5e-10, kUs, "-2.5E-10"},
        {std::nan(""), kUs, "NAN"},
        {-INFINITY, kUs, "-INF"},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(FloatToStr(c.value, c.settings), QString::fromUtf8(c.expected));
    }
}

// FloatToStr writes values with up to four decimals directly; the text must be the general
// format's, digit for digit, for those values, their binary neighbours and values near the limits.
TEST(FloatToStr, FewDecimalValuesReadAsTheGeneralFormatWritesThem) {
    std::vector<double> values = {0.0001,
                                  0.0009,
                                  0.05,
                                  0.07,
                                  0.1,
                                  0.3,
                                  0.1 + 0.2,
                                  1.1,
                                  2.675,
                                  9.995,
                                  12345.6789,
                                  99999999999999.99,
                                  999999999999999.0,
                                  999999999999999.9,
                                  1e15 - 0.5,
                                  1e14 + 0.5,
                                  4503599627370495.5,
                                  9007199254740991.0,
                                  0.00015,
                                  1e-5,
                                  1.0 / 3.0,
                                  100,
                                  1e10,
                                  123456789.1234};
    uint64_t seed = 1993;  // a fixed pseudo-random walk over prices, quantities and rates
    for (int i = 0; i < 5000; ++i) {
        // Unsigned arithmetic wraps modulo 2^64 by definition, so the sequence is the same on
        // every platform.
        seed = seed * 6364136223846793005u + 1442695040888963407u;
        // The top four bits give 0 to 15, and the remainder 0 to 4 is a valid index into scale.
        const int decimals = static_cast<int>(seed >> 60) % 5;
        const double scale[] = {1, 10, 100, 1000, 10000};
        // Odd rounds draw fewer than a million units, even rounds up to fifteen digits. For
        // example, 123456 with two decimals becomes 1234.56.
        const uint64_t digits = (seed >> 11) % (i % 2 ? 1000000u : 1000000000000000u);
        values.push_back(static_cast<double>(digits) / scale[decimals]);
    }
    // The count is taken before the loop appends to the same vector; testing against the growing
    // size would never end.
    const size_t given = values.size();
    for (size_t i = 0; i < given; ++i) {
        // A neighbour differs only in its last bit, so it is not the few-decimal value itself, yet
        // it may share its fifteen-digit text. The double just above 0.3, which is what 0.1 + 0.2
        // gives, must still read "0.3".
        values.push_back(std::nextafter(values[i], 0.0));
        values.push_back(std::nextafter(values[i], INFINITY));
        values.push_back(-values[i]);
    }
    // Each value is tried with both separators. ASSERT ends the test at the first mismatch instead
    // of reporting thousands, and seventeen digits in the message are enough to identify the
    // double exactly.
    for (const double v : values) {
        for (const TFormatSettings* settings : {&kUs, &kDe})
            ASSERT_EQ(FloatToStr(v, *settings),
                      FloatToStrF(v, TFloatFormat::ffGeneral, 15, 0, *settings))
                << std::setprecision(17) << v;
    }
}

// The exact binary value's digits rounded half away from zero to `precision` significant
// digits, as "d.ddd" with the decimal exponent: the reference the exponent format must match.
std::string ExactRounded(double magnitude, int precision) {
    // Holds the leading digit, the point, 700 decimals, the exponent and the terminating zero,
    // about 710 characters, with room to spare.
    char exact[800];
    std::snprintf(exact, sizeof exact, "%.700e", magnitude);  // every digit a double has
    std::string digits;
    // Gathers the digits without the point, so digits[0] is the leading one and digits[precision]
    // is the first to be dropped. A minus sign would be gathered as well, so the argument must not
    // be negative.
    for (const char* p = exact; *p && *p != 'e'; ++p)
        if (*p != '.') digits += *p;
    int exponent = std::atoi(std::strchr(exact, 'e') + 1);
    std::string kept = digits.substr(0, static_cast<size_t>(precision));
    // Looking at one digit is enough: with the expansion written out, a 5 or more there means at
    // least half a unit, and a tie goes up. So 2.5 at one digit becomes 3, where rounding ties to
    // even would give 2.
    if (digits[static_cast<size_t>(precision)] >= '5') {
        // The carry turns trailing nines into zeros and stops at the first other digit; i ends at
        // -1 if there were only nines.
        int i = precision - 1;
        for (; i >= 0 && kept[static_cast<size_t>(i)] == '9'; --i)
            kept[static_cast<size_t>(i)] = '0';
        if (i >= 0) {
            ++kept[static_cast<size_t>(i)];
        } else {
            // All nines: 999999999999999.5 at fifteen digits leaves fifteen zeros. Putting 1 in
            // front and dropping the last zero keeps the length, and the exponent rises from 14 to
            // 15, giving 1.00000000000000E+015.
            kept.insert(kept.begin(), '1');
            kept.pop_back();
            ++exponent;
        }
    }
    char tail[16];
    // The width of 4 includes the sign, so an exponent of 3 is written "E+003". This matches the
    // three exponent digits that the test asks of FloatToStrF.
    std::snprintf(tail, sizeof tail, "E%+04d", exponent);
    return kept.substr(0, 1) + (precision > 1 ? "." + kept.substr(1) : "") + tail;
}

// Rounding takes shortcuts through the shortest and the library's rounded texts; ties (exactly
// representable halves at the rounding digit), near-ties and nines that carry must come out as
// the exact value rounded half away from zero.
TEST(FloatToStrF, RoundsTheExactBinaryValueHalfAwayFromZero) {
    std::vector<double> values = {0.5,
                                  2.5,
                                  0.125,
                                  0.375,
                                  1.5e-5,
                                  100000000000000.5,
                                  999999999999999.5,
                                  99.95,
                                  0.995,
                                  1.005,
                                  4.345,
                                  1e23,
                                  5e-324,
                                  1.7976931348623157e308,
                                  0.1 + 0.2,
                                  1.0 / 3.0,
                                  9.9999999999999995,
                                  123456.785};
    uint64_t seed = 7;
    for (int i = 0; i < 1500; ++i) {
        seed = seed * 6364136223846793005u + 1442695040888963407u;
        // The top six bits give a shift of 0 to 63.
        const int shift = static_cast<int>(seed >> 58);  // halves and quarters of many sizes
        // The shifted seed has at most 52 bits, so both the cast and the scaling by a power of two
        // are exact. Small shifts leave fractions such as .5 or .25, which produce true ties.
        values.push_back(
            std::ldexp(static_cast<double>((seed >> 12) % 100000000000000000u), -shift));
        // The next double up lies just past a possible tie, where a shortcut working from already
        // rounded text could go wrong.
        values.push_back(std::nextafter(values.back(), INFINITY));
    }
    for (const double v : values) {
        for (int precision = 1; precision <= 15; ++precision) {
            const std::string expected = ExactRounded(v, precision);
            ASSERT_EQ(FloatToStrF(v, TFloatFormat::ffExponent, precision, 3, kUs).toStdString(),
                      expected)
                << std::setprecision(17) << v << " at " << precision << " digits";
        }
    }
}

// Calculations read a number's text back as a number; FloatTextValue gives that number without
// the text. It must be the text's number bit for bit, whatever the separator reads as.
TEST(FloatTextValue, IsTheNumberTheTextReadsBackAs) {
    // Hand-picked extremes: both zeros, whole numbers beyond fifteen digits, the smallest
    // subnormal and normal doubles, the largest double, and the values that are not finite.
    std::vector<double> values = {0.0,
                                  -0.0,
                                  1.0,
                                  0.1 + 0.2,
                                  1.0 / 3.0,
                                  -2.5,
                                  1e15,
                                  1e16,
                                  123456789012345678.0,
                                  1e-5,
                                  5e-324,
                                  2.2250738585072014e-308,
                                  1e-300,
                                  1.7976931348623157e308,
                                  NAN,
                                  INFINITY,
                                  -INFINITY};
    uint64_t seed = 11;
    double sum = 0;
    for (int i = 0; i < 3000; ++i) {
        seed = seed * 6364136223846793005u + 1442695040888963407u;
        double bits = 0;
        // Reinterpreting the raw seed as a double reaches all magnitudes and both signs, and can
        // also hit NaN or infinity.
        std::memcpy(&bits, &seed, sizeof bits);
        values.push_back(bits);
        // A running total of amounts up to 999.99 times 0 to 15 gathers rounding error the way
        // real sums do, so its text and its binary value tend to differ.
        sum += static_cast<double>((seed >> 40) % 100000) / 100.0 * static_cast<double>(seed >> 60);
        values.push_back(sum);
    }
    // These separators make the text ambiguous or unreadable: 1.5 comes out as "1E5", "155" or "1
    // 5". The number must follow what the reader makes of that text, not the original value.
    TFormatSettings exponentLetter;
    exponentLetter.DecimalSeparator = 'E';
    TFormatSettings digit;
    digit.DecimalSeparator = '5';
    TFormatSettings blank;
    blank.DecimalSeparator = ' ';
    const TFormatSettings* all[] = {&kUs, &kDe, &exponentLetter, &digit, &blank};
    for (const TFormatSettings* settings : all) {
        for (const double v : values) {
            // Text that cannot be read counts as 0. NaN is written "NAN", which the reader
            // rejects, so 0 is expected; the largest double rounds up to 1.79769313486232E308,
            // which is out of range, and gives 0 too.
            const double expected = StrToFloatDef(FloatToStr(v, *settings), 0, *settings);
            const double actual = FloatTextValue(v, *settings);
            // Comparing bytes tells 0.0 from -0.0, which == would treat as equal.
            ASSERT_EQ(std::memcmp(&actual, &expected, sizeof actual), 0)
                << std::setprecision(17) << v << " with separator "
                << settings->DecimalSeparator.toLatin1();
        }
    }
}

TEST(FloatToStrF, EachFormatPlacesDigitsAsDocumented) {
    using F = TFloatFormat;
    struct Case {
        double value;
        F format;
        // Precision limits the significant digits: 123.456 with 4 becomes 123.5 and is then filled
        // up to "123.50". The meaning of digits depends on the format: decimals for fixed, number
        // and currency, but the minimum length of the exponent for ffExponent and ffGeneral, so
        // 1e20 with 3 reads "1E020".
        int precision, digits;
        const TFormatSettings& settings;
        const char* expected;
    };
    // clang-format off
    const Case cases[] = {
        {1234.5, F::ffFixed, 15, 2, kUs, "1234.50"},
        {0.125, F::ffFixed, 15, 2, kUs, "0.13"},          // ties away from zero
        {-0.125, F::ffFixed, 15, 2, kUs, "-0.13"},
        {2.675, F::ffFixed, 15, 2, kUs, "2.67"},          // the binary value lies below the tie
        {-0.001, F::ffFixed, 15, 2, kUs, "0.00"},         // rounds to zero: no sign
        {123.456, F::ffFixed, 4, 2, kUs, "123.50"},       // precision limits the digits
        {1e20, F::ffFixed, 15, 2, kUs, "1.00000000000000E+020"},
        {1234567.891, F::ffNumber, 15, 2, kUs, "1,234,567.89"},
        {1234567.891, F::ffNumber, 15, 2, kDe, "1.234.567,89"},
        {999.999, F::ffNumber, 15, 2, kUs, "1,000.00"},   // carry into a new group
        {-5, F::ffNumber, 15, 0, kUs, "-5"},
        {1234.5, F::ffExponent, 4, 2, kUs, "1.235E+03"},
        {-0.00012, F::ffExponent, 3, 0, kUs, "-1.20E-4"},
        {0, F::ffExponent, 3, 2, kUs, "0.00E+00"},
        {12345.678, F::ffGeneral, 4, 0, kUs, "1.235E4"},
        {1234.5, F::ffGeneral, 15, 0, kUs, "1234.5"},
        {1e20, F::ffGeneral, 15, 3, kUs, "1E020"},
        {1234.5, F::ffCurrency, 15, 2, kUs, "$1,234.50"},
        {-1234.5, F::ffCurrency, 15, 2, kUs, "($1,234.50)"},
        {12.5, F::ffCurrency, 15, 2, kDe, "12,50 €"},
        {-12.5, F::ffCurrency, 15, 2, kDe, "-12,50 €"},
        {-0.001, F::ffCurrency, 15, 2, kUs, "$0.00"},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(FloatToStrF(c.value, c.format, c.precision, c.digits, c.settings),
                  QString::fromUtf8(c.expected));
    }
}

TEST(FloatToStrF, EveryCurrencyLayoutIsAvailable) {
    TFormatSettings s;
    s.CurrencyString = "EUR";
    // The position in each table is the layout number being tested, so the order of the entries
    // matters.
    const char* positive[] = {"EUR1.00", "1.00EUR", "EUR 1.00", "1.00 EUR"};
    for (int i = 0; i < 4; ++i) {
        s.CurrencyFormat = i;
        EXPECT_EQ(FloatToStrF(1, TFloatFormat::ffCurrency, 15, 2, s), positive[i]);
    }
    const char* negative[] = {"(EUR1.00)", "-EUR1.00",  "EUR-1.00",   "EUR1.00-",
                              "(1.00EUR)", "-1.00EUR",  "1.00-EUR",   "1.00EUR-",
                              "-1.00 EUR", "-EUR 1.00", "1.00 EUR-",  "EUR 1.00-",
                              "EUR -1.00", "1.00- EUR", "(EUR 1.00)", "(1.00 EUR)"};
    // CurrencyFormat still holds 3 from the loop above; the negative layouts are chosen by
    // NegCurrFormat alone.
    for (int i = 0; i < 16; ++i) {
        s.NegCurrFormat = i;
        EXPECT_EQ(FloatToStrF(-1, TFloatFormat::ffCurrency, 15, 2, s), negative[i]);
    }
}

TEST(FormatFloat, SectionsPlaceholdersAndLiterals) {
    // A pattern has up to three sections, for positive, negative and zero, and the choice looks at
    // the rounded value: -0.001 with two decimals takes the zero section. "0" forces a digit where
    // "#" leaves it out, so 0.5 under "#.##" is ".5". In exponent patterns the digits before the
    // point set the scale: "00.0E+0" turns 1234.5 into "12.3E+2". "E+" writes a plus sign, while
    // "E-" shows only a minus.
    struct Case {
        const char* pattern;
        double value;
        const TFormatSettings& settings;
        const char* expected;
    };
    // clang-format off
    const Case cases[] = {
        {"0.00", 1234.567, kUs, "1234.57"},
        {"0.00", 0.125, kUs, "0.13"},
        {"#,##0.00", 1234567.891, kUs, "1,234,567.89"},
        {",0.00", 1234.567, kUs, "1,234.57"},            // a comma anywhere switches grouping on
        {"#,##0.00", 1234.5, kDe, "1.234,50"},
        {"#,##0.00", -1234.5, kUs, "-1,234.50"},         // one section: minus in front
        {"#,##0.00;(#,##0.00)", -1234.5, kUs, "(1,234.50)"},
        {"#,##0.00;(#,##0.00);Zero", 0, kUs, "Zero"},
        {"#,##0.00;;Zero", -5, kUs, "-5.00"},            // empty negative section: the first
        {"0.00;(0.00);Zero", -0.001, kUs, "Zero"},       // rounds to zero: the zero section
        {"0.00", -0.001, kUs, "0.00"},                   // ... or the first, without sign
        {"#.##", 0.5, kUs, ".5"},
        {"#", 0, kUs, ""},
        {"0.##", 1.5, kUs, "1.5"},
        {"0.##", 1, kUs, "1"},
        {"0.0#", 1, kUs, "1.0"},
        {"0.", 5, kUs, "5"},
        {"000", 7, kUs, "007"},
        {"0", 1e20, kUs, "100000000000000000000"},
        {"000-000", 123456, kUs, "123-456"},
        {"00", 12345, kUs, "12345"},                     // extra digits go to the first place
        {"\"$\"#,##0.00", -5, kUs, "-$5.00"},
        {"'Total: '0", 42, kUs, "Total: 42"},
        {"0.00E+00", 1234.5, kUs, "1.23E+03"},
        {"0.00E+0", 1234.5, kUs, "1.23E+3"},
        {"0.0E-0", 0.00012, kUs, "1.2E-4"},
        {"0.0E-0", 12000, kUs, "1.2E4"},
        {"0.0e+000", 0, kUs, "0.0e+000"},
        {"00.0E+0", 1234.5, kUs, "12.3E+2"},
        {"", 1.5, kUs, "1.5"},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pattern);
        EXPECT_EQ(FormatFloat(QString::fromUtf8(c.pattern), c.value, c.settings),
                  QString::fromUtf8(c.expected));
    }
}

TEST(CurrToStr, WritesTheExactValueWithoutTrailingZeros) {
    // TCurrency counts ten-thousandths, so 125000 stands for 12.5 and -1 for -0.0001.
    EXPECT_EQ(CurrToStr(TCurrency{125000}, kUs), "12.5");
    EXPECT_EQ(CurrToStr(TCurrency{125000}, kDe), "12,5");
    EXPECT_EQ(CurrToStr(TCurrency{-1}, kUs), "-0.0001");
    EXPECT_EQ(CurrToStr(TCurrency{0}, kUs), "0");
    // The lowest value has no positive counterpart in 64 bits, so code that simply negated it
    // before writing the digits would overflow.
    EXPECT_EQ(CurrToStr(TCurrency{INT64_MIN}, kUs), "-922337203685477.5808");
    EXPECT_EQ(FormatCurr("#,##0.00", TCurrency{12345678}, kUs), "1,234.57");
}

TEST(StrToFloat, ReadsTheSettingsDecimalSeparatorOnly) {
    struct Case {
        const char* text;
        const TFormatSettings& settings;
        double expected;
    };
    // Blanks around the number, a leading plus and a missing digit on one side of the separator
    // are all accepted.
    const Case cases[] = {
        {"1.5", kUs, 1.5},  {" -1.5 ", kUs, -1.5}, {"1,5", kDe, 1.5}, {"+2", kUs, 2},
        {"1e3", kUs, 1000}, {"2.5E-1", kUs, 0.25}, {".5", kUs, 0.5},  {"5.", kUs, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_DOUBLE_EQ(StrToFloat(c.text, c.settings), c.expected);
    }
}

TEST(StrToFloat, RejectsTextThatIsNotAFloat) {
    struct Case {
        const char* text;
        const TFormatSettings& settings;
    };
    // Thousands separators are not skipped, so "1,000.5" fails, and so does "1.5" under German
    // settings. A number too large for a double is refused rather than read as infinity.
    const Case cases[] = {{"", kUs},    {"  ", kUs},      {"abc", kUs}, {"1,5", kUs},
                          {"1.5", kDe}, {"1,000.5", kUs}, {"1e", kUs},  {"1.2.3", kUs},
                          {"-", kUs},   {"1e400", kUs},   {"NAN", kUs}, {"1 5", kUs}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // A marker value: a failed read must leave the caller's variable untouched.
        double value = 7;
        EXPECT_FALSE(TryStrToFloat(c.text, value, c.settings));
        EXPECT_EQ(value, 7);
        EXPECT_EQ(StrToFloatDef(c.text, -1, c.settings), -1);
    }
    try {
        StrToFloat("abc", kUs);
        ADD_FAILURE();
    } catch (const EConvertError& e) {
        EXPECT_EQ(e.Message(), "'abc' is not a valid floating point value");
    }
}

TEST(StrToCurr, RoundsToFourDecimalsAndRejectsOutOfRange) {
    // 12.34567 is 123456.7 ten-thousandths and rounds up to 123457. 1e20 would need 1e24 of them,
    // far more than 64 bits hold.
    EXPECT_EQ(StrToCurr("12.34567", kUs), TCurrency{123457});
    EXPECT_THROW(StrToCurr("1e20", kUs), EConvertError);
}

TEST(StrToInt, ReadsDecimalAndHexWithinTheTypeRange) {
    // Hexadecimal may be marked by "$" or "0x", with a minus sign in front of the mark; a mark
    // without digits is invalid. One past INT32_MAX is refused instead of wrapping round.
    struct Case {
        const char* text;
        bool valid;
        int32_t expected;
    };
    // clang-format off
    const Case cases[] = {
        {"42", true, 42},           {" -17 ", true, -17},        {"$FF", true, 255},
        {"0x10", true, 16},         {"-$10", true, -16},         {"2147483647", true, INT32_MAX},
        {"-2147483648", true, INT32_MIN}, {"2147483648", false, 0}, {"12a", false, 0},
        {"", false, 0},             {"1.5", false, 0},           {"$", false, 0},
        {"$G", false, 0},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        int32_t value = 0;
        EXPECT_EQ(TryStrToInt(c.text, value), c.valid);
        EXPECT_EQ(value, c.expected);
    }
    // The negative limit is one larger in magnitude than the positive one, so the same digits are
    // valid only with the minus sign.
    EXPECT_EQ(StrToInt64("-9223372036854775808"), INT64_MIN);
    EXPECT_THROW(StrToInt64("9223372036854775808"), EConvertError);
    EXPECT_EQ(StrToIntDef("x", 9), 9);
    try {
        StrToInt("12a");
        ADD_FAILURE();
    } catch (const EConvertError& e) {
        EXPECT_EQ(e.Message(), "'12a' is not a valid integer value");
    }
}

TEST(IntToHex, PadsAndShowsNegativeValuesAsTheirBitPattern) {
    // The second argument is a minimum width: 255 is padded to four digits, while -1 shows all
    // sixteen digits of its 64-bit pattern despite a width of 1.
    EXPECT_EQ(IntToHex(255, 4), "00FF");
    EXPECT_EQ(IntToHex(-1, 1), "FFFFFFFFFFFFFFFF");
    EXPECT_EQ(IntToStr(-42), "-42");
}

}  // namespace
}  // namespace klv
