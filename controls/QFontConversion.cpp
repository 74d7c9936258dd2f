/*
 * Converts fonts in both directions by copying face, point size and style flags; the two functions
 * mirror each other, so a style added to one belongs in the other as well.
 */
#include "controls/QFontConversion.h"

#include "platform/gfx/Font.h"

#include <algorithm>

namespace klv {

QFont ToQFont(const TFont& font) {
    // QFont takes only point sizes above 0, so a size of 0 or less becomes 1.
    QFont f(font.Name(), std::max(1, font.Size()));
    f.setBold(font.Style().Contains(TFontStyle::fsBold));
    f.setItalic(font.Style().Contains(TFontStyle::fsItalic));
    f.setUnderline(font.Style().Contains(TFontStyle::fsUnderline));
    f.setStrikeOut(font.Style().Contains(TFontStyle::fsStrikeOut));
    return f;
}

void AssignQFont(TFont& font, const QFont& qfont) {
    font.SetName(qfont.family());
    if (qfont.pointSize() > 0) font.SetSize(qfont.pointSize());  // -1: sized in pixels
    // Starts from an empty set, so a style that qfont lacks is removed from the font.
    TFontStyles style;
    if (qfont.bold()) style.Include(TFontStyle::fsBold);
    if (qfont.italic()) style.Include(TFontStyle::fsItalic);
    if (qfont.underline()) style.Include(TFontStyle::fsUnderline);
    if (qfont.strikeOut()) style.Include(TFontStyle::fsStrikeOut);
    font.SetStyle(style);
}

}  // namespace klv
