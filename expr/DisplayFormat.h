#pragma once
// Display formats: the "@" code strings of expression and system-data controls, and the small
// text helpers the format code shares with the rest of the system.
//
// A format string is a sequence of codes, each beginning with "@"; a code with a parameter is
// followed at once by the parameter, which runs to the next blank. Codes are found anywhere in
// the string (the first occurrence counts), so their order does not matter. The kind of format:
// "@C " character, else "@N " number, else "@D " and/or "@T " date and time; none: value as is.
//
// Every routine takes the locale settings explicitly (by default the process's) and never
// changes them: codes that override a separator or a symbol act on a copy for the one call.

#include "platform/core/FormatSettings.h"
#include "platform/core/NumberFormat.h"  // StrToFloatDef, shared with the number conversions
#include "platform/core/Variant.h"

#include <QString>
#include <functional>

namespace klv {

class TCanvas;

// The value text shown through the format. digits is the number of digit widths that fit into
// the control (see GetCharWidth), used only to fill with leading zeros ("@NL "). Never raises:
// any failure (a date format on text that is not a number, a zero rounding step, a number
// parameter of "@ND", "@CP" that is not an integer) gives back the value unchanged. A choice
// parameter of the date and time codes that is not one of its choices counts as 1 ("@DO": 0);
// "@CP" outside 0..3 leaves the symbol out; "@ND" outside 0..99 is a failure.
QString GetTextByFormat(const QString& value, const QString& format, int digits,
                        const TFormatSettings& settings = DefaultFormatSettings());

// As above, with the digit count asked for only when the format fills with leading zeros:
// measuring a control costs a font lookup.
QString GetTextByFormat(const QString& value, const QString& format,
                        const std::function<int()>& digits,
                        const TFormatSettings& settings = DefaultFormatSettings());

// The text a value reaches GetTextByFormat as: with a non-empty format, 32-bit integer, double,
// currency and date-time values are written as floats (FloatToStr: shortest form, 15 significant
// digits, so a date-time becomes its day number with fraction); otherwise the value's plain text,
// "" for null.
QString GetValueStr(const Variant& value, const QString& format,
                    const TFormatSettings& settings = DefaultFormatSettings());

// How many "0" characters of the canvas's font fit into width pixels, rounded to the nearest
// integer; 0 when the font's "0" has no width.
int GetCharWidth(const TCanvas& canvas, int width);

// The same count for a given width of "0" in pixels; 0 when digitWidth <= 0.
int CharsInWidth(int width, int digitWidth);

// The characters from the 1-based position up to the next blank or the end of the text; a single
// blank when there are none.
QString GetNextSpace(const QString& text, int position);

// "0" characters put in front until the text is width characters long.
QString AddLeadingZeros(const QString& text, int width);

// The locale's number of fractional digits for numbers, reduced to its first digit (0 to 9).
int GetIDigits(const TFormatSettings& settings = DefaultFormatSettings());

// Proper case: the first character and every character after a blank upper case, all others
// lower case.
QString Proper(const QString& text);

// Every occurrence of oldChar replaced by newChar.
QString ReplaceChr(const QString& text, QChar oldChar, QChar newChar);

}  // namespace klv
