#pragma once
// Dates and times as TDateTime (days since 30 December 1899, fraction = time of day), with the
// platform's encoding, pattern language and text parsing.
//
// Before 30 December 1899 the day number is negative and the fraction still counts forward from
// midnight: -1.25 is 29 December 1899, 06:00.

#include "platform/core/FormatSettings.h"
#include "platform/core/Variant.h"

#include <QString>

namespace klv {

bool IsLeapYear(int year);
int DaysInAMonth(int year, int month);  // 0 for a month outside 1..12

// Year 1..9999; EConvertError "Invalid argument to date encode" / "... time encode" otherwise.
TDateTime EncodeDate(int year, int month, int day);
TDateTime EncodeTime(int hour, int minute, int second, int msec);
bool TryEncodeDate(int year, int month, int day, TDateTime& value);
bool TryEncodeTime(int hour, int minute, int second, int msec, TDateTime& value);
// A date plus a time of day, honouring the negative-day rule above.
TDateTime ComposeDateTime(TDateTime date, TDateTime time);

// Times are rounded to the millisecond; a value outside 1 January 0001 .. 31 December 9999 (or
// NaN) raises EConvertError.
void DecodeDate(TDateTime value, int& year, int& month, int& day);
void DecodeTime(TDateTime value, int& hour, int& minute, int& second, int& msec);

int DayOfWeek(TDateTime value);  // 1 = Sunday .. 7 = Saturday

TDateTime Date();  // today, local time
TDateTime Time();  // time of day, local time
TDateTime Now();

// Pattern language (letters in any case):
//   c        short date, then a blank and the long time unless the time is midnight
//   d dd     day;  ddd dddd short/long day name;  ddddd dddddd short/long date format
//   m mm     month (minutes right after an hour);  mmm mmmm short/long month name
//   yy yyyy  year;  h hh hour;  n nn minute;  s ss second;  z zzz millisecond
//   t tt     short/long time format
//   am/pm a/p  12-hour clock, the day half in the pattern's own letters
//   ampm     12-hour clock, the settings' AM/PM strings
//   /  :     the date and time separators;  'text' "text" literals; anything else is copied.
// An empty pattern is "c".
QString FormatDateTime(const QString& pattern, TDateTime value,
                       const TFormatSettings& settings = DefaultFormatSettings());
QString DateToStr(TDateTime value, const TFormatSettings& settings = DefaultFormatSettings());
QString TimeToStr(TDateTime value, const TFormatSettings& settings = DefaultFormatSettings());
QString DateTimeToStr(TDateTime value, const TFormatSettings& settings = DefaultFormatSettings());

// Dates are read as two or three numbers separated by the date separator, in the order of the
// short date format (a missing year is the current one; two-digit years follow
// TwoDigitYearCenturyWindow). Times are hour[:minute[:second[.msec]]] with an optional AM/PM
// string before or after; an hour alone needs the AM/PM string. Blanks around are ignored.
// EConvertError "'%s' is not a valid date" / "... time" / "... date and time" otherwise.
TDateTime StrToDate(const QString& text, const TFormatSettings& settings = DefaultFormatSettings());
TDateTime StrToTime(const QString& text, const TFormatSettings& settings = DefaultFormatSettings());
TDateTime StrToDateTime(const QString& text,
                        const TFormatSettings& settings = DefaultFormatSettings());
bool TryStrToDate(const QString& text, TDateTime& value,
                  const TFormatSettings& settings = DefaultFormatSettings());
bool TryStrToTime(const QString& text, TDateTime& value,
                  const TFormatSettings& settings = DefaultFormatSettings());
bool TryStrToDateTime(const QString& text, TDateTime& value,
                      const TFormatSettings& settings = DefaultFormatSettings());

}  // namespace klv
