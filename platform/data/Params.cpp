/*
 * Finds the named parameters in SQL text and holds the values to bind to them. The scan walks the
 * text once, jumps over quoted text, bracketed names and comments, and collects each distinct
 * name. Parsing new SQL builds a fresh list from these names and looks up earlier values in the
 * old one, ignoring case.
 */
#include "platform/data/Params.h"

namespace klv {

namespace {

// Letters and digits count in the Unicode sense, and a digit may come first, so ":1" names the
// parameter "1".
bool IsNameChar(QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('_'); }

// Index just past the quoted text, bracketed name or comment that starts at i, or i when none
// starts there.
qsizetype SkipNonCode(const QString& sql, qsizetype i) {
    // Requires i to be inside the text, since the character is read unchecked.
    const QChar c = sql[i];
    const qsizetype n = sql.size();
    // An unterminated piece extends to the end of the text, which ends the caller's scan.
    auto until = [&](QLatin1String end, qsizetype from) {
        const qsizetype at = sql.indexOf(end, from);
        return at < 0 ? n : at + end.size();
    };
    if (c == QLatin1Char('\'') || c == QLatin1Char('"') || c == QLatin1Char('`')) {
        // A doubled quote inside the text is an escaped quote, which the loop passes over.
        qsizetype j = i + 1;
        // In 'it''s' the quotes at 3 and 4 are passed as a pair, the one at 6 closes the text, and
        // 7 is returned.
        while (j < n) {
            if (sql[j] == c) {
                if (j + 1 < n && sql[j + 1] == c) {
                    j += 2;
                    continue;
                }
                return j + 1;
            }
            ++j;
        }
        return n;
    }
    if (c == QLatin1Char('[')) return until(QLatin1String("]"), i + 1);
    if (c == QLatin1Char('-') && i + 1 < n && sql[i + 1] == QLatin1Char('-'))
        return until(QLatin1String("\n"), i + 2);
    // The search starts behind the opening pair, so its star cannot also serve as the closing one.
    if (c == QLatin1Char('/') && i + 1 < n && sql[i + 1] == QLatin1Char('*'))
        return until(QLatin1String("*/"), i + 2);
    return i;
}

}  // namespace

QStringList ParamNamesOf(const QString& sql) {
    QStringList names;
    const qsizetype n = sql.size();
    qsizetype i = 0;
    while (i < n) {
        const qsizetype skipped = SkipNonCode(sql, i);
        if (skipped != i) {
            i = skipped;
            continue;
        }
        if (sql[i] == QLatin1Char(':')) {
            // Both colons are passed together; otherwise the second one in "a::int" would start a
            // parameter "int".
            if (i + 1 < n && sql[i + 1] == QLatin1Char(':')) {
                i += 2;
                continue;
            }
            qsizetype j = i + 1;
            while (j < n && IsNameChar(sql[j])) ++j;
            // A colon with no name behind it adds nothing, but i still moves past it.
            if (j > i + 1) {
                const QString name = sql.mid(i + 1, j - i - 1);
                // The first spelling wins: ":Id" followed by ":id" yields only "Id".
                if (!names.contains(name, Qt::CaseInsensitive)) names.append(name);
            }
            i = j;
            continue;
        }
        ++i;
    }
    return names;
}

TParam& TParams::Items(int index) {
    if (index < 0 || index >= Count())
        throw EListError(QStringLiteral("List index out of bounds (%1)").arg(index));
    return FItems[static_cast<size_t>(index)];
}

const TParam& TParams::Items(int index) const { return const_cast<TParams*>(this)->Items(index); }

// The pointer refers into the list and is invalid once ParseSQL replaces it.
TParam* TParams::FindParam(const QString& name) {
    for (TParam& param : FItems)
        if (param.Name().compare(name, Qt::CaseInsensitive) == 0) return &param;
    return nullptr;
}

const TParam* TParams::FindParam(const QString& name) const {
    return const_cast<TParams*>(this)->FindParam(name);
}

TParam& TParams::ParamByName(const QString& name) {
    if (TParam* param = FindParam(name)) return *param;
    throw EDatabaseError(QStringLiteral("Parameter '%1' not found").arg(name));
}

void TParams::ParseSQL(const QString& sql) {
    // Built aside because FindParam still searches the old list. With A=1 and B=2 held, SQL naming
    // ":b" and ":c" gives b=2 and c=Null.
    std::vector<TParam> items;
    for (const QString& name : ParamNamesOf(sql)) {
        items.emplace_back(name);
        if (const TParam* old = FindParam(name)) items.back().SetValue(old->Value());
    }
    FItems = std::move(items);
}

}  // namespace klv
