#pragma once
// The value rules of expression evaluation: equality, ordering, truth and pattern matching.
// Everything not settled here follows the Variant rules (arithmetic, conversions).

#include "platform/core/Exception.h"
#include "platform/core/FormatSettings.h"
#include "platform/core/Variant.h"

#include <QString>

namespace klv {

// An evaluation that cannot give a value: division by zero, a logarithm or root of an unsuitable
// number, an empty ORD argument, a result outside the range of floats.
KLV_DECLARE_EXCEPTION(EExprEvalError, Exception);

// Null equals null and nothing else; a Boolean against a number counts as 1 (true) or 0 (false),
// so it equals the constants True and False; strings compare exactly; other pairs are
// converted to a common kind (a string that does not convert raises).
bool ExprEquals(const Variant& a, const Variant& b);

enum class TExprOrder { Less, Equal, Greater, Unordered };
// Null is less than every other value and equal to null; numbers and date-times numerically;
// strings case-sensitively in the locale's collation. Unordered only for NaN.
TExprOrder ExprCompare(const Variant& a, const Variant& b);

// Booleans as they are, numbers non-zero, the strings "True"/"False" in any case and strings
// that read as numbers; null and other strings raise.
bool ExprToBoolean(const Variant& value, const TFormatSettings& settings);

// Of one type and equal (text exactly so): values that checks and formats cannot tell apart
// (0 and -0 aside, which are written alike).
bool SameValue(const Variant& a, const Variant& b);

// SQL pattern: "%" any run of characters, "_" one character, everything else itself
// (case-sensitive).
bool ExprLike(const QString& text, const QString& pattern);

}  // namespace klv
