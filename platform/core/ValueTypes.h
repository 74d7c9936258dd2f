#pragma once
// The two value types the number and date functions and Variant share: the date-time and the
// fixed-point currency, with the currency rounding. They sit below both NumberFormat.h and
// Variant.h, so number formatting does not depend on Variant.

#include <cstdint>

namespace klv {

// Days since 30 December 1899; the fraction is the time of day.
using TDateTime = double;

// Fixed-point number with four decimals, held as value x 10000.
struct TCurrency {
    int64_t Scaled = 0;
    static TCurrency FromDouble(double value);  // rounds ties to even; ERangeError when too large
    double ToDouble() const { return static_cast<double>(Scaled) / 10000.0; }
    friend bool operator==(TCurrency a, TCurrency b) = default;
};

// Rounds to four decimals (ties to even); false outside the currency range.
bool TryFloatToCurr(double value, TCurrency& currency);

}  // namespace klv
