#pragma once
// Date-time values in ISO 8601 text ("2024-03-01", "2024-03-01 14:30:05.250", "14:30"), the form
// SQLite and CSV files hold them in, and SQLite's numeric conventions.

#include "platform/core/Variant.h"

#include <string_view>

namespace klv {

// Parses "YYYY-MM-DD", "YYYY-MM-DD[ T]HH:MM[:SS[.fff]]" (an optional trailing "Z" is ignored)
// or "HH:MM[:SS[.fff]]" (time only, date part 0). False for anything else, including
// out-of-range parts.
bool ParseIsoDateTime(std::string_view text, TDateTime& value);

// Days since 1899-12-30 from y-m-d h:n:s.ms; the caller checks ranges.
TDateTime EncodeIsoDateTime(int year, int month, int day, int hour = 0, int minute = 0,
                            int second = 0, int msec = 0);

// SQLite's numeric date conventions: a Julian day number (REAL) and Unix seconds (INTEGER).
TDateTime DateTimeFromJulianDay(double julianDay);
TDateTime DateTimeFromUnixTime(int64_t seconds);

}  // namespace klv
