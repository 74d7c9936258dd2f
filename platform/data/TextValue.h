#pragma once
// Reading typed values from text in the C locale, as stored by databases and CSV files.

#include <cstdint>
#include <string_view>

namespace klv {

// Optional '-' and decimal digits only, within 64 bits.
bool ParseIntegerText(std::string_view text, int64_t& value);
// Optional '-', digits with an optional '.' fraction, optional exponent; at least one digit.
// No blanks, no "inf"/"nan", no thousand separators.
bool ParseFloatText(std::string_view text, double& value);
// What ParseIntegerText and ParseFloatText would say of a text, and whether its integer fits in
// 32 bits, converting only when the digits alone cannot tell (an exponent, or enough digits to
// overflow): the test a column's every value goes through when its type is inferred.
struct TNumberShape {
    bool Integer = false, Int32 = false, Float = false;
};
TNumberShape NumberShape(std::string_view text);
// true/false, t/f, yes/no, y/n, 1/0, ignoring case.
bool ParseBooleanText(std::string_view text, bool& value);

}  // namespace klv
