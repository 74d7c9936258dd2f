/*
 * Works out where things lie and end up on the design surface: handles under the pointer, bounds
 * after a drag, nudge or alignment, and the stacked band panels. Each function takes plain
 * geometry and returns new geometry, changing no control or band itself. A resize goes from
 * HandleAt to ResizedBounds, while a move takes the top from MovedPosition and can then be judged
 * by BandCrossing.
 */
#include "designer/SurfaceGeometry.h"

#include <algorithm>

namespace klv {

int NormalizedGridSize(int size) { return size < 1 ? kDefaultGridSize : size; }

namespace {

bool Within(int v, int from, int to) { return v >= from && v <= to; }

// The handle of a strip by the pointer's height: top, middle (or none), bottom.
TKlvControlResize StripHandle(int y, int h, TKlvControlResize top, TKlvControlResize middle,
                              TKlvControlResize bottom) {
    // The tests run top, middle, bottom, and the first match wins where zones overlap on a low
    // control: at h = 8, y = 6 already counts as the middle.
    if (Within(y, 0, 5)) return top;
    if (middle != TKlvControlResize::scrNone && Within(y, h / 2 - 5, h / 2 + 5)) return middle;
    if (Within(y, h - 5, h)) return bottom;
    return TKlvControlResize::scrNone;
}

}  // namespace

TKlvControlResize HandleAt(QPoint p, QSize size) {
    using R = TKlvControlResize;
    const int w = size.width(), h = size.height(), x = p.x(), y = p.y();
    if (Within(x, 0, 5)) return StripHandle(y, h, R::scrLeftTop, R::scrLeft, R::scrLeftBottom);
    // The middle strip passes scrNone as its middle handle, so the centre of a control is no
    // handle. At w = 100 the three strips are x 0 to 5, 45 to 55 and 95 to 100.
    if (Within(x, w / 2 - 5, w / 2 + 5))
        return StripHandle(y, h, R::scrTop, R::scrNone, R::scrBottom);
    if (Within(x, w - 5, w))
        return StripHandle(y, h, R::scrRightTop, R::scrRight, R::scrRightBottom);
    return R::scrNone;
}

Qt::CursorShape HandleCursor(TKlvControlResize handle) {
    // Indexed by the handle's numeric value, so the entries must follow the order of
    // TKlvControlResize, and a new handle needs its cursor at the matching place.
    static constexpr Qt::CursorShape kCursors[] = {
        Qt::SizeFDiagCursor, Qt::SizeVerCursor,   Qt::SizeBDiagCursor,
        Qt::SizeHorCursor,   Qt::SizeHorCursor,   Qt::SizeBDiagCursor,
        Qt::SizeVerCursor,   Qt::SizeFDiagCursor, Qt::ArrowCursor};
    return kCursors[int(handle)];
}

QRect ResizedBounds(const QRect& bounds, TKlvControlResize handle, QPoint p) {
    using R = TKlvControlResize;
    const int x = p.x(), y = p.y();
    int left = bounds.left(), top = bounds.top(), w = bounds.width(), h = bounds.height();
    // Which sides the handle drags; each drag keeps at least one pixel.
    const bool dragsLeft =
        handle == R::scrLeftTop || handle == R::scrLeft || handle == R::scrLeftBottom;
    const bool dragsRight =
        handle == R::scrRightTop || handle == R::scrRight || handle == R::scrRightBottom;
    const bool dragsTop =
        handle == R::scrLeftTop || handle == R::scrTop || handle == R::scrRightTop;
    const bool dragsBottom =
        handle == R::scrLeftBottom || handle == R::scrBottom || handle == R::scrRightBottom;
    // Corner handles change both sides or neither, as one drag.
    const bool xOk = dragsLeft ? x < w : dragsRight ? x > 0 : true;
    const bool yOk = dragsTop ? y < h : dragsBottom ? y > 0 : true;
    // One failing axis drops the whole drag: pulling the bottom right corner of a 50 by 20 control
    // to (60, -3) doesn't widen it either.
    if (!xOk || !yOk) return bounds;
    // Moving the left edge changes left and width together so that the right edge stays put: left
    // 10, width 50 and x = 8 give left 18, width 42. A negative x widens the control.
    if (dragsLeft) {
        w -= x;
        left += x;
    } else if (dragsRight) {
        w = x;
    }
    if (dragsTop) {
        h -= y;
        top += y;
    } else if (dragsBottom) {
        h = y;
    }
    return {left, top, w, h};
}

QPoint MovedPosition(QPoint topLeft, QPoint p, QPoint press, bool snap, QSize grid) {
    QPoint moved = topLeft + p - press;
    if (snap) {
        const int gx = NormalizedGridSize(grid.width()), gy = NormalizedGridSize(grid.height());
        // The position itself is snapped, not the distance moved, so a control that was off the
        // grid lands on it. With a grid of 8, 13 becomes 8 and -7 becomes 0; a coordinate turns
        // negative only from -8 on.
        moved = {moved.x() / gx * gx, moved.y() / gy * gy};
    }
    return moved;
}

TCrossingResult BandCrossing(int top, int height, int bandHeight, int previousBandHeight,
                             bool hasNext) {
    // Leaving through the top is tested first. The control then lands at the bottom of the
    // previous band: height 20 in a band of 50 gives top 30. Without a previous band it stops at
    // top 0.
    if (top < 0) {
        if (previousBandHeight >= 0)
            return {TBandCrossing::bcToPrevious, previousBandHeight - height, previousBandHeight};
        return {TBandCrossing::bcStay, 0, bandHeight};
    }
    // A control that ends exactly at the band's height stays.
    if (top + height > bandHeight) {
        // The control enters the next band at its top. The 0 for BandHeight is not a measured
        // height, since the next band's height isn't among the arguments.
        if (hasNext) return {TBandCrossing::bcToNext, 0, 0};
        // In the last band the band gives way instead: top 90 and height 20 in a band of 100 make
        // it 110 high.
        return {TBandCrossing::bcGrowBand, top, top + height};
    }
    return {TBandCrossing::bcStay, top, bandHeight};
}

QRect RubberBandRect(QPoint a, QPoint b) {
    // QRect built from two points includes both corners, so a click without a drag still spans one
    // pixel.
    return QRect(QPoint(std::min(a.x(), b.x()), std::min(a.y(), b.y())),
                 QPoint(std::max(a.x(), b.x()), std::max(a.y(), b.y())));
}

bool RubberBandSelects(const QRect& rubber, const QRect& bounds) {
    // Sharing a single pixel is enough; the control needn't lie inside the rubber band.
    return rubber.intersects(bounds);
}

// Two passes: the first finds the extremes over all items, the second places each item against
// them. The result has one rectangle per item in the same order, and sizes never change.
std::vector<QRect> AlignedBounds(const std::vector<TAlignItem>& items, TAlignCommand command) {
    std::vector<QRect> out;
    out.reserve(items.size());
    if (items.empty()) return out;
    // Right and bottom edges are taken as left + width and top + height, because QRect::right()
    // and bottom() lie one pixel short of that. The extremes start from the first item, which is
    // why the empty list returns earlier.
    int minLeft = items[0].Bounds.left(), maxLeft = minLeft,
        maxRight = minLeft + items[0].Bounds.width();
    int minTop = items[0].Bounds.top(), maxTop = minTop,
        maxBottom = minTop + items[0].Bounds.height();
    for (const TAlignItem& item : items) {
        const QRect& b = item.Bounds;
        minLeft = std::min(minLeft, b.left());
        maxLeft = std::max(maxLeft, b.left());
        maxRight = std::max(maxRight, b.left() + b.width());
        minTop = std::min(minTop, b.top());
        maxTop = std::max(maxTop, b.top());
        maxBottom = std::max(maxBottom, b.top() + b.height());
    }
    const int n = int(items.size());
    const int stepX = (maxLeft - minLeft) / n, stepY = (maxTop - minTop) / n;
    int previousLeft = minLeft, previousTop = minTop;
    for (int j = 1; j <= n; ++j) {
        const TAlignItem& item = items[j - 1];
        QRect b = item.Bounds;
        const int w = b.width(), h = b.height();
        // The spacing commands leave the first and last item where they are, so fewer than three
        // items don't move. First and last go by list order, not by position.
        const bool inner = j > 1 && j < n;
        switch (command) {
        case TAlignCommand::acLeftEdges: b.moveLeft(minLeft); break;
        // Centres on the middle of the common extent: minLeft 10, maxRight 110 and w 20 give left
        // 50, a centre at 60.
        case TAlignCommand::acHorizontalCenters: b.moveLeft((maxRight + minLeft - w) / 2); break;
        // Uses the item's own band area, so controls from different bands are each centred in
        // their own.
        case TAlignCommand::acCenterHorizontally: b.moveLeft((item.Area.width() - w) / 2); break;
        case TAlignCommand::acSpaceHorizontally:
            if (inner) b.moveLeft(previousLeft += stepX);
            break;
        case TAlignCommand::acRightEdges: b.moveLeft(maxRight - w); break;
        case TAlignCommand::acTops: b.moveTop(minTop); break;
        case TAlignCommand::acVerticalCenters: b.moveTop((maxBottom + minTop - h) / 2); break;
        case TAlignCommand::acCenterVertically: b.moveTop((item.Area.height() - h) / 2); break;
        case TAlignCommand::acSpaceVertically:
            if (inner) b.moveTop(previousTop += stepY);
            break;
        case TAlignCommand::acBottoms: b.moveTop(maxBottom - h); break;
        }
        out.push_back(b);
    }
    return out;
}

QRect NudgedBounds(const QRect& bounds, int key, Qt::KeyboardModifiers modifiers) {
    // Per arrow key: the change of x or width, of y or height.
    struct TRow {
        int Key, Dx, Dy;
    };
    static constexpr TRow kRows[] = {
        {Qt::Key_Left, -1, 0}, {Qt::Key_Right, 1, 0}, {Qt::Key_Up, 0, -1}, {Qt::Key_Down, 0, 1}};
    const auto row = std::find_if(std::begin(kRows), std::end(kRows),
                                  [key](const TRow& r) { return r.Key == key; });
    if (row == std::end(kRows)) return bounds;
    QRect b = bounds;
    if (modifiers & Qt::ShiftModifier) {
        // Top-left stays fixed while the size changes, so Left narrows and Right widens. At width
        // 1, Left does nothing.
        if (b.width() + row->Dx >= 1) b.setWidth(b.width() + row->Dx);
        if (b.height() + row->Dy >= 1) b.setHeight(b.height() + row->Dy);
    } else if (modifiers & Qt::ControlModifier) {
        // No limit applies here: the result may lie outside the band area.
        b.translate(row->Dx, row->Dy);
    }
    return b;
}

std::array<QPoint, 8> SelectionMarks(const QRect& bounds, int frameWidth, bool isLine) {
    const int grow = isLine ? 0 : frameWidth;
    const int left = bounds.left() - grow, top = bounds.top() - grow;
    // Right and bottom are the edges just past the last pixel. A mark centred at left + 2 or right
    // - 3 therefore lies flush inside the widened frame: left 10, width 40 and frame 1 put the
    // outer marks at x 11 and 48.
    const int right = bounds.left() + bounds.width() + grow,
              bottom = bounds.top() + bounds.height() + grow;
    const int midX = (left + right) / 2, midY = (top + bottom) / 2;
    return {QPoint(left + 2, top + 2),     QPoint(right - 3, top + 2), QPoint(left + 2, bottom - 3),
            QPoint(right - 3, bottom - 3), QPoint(midX, top + 2),      QPoint(midX, bottom - 3),
            QPoint(left + 2, midY),        QPoint(right - 3, midY)};
}

int DesignWidth(int paperWidth, int leftOffset, int rightOffset, int barNumber) {
    // A bar number below 1 counts as one bar: paper 800 with offsets of 50 each gives 700, and
    // 1400 for two bars.
    return (paperWidth - leftOffset - rightOffset) * std::max(1, barNumber);
}

std::vector<TBandPlace> BandStack(const std::vector<int>& bandHeights, int designWidth) {
    std::vector<TBandPlace> stack;
    stack.reserve(bandHeights.size());
    int y = 0;
    const int panelWidth = kRulerWidth + designWidth;
    for (int height : bandHeights) {
        // A negative height counts as 0, which leaves a panel of just its title.
        const int panelHeight = std::max(0, height) + kBandTitleHeight;
        TBandPlace place;
        place.Panel = QRect(0, y, panelWidth, panelHeight);
        place.Title = QRect(0, y, panelWidth, kBandTitleHeight);
        place.Area =
            QRect(kRulerWidth, y + kBandTitleHeight, designWidth, panelHeight - kBandTitleHeight);
        place.Splitter = QRect(0, y + panelHeight, panelWidth, kBandSplitterHeight);
        stack.push_back(place);
        // The next panel starts below the splitter: heights 100 and 50 give panels at y 0 and 124,
        // the first 121 high with its splitter at 121.
        y += panelHeight + kBandSplitterHeight;
    }
    return stack;
}

QString ControlStatusText(const QRect& bounds) {
    // Each arg call fills the lowest place marker still open, so the calls must stay in the order
    // left, top, width, height.
    return QStringLiteral("(L:%1,T:%2),(W:%3,H:%4)")
        .arg(bounds.left())
        .arg(bounds.top())
        .arg(bounds.width())
        .arg(bounds.height());
}

QString MouseStatusText(QPoint p) { return QStringLiteral("X:%1,Y:%2").arg(p.x()).arg(p.y()); }

}  // namespace klv
