#pragma once
// TDeviceCaps: what a recording needs to know of its reference device: its size in pixels and
// its resolution. The metafile header stores the size in pixels, millimetres and micrometres, so
// that every player maps the device units onto physical size the same way.

#include <cmath>
#include <cstdint>

namespace klv {

struct TDeviceCaps {
    int32_t HorzRes = 1920;   // pixels
    int32_t VertRes = 1080;   // pixels
    int32_t LogPixelsX = 96;  // pixels per inch
    int32_t LogPixelsY = 96;

    int64_t HorzSizeUm() const { return int64_t(HorzRes) * 25400 / LogPixelsX; }  // micrometres
    int64_t VertSizeUm() const { return int64_t(VertRes) * 25400 / LogPixelsY; }
    int32_t HorzSizeMm() const { return static_cast<int32_t>((HorzSizeUm() + 500) / 1000); }
    int32_t VertSizeMm() const { return static_cast<int32_t>((VertSizeUm() + 500) / 1000); }
    // A length of `pixels` on this device in 0.01 mm, rounded; 0 on a device without pixels.
    int HorzPixelsTo01mm(int pixels) const { return To01mm(pixels, HorzSizeUm(), HorzRes); }
    int VertPixelsTo01mm(int pixels) const { return To01mm(pixels, VertSizeUm(), VertRes); }

    // The screen as recordings without a reference device see it, at `pixelsPerInch`.
    static TDeviceCaps Screen(int32_t pixelsPerInch = 96) {
        return {1920, 1080, pixelsPerInch, pixelsPerInch};
    }

    bool operator==(const TDeviceCaps&) const = default;

private:
    static int To01mm(int pixels, int64_t micrometers, int32_t devicePixels) {
        return devicePixels > 0 ? static_cast<int>(std::lround(
                                      double(pixels) * double(micrometers) / devicePixels / 10.0))
                                : 0;
    }
};

}  // namespace klv
