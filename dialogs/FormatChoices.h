#pragma once
// What the format dialog shows for a display-format string, and the string it writes back. The
// dialog only displays these choices; reading and writing are here so that they can be checked
// without a window. List choices are indexes into the dialog's lists, in the order the display
// formats number them.

#include "platform/core/FormatSettings.h"

#include <QString>
#include <QStringList>

namespace klv {

enum class TFormatKind { Character, Number, DateTime };
// The date and time type choices, in the dialog's order.
enum class TDateTimeType { Long, Short, Custom, None };

struct TFormatChoices {
    TFormatKind Kind = TFormatKind::Character;

    // Character page.
    int CaseChoice = 0;  // 0 none, 1 upper, 2 lower, 3 proper
    bool Trim = false;
    QString Mask;  // the custom edit mask, written last as "@M" + mask

    // Number page.
    bool NumberDefault = true;  // "Use System Default Format"
    int Decimals = 2;           // 0..9
    int Negatives = 1;          // None, -123, 123-, (123)
    QChar DecimalSeparator = '.';
    bool Thousands = false;
    QChar ThousandSeparator = ',';
    int RoundBy = 7;  // index into RoundByItems(): "1"
    bool BlankZero = false;
    bool LeadingZeros = false;
    bool Scientific = false;
    bool CurrencySign = false;

    // Currency page.
    bool CurrencyDefault = true;
    QString CurrencySymbol = "$";
    int CurrencyPosition = 0;     // 0..3
    int NegCurrencyPosition = 0;  // 0..15

    // Date page.
    TDateTimeType DateType = TDateTimeType::Short;
    QChar DateSeparator = '/';
    int DateOrder = 0;  // DMY, DYM, MDY, MYD, YMD, YDM
    int Day = 1;        // 1, 01, None
    int Month = 1;      // 1, 01, Jan, January, None
    int Year = 1;       // 99, 1999, None
    int DayOfWeek = 2;  // Short Name, Long Name, None
    QChar DayOfWeekSeparator = ' ';

    // Time page.
    TDateTimeType TimeType = TDateTimeType::Short;
    bool Hour24 = true;
    QString AmString = "AM";
    QString PmString = "PM";
    int AmPmPosition = 1;  // before, after the time
    QChar TimeSeparator = ':';
    int Hour = 1;  // 1, 01, None
    int Minute = 1;
    int Second = 1;

    // The defaults of the locale: its decimals, separators, currency and day-half strings.
    static TFormatChoices Defaults(const TFormatSettings& settings = DefaultFormatSettings());
    // The defaults with every code of `format` applied; an empty format leaves the defaults.
    static TFormatChoices Read(const QString& format,
                               const TFormatSettings& settings = DefaultFormatSettings());
    // The format string of these choices.
    QString Write() const;

    friend bool operator==(const TFormatChoices&, const TFormatChoices&) = default;
};

// The rounding steps offered, "0.0000001" .. "1000000", as they are written into a format.
const QStringList& RoundByItems();

}  // namespace klv
