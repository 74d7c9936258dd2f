#include "model/ValidPages.h"

#include <algorithm>
#include <set>

namespace klv {

// Numbers end at any character that is not one of the ten decimal digits. A dash after a number
// opens a range from the page after it to the next number; a range never reaches beyond
// pageCount, so a typed "1-999999999" costs no more than the report has pages.
void GetValidPages(const QString& text, QStringList& lstValidPages, int pageCount) {
    lstValidPages.clear();
    std::set<long long> pages;
    QString digits;
    long long rangeStart = 0;
    bool rangeOpen = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        const bool isDigit = c >= QLatin1Char('0') && c <= QLatin1Char('9');
        if (isDigit) digits.append(c);
        if ((!isDigit || i == text.size() - 1) && !digits.isEmpty()) {
            bool ok = false;
            const long long n = digits.left(18).toLongLong(&ok);
            pages.insert(n);
            if (!rangeOpen) {
                rangeStart = n + 1;
            } else {
                for (long long p = rangeStart; p <= std::min<long long>(n - 1, pageCount); ++p) pages.insert(p);
                rangeStart = 0;
                rangeOpen = false;
            }
            digits.clear();
        }
        if (c == QLatin1Char('-') && rangeStart != 0) rangeOpen = true;
    }
    for (long long p : pages) lstValidPages.append(QString::number(p));
}

}  // namespace klv
