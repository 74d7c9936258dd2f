#pragma once
// Limits the fuzz targets set for the code under test: the same paths as the defaults take, at
// sizes that keep each run within the runner's timeout under the sanitizers.

#include "platform/gfx/Bitmap.h"

namespace klv::fuzz {

constexpr qint64 kMaxPicturePixels = 4'000'000;  // the default is 50 megapixels

// Call once before the first input.
inline void SetFuzzLimits() { SetMaxPicturePixels(kMaxPicturePixels); }

}  // namespace klv::fuzz
