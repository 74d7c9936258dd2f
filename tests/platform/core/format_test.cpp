/*
 * Checks Format, which fills percent placeholders from a list of Variant arguments. Tables of
 * format, arguments and result cover conversions with their width, precision and index, first for
 * calls that succeed and then for calls that must raise EConvertError. Settings are passed in
 * explicitly, so replacing the process-wide defaults does not change the results.
 */
#include "platform/core/Format.h"

#include <gtest/gtest.h>

namespace klv {
namespace {

const TFormatSettings kUs;

TFormatSettings German() {
    TFormatSettings s;
    s.DecimalSeparator = ',';
    s.ThousandSeparator = '.';
    return s;
}

TEST(Format, PlaceholdersWidthPrecisionAndIndexes) {
    // An index also moves the position for what follows: in "%1:s %0:s %s" the last placeholder
    // takes argument 1 again, giving "b a b". A star takes its number from the list before the
    // value, so {8, 1, 2.25} means width 8, one decimal and the value 2.25, written as 2.3 and
    // padded on the right.
    struct Case {
        const char* format;
        std::vector<Variant> args;
        const char* expected;
    };
    // clang-format off
    const Case cases[] = {
        {"%d", {42}, "42"},
        {"%5d|", {42}, "   42|"},
        {"%-5d|", {42}, "42   |"},
        {"%.4d", {-42}, "-0042"},
        {"%d", {int64_t{-9000000000}}, "-9000000000"},
        {"%u", {-1}, "4294967295"},
        {"%x", {255}, "FF"},
        {"%.4x", {255}, "00FF"},
        {"%x", {int64_t{-1}}, "FFFFFFFFFFFFFFFF"},
        {"%s and %s", {"a", Variant::Null()}, "a and "},
        {"%.2s", {"abc"}, "ab"},
        {"%s %s %s", {1.5, true, TCurrency{25000}}, "1.5 True 2.5"},
        {"%f", {1.5}, "1.50"},
        {"%.3f", {2}, "2.000"},
        {"%.0f", {2.5}, "3"},
        {"%n", {1234567.891}, "1,234,567.89"},
        {"%.0n", {1234567.891}, "1,234,568"},
        {"%m", {-5}, "($5.00)"},
        {"%e", {1234.5}, "1.23450000000000E+003"},
        {"%.3e", {1234.5}, "1.23E+003"},
        {"%g", {0.5}, "0.5"},
        {"%g", {1e20}, "1E20"},
        {"%1:s %0:s %s", {"a", "b"}, "b a b"},
        {"%*d|", {5, 42}, "   42|"},
        {"%-*.*f|", {8, 1, 2.25}, "2.3     |"},
        {"100%%", {}, "100%"},
        {"%D %S", {7, "x"}, "7 x"},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.format);
        EXPECT_EQ(Format(c.format, c.args, kUs), QString::fromUtf8(c.expected));
    }
}

TEST(Format, NumbersUseTheSettingsSeparators) {
    EXPECT_EQ(Format("%n|%f|%s", {1234.5, 0.25, 1.5}, German()), "1.234,50|0,25|1,5");
}

TEST(Format, WrongArgumentsAndMalformedPlaceholdersRaise) {
    // Conversions are strict: %d refuses 1.5 and true, and %f refuses the text "1.5", though it
    // accepts the integer 2 above. Running out of arguments has its own message, and both messages
    // quote the whole format string.
    struct Case {
        const char* format;
        std::vector<Variant> args;
        const char* message;
    };
    // clang-format off
    const Case cases[] = {
        {"%d", {1.5}, "Format '%d' invalid or incompatible with argument"},
        {"%d", {true}, "Format '%d' invalid or incompatible with argument"},
        {"%f", {"1.5"}, "Format '%f' invalid or incompatible with argument"},
        {"%f", {Variant::Null()}, "Format '%f' invalid or incompatible with argument"},
        {"%q", {1}, "Format '%q' invalid or incompatible with argument"},
        {"%", {1}, "Format '%' invalid or incompatible with argument"},
        {"%5", {1}, "Format '%5' invalid or incompatible with argument"},
        {"%*d", {"x", 1}, "Format '%*d' invalid or incompatible with argument"},
        {"%999999999d", {1}, "Format '%999999999d' invalid or incompatible with argument"},
        {"%*d", {1 << 30, 1}, "Format '%*d' invalid or incompatible with argument"},
        {"%d %d", {1}, "No argument for format '%d %d'"},
        {"%3:d", {1}, "No argument for format '%3:d'"},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.format);
        try {
            Format(c.format, c.args, kUs);
            // Reached only if Format did not throw; the failure is recorded and the loop goes on
            // to the next row.
            ADD_FAILURE() << "no exception";
        } catch (const EConvertError& e) {
            EXPECT_EQ(e.Message(), c.message);
        }
    }
}

TEST(Format, TakesAnInitializerList) { EXPECT_EQ(Format("%s=%d", {"x", 3}, kUs), "x=3"); }

}  // namespace
}  // namespace klv
