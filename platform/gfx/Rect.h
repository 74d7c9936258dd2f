#pragma once
// TPoint and TRect in device units (screen pixels unless a class says otherwise). A TRect has the
// platform's half-open semantics: it covers Left <= x < Right and Top <= y < Bottom, so
// Width() == Right - Left. (QRect's right() is inclusive, which is why it is not used here.)
//
// Coordinates come from stored files and may be anything: the arithmetic here is done in 64 bits
// and saturated to the int range, so extreme rectangles stay defined (a width that does not fit
// an int is reported as INT_MAX or INT_MIN).

#include <QPoint>
#include <QRect>
#include <QRectF>

#include <algorithm>
#include <climits>

namespace klv {

// v limited to the int range.
constexpr int SaturatedInt(long long v) { return int(std::clamp<long long>(v, INT_MIN, INT_MAX)); }

struct TPoint {
    int X = 0;
    int Y = 0;
    friend bool operator==(const TPoint&, const TPoint&) = default;
};

struct TSize {
    int cx = 0;
    int cy = 0;
    friend bool operator==(const TSize&, const TSize&) = default;
};

struct TRect {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;

    int Width() const { return SaturatedInt((long long)Right - Left); }
    int Height() const { return SaturatedInt((long long)Bottom - Top); }
    bool IsEmpty() const { return Right <= Left || Bottom <= Top; }
    TPoint TopLeft() const { return {Left, Top}; }
    TPoint BottomRight() const { return {Right, Bottom}; }
    void Offset(int dx, int dy) {
        Left = SaturatedInt((long long)Left + dx);
        Right = SaturatedInt((long long)Right + dx);
        Top = SaturatedInt((long long)Top + dy);
        Bottom = SaturatedInt((long long)Bottom + dy);
    }
    void Inflate(int dx, int dy) {
        Left = SaturatedInt((long long)Left - dx);
        Right = SaturatedInt((long long)Right + dx);
        Top = SaturatedInt((long long)Top - dy);
        Bottom = SaturatedInt((long long)Bottom + dy);
    }
    // The same pixels as a QRect (inclusive right and bottom edges).
    QRect ToQRect() const {
        return QRect(QPoint(Left, Top), QPoint(SaturatedInt((long long)Right - 1),
                                               SaturatedInt((long long)Bottom - 1)));
    }
    // The covered area in floating point, exact for every int coordinate: for painting, where
    // QRect's own int arithmetic would overflow on extreme rectangles.
    QRectF ToQRectF() const {
        return QRectF(Left, Top, double(Right) - Left, double(Bottom) - Top);
    }
    friend bool operator==(const TRect&, const TRect&) = default;
};

inline TRect Rect(int left, int top, int right, int bottom) { return {left, top, right, bottom}; }
inline TRect Bounds(int left, int top, int width, int height) {
    return {left, top, SaturatedInt((long long)left + width),
            SaturatedInt((long long)top + height)};
}
inline TPoint Point(int x, int y) { return {x, y}; }

// Intersection of two rectangles; an empty rectangle (all zero) when they do not overlap.
TRect IntersectRect(const TRect& a, const TRect& b);

}  // namespace klv
