/*
 * Folds a to z to upper case, one UTF-16 unit at a time; all other characters must match exactly.
 */
#include "model/AsciiText.h"

namespace klv {

namespace {
QChar AsciiUpper(QChar c) {
    return (c >= u'a' && c <= u'z') ? QChar(c.unicode() - (u'a' - u'A')) : c;
}
}  // namespace

QString AsciiUpperCase(const QString& text) {
    QString result = text;
    for (QChar& c : result) c = AsciiUpper(c);
    return result;
}

bool SameTextAscii(const QString& a, const QString& b) {
    // Folding keeps the length, so texts of different sizes cannot match.
    if (a.size() != b.size()) return false;
    for (qsizetype i = 0; i < a.size(); ++i)
        if (AsciiUpper(a[i]) != AsciiUpper(b[i])) return false;
    return true;
}

}  // namespace klv
