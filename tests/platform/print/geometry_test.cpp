/*
 * Checks the arithmetic that ties together lengths in tenths of a millimetre, printer device
 * pixels and screen pixels through pixels per inch. Two tests run tables of known lengths forward
 * exactly and back within a rounding tolerance. The last builds a page layout and checks that the
 * caps derived from it follow the same arithmetic.
 */
#include "platform/print/PrinterGeometry.h"

#include <gtest/gtest.h>

namespace klv {
namespace {

TEST(PrinterGeometry, ConvertsBetweenTenthMillimetresDevicePixelsAndScreenPixels) {
    struct Case {
        const char* what;
        int tenthMm, ppi, pixels;
    };
    // clang-format off
    const Case cases[] = {
        {"A4 width at 600 dpi", 2100, 600, 4961},
        {"A4 length at 600 dpi", 2970, 600, 7016},
        {"Letter width at 600 dpi is 8.5 in exactly", 2159, 600, 5100},
        {"A4 width at 96 ppi", 2100, 96, 794},
        {"A4 length at 96 ppi", 2970, 96, 1123},
        {"one inch at 300 dpi", 254, 300, 300},
    };
    // clang-format on
    for (const Case& c : cases) {
        // An inch is 254 tenths of a millimetre, so 2100 at 600 ppi is 2100 * 600 / 254 = 4960.6,
        // rounded to 4961.
        EXPECT_EQ(TenthMmToDevice(c.tenthMm, c.ppi), c.pixels) << c.what;
        // The way back carries the rounding of a whole pixel: the integer division allows 1 tenth
        // at 600 ppi and 3 at 96 ppi.
        EXPECT_NEAR(DeviceToTenthMm(c.pixels, c.ppi), c.tenthMm, 254 / c.ppi + 1) << c.what;
    }
    EXPECT_EQ(TenthMmToScreen(2100, 96), 794);
}

TEST(PrinterGeometry, DevicePixelsScaleToScreenPixelsByScreenOverPrinterPpi) {
    struct Case {
        int pixels, printerPpi, screenPpi, screen;
    };
    const Case cases[] = {
        {4961, 600, 96, 794},  // A4 width
        {100, 600, 96, 16},    // 1/6 inch strip
        {600, 600, 120, 120},  // a screen of another resolution
        {0, 600, 96, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DeviceToScreen(c.pixels, c.printerPpi, c.screenPpi), c.screen) << c.pixels;
        // One screen pixel spans several printer pixels: 794 * 600 / 96 is 4962.5, not 4961. The
        // integer division allows 6.
        EXPECT_NEAR(ScreenToDevice(c.screen, c.screenPpi, c.printerPpi), c.pixels,
                    c.printerPpi / c.screenPpi)
            << c.pixels;
    }
}

TEST(PrinterGeometry, CapsOfALayoutAreItsPaperAndStripsInDevicePixels) {
    const QMarginsF strips(12, 24, 36, 48);  // points: 1/6, 1/3, 1/2, 2/3 inch
    const QPageLayout portrait(QPageSize(QPageSize::A4), QPageLayout::Portrait, strips,
                               QPageLayout::Point);
    const TPrinterCaps caps = PrinterCapsOf(portrait, 600);
    EXPECT_EQ(caps.PhysicalWidth, 4961);
    EXPECT_EQ(caps.PhysicalHeight, 7016);
    EXPECT_EQ(caps.PhysicalOffsetX, 100);
    EXPECT_EQ(caps.PhysicalOffsetY, 200);
    // Margins run left, top, right, bottom, so the right one is 36 * 600 / 72 = 300 pixels.
    EXPECT_EQ(caps.HorzRes, 4961 - 100 - 300);
    EXPECT_EQ(caps.VertRes, 7016 - 200 - 400);
    EXPECT_EQ(caps.Get(TDeviceCap::LOGPIXELSX), 600);
    EXPECT_EQ(caps.Get(TDeviceCap::LOGPIXELSY), 600);
    EXPECT_EQ(caps.Get(TDeviceCap::PHYSICALWIDTH), caps.PhysicalWidth);
    EXPECT_EQ(caps.Get(TDeviceCap::VERTRES), caps.VertRes);
}

}  // namespace
}  // namespace klv
