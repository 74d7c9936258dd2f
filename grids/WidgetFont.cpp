/*
 * Builds a new TFont from a Qt font's family, point size and style flags.
 */
#include "grids/WidgetFont.h"

namespace klv {

TFont FontOfWidget(const QFont& font) {
    TFont result;
    result.SetName(font.family());
    // A Qt font sized in pixels reports -1 here; the result then keeps the size a new TFont has.
    if (font.pointSize() > 0) result.SetSize(font.pointSize());
    TFontStyles style;
    if (font.bold()) style.Include(TFontStyle::fsBold);
    if (font.italic()) style.Include(TFontStyle::fsItalic);
    if (font.underline()) style.Include(TFontStyle::fsUnderline);
    if (font.strikeOut()) style.Include(TFontStyle::fsStrikeOut);
    result.SetStyle(style);
    return result;
}

}  // namespace klv
