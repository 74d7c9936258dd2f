#pragma once
// The report font that shows as a widget's font: face, point size, bold, italic, underline and
// strike-out.

#include "platform/gfx/Font.h"

#include <QFont>

namespace klv {

TFont FontOfWidget(const QFont& font);

}  // namespace klv
