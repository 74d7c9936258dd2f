/*
 * Parses a typed page list in one pass over its characters, gathering numbers in an ordered set
 * that drops duplicates and puts 2 before 10.
 */
#include "model/ValidPages.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <set>

namespace klv {

void GetValidPages(const QString& text, QStringList& lstValidPages, int pageCount) {
    constexpr int64_t kMaxNumber = std::numeric_limits<int32_t>::max();
    std::set<int64_t> pages;
    bool haveDigits = false;
    int64_t number = 0;      // the digits collected so far, saturated
    int64_t rangeStart = 0;  // the page after the last single number; 0 when none is pending
    bool inRange = false;    // a dash has opened a range from rangeStart
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        const bool digit = c >= QLatin1Char('0') && c <= QLatin1Char('9');
        if (digit) {
            // Capping at every digit keeps the next multiplication by 10 well inside 64 bits.
            number = std::min(kMaxNumber, number * 10 + (c.unicode() - u'0'));
            haveDigits = true;
        }
        // A number closes at the first non-digit, or at the text's last character when nothing
        // follows it.
        if (haveDigits && (!digit || i == text.size() - 1)) {
            pages.insert(number);
            if (!inRange) {
                rangeStart = number + 1;
            } else {
                // "8-12" with pageCount 10 adds 9 and 10 here; 12 is already in.
                for (int64_t p = rangeStart; p <= std::min<int64_t>(number - 1, pageCount); ++p)
                    pages.insert(p);
                // A range's end cannot open another: "1-3-5" gives 1, 2, 3, 5.
                rangeStart = 0;
                inRange = false;
            }
            haveDigits = false;
            number = 0;
        }
        if (c == QLatin1Char('-') && rangeStart != 0) inRange = true;
    }
    lstValidPages.clear();
    for (const int64_t p : pages) lstValidPages.append(QString::number(p));
}

}  // namespace klv
