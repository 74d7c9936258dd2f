#include "expr/EditMask.h"

#include <QStringList>

#include <algorithm>
#include <vector>

namespace klv {

namespace {

enum class TMaskCase { mcNone, mcUpper, mcLower };

// One position of the formatted text: a literal shown as it is, or a place for a value character.
struct TMaskPosition {
    bool Literal = false;
    QChar Char;  // the literal, for literal positions
    TMaskCase Case = TMaskCase::mcNone;
};

struct TParsedMask {
    std::vector<TMaskPosition> Positions;
    bool Reverse = false;
    bool SaveLiterals = true;
    QChar Blank = QLatin1Char('_');
};

bool IsInputChar(QChar c) {
    static const QString inputChars = QStringLiteral("LlAaCc09#");
    return inputChars.contains(c);
}

// Index of the first ";" of the mask that is not escaped by "\", or -1.
qsizetype FieldSeparator(const QString& mask) {
    for (qsizetype i = 0; i < mask.size(); ++i) {
        if (mask[i] == QLatin1Char('\\'))
            ++i;
        else if (mask[i] == QLatin1Char(';'))
            return i;
    }
    return -1;
}

TParsedMask ParseMask(const QString& editMask, const TFormatSettings& settings) {
    TParsedMask parsed;
    QString body = editMask;
    const qsizetype sep = FieldSeparator(editMask);
    if (sep >= 0) {
        body = editMask.left(sep);
        const QStringList rest = editMask.mid(sep + 1).split(QLatin1Char(';'));
        if (!rest[0].isEmpty()) parsed.SaveLiterals = rest[0][0] != QLatin1Char('0');
        if (rest.size() > 1 && !rest[1].isEmpty()) parsed.Blank = rest[1][0];
    }
    TMaskCase currentCase = TMaskCase::mcNone;
    for (qsizetype i = 0; i < body.size(); ++i) {
        const QChar c = body[i];
        if (c == QLatin1Char('!')) {
            parsed.Reverse = true;
        } else if (c == QLatin1Char('<') && i + 1 < body.size() &&
                   body[i + 1] == QLatin1Char('>')) {
            currentCase = TMaskCase::mcNone;
            ++i;
        } else if (c == QLatin1Char('<')) {
            currentCase = TMaskCase::mcLower;
        } else if (c == QLatin1Char('>')) {
            currentCase = TMaskCase::mcUpper;
        } else if (c == QLatin1Char('\\')) {
            if (++i < body.size()) parsed.Positions.push_back({true, body[i], currentCase});
        } else if (IsInputChar(c)) {
            parsed.Positions.push_back({false, QChar(), currentCase});
        } else if (c == QLatin1Char(':')) {
            parsed.Positions.push_back({true, settings.TimeSeparator, currentCase});
        } else if (c == QLatin1Char('/')) {
            parsed.Positions.push_back({true, settings.DateSeparator, currentCase});
        } else if (c == QLatin1Char('_')) {
            parsed.Positions.push_back({true, QLatin1Char(' '), currentCase});
        } else {
            parsed.Positions.push_back({true, c, currentCase});
        }
    }
    return parsed;
}

QChar ApplyCase(QChar c, TMaskCase maskCase) {
    switch (maskCase) {
    case TMaskCase::mcUpper: return c.toUpper();
    case TMaskCase::mcLower: return c.toLower();
    case TMaskCase::mcNone: break;
    }
    return c;
}

// Lays the value into the positions from the first one on; a saved literal is taken from the
// value only where the value has it, so a value typed without its literals loses nothing.
QString LayForward(const std::vector<TMaskPosition>& positions, const QString& value,
                   bool saveLiterals, QChar blank) {
    QString result;
    result.reserve(static_cast<qsizetype>(positions.size()));
    qsizetype next = 0;
    for (const TMaskPosition& p : positions) {
        if (p.Literal) {
            result += p.Char;
            if (saveLiterals && next < value.size() && value[next] == p.Char) ++next;
        } else if (next < value.size()) {
            result += ApplyCase(value[next++], p.Case);
        } else {
            result += blank;
        }
    }
    return result;
}

}  // namespace

QString FormatMaskText(const QString& editMask, const QString& value,
                       const TFormatSettings& settings) {
    TParsedMask mask = ParseMask(editMask, settings);
    if (mask.Positions.empty()) return value;
    if (!mask.Reverse) return LayForward(mask.Positions, value, mask.SaveLiterals, mask.Blank);
    // Aligned to the end: the same laying done from the last position and character backwards.
    std::reverse(mask.Positions.begin(), mask.Positions.end());
    QString reversedValue = value;
    std::reverse(reversedValue.begin(), reversedValue.end());
    QString result = LayForward(mask.Positions, reversedValue, mask.SaveLiterals, mask.Blank);
    std::reverse(result.begin(), result.end());
    return result;
}

}  // namespace klv
