/*
 * Scales doubles into four-decimal currency, with one range test behind both the throwing and the
 * boolean conversion.
 */
#include "platform/core/ValueTypes.h"

#include "platform/core/Exception.h"

#include <cmath>

namespace klv {

bool TryFloatToCurr(double value, TCurrency& currency) {
    // 0.03125 scales to 312.5 and rounds to 312; NaN passes through here and fails the test below.
    const double scaled = std::nearbyint(value * 10000.0);
    // 2^63 is exactly representable; everything below it fits into int64.
    if (!(std::fabs(scaled) < 9223372036854775808.0)) return false;
    currency.Scaled = static_cast<int64_t>(scaled);
    return true;
}

TCurrency TCurrency::FromDouble(double value) {
    TCurrency c;
    if (!TryFloatToCurr(value, c))
        throw ERangeError(QStringLiteral("%1 is out of the currency range").arg(value));
    return c;
}

}  // namespace klv
