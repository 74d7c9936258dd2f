/*
 * Pins how a value, given as text, and a format made of "@" codes become the text shown on screen.
 * Most tests are tables of cases that ExpectFormats runs through GetTextByFormat under one of two
 * fixed locales, so both the reading of the value and the defaults for absent codes are covered.
 * The later tests call the helpers directly: turning a Variant into text, counting the characters
 * that fit a width, and small string functions.
 */
#include "expr/DisplayFormat.h"

#include "platform/gfx/RasterCanvas.h"

#include "tests/expr/QStringPrinter.h"

#include <gtest/gtest.h>

namespace klv {
namespace {

// English (United States) settings, spelled out so the tests do not depend on the machine.
TFormatSettings English() {
    TFormatSettings s;
    s.DecimalSeparator = '.';
    s.ThousandSeparator = ',';
    s.DateSeparator = '/';
    s.TimeSeparator = ':';
    s.CurrencyString = "$";
    s.CurrencyFormat = 0;
    s.NegCurrFormat = 0;
    s.CurrencyDecimals = 2;
    s.NumberDecimals = 2;
    s.ShortDateFormat = "m/d/yyyy";
    s.LongDateFormat = "dddd, mmmm d, yyyy";
    s.ShortTimeFormat = "h:mm AMPM";
    s.LongTimeFormat = "h:mm:ss AMPM";
    s.TimeAMString = "AM";
    s.TimePMString = "PM";
    return s;
}

// A locale with a decimal comma, the euro after the amount and three fractional digits.
TFormatSettings Continental() {
    // Settings not named here stay as in English(), among them the time separator and
    // CurrencyDecimals = 2. With NumberDecimals = 3 beside it, a result shows which of the two a
    // format used.
    TFormatSettings s = English();
    s.DecimalSeparator = ',';
    s.ThousandSeparator = '.';
    s.DateSeparator = '.';
    s.CurrencyString = QString::fromUtf8("\xe2\x82\xac");
    s.CurrencyFormat = 3;
    s.NegCurrFormat = 8;
    s.NumberDecimals = 3;
    return s;
}

enum class Locale { En, Cont };

struct FormatCase {
    const char* Value;
    const char* Format;
    const char* Expected;
    // The character count to which "@NL " fills with zeros; other formats ignore it.
    int Digits = 0;
    Locale Settings = Locale::En;
};

void ExpectFormats(const std::vector<FormatCase>& cases) {
    const TFormatSettings en = English();
    const TFormatSettings cont = Continental();
    for (const FormatCase& c : cases) {
        const TFormatSettings& settings = c.Settings == Locale::En ? en : cont;
        // The settings passed here decide how the value is read as well as how it is written, so
        // Continental cases give their numbers with a comma.
        EXPECT_EQ(GetTextByFormat(QString::fromUtf8(c.Value), QString::fromUtf8(c.Format), c.Digits,
                                  settings),
                  QString::fromUtf8(c.Expected))
            << "value \"" << c.Value << "\" format \"" << c.Format << "\"";
    }
}

// A value whose format has no recognised kind comes back unchanged. In the last case the extra "@D
// " means the format is no longer a bare "@N ", so the number gets two decimals but no grouping:
// 45292.00, not 45,292.00.
TEST(DisplayFormat, KindIsChosenByCharacterThenNumberThenDateCodes) {
    ExpectFormats({
        {"1234.5", "", "1234.5"},
        {"1234.5", "   ", "1234.5"},
        {"1234.5", "@N", "1234.5"},  // a code without its blank is no kind
        {"1234.5", "@X ", "1234.5"},
        {"1234.5", "@C @N ", "1234.5"},   // character before number
        {"45292", "@N @D ", "45292.00"},  // number before date
    });
}

// Trimming also removes control characters, as "\x01 ab \x1f" shows. It has to come before the
// mask: " ab" becomes "AB" and fills both letter places, and the two missing digits show as the
// mask's blank character, giving "AB-**".
TEST(DisplayFormat, CharacterCodesChangeCaseTrimAndMask) {
    ExpectFormats({
        {"hello wORLD", "@C @P ", "Hello World"},
        {"  mixed Case\t", "@C @U @T ", "MIXED CASE"},
        {"ABC", "@C @L ", "abc"},
        {"aBc", "@C @L @U ", "ABC"},  // upper case wins over lower case
        {"aBc", "@C @P @L ", "abc"},  // lower case wins over proper case
        {"\x01 ab \x1f", "@C @T ", "ab"},
        {" ab ", "@C ", " ab "},
        {"5551234567", "@C @M(000)000-0000;0;_", "(555)123-4567"},
        {" ab", "@C @U @T @M>LL-00;0;*", "AB-**"},  // the mask comes last
        {"1234", "@C @M00/00;0;_", "12.34", 0,
         Locale::Cont},  // the mask's separators are the locale's
    });
}

// The two decimals are fixed: the Continental case gives "1.234,50" although that locale asks for
// three.
TEST(DisplayFormat, NumberWithoutCodesUsesGroupingAndTwoDecimals) {
    ExpectFormats({
        {"1234.5", "@N ", "1,234.50"},
        {"-1234567.891", "@N ", "-1,234,567.89"},
        {"abc", "@N ", "0.00"},  // text that does not read as a number counts as 0
        {"1234,5", "@N ", "1.234,50", 0, Locale::Cont},
    });
}

// The layout, including the parentheses for negative amounts, comes from the locale's currency
// formats. The digits come from NumberDecimals, not CurrencyDecimals, hence "1.234,500" with
// three.
TEST(DisplayFormat, NumberWithOnlyCurrencyUsesTheLocaleCurrencyLayout) {
    ExpectFormats({
        {"1234.5", "@N @CT ", "$1,234.50"},
        {"-1234.5", "@N @CT ", "($1,234.50)"},
        {"1234,5", "@N @CT ", "1.234,500 \xe2\x82\xac", 0, Locale::Cont},  // the locale's digits
    });
}

// The test for zero is made on the number read, but the original text is returned, so "0.000"
// keeps its zeros and an empty text stays empty. Other values are formatted as if the marker were
// not there.
TEST(DisplayFormat, BlankZeroMarkerReturnsZeroValuesUnformatted) {
    ExpectFormats({
        {"0", "@N @NB ", "0"},
        {"0.000", "@N @NB ", "0.000"},
        {"", "@N @NB ", ""},
        {"abc", "@N @NB ", "abc"},  // reads as zero
        {"5", "@N @NB ", "5.00"},
        {"5", "@N @NB @ND1 @NR0.1 ", "5.0"},
    });
}

// The separator codes affect only the output: "1234567.891" is still read with the locale's point
// although "@NS," writes a comma. The character right after "@NT" is the separator, so a blank one
// needs a second blank to end the code. Without "@NT" there is no grouping. "1234.5" with no
// decimals gives 1234 because the tie goes to the even neighbour.
TEST(DisplayFormat, NumberDecimalsAndSeparators) {
    ExpectFormats({
        {"1234.567", "@N @ND2 @NN0 @NS. @NT, @NR0.01 ", "1,234.57"},
        {"1234567.891", "@N @ND2 @NS, @NT. @NR0.01 ", "1.234.567,89"},
        {"1234567", "@N @ND0 @NT  @NR1 ", "1 234 567"},  // a blank thousand separator
        {"1.5", "@N @NR0.01 ", "1.50"},                  // decimals default to the locale's
        {"1,5", "@N @NR0,01 ", "1,500", 0, Locale::Cont},
        {"1234.5", "@N @ND0 @NR1 ", "1234"},
        {"1234.5", "@N @ND2 @NS; @NR0.01 ", "1234;50"},
    });
}

// "@NS." sets a decimal separator, while "@NS " switches to the exponent form. Rounding comes
// first, so the second case needs its small step: with the default step of 1, 0.00012 would
// already have become 0.
TEST(DisplayFormat, ScientificMarkerIsNSFollowedByABlank) {
    ExpectFormats({
        {"12345", "@N @ND2 @NS @NR1 ", "1.23E+4"},
        {"0.00012", "@N @ND1 @NS @NR0.00001 ", "1.2E-4"},
    });
}

// The value is divided by the step, rounded to a whole number and multiplied back: 1.234 / 0.05 =
// 24.68, rounded 25, gives 1.25; 12 / 5 = 2.4, rounded 2, gives 10. The number of decimals only
// sets how the result is written, so 2.6 without a step shows as "3.0".
TEST(DisplayFormat, RoundingStepRoundsToItsMultiplesWithTiesToEven) {
    ExpectFormats({
        {"2.5", "@N @ND2 @NN0 @NS. @NR1 ", "2.00"},
        {"3.5", "@N @ND2 @NN0 @NS. @NR1 ", "4.00"},
        {"-2.5", "@N @ND0 @NR1 ", "-2"},
        {"1.234", "@N @ND2 @NR0.05 ", "1.25"},
        {"12", "@N @ND0 @NR5 ", "10"},
        {"2.6", "@N @ND1 ", "3.0"},                    // without a step: whole numbers
        {"2.6", "@N @ND1 @NRx ", "3.0"},               // an unreadable step counts as 1
        {"1234.5678", "@N @ND2 @NR0,01 ", "1235.00"},  // "0,01" does not read with "." decimals
    });
}

// The decimal point counts towards the width but the minus sign does not: -42 with 6 gives
// "042.00", six characters, and the sign in front. A number already longer than the count is not
// cut.
TEST(DisplayFormat, LeadingZerosFillToTheCallersDigits) {
    ExpectFormats({
        {"-42", "@N @ND2 @NN0 @NS. @NR1 @NL ", "-042.00", 6},
        {"42", "@N @ND0 @NR1 @NL ", "00042", 5},
        {"42", "@N @ND0 @NR1 @NL ", "42", 0},
        {"123456", "@N @ND0 @NR1 @NL ", "123456", 3},
        {"42", "@N @ND0 @NR1 ", "42", 5},  // only with the code
    });
}

// Measuring a control for the digit count costs a font lookup: it is asked for only by formats
// that fill with leading zeros, and what it says is what an explicit count would do.
TEST(DisplayFormat, DigitCountIsAskedForOnlyByLeadingZeroFormats) {
    const std::pair<const char*, bool> cases[] = {
        {"@N @NL ", true},   {"@N @ND0 @NL ", true},  {"@N @N@NB L ", true},  // "@NB " out: "@NL"
        {"@N @ND2 ", false}, {"@N @ND2 @CT ", false}, {"@D @DS ", false},    {"@C @U ", false},
        {"", false}};
    for (const auto& [format, asks] : cases) {
        const QString f = QString::fromLatin1(format);
        int asked = 0;
        // The callback counts its calls and then answers 6, so one run shows both whether the
        // width was asked for and whether it was used.
        const QString text = GetTextByFormat(QStringLiteral("42"), f, [&] { return ++asked, 6; });
        EXPECT_EQ(asked, asks ? 1 : 0) << format;
        // The overload that takes a plain count is the reference; for formats without leading
        // zeros the 6 must make no difference.
        EXPECT_EQ(text, GetTextByFormat(QStringLiteral("42"), f, 6)) << format;
    }
}

// "@CP" 0 to 3 puts the symbol in front, behind, in front with a blank, or behind with a blank;
// without it the locale's CurrencyFormat decides. A negative amount keeps its minus sign after the
// symbol, as in "$-007", rather than taking the locale's parentheses.
TEST(DisplayFormat, CurrencySymbolAndPosition) {
    ExpectFormats({
        {"12.5", "@N @ND2 @NN0 @NS, @NR0.01 @CT @CSEUR @CP3 @CN0 ", "12,50 EUR"},
        {"5", "@N @ND2 @NR0.01 @CT ", "$5.00"},
        {"5", "@N @ND2 @NR0.01 @CT @CP1 ", "5.00$"},
        {"5", "@N @ND2 @NR0.01 @CT @CP2 ", "$ 5.00"},
        {"5", "@N @ND2 @NR0.01 @CT @CP3 ", "5.00 $"},
        {"5", "@N @ND2 @NR0.01 @CT ", "5,00 \xe2\x82\xac", 0, Locale::Cont},
        {"-7", "@N @ND0 @NR1 @NL @CT @CP0 ", "$-007", 3},
        {"5", "@N @ND0 @NR1 @CSEUR ", "5"},  // a symbol without "@CT " is not shown
    });
}

// One bad parameter gives up the whole format instead of falling back to a default. An unreadable
// rounding step is different: it counts as 1. A step of zero cannot be divided by, and 1E308 /
// 1E-300 overflows, so both return the value.
TEST(DisplayFormat, NumberParameterErrorsReturnTheValue) {
    ExpectFormats({
        {"12.3", "@N @ND2 @NR0 ", "12.3"},  // zero rounding step
        {"12.3", "@N @NDx @NR1 ", "12.3"},  // decimals that are not a number
        {"12.3", "@N @ND2 @NR1 @CT @CPx ", "12.3"},
        {"1E308", "@N @ND0 @NR1E-300 ", "1E308"},  // beyond the range of doubles
    });
}

// 45292 is 1 January 2024 (a Monday), 45356 is 5 March 2024 (a Tuesday).
TEST(DisplayFormat, DateCodesBuildTheDateFromParts) {
    // For day and month, 0 means no padding and 1 two digits. "@DD2" drops the day and "@DY2" the
    // year, together with their separator: "March/2024", "05/03". "@DM2" and "@DM3" give the short
    // and the full month name, and "@DY0" a two-digit year.
    ExpectFormats({
        {"45292", "@D @DR. @DO0 @DD1 @DM1 @DY1 @DW2 @DV ", "01.01.2024"},
        {"45356", "@D ", "05/03/2024"},  // defaults: two-digit day and month, four-digit year
        {"45356", "@D @DD0 @DM0 @DY0 ", "5/3/24"},
        {"45356", "@D @DM2 ", "05/Mar/2024"},
        {"45356", "@D @DD2 @DM3 ", "March/2024"},
        {"45356", "@D @DY2 ", "05/03"},
        {"45356", "@D @DDx @DMx @DYx ", "05/03/2024"},  // unreadable parameters count as 1
        {"45356", "@D @DR- ", "05-03-2024"},
        {"45356,5", "@D ", "05.03.2024", 0, Locale::Cont},
    });
}

// "@DM0" writes the month as "3" while the day stays "05", so each of the six orders gives a
// distinct text and a swap of day and month cannot go unnoticed.
TEST(DisplayFormat, DateOrderCodeArrangesDayMonthAndYear) {
    ExpectFormats({
        {"45356", "@D @DO0 @DM0 ", "05/3/2024"},
        {"45356", "@D @DO1 @DM0 ", "05/2024/3"},
        {"45356", "@D @DO2 @DM0 ", "3/05/2024"},
        {"45356", "@D @DO3 @DM0 ", "3/2024/05"},
        {"45356", "@D @DO4 @DM0 ", "2024/3/05"},
        {"45356", "@D @DO5 @DM0 ", "2024/05/3"},
        {"45356", "@D @DOx @DM0 ", "05/3/2024"},  // unreadable counts as 0
    });
}

// "@DW0" is the short name, "@DW1" the full one, and "@DW2" leaves out both the weekday and its
// separator. Quote marks used as a separator must appear as themselves and not open a quoted
// literal in a date format.
TEST(DisplayFormat, WeekdayGoesInFrontWithItsSeparator) {
    ExpectFormats({
        {"45356", "@D @DW0 @DV  ", "Tue 05/03/2024"},
        {"45356", "@D @DW1 @DV, ", "Tuesday,05/03/2024"},
        {"45356", "@D @DW0 ", "Tue 05/03/2024"},  // separator defaults to a blank
        {"45356", "@D @DW2 @DV, ", "05/03/2024"},
        {"45356", "@D @DWx @DV- ", "Tuesday-05/03/2024"},
        {"45356", "@D @DW0 @DV\" ", "Tue\"05/03/2024"},
        {"45356", "@D @DW0 @DV' ", "Tue'05/03/2024"},
    });
}

// The long form wins when both date codes are present. The fraction 0.2578125 is 33/128, which a
// double holds exactly; times 86400 it gives 22275 seconds, or 6:11:15, so no rounding can disturb
// the seconds.
TEST(DisplayFormat, LocaleDateAndTimeFormats) {
    ExpectFormats({
        {"45356", "@D @DL ", "Tuesday, March 5, 2024"},
        {"45356", "@D @DS ", "3/5/2024"},
        {"45356", "@D @DL @DS ", "Tuesday, March 5, 2024"},
        {"45356.2578125", "@T @TL ", "6:11:15 AM"},
        {"45356.2578125", "@T @TS ", "6:11 AM"},
        {"45356.75", "@D @DS @T @TS ", "3/5/2024 6:00 PM"},
    });
}

// Defaults are the 24-hour clock with two digits for each part. A parameter of 0 drops the
// padding, and "@TH2" or "@TS2" drops the part with its separator. The AM/PM text appears with
// "@T12", behind the time unless "@TI0" puts it in front. The last case joins date and time with
// one blank.
TEST(DisplayFormat, TimeCodesBuildTheTimeFromParts) {
    ExpectFormats({
        {"0.75", "@T ", "18:00:00"},
        {"0.2578125", "@T @TH0 ", "6:11:15"},
        {"0.2578125", "@T @TS2 ", "06:11"},
        {"0.2578125", "@T @TH2 @TM0 @TS0 ", "11:15"},
        {"0.2578125", "@T @TD. ", "06.11.15"},
        {"0.2578125", "@T @THx @TMx @TSx ", "06:11:15"},
        {"0.75", "@T @T12 @TS2 ", "06:00 PM"},
        {"0.75", "@T @T12 @TI0 @TS2 ", "PM 06:00"},
        {"0.75", "@T @T12 @TAam @TPpm @TH0 @TS2 ", "6:00 pm"},
        {"0.75", "@T @T24 @TS2 ", "18:00"},
        {"45356.75",
         "@D @DR- @DO4 @DD0 @DM2 @DY1 @DW1 @DV, @T @T12 @TD: @TAam @TPpm @TI1 @TH0 @TM1 @TS2 ",
         "Tuesday,2024-Mar-5 6:00 pm"},
    });
}

// Date formats need a day number. Text that cannot be read as one is returned as it is, unlike
// under "@N ", where it counts as 0.
TEST(DisplayFormat, DateFormatOfTextThatIsNotANumberReturnsTheValue) {
    ExpectFormats({
        {"05.03.2024", "@D @DS ", "05.03.2024"},
        {"", "@D @DS ", ""},
        {"45356.5", "@D ", "45356.5", 0, Locale::Cont},  // "." is not the decimal separator there
    });
}

TEST(DisplayFormat, CallLeavesTheCallersAndProcessSettingsUnchanged) {
    // This must be a copy: the reference taken after the calls shows the live settings, and two
    // references would compare the settings with themselves. The calls in between pass no
    // settings, so they work from the process defaults while their codes override separators,
    // currency symbol and AM/PM texts.
    const TFormatSettings before = DefaultFormatSettings();
    GetTextByFormat("1234.5", "@N @ND3 @NS; @NT_ @NR0.001 @CT @CSEUR @CP2 ", 8);
    GetTextByFormat("45356.75", "@D @DR- @T @TD. @TAx @TPy @T12 ", 0);
    const TFormatSettings& after = DefaultFormatSettings();
    EXPECT_EQ(after.DecimalSeparator, before.DecimalSeparator);
    EXPECT_EQ(after.ThousandSeparator, before.ThousandSeparator);
    EXPECT_EQ(after.CurrencyString, before.CurrencyString);
    EXPECT_EQ(after.CurrencyDecimals, before.CurrencyDecimals);
    EXPECT_EQ(after.DateSeparator, before.DateSeparator);
    EXPECT_EQ(after.TimeSeparator, before.TimeSeparator);
    EXPECT_EQ(after.TimeAMString, before.TimeAMString);
    EXPECT_EQ(after.TimePMString, before.TimePMString);
}

// The text uses the decimal separator of the given settings, the form in which GetTextByFormat
// reads numbers under the same settings. Dates become their day number, such as 45356.75, for the
// same reason. Floats keep 15 significant digits, and Null gives an empty text.
TEST(DisplayFormat, GetValueStrWritesNumbersAsFloatsOnlyWithAFormat) {
    const TFormatSettings en = English();
    const TFormatSettings cont = Continental();
    EXPECT_EQ(GetValueStr(Variant(int32_t(42)), "@N ", en), "42");
    EXPECT_EQ(GetValueStr(Variant(1.5), "@N ", en), "1.5");
    EXPECT_EQ(GetValueStr(Variant(1.5), "@N ", cont), "1,5");
    EXPECT_EQ(GetValueStr(Variant(1.0 / 3.0), "@N ", en), "0.333333333333333");
    EXPECT_EQ(GetValueStr(Variant(TCurrency::FromDouble(12.5)), "@N ", en), "12.5");
    EXPECT_EQ(GetValueStr(Variant::FromDateTime(45356.75), "@D ", en), "45356.75");
    EXPECT_EQ(GetValueStr(Variant("abc"), "@C ", en), "abc");
    EXPECT_EQ(GetValueStr(Variant::Null(), "@N ", en), "");
    EXPECT_EQ(GetValueStr(Variant(int16_t(7)), "@N ", en), "7");
    EXPECT_EQ(GetValueStr(Variant(int64_t(7)), "@N ", en), "7");
}

// 100 / 7 = 14.29 rounds to 14. A character width of zero or less gives 0 instead of a division.
TEST(DisplayFormat, CharsInWidthRoundsAndSurvivesAZeroDigitWidth) {
    EXPECT_EQ(CharsInWidth(100, 7), 14);
    EXPECT_EQ(CharsInWidth(104, 8), 13);
    EXPECT_EQ(CharsInWidth(0, 7), 0);
    EXPECT_EQ(CharsInWidth(100, 0), 0);
    EXPECT_EQ(CharsInWidth(100, -3), 0);
}

TEST(DisplayFormat, GetCharWidthCountsTheCanvasFontsDigits) {
    QImage image(8, 8, QImage::Format_RGB32);
    TRasterCanvas canvas(&image);
    canvas.Font().SetName("Arial");
    canvas.Font().SetHeight(-16);
    // The digit width is measured, not written down, because it depends on the fonts of the
    // machine. The expectations below are multiples of it, so the test stops if it is not a usable
    // width.
    const int digit = canvas.TextWidth("0");
    ASSERT_GT(digit, 1);
    EXPECT_EQ(GetCharWidth(canvas, 10 * digit), 10);
    // The extra part is just over half a digit and must round up: with a digit of 9 the width is
    // 95, and 95 / 9 = 10.6 gives 11.
    EXPECT_EQ(GetCharWidth(canvas, 10 * digit + digit / 2 + 1), 11);
    EXPECT_EQ(GetCharWidth(canvas, 0), 0);
}

// Positions count from 1, so position 4 of "@ND2 @NS." is the "2"; 0 reads like 1. A position on a
// blank or past the end gives one blank rather than an empty text.
TEST(DisplayFormat, GetNextSpaceReadsToTheNextBlank) {
    const std::vector<std::tuple<const char*, int, const char*>> cases{
        {"@ND2 @NS.", 4, "2"}, {"abc def", 1, "abc"}, {"abc def", 5, "def"}, {"abc def", 4, " "},
        {"abc", 10, " "},      {"abc", 0, "abc"},     {"", 1, " "}};
    for (const auto& [text, position, expected] : cases)
        EXPECT_EQ(GetNextSpace(text, position), expected) << text << " at " << position;
}

TEST(DisplayFormat, SmallTextHelpers) {
    EXPECT_EQ(AddLeadingZeros("42", 5), "00042");
    EXPECT_EQ(AddLeadingZeros("12345", 3), "12345");
    EXPECT_EQ(AddLeadingZeros("", 2), "00");
    EXPECT_EQ(Proper("hello wORLD"), "Hello World");
    EXPECT_EQ(Proper("  two  blanks"), "  Two  Blanks");
    // Only a blank starts a new word: the letters after the apostrophe and the hyphen become
    // small. The accented first letter shows that the change of case is not limited to ASCII.
    EXPECT_EQ(Proper(QString::fromUtf8("\xc3\xa9mile o'NEIL-smith")),
              QString::fromUtf8("\xc3\x89mile O'neil-smith"));
    EXPECT_EQ(Proper(""), "");
    EXPECT_EQ(ReplaceChr("a.b.c", '.', ','), "a,b,c");
}

// The setting is read through its decimal text, of which just the first character counts: 12 gives
// 1, and -1 begins with a minus sign, which is no digit and gives 0.
TEST(DisplayFormat, GetIDigitsIsTheFirstDigitOfTheLocaleSetting) {
    TFormatSettings s = English();
    const std::vector<std::pair<int, int>> cases{{2, 2}, {0, 0}, {3, 3}, {12, 1}, {-1, 0}};
    for (const auto& [setting, expected] : cases) {
        s.NumberDecimals = setting;
        EXPECT_EQ(GetIDigits(s), expected) << setting;
    }
}

}  // namespace
}  // namespace klv
