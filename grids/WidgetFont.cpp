#include "grids/WidgetFont.h"

#include <algorithm>

namespace klv {

TFont FontOfWidget(const QFont& font) {
    TFont result;
    result.SetName(font.family());
    if (font.pointSize() > 0) result.SetSize(font.pointSize());
    TFontStyles style;
    if (font.bold()) style.Include(TFontStyle::fsBold);
    if (font.italic()) style.Include(TFontStyle::fsItalic);
    if (font.underline()) style.Include(TFontStyle::fsUnderline);
    if (font.strikeOut()) style.Include(TFontStyle::fsStrikeOut);
    result.SetStyle(style);
    return result;
}

QFont WidgetFontOf(const TFont& font) {
    QFont result(font.Name(), std::max(1, font.Size()));
    result.setBold(font.Style().Contains(TFontStyle::fsBold));
    result.setItalic(font.Style().Contains(TFontStyle::fsItalic));
    result.setUnderline(font.Style().Contains(TFontStyle::fsUnderline));
    result.setStrikeOut(font.Style().Contains(TFontStyle::fsStrikeOut));
    return result;
}

}  // namespace klv
