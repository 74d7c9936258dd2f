/*
 * Turns a measure and a resolution into tick spacing, and a ruler's size into shaded margins,
 * ticks with labels and a marker line. The scale from RulerScale is what RulerTicks walks along,
 * asking TickShape for the lines and label position at each coordinate. Nothing is kept between
 * calls, so every result follows from the arguments alone.
 */
#include "designer/RulerGeometry.h"

#include <cstdlib>

namespace klv {

TRulerScale RulerScale(TKvMeasure measure, int pixelsPerInch) {
    // Ticks a unit, ticks an inch (0: a fixed step of 25 pixels), label multiplier; by measure.
    struct TRow {
        // The rows of the table below are picked by the enum's number, so they must stay in
        // TKvMeasure order.
        int TicksPerUnit;
        double TicksPerInch;
        int Multiplier;
    };
    static constexpr TRow kRows[] = {{2, 5.08, 1}, {3, 3.0, 1}, {2, 0.0, 50}};
    const TRow& row = kRows[int(measure)];
    // At 96 pixels an inch the steps are 18 (96 / 5.08, truncated) for centimetres, 32 for inches
    // and 25 for pixels.
    return {row.TicksPerUnit, row.TicksPerInch > 0 ? int(pixelsPerInch / row.TicksPerInch) : 25,
            row.Multiplier};
}

std::vector<QRect> RulerMarginRects(TKvDirection direction, QSize size,
                                    const TRulerMargins& margins) {
    const bool horizontal = IsHorizontal(direction);
    const int length = horizontal ? size.width() : size.height();
    const int across = horizontal ? size.height() : size.width();
    // A stretch from `from` up to but not including `to`, over the full thickness of the ruler.
    auto span = [&](int from, int to) {
        return horizontal ? QRect(QPoint(from, 0), QSize(to - from, across))
                          : QRect(QPoint(0, from), QSize(across, to - from));
    };
    std::vector<QRect> rects;
    if (margins.Start > 0)
        rects.push_back(span(margins.OffsetStart, margins.OffsetStart + margins.Start));
    // Measured back from the far end: length 200, End 20 and OffsetEnd 5 shade 175 up to 195.
    if (margins.End > 0)
        rects.push_back(span(length - margins.End - margins.OffsetEnd, length - margins.OffsetEnd));
    return rects;
}

namespace {

// The long and short tick at c and where a label of labelSize goes, by direction.
struct TTickShape {
    QLine Long, Short;
    QPoint Label;
};

TTickShape TickShape(TKvDirection direction, QSize size, int c, QSize text, QSize label) {
    // `text` is the fixed room kept for labels, so tick lengths don't vary with the number shown;
    // `label` is the actual label and only centres it on c.
    const int W = size.width(), H = size.height(), h = text.height(), w = text.width();
    switch (direction) {
    case TKvDirection::kvdHorizontalDown:
        // With H 25 and h 12 the long tick runs from 0 to 11, the short one to 5, and the label
        // starts at 13.
        return {{c, 0, c, H - h - 2}, {c, 0, c, (H - h - 2) / 2}, {c - label.width() / 2, H - h}};
    case TKvDirection::kvdHorizontalUp:
        return {{c, h + 2, c, H}, {c, (h + H + 2) / 2, c, H}, {c - label.width() / 2, 0}};
    case TKvDirection::kvdVerticalLeft:
        return {{w + 2, c, W, c}, {(w + W + 2) / 2, c, W, c}, {0, c - label.height() / 2}};
    case TKvDirection::kvdVerticalRight:
        return {{0, c, W - w - 2, c}, {0, c, (W - w - 2) / 2, c}, {W - w, c - label.height() / 2}};
    }
    return {};
}

}  // namespace

std::vector<TRulerTick> RulerTicks(TKvDirection direction, QSize size, int offsetStart,
                                   int offsetEnd, TRulerScale scale, QSize textExtent,
                                   const TLabelMeasure& labelSize) {
    std::vector<TRulerTick> ticks;
    // A step of 0 would never end the loop, and 0 ticks per unit would divide by zero in the
    // counter.
    if (scale.Step <= 0 || scale.TicksPerUnit <= 0) return ticks;
    const int end = (IsHorizontal(direction) ? size.width() : size.height()) - offsetEnd;
    int counter = 1, unit = 0;
    for (int c = offsetStart; c < end; c += scale.Step) {
        TRulerTick tick;
        // The counter runs from 1 to TicksPerUnit and wraps. With inches at 96 pixels an inch and
        // no offset, long ticks fall at 0, 96 and 192, the last two labelled 1 and 2.
        if (counter == 1) {
            const int label = unit * scale.Multiplier;
            const QSize extent = unit > 0 ? labelSize(label) : QSize();
            const TTickShape shape = TickShape(direction, size, c, textExtent, extent);
            tick.Line = shape.Long;
            if (unit > 0) {
                tick.Label = label;
                tick.LabelAt = shape.Label;
            }
            ++unit;
        } else {
            tick.Line = TickShape(direction, size, c, textExtent, {}).Short;
        }
        ticks.push_back(tick);
        counter = counter % scale.TicksPerUnit + 1;
    }
    return ticks;
}

bool RulerPositionMoves(int current, int wanted, int step) {
    return std::abs(wanted - current) >= step;
}

QLine RulerMarkerLine(TKvDirection direction, QSize size, int coordinate) {
    return IsHorizontal(direction) ? QLine(coordinate, 0, coordinate, size.height())
                                   : QLine(0, coordinate, size.width(), coordinate);
}

}  // namespace klv
