#pragma once
// The arithmetic of the ruler, as pure functions: the scale of each measure, the shaded margins,
// the ticks and labels along the scale, and whether a new marker position moves the marker.
// Everything in pixels.

#include <QLine>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <functional>
#include <vector>

namespace klv {

// The orientation and the side the ticks grow from.
enum class TKvDirection { kvdHorizontalDown, kvdHorizontalUp, kvdVerticalLeft, kvdVerticalRight };
enum class TKvMeasure { kvmCentimetre, kvmInch, kvmPixels };

inline bool IsHorizontal(TKvDirection direction) {
    return direction == TKvDirection::kvdHorizontalDown ||
           direction == TKvDirection::kvdHorizontalUp;
}

// TicksPerUnit ticks make one labelled unit; Step pixels between ticks (truncated); a label
// reads its unit index times Multiplier.
struct TRulerScale {
    int TicksPerUnit;
    int Step;
    int Multiplier;
};
TRulerScale RulerScale(TKvMeasure measure, int pixelsPerInch);

struct TRulerMargins {
    int Start = 0;  // length of the shaded area after OffsetStart
    int End = 0;    // length of the shaded area before OffsetEnd
    int OffsetStart = 0;
    int OffsetEnd = 0;
};

// The shaded rectangles (none for a margin of 0 or less), start first.
std::vector<QRect> RulerMarginRects(TKvDirection direction, QSize size,
                                    const TRulerMargins& margins);

struct TRulerTick {
    QLine Line;
    int Label = 0;   // the number shown at a long tick, 0 for none
    QPoint LabelAt;  // top-left of the label's text
};

// The ticks from OffsetStart while short of the length less OffsetEnd; the first tick of each
// unit is long and, past the zero point, labelled. labelSize measures one label (its width
// centres horizontal labels, its height vertical ones); textExtent is the extent of "999",
// which makes room for the labels across the ruler.
using TLabelMeasure = std::function<QSize(int label)>;
std::vector<TRulerTick> RulerTicks(TKvDirection direction, QSize size, int offsetStart,
                                   int offsetEnd, TRulerScale scale, QSize textExtent,
                                   const TLabelMeasure& labelSize);

// True when the marker moves from current to wanted: they lie at least step apart.
bool RulerPositionMoves(int current, int wanted, int step);

// The one-pixel line across the ruler at coordinate (vertical on horizontal rulers).
QLine RulerMarkerLine(TKvDirection direction, QSize size, int coordinate);

}  // namespace klv
