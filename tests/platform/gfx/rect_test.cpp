/*
 * Checks that rectangle arithmetic saturates at the limits of int instead of wrapping, and that
 * conversion to Qt's rectangles keeps the same area. The cases pair ordinary values with the
 * extreme ones.
 */
#include "platform/gfx/Rect.h"

#include <gtest/gtest.h>

#include <climits>

using namespace klv;

namespace {

constexpr int lo = INT_MIN, hi = INT_MAX;

// From lo to hi the true width is 4294967295, which becomes hi; reversed it becomes lo. The row
// from -1 to hi is too large by just one.
TEST(Rect, SizesSaturateWhenTheyDoNotFitAnInt) {
    struct TCase {
        TRect Rect;
        int Width, Height;
        // clang-format off
    } const cases[] = {
        {{0, 0, 10, 5}, 10, 5},
        {{10, 5, 0, 0}, -10, -5},
        {{lo, lo, hi, hi}, hi, hi},
        {{hi, hi, lo, lo}, lo, lo},
        {{-1, 0, hi, 0}, hi, 0},
        {{0, 0, lo, lo}, lo, lo},
    };
    // clang-format on
    for (const TCase& c : cases) {
        EXPECT_EQ(c.Rect.Width(), c.Width) << c.Rect.Left << ".." << c.Rect.Right;
        EXPECT_EQ(c.Rect.Height(), c.Height) << c.Rect.Top << ".." << c.Rect.Bottom;
    }
}

TEST(Rect, OffsetInflateAndBoundsStopAtTheIntRange) {
    TRect r{hi - 1, lo + 1, hi, lo + 2};
    r.Offset(5, -5);
    // Each edge stops on its own, so a shifted rectangle can lose its size: hi - 1 and hi both end
    // at hi.
    EXPECT_EQ(r, (TRect{hi, lo, hi, lo}));
    r = {lo, lo, hi, hi};
    r.Inflate(1, 1);
    EXPECT_EQ(r, (TRect{lo, lo, hi, hi}));
    r = {0, 0, 4, 4};
    r.Inflate(-1, 2);
    EXPECT_EQ(r, (TRect{1, -2, 3, 6}));
    EXPECT_EQ(Bounds(hi, lo, 10, -10), (TRect{hi, lo, hi, lo}));
    EXPECT_EQ(Bounds(3, 4, 10, 20), (TRect{3, 4, 13, 24}));
}

TEST(Rect, QtRectanglesCoverTheSamePixels) {
    // Qt's integer rectangle stores its last pixel, so a right edge of hi becomes hi - 1. The
    // width of 2.0 * hi + 1 is worked out in double, where it is exact.
    struct TCase {
        TRect Rect;
        QRect Q;
        QRectF F;
    } const cases[] = {
        {{1, 2, 11, 7}, QRect(1, 2, 10, 5), QRectF(1, 2, 10, 5)},
        {{0, 0, 0, 0}, QRect(0, 0, 0, 0), QRectF(0, 0, 0, 0)},
        {{0, 0, lo, lo}, QRect(QPoint(0, 0), QPoint(lo, lo)), QRectF(0, 0, double(lo), double(lo))},
        {{lo, lo, hi, hi},
         QRect(QPoint(lo, lo), QPoint(hi - 1, hi - 1)),
         QRectF(lo, lo, 2.0 * hi + 1, 2.0 * hi + 1)},
    };
    for (const TCase& c : cases) {
        EXPECT_EQ(c.Rect.ToQRect(), c.Q) << c.Rect.Left << "," << c.Rect.Top;
        EXPECT_EQ(c.Rect.ToQRectF(), c.F) << c.Rect.Left << "," << c.Rect.Top;
    }
}

}  // namespace
