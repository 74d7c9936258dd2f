#pragma once
// Unit conversions between printer device pixels, tenths of a millimetre and screen pixels, and
// the device capabilities of a page. All conversions go through MulDiv (Screen.h): rounded to
// the nearest integer, halves away from zero, with a 64-bit intermediate product.

#include "platform/gfx/Screen.h"

#include <QPageLayout>

namespace klv {

constexpr int kTenthMmPerInch = 254;

inline int TenthMmToDevice(int tenthMm, int ppi) { return MulDiv(tenthMm, ppi, kTenthMmPerInch); }
inline int DeviceToTenthMm(int pixels, int ppi) { return MulDiv(pixels, kTenthMmPerInch, ppi); }
// Device pixels to screen pixels: pixels * screenPpi / printerPpi.
inline int DeviceToScreen(int pixels, int printerPpi, int screenPpi) {
    return MulDiv(pixels, screenPpi, printerPpi);
}
inline int ScreenToDevice(int pixels, int screenPpi, int printerPpi) {
    return MulDiv(pixels, printerPpi, screenPpi);
}
inline int TenthMmToScreen(int tenthMm, int screenPpi) {
    return MulDiv(tenthMm, screenPpi, kTenthMmPerInch);
}

// The GetDeviceCaps indexes the printer answers, with the platform's numbers.
enum class TDeviceCap {
    HORZRES = 8,            // printable width, device pixels
    VERTRES = 10,           // printable height, device pixels
    LOGPIXELSX = 88,        // pixels per inch across
    LOGPIXELSY = 90,        // pixels per inch down
    PHYSICALWIDTH = 110,    // paper width, device pixels
    PHYSICALHEIGHT = 111,   // paper height, device pixels
    PHYSICALOFFSETX = 112,  // unprintable left strip, device pixels
    PHYSICALOFFSETY = 113,  // unprintable top strip, device pixels
};

// The capabilities of one page as oriented for printing, all in device pixels except the
// resolutions.
struct TPrinterCaps {
    int PhysicalWidth = 0;
    int PhysicalHeight = 0;
    int PhysicalOffsetX = 0;
    int PhysicalOffsetY = 0;
    int HorzRes = 0;
    int VertRes = 0;
    int LogPixelsX = 0;
    int LogPixelsY = 0;

    int Get(TDeviceCap cap) const;
    friend bool operator==(const TPrinterCaps&, const TPrinterCaps&) = default;
};

// The caps of a page layout (page size, orientation and margins; margins are the unprintable
// strips) on a device of `ppi` pixels per inch in both directions.
TPrinterCaps PrinterCapsOf(const QPageLayout& layout, int ppi);

}  // namespace klv
