/*
 * Checks the settings that steer number and date text: the built-in defaults, those read from a
 * named locale, and a replacement for the shared defaults. The locale tests compare single fields
 * and then format a value with the same settings, so a wrongly translated layout shows up in the
 * finished text. The last test alters state that other callers share and has to put it back.
 */
#include "platform/core/FormatSettings.h"

#include "platform/core/DateTime.h"
#include "platform/core/NumberFormat.h"

#include <gtest/gtest.h>

namespace klv {
namespace {

TEST(FormatSettings, DefaultsAreEnglishUnitedStates) {
    const TFormatSettings s;
    EXPECT_EQ(s.DecimalSeparator, '.');
    EXPECT_EQ(s.ThousandSeparator, ',');
    // Month names start with January at index 0 and day names with Sunday, so index 2 is March and
    // index 6 Saturday.
    EXPECT_EQ(s.LongMonthNames[0], "January");
    EXPECT_EQ(s.ShortDayNames[0], "Sun");
    EXPECT_EQ(s.LongDayNames[6], "Saturday");
}

TEST(FormatSettings, GermanLocaleGivesItsSeparatorsNamesAndLayouts) {
    const TFormatSettings s = TFormatSettings::FromLocale("de_DE");
    EXPECT_EQ(s.DecimalSeparator, ',');
    EXPECT_EQ(s.ThousandSeparator, '.');
    EXPECT_EQ(s.DateSeparator, '.');
    EXPECT_EQ(s.TimeSeparator, ':');
    EXPECT_EQ(s.ListSeparator, ';');
    EXPECT_EQ(s.CurrencyString, QString::fromUtf8("€"));
    EXPECT_EQ(s.CurrencyFormat, 3);  // "1 €"
    EXPECT_EQ(s.NegCurrFormat, 8);   // "-1 €"
    EXPECT_EQ(s.CurrencyDecimals, 2);
    EXPECT_EQ(s.LongMonthNames[2], QString::fromUtf8("März"));
    EXPECT_EQ(s.LongDayNames[0], "Sonntag");
    // One-digit parts show which fields get padded: "05.03" here, but "3/5" with the US layout.
    const TDateTime value = EncodeDate(2024, 3, 5) + EncodeTime(18, 7, 9, 0);
    EXPECT_EQ(FormatDateTime("ddddd", value, s), "05.03.24");
    EXPECT_EQ(FormatDateTime("tt", value, s), "18:07:09");
    EXPECT_EQ(FormatDateTime("dddddd", value, s), QString::fromUtf8("Dienstag, 5. März 2024"));
    EXPECT_EQ(FloatToStrF(-1234.5, TFloatFormat::ffCurrency, 15, 2, s),
              QString::fromUtf8("-1.234,50 €"));
}

TEST(FormatSettings, QtPatternsBecomeOurPatterns) {
    // Qt writes minutes as "m", the 24-hour clock as "H" and the day half as "AP".
    const TFormatSettings us = TFormatSettings::FromLocale("en_US");
    EXPECT_EQ(us.ShortTimeFormat, "h:nn AMPM");
    EXPECT_EQ(us.LongTimeFormat, "h:nn:ss AMPM");
    EXPECT_EQ(us.ShortDateFormat, "M/d/yy");
    EXPECT_EQ(us.NegCurrFormat, 0);  // "($1)"
    const TDateTime value = EncodeDate(2024, 3, 5) + EncodeTime(18, 7, 9, 0);
    EXPECT_EQ(FormatDateTime("c", value, us), "3/5/24 6:07:09 PM");
    EXPECT_EQ(StrToDateTime("3/5/24 6:07:09 PM", us), value);
}

TEST(FormatSettings, TheDefaultsCanBeReplaced) {
    const TFormatSettings saved = DefaultFormatSettings();
    TFormatSettings comma;
    comma.DecimalSeparator = ',';
    SetDefaultFormatSettings(comma);
    // Called without settings, so it reads the replaced defaults. EXPECT, unlike ASSERT, lets a
    // failure run on to the restore below.
    EXPECT_EQ(FloatToStr(1.5), "1,5");
    SetDefaultFormatSettings(saved);
    EXPECT_EQ(DefaultFormatSettings().DecimalSeparator, saved.DecimalSeparator);
}

}  // namespace
}  // namespace klv
