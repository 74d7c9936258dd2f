#pragma once
// Adobe glyph names of the national characters that the /Differences arrays of the PDF fonts
// name (see TKlvPDFFonts::WriteFontDifferences).

#include <QByteArrayView>

namespace klv {

// The glyph name of a character of one of the seven national Windows code pages (1250, 1251,
// 1253 to 1257) that Windows-1252 lacks at the same code; empty for any other character.
QByteArrayView AdobeGlyphName(char16_t unicode);

}  // namespace klv
