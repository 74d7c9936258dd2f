#pragma once
// Character widths of the fourteen standard PDF fonts, in thousandths of the font size, for the
// codes 32 to 255: the Latin faces in WinAnsiEncoding (the codes WinAnsiEncoding leaves
// undefined show a bullet and take its width), Symbol and ZapfDingbats in their built-in
// encodings (0 where the encoding has no glyph).

#include <QByteArrayView>
#include <span>

namespace klv {

constexpr int kStandardWidthFirstChar = 32;
constexpr int kStandardWidthLastChar = 255;

// The 224 widths of a standard base font ("Helvetica-Bold", "Times-Roman", "Symbol", ...),
// matched exactly; empty for any other name.
std::span<const short> StandardFontWidths(QByteArrayView baseFont);

}  // namespace klv
