#pragma once
// A report font as a Qt font for the platform's font dialog, and the dialog's choice back: face,
// point size and the four styles.

#include <QFont>

namespace klv {

class TFont;

QFont ToQFont(const TFont& font);
// Sets face, size and styles of `font` from `qfont`; colour, charset and pitch stay.
void AssignQFont(TFont& font, const QFont& qfont);

}  // namespace klv
