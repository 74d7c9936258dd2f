#pragma once
// Numbers to text and back, with the platform's conventions. Every function reads separators,
// currency string and layouts from the settings it is given (the process defaults otherwise);
// none of them consults the process or system locale.

#include "platform/core/Exception.h"
#include "platform/core/FormatSettings.h"
#include "platform/core/ValueTypes.h"

#include <QString>
#include <cstdint>

namespace klv {

enum class TFloatFormat { ffGeneral, ffExponent, ffFixed, ffNumber, ffCurrency };

// Significant digits a double carries reliably; larger precisions are reduced to it.
inline constexpr int kMaxFloatPrecision = 15;

// Float formats:
//   ffGeneral  shortest of fixed and scientific with `precision` significant digits, trailing
//              zeros removed; scientific when the integer digits exceed `precision` or the value is
//              below 0.0001. `digits` is the minimum number of exponent digits (0..4).
//   ffExponent "-d.dddE+ddd": `precision` significant digits, at least `digits` exponent digits.
//   ffFixed    "-ddd.ddd" with `digits` decimals; scientific when the integer digits exceed
//              `precision`.
//   ffNumber   as ffFixed with thousand separators.
//   ffCurrency the settings' currency layouts with `digits` decimals and thousand separators.
// NaN and infinities give "NAN", "INF" and "-INF". A value that rounds to zero has no sign.
QString FloatToStrF(double value, TFloatFormat format, int precision, int digits,
                    const TFormatSettings& settings = DefaultFormatSettings());
QString FloatToStr(double value, const TFormatSettings& settings = DefaultFormatSettings());
// The number FloatToStr's text reads back as, StrToFloatDef(FloatToStr(value, settings), 0,
// settings), found without writing and reading the text: the value itself when its shortest text
// has at most 15 digits, else the value rounded to 15 significant digits; 0 for NaN and
// infinities, whose texts are no numbers.
double FloatTextValue(double value, const TFormatSettings& settings = DefaultFormatSettings());

// Pattern language, up to three sections "positive;negative;zero":
//   0 digit or zero, # digit if significant, . decimal separator position (first one counts),
//   , thousand separators on (anywhere in the section), E+ E- e+ e- scientific with the exponent's
//   minimum digits given by the 0s after it ("E+" always signs, "E-" only negative exponents),
//   'text' and "text" literals; any other character is copied. The negative section shows the
//   magnitude (no minus sign added); an empty negative or zero section falls back to the first,
//   and a value that rounds to zero in its section uses the zero section (or the first).
//   An empty pattern gives FloatToStr.
QString FormatFloat(const QString& pattern, double value,
                    const TFormatSettings& settings = DefaultFormatSettings());
QString FormatCurr(const QString& pattern, TCurrency value,
                   const TFormatSettings& settings = DefaultFormatSettings());
// Exact decimal text of a currency value, trailing zeros removed ("12.5", "-0.0001").
QString CurrToStr(TCurrency value, const TFormatSettings& settings = DefaultFormatSettings());

// Text to float: optional blanks, sign, digits with at most one decimal separator (the settings'),
// optional exponent "E[+|-]digits", optional blanks. No thousand separators. EConvertError
// "'%s' is not a valid floating point value" otherwise (also for values out of double's range).
double StrToFloat(const QString& text, const TFormatSettings& settings = DefaultFormatSettings());
bool TryStrToFloat(const QString& text, double& value,
                   const TFormatSettings& settings = DefaultFormatSettings());
double StrToFloatDef(const QString& text, double defaultValue,
                     const TFormatSettings& settings = DefaultFormatSettings());
// As StrToFloat, rounded to four decimals; out of range raises EConvertError too.
TCurrency StrToCurr(const QString& text, const TFormatSettings& settings = DefaultFormatSettings());
bool TryStrToCurr(const QString& text, TCurrency& value,
                  const TFormatSettings& settings = DefaultFormatSettings());

// Integers: optional blanks and sign, decimal digits or hex after "$" or "0x". EConvertError
// "'%s' is not a valid integer value" for anything else or a value outside the type's range.
int32_t StrToInt(const QString& text);
int64_t StrToInt64(const QString& text);
bool TryStrToInt(const QString& text, int32_t& value);
bool TryStrToInt64(const QString& text, int64_t& value);
int32_t StrToIntDef(const QString& text, int32_t defaultValue);
QString IntToStr(int64_t value);
// Upper-case hex with at least `digits` digits; negative values as their 64-bit pattern.
QString IntToHex(int64_t value, int digits);

}  // namespace klv
