#pragma once
// Format: printf-like text building with the platform's placeholders.
//
//   "%" [index ":"] ["-"] [width] ["." precision] type
//   index, width and precision are numbers or "*" (taken from the next argument, an integer).
//   An index sets the argument for this placeholder and those after it. "%%" is a percent sign.
//   d  integer (precision = minimum digits)        u  as d, negative values as unsigned
//   x  upper-case hex (precision = minimum digits)  s  any value as text (precision = max chars)
//   e  scientific, precision significant digits (15)   f  fixed, precision decimals (2)
//   g  general, precision significant digits (15)      n  as f with thousand separators
//   m  currency format of the settings, precision decimals (CurrencyDecimals)
// Width pads with blanks on the left, or on the right after "-". d, u and x take integer
// variants; e, f, g, n and m take integer, float, currency or date variants.
// EConvertError "Format '%s' invalid or incompatible with argument" for a malformed placeholder
// or an argument of the wrong kind, "No argument for format '%s'" when arguments run out.

#include "platform/core/FormatSettings.h"
#include "platform/core/Variant.h"

#include <QString>
#include <initializer_list>
#include <vector>

namespace klv {

QString Format(const QString& format, std::initializer_list<Variant> args,
               const TFormatSettings& settings = DefaultFormatSettings());
QString Format(const QString& format, const std::vector<Variant>& args,
               const TFormatSettings& settings = DefaultFormatSettings());

}  // namespace klv
