/*
 * Turns the bytes of one message table into a map from message number to finished text, plus a
 * list of complaints. Parse decodes the whole source once, then puts each line through a chain of
 * checks that ends either in Texts or, with the line number, in Problems. Unescape does the last
 * conversion, on the part after the tab.
 */
#include "resources/MessageTable.h"

#include <QStringDecoder>
#include <optional>

namespace klv {
namespace {

// Resolves the escapes of an entry's text; nullopt with a reason for an unknown escape.
std::optional<QString> Unescape(QStringView text, QString& reason) {
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] != u'\\') {
            out.append(text[i]);
            continue;
        }
        // Must come before the ++i below, which would otherwise read past the end of the text.
        if (i + 1 == text.size()) {
            reason = QStringLiteral("text ends with a lone backslash");
            return std::nullopt;
        }
        switch (text[++i].unicode()) {
        case u'n': out.append(u'\n'); break;
        case u't': out.append(u'\t'); break;
        case u's': out.append(u' '); break;
        case u'\\': out.append(u'\\'); break;
        // i already stands on the character after the backslash, so the reason names that
        // character.
        default: reason = QStringLiteral("unknown escape \\%1").arg(text[i]); return std::nullopt;
        }
    }
    return out;
}

bool IsBlank(QChar c) { return c == u' ' || c == u'\t'; }

}  // namespace

MessageTable MessageTable::Parse(QByteArrayView source) {
    MessageTable table;
    QStringDecoder decoder(QStringDecoder::Utf8);
    const QString text = decoder.decode(source);
    if (decoder.hasError())
        table.Problems.append({0, QStringLiteral("the file is not valid UTF-8")});
    const QList<QStringView> lines = QStringView(text).split(u'\n');
    for (qsizetype index = 0; index < lines.size(); ++index) {
        QStringView line = lines[index];
        const int lineNo = int(index + 1);
        if (line.endsWith(u'\r')) line.chop(1);
        if (line.isEmpty() || line.startsWith(u'#')) continue;
        auto problem = [&](const QString& reason) { table.Problems.append({lineNo, reason}); };
        const qsizetype tab = line.indexOf(u'\t');
        if (tab < 0) {
            problem(QStringLiteral("no tab between number and text"));
            continue;
        }
        bool ok = false;
        const QStringView digits = line.first(tab);
        const int number = digits.toInt(&ok);
        // toInt alone would accept "+1001" or a leading blank, so the first character must be a
        // digit. The empty test comes before front(), which needs a character.
        if (!ok || digits.isEmpty() || !digits.front().isDigit()) {
            problem(QStringLiteral("\"%1\" is not a message number").arg(digits));
            continue;
        }
        if (number < MinNumber || number > MaxNumber) {
            problem(QStringLiteral("message number %1 outside %2..%3")
                        .arg(number)
                        .arg(MinNumber)
                        .arg(MaxNumber));
            continue;
        }
        const QStringView raw = line.sliced(tab + 1);
        if (raw.isEmpty()) {
            problem(QStringLiteral("message %1 has no text").arg(number));
            continue;
        }
        // Looks at the text before its escapes are resolved: "Page\s" ends in 's' and passes, then
        // becomes "Page " with its blank.
        if (IsBlank(raw.front()) || IsBlank(raw.back())) {
            problem(QStringLiteral("message %1: blank at the start or end must be written \\s")
                        .arg(number));
            continue;
        }
        QString reason;
        const std::optional<QString> value = Unescape(raw, reason);
        if (!value) {
            problem(QStringLiteral("message %1: %2").arg(number).arg(reason));
            continue;
        }
        // insert would replace the earlier text, so the number is looked up first.
        if (table.Texts.contains(number)) {
            problem(QStringLiteral("message %1 appears twice").arg(number));
            continue;
        }
        table.Texts.insert(number, *value);
    }
    return table;
}

}  // namespace klv
