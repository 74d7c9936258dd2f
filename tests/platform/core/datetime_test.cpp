/*
 * Tests conversion between calendar values, text and a day count held in a double, where the whole
 * part is the date and the fraction the time of day. Most checks are tables of input and expected
 * result, run under three format settings: the defaults, a German style and an ISO style. Settings
 * are passed explicitly to formatting and parsing, so results do not depend on the machine's
 * locale. A few checks do read the current clock.
 */
#include "platform/core/DateTime.h"

#include <QDate>

#include <gtest/gtest.h>

#include <cmath>

namespace klv {
namespace {

// The default settings, on which the tables rely for month-first dates, slashes and a 12-hour
// clock.
const TFormatSettings kUs;

TFormatSettings German() {
    TFormatSettings s;
    s.DateSeparator = '.';
    s.ShortDateFormat = "dd/mm/yyyy";
    s.LongTimeFormat = "hh:nn:ss";
    // The month names are indexed from 0, so 2 is March.
    s.ShortMonthNames[2] = QString::fromUtf8("Mär");
    return s;
}
const TFormatSettings kDe = German();

TFormatSettings Iso() {
    TFormatSettings s;
    s.DateSeparator = '-';
    // The slash in a pattern stands for the date separator, so these settings print 2024-03-05.
    s.ShortDateFormat = "yyyy/mm/dd";
    return s;
}
const TFormatSettings kIso = Iso();

TEST(EncodeDate, CountsDaysFromThe30thOfDecember1899) {
    struct Case {
        int y, m, d;
        double serial;
    };
    // Includes both ends of the supported years, 1 and 9999, and days on each side of zero. Each
    // row is checked in both directions.
    const Case cases[] = {
        {1899, 12, 30, 0},   {1899, 12, 31, 1},    {1900, 1, 1, 2},    {1899, 12, 29, -1},
        {2024, 1, 1, 45292}, {2000, 2, 29, 36585}, {1, 1, 1, -693593}, {9999, 12, 31, 2958465},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.serial);
        EXPECT_EQ(EncodeDate(c.y, c.m, c.d), c.serial);
        int y = 0, m = 0, d = 0;
        DecodeDate(c.serial, y, m, d);
        EXPECT_EQ(y, c.y);
        EXPECT_EQ(m, c.m);
        EXPECT_EQ(d, c.d);
    }
}

TEST(EncodeDate, RejectsDaysThatDoNotExist) {
    // Year 1900 is divisible by 100 but not by 400, so it has no 29 February. Years 0 and 10000
    // lie just outside the range.
    const int invalid[][3] = {{2023, 2, 29}, {1900, 2, 29}, {2024, 4, 31}, {2024, 13, 1},
                              {2024, 0, 1},  {0, 1, 1},     {10000, 1, 1}, {2024, 1, 0}};
    for (const auto& c : invalid) {
        SCOPED_TRACE(c[0] * 10000 + c[1] * 100 + c[2]);
        EXPECT_THROW(EncodeDate(c[0], c[1], c[2]), EConvertError);
    }
    EXPECT_THROW(EncodeTime(24, 0, 0, 0), EConvertError);
    EXPECT_THROW(EncodeTime(0, 60, 0, 0), EConvertError);
    EXPECT_THROW(EncodeTime(0, 0, 0, 1000), EConvertError);
}

TEST(DecodeTime, ReadsTheFractionRoundedToTheMillisecond) {
    struct Case {
        double value;
        int h, n, s, ms;
    };
    // For -1.25 the day is -1 and the fraction 0.25 is still 6:00 in the morning. A value just
    // below 1 rounds to a full day and so reads as 0:00.
    const Case cases[] = {
        {45292.75, 18, 0, 0, 0},
        {0.5 + 1.0 / 86400000 * 45, 12, 0, 0, 45},
        {-1.25, 6, 0, 0, 0},      // before 1899: the fraction still counts up
        {1 - 1e-10, 0, 0, 0, 0},  // rounds to the next midnight
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        // Starting at -1 makes an output that is never written fail the comparison, even where 0
        // is expected.
        int h = -1, n = -1, s = -1, ms = -1;
        DecodeTime(c.value, h, n, s, ms);
        EXPECT_EQ(h, c.h);
        EXPECT_EQ(n, c.n);
        EXPECT_EQ(s, c.s);
        EXPECT_EQ(ms, c.ms);
    }
    int y = 0, m = 0, d = 0;
    // Date and time must round alike: the time reads midnight, so the date has to be 31 December,
    // not the 30th.
    DecodeDate(1 - 1e-10, y, m, d);
    EXPECT_EQ(d, 31);  // the rounding carried into the next day
    DecodeDate(-1.25, y, m, d);
    EXPECT_EQ(d, 29);
    // Before day zero the time is subtracted: day -1 at 6:00 is -1 - 0.25 = -1.25. From zero on it
    // is added.
    EXPECT_EQ(ComposeDateTime(-1, 0.25), -1.25);
    EXPECT_EQ(ComposeDateTime(2, 0.25), 2.25);
}

TEST(DecodeDate, RejectsValuesOutsideTheCalendar) {
    int y = 0, m = 0, d = 0;
    EXPECT_THROW(DecodeDate(1e10, y, m, d), EConvertError);
    // NaN compares false with everything, so a plain range check could let it through.
    EXPECT_THROW(DecodeDate(std::nan(""), y, m, d), EConvertError);
    EXPECT_THROW(FormatDateTime("c", -1e9, kUs), EConvertError);
}

// Sunday is 1 and Saturday 7, and the numbering holds for negative days too. 45292 is 6470 weeks
// and 2 days, giving 2.
TEST(DayOfWeek, StartsWithSunday) {
    EXPECT_EQ(DayOfWeek(0), 7);  // 30 December 1899 was a Saturday
    EXPECT_EQ(DayOfWeek(1), 1);
    EXPECT_EQ(DayOfWeek(-1), 6);
    EXPECT_EQ(DayOfWeek(45292), 2);  // Monday, 1 January 2024
}

TEST(IsLeapYear, FollowsTheGregorianRule) {
    EXPECT_TRUE(IsLeapYear(2000));
    EXPECT_TRUE(IsLeapYear(2024));
    EXPECT_FALSE(IsLeapYear(1900));
    EXPECT_FALSE(IsLeapYear(2023));
    EXPECT_EQ(DaysInAMonth(2024, 2), 29);
    // An impossible month gives 0 days here, where EncodeDate would raise an error.
    EXPECT_EQ(DaysInAMonth(2024, 13), 0);
}

// One moment is formatted with many patterns. Its day, month, hour, minute and second all differ,
// so a mixed-up field shows in the result.
TEST(FormatDateTime, PatternLanguage) {
    // Tuesday, 5 March 2024, 18:07:09.045
    const TDateTime value = EncodeDate(2024, 3, 5) + EncodeTime(18, 7, 9, 45);
    // Changes the separator and the AM/PM texts together, to show that ampm takes its words from
    // the settings.
    TFormatSettings dashes;
    dashes.DateSeparator = '-';
    dashes.TimeAMString = "am";
    dashes.TimePMString = "pm";
    struct Case {
        const char* pattern;
        const TFormatSettings& settings;
        const char* expected;
    };
    // clang-format off
    const Case cases[] = {
        {"d/m/yy", kUs, "5/3/24"},
        {"dd/mm/yyyy", kUs, "05/03/2024"},
        {"D.M.YYYY", kUs, "5.3.2024"},                 // letters in any case
        {"dd/mm/yyyy", kDe, "05.03.2024"},             // "/" is the date separator
        {"ddd dddd", kUs, "Tue Tuesday"},
        {"mmm mmmm", kUs, "Mar March"},
        {"mmm", kDe, "Mär"},
        {"h:n:s", kUs, "18:7:9"},
        {"hh:nn:ss.zzz", kUs, "18:07:09.045"},
        {"s.z", kUs, "9.45"},
        {"hh:mm", kUs, "18:07"},                       // m after an hour is the minute
        {"h mm", kUs, "18 07"},
        {"mm hh", kUs, "03 18"},
        {"h:mm am/pm", kUs, "6:07 pm"},
        {"h:mm AM/PM", kUs, "6:07 PM"},
        {"h A/P", kUs, "6 P"},
        {"hh ampm", kUs, "06 PM"},
        {"ampm h", kUs, "PM 18"},                      // the 12-hour clock looks ahead only
        {"ddddd", kUs, "3/5/2024"},
        {"dddddd", kUs, "Tuesday, March 5, 2024"},
        {"t", kUs, "6:07 PM"},
        {"tt", kUs, "6:07:09 PM"},
        {"c", kUs, "3/5/2024 6:07:09 PM"},
        {"", kUs, "3/5/2024 6:07:09 PM"},
        {"c", kDe, "05.03.2024 18:07:09"},
        {"\"Day\" d 'of' mmmm", kUs, "Day 5 of March"},
        {"dd x q", kUs, "05 x q"},
        {"yyyy/mm/dd", kIso, "2024-03-05"},
        {"dddd\",\"yyyy/mmm/d h:nn ampm", dashes, "Tuesday,2024-Mar-5 6:07 pm"},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pattern);
        EXPECT_EQ(FormatDateTime(QString::fromUtf8(c.pattern), value, c.settings),
                  QString::fromUtf8(c.expected));
    }
}

TEST(FormatDateTime, MidnightAndNoonOnTheTwelveHourClock) {
    const TDateTime midnight = EncodeDate(2024, 1, 1);
    // The "c" pattern leaves the time out at exactly midnight, though it prints it at noon.
    EXPECT_EQ(FormatDateTime("c", midnight, kUs), "1/1/2024");
    EXPECT_EQ(FormatDateTime("h:nn ampm", midnight + EncodeTime(0, 30, 0, 0), kUs), "12:30 AM");
    EXPECT_EQ(FormatDateTime("h:nn ampm", midnight + 0.5, kUs), "12:00 PM");
    EXPECT_EQ(DateToStr(midnight + 0.5, kUs), "1/1/2024");
    EXPECT_EQ(TimeToStr(midnight + 0.5, kUs), "12:00:00 PM");
    EXPECT_EQ(DateTimeToStr(midnight + 0.5, kUs), "1/1/2024 12:00:00 PM");
}

// ddddd expands to the short date format, which here is ddddd again, and c likewise leads back to
// itself. The expansion has to end and add nothing visible to the literal x.
TEST(FormatDateTime, AFormatNamingItselfStops) {
    TFormatSettings s;
    s.ShortDateFormat = "ddddd";
    s.LongTimeFormat = "c";
    EXPECT_EQ(FormatDateTime("x c", 45292.5, s).trimmed(), "x");
}

TEST(StrToDate, ReadsNumbersInTheShortDateOrder) {
    // Dates without a year take the current one, so the expected values are computed at run time.
    const int year = QDate::currentDate().year();
    struct Case {
        const char* text;
        const TFormatSettings& settings;
        double expected;  // -1: not a date
    };
    // clang-format off
    const Case cases[] = {
        {"3/5/2024", kUs, 45356},
        {" 3/5/2024 ", kUs, 45356},
        {"05.03.2024", kDe, 45356},
        {"5.3.2024", kDe, 45356},
        {"2024-03-05", kIso, 45356},
        {"1/2/24", kUs, 45293},                        // two-digit years near the present
        {"3/5", kUs, EncodeDate(year, 3, 5)},          // no year: this year
        {"5.3", kDe, EncodeDate(year, 3, 5)},
        {"2/30/2024", kUs, -1},
        {"3-5-2024", kUs, -1},
        {"3/5/2024x", kUs, -1},
        {"3//2024", kUs, -1},
        {"abc", kUs, -1},
        {"", kUs, -1},
        {"3", kUs, -1},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // A value that no row expects, so a successful parse that fails to store its result is
        // noticed.
        TDateTime value = -7;
        EXPECT_EQ(TryStrToDate(c.text, value, c.settings), c.expected != -1);
        // The stored value is compared only after success; what a failed parse leaves in it is not
        // checked.
        if (c.expected != -1) {
            EXPECT_EQ(value, c.expected);
        }
    }
    try {
        StrToDate("2/30/2024", kUs);
        ADD_FAILURE();
    } catch (const EConvertError& e) {
        EXPECT_EQ(e.Message(), "'2/30/2024' is not a valid date");
    }
}

// A time needs either minutes or a day half, so "18" alone fails while "6 PM" passes. With AM or
// PM the hour must be 1 to 12, which rules out 13:00 PM and 0:00 AM. The fraction is a decimal
// part of a second: .5 is 500 ms and .045 is 45 ms.
TEST(StrToTime, ReadsHourMinuteSecondAndDayHalf) {
    struct Case {
        const char* text;
        int h, n, s, ms;  // h = -1: not a time
    };
    // clang-format off
    const Case cases[] = {
        {"18:07", 18, 7, 0, 0},      {"6:07 PM", 18, 7, 0, 0},  {"6:07:09 pm", 18, 7, 9, 0},
        {"PM 6:07", 18, 7, 0, 0},    {"6 PM", 18, 0, 0, 0},     {"12:00 AM", 0, 0, 0, 0},
        {"12:00 PM", 12, 0, 0, 0},   {"18:07:09.5", 18, 7, 9, 500},
        {"18:07:09.045", 18, 7, 9, 45},
        {"18", -1, 0, 0, 0},         {"25:00", -1, 0, 0, 0},    {"13:00 PM", -1, 0, 0, 0},
        {"0:00 AM", -1, 0, 0, 0},    {"18:", -1, 0, 0, 0},      {"abc", -1, 0, 0, 0},
        {"18:07 x", -1, 0, 0, 0},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        TDateTime value = -7;
        EXPECT_EQ(TryStrToTime(c.text, value, kUs), c.h >= 0);
        if (c.h >= 0) {
            EXPECT_EQ(value, EncodeTime(c.h, c.n, c.s, c.ms));
        }
    }
    EXPECT_THROW(StrToTime("25:00", kUs), EConvertError);
}

TEST(StrToDateTime, ReadsADateATimeOrBoth) {
    EXPECT_EQ(StrToDateTime("3/5/2024 6:07:09 PM", kUs),
              EncodeDate(2024, 3, 5) + EncodeTime(18, 7, 9, 0));
    // A date alone means midnight of that day, and a time alone falls on day zero.
    EXPECT_EQ(StrToDateTime("3/5/2024", kUs), 45356);
    EXPECT_EQ(StrToDateTime("18:07", kUs), EncodeTime(18, 7, 0, 0));
    EXPECT_EQ(StrToDateTime("05.03.2024 18:07:09", kDe),
              EncodeDate(2024, 3, 5) + EncodeTime(18, 7, 9, 0));
    try {
        StrToDateTime("3/5/2024 x", kUs);
        ADD_FAILURE();
    } catch (const EConvertError& e) {
        EXPECT_EQ(e.Message(), "'3/5/2024 x' is not a valid date and time");
    }
}

TEST(StrToDateTime, ReadsBackWhatDateTimeToStrWrote) {
    // All three values fall on whole seconds, since these formats print no milliseconds. -700.25
    // covers a time before day zero, and the last value is noon on the final supported day.
    for (const TDateTime value : {45356.0 + EncodeTime(18, 7, 9, 0), -700.25, 2958465.5}) {
        SCOPED_TRACE(value);
        for (const TFormatSettings* s : {&kUs, &kDe, &kIso})
            EXPECT_EQ(StrToDateTime(DateTimeToStr(value, *s), *s), value);
    }
}

TEST(Now, IsTodayPlusTheTimeOfDay) {
    // Read before Now, so midnight may pass between the two calls. The extra 0.0001 day, about 8.6
    // seconds, allows for that.
    const TDateTime today = Date();
    const TDateTime now = Now();
    EXPECT_GE(now, today);
    EXPECT_LT(now, today + 1.0001);
    EXPECT_GE(Time(), 0);
    EXPECT_LT(Time(), 1);
}

}  // namespace
}  // namespace klv
