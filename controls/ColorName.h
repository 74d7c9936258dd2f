#pragma once
// The short name the colour controls show for a colour: a named colour without its "cl"
// ("Red", "BtnFace"), any other colour as its full upper-case hexadecimal text ("$00FF8040").

#include "platform/gfx/Color.h"

namespace klv {

QString ColorDisplayName(TColor color);

}  // namespace klv
