/*
 * Evaluates one header or footer line in a single pass from left to right. Ordinary characters go
 * to the text; a macro either adds text or sets a property of the result, so a later alignment,
 * bevel or per-page macro overrides an earlier one. The pass keeps no state between calls: page
 * numbers, dates and the macro character all come from the context.
 */
#include "auto/MacroLine.h"

#include <algorithm>
#include <array>

namespace klv {

namespace {

struct TBevelLetter {
    char Letter;
    TBevels Bevel;
};

// Letters here must be upper case, because they are compared with a character that has already
// been through Upper.
constexpr std::array<TBevelLetter, 7> kBevelLetters = {{
    {'T', TBevels::bvTopLine},
    {'B', TBevels::bvBottomLine},
    {'L', TBevels::bvLeftLine},
    {'R', TBevels::bvRightLine},
    {'C', TBevels::bvHCenterLine},
    {'S', TBevels::bvVCenterLine},
    {'F', TBevels::bvFrame},
}};

struct TImageLetter {
    char Letter;
    TImageAlign Align;
};

constexpr std::array<TImageLetter, 3> kImageLetters = {{
    {'T', TImageAlign::iaTopPage},
    {'B', TImageAlign::iaBottomPage},
    {'P', TImageAlign::iaWholePage},
}};

QChar Upper(QChar c) { return c.toUpper(); }

}  // namespace

TMacroLine EvaluateMacro(const QString& line, const TMacroContext& context) {
    TMacroLine result;
    const qsizetype n = line.size();
    // The letter at i, or a null character past the end: a macro cut short sees its letter absent.
    auto at = [&](qsizetype i) { return i < n ? Upper(line[i]) : QChar(); };
    qsizetype i = 0;
    while (i < n) {
        if (line[i] != context.MacroChar) {
            result.Text += line[i++];
            continue;
        }
        // Both letters are read ahead in upper case, so %pc works like %PC. A letter outside
        // Latin-1 becomes 0 in the switch and reaches the default case, which keeps the character.
        const QChar letter = at(i + 1);
        const QChar second = at(i + 2);
        qsizetype used = 2;
        switch (letter.toLatin1()) {
        case 'A': result.PerPage = true; break;
        case 'O': result.PerPage = false; break;
        case 'L': result.Alignment = TAlignment::taLeftJustify; break;
        case 'C': result.Alignment = TAlignment::taCenter; break;
        case 'R': result.Alignment = TAlignment::taRightJustify; break;
        case 'D':
            // Only a T is consumed after %D; any other character stays in the line as text.
            if (second == u'T') {
                result.Text += context.DateTime;
                used = 3;
            } else {
                result.Text += context.Date;
            }
            break;
        case 'T': result.Text += context.Time; break;
        case 'P':
        case 'B': {
            const bool page = letter == u'P';
            // The character after %P or %B is consumed whatever it is. On page 3 of 12, "%Px of
            // %PC" gives "3 of 12".
            const int value = second == u'C' ? (page ? context.PageCount : context.BarCount)
                                             : (page ? context.Page : context.Bar);
            result.Text += QString::number(value);
            used = second.isNull() ? 2 : 3;
            break;
        }
        case 'F':
            // Cleared first, so an unknown letter also removes a bevel set earlier in the line.
            result.Bevel = TBevels::bvNone;
            for (const TBevelLetter& b : kBevelLetters)
                if (second == QLatin1Char(b.Letter)) result.Bevel = b.Bevel;
            used = second.isNull() ? 2 : 3;
            break;
        case 'I': {
            const auto image = std::find_if(
                kImageLetters.begin(), kImageLetters.end(),
                [&](const TImageLetter& l) { return second == QLatin1Char(l.Letter); });
            if (image == kImageLetters.end()) {
                result.Text += line[i + 1];  // not a picture macro: the character stays
                break;
            }
            result.HasImage = true;
            result.ImageAlign = image->Align;
            // The file name is taken verbatim, so macro characters in it are not evaluated. "%C%IT
            // logo.bmp" gives a centred line with the file "logo.bmp".
            result.ImageFile = line.mid(i + 3).trimmed();
            return result;
        }
        default:
            if (letter.isNull()) {
                used = 1;  // a lone macro character at the end
            } else if (line[i + 1] == context.MacroChar) {
                result.Text += context.MacroChar;
            } else {
                result.Text += line[i + 1];
            }
            break;
        }
        i += used;
    }
    return result;
}

// Doubled characters change as well and stay doubled: with % changed to #, "50%% %P" becomes "50##
// #P".
QString ReplaceMacroChar(const QString& from, QChar oldChar, QChar newChar) {
    QString result = from;
    result.replace(oldChar, newChar);
    return result;
}

}  // namespace klv
