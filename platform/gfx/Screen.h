#pragma once
// The screen resolution setting. Every length handed to the graphics layer (font heights, canvas
// coordinates, layout rectangles) is in screen pixels at this many pixels per inch. It is a
// process setting, 96 by default, and deliberately not read from the display: generated pages
// must not depend on the machine that made them.

namespace klv {

int ScreenPixelsPerInch();
void SetScreenPixelsPerInch(int ppi);  // ERangeError outside 24..2400

// a * b / c rounded half away from zero, in 64-bit intermediate precision (the platform's MulDiv);
// -1 when c is 0.
int MulDiv(int a, int b, int c);

}  // namespace klv
