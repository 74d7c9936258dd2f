/*
 * Takes the innermost edges; rectangles that merely touch give all zeros, as the right edge is
 * exclusive.
 */
#include "platform/gfx/Rect.h"

#include <algorithm>

namespace klv {

TRect IntersectRect(const TRect& a, const TRect& b) {
    TRect r{std::max(a.Left, b.Left), std::max(a.Top, b.Top), std::min(a.Right, b.Right),
            std::min(a.Bottom, b.Bottom)};
    return r.IsEmpty() ? TRect{} : r;
}

}  // namespace klv
