#pragma once
// Shared by the number and date-time pattern languages: text between single or double quotes is
// copied as it stands, and the same quote character closes it.

#include <QChar>

namespace klv {

class TPatternQuotes {
public:
    enum class TKind { Pattern, Quote, Literal };

    // What `c`, the next character of the pattern, is: a pattern character, an opening or
    // closing quote, or literal text.
    TKind Next(QChar c) {
        if (!FOpen.isNull()) {
            if (c != FOpen) return TKind::Literal;
            FOpen = QChar();
            return TKind::Quote;
        }
        if (c == '\'' || c == '"') {
            FOpen = c;
            return TKind::Quote;
        }
        return TKind::Pattern;
    }

private:
    QChar FOpen;
};

}  // namespace klv
