/*
 * Positions a label's text inside its frame, then draws or measures it. DoDrawText takes a shift
 * from TextOffset, moves the rectangle's left and top by it, and passes the result to
 * DrawWrapText, which makes the canvas call. For a non-zero angle the canvas font is swapped for a
 * rotated copy around that call and put back afterwards, while the brush style stays at bsClear.
 */
#include "model/TextDrawing.h"

#include "model/KlvLabel.h"
#include "platform/gfx/Canvas.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace klv {

namespace {

int Trunc(double x) { return static_cast<int>(std::trunc(x)); }

// Angle 0: cos 1 and sin 0 make every product exact, and the text starts on the top edge.
TPoint UnrotatedOffset(TAlignment alignment, int w, int availW, int availH) {
    int x = 0;
    switch (alignment) {
    case TAlignment::taLeftJustify: x = std::min(0, availW); break;
    case TAlignment::taRightJustify: x = std::max(availW - w, 0); break;
    // Each half is truncated on its own: availW 100 and w 51 give 50 - 25 = 25, not (100 - 51) / 2
    // = 24. Text wider than the room is held at 0 and overflows to the right.
    case TAlignment::taCenter: x = std::max(availW / 2 - w / 2, 0); break;
    }
    return {x, std::min(0, availH)};
}

}  // namespace

TPoint TextOffset(TAlignment alignment, int angle, int w, int h, int availW, int availH) {
    if (angle == 0) return UnrotatedOffset(alignment, w, availW, availH);
    const double radians = angle * std::numbers::pi / 180.0;
    const double c = std::cos(radians);
    const double s = std::sin(radians);
    const int wc = Trunc(w * c), ws = Trunc(w * s), hc = Trunc(h * c), hs = Trunc(h * s);
    int x = 0;
    switch (alignment) {
    case TAlignment::taLeftJustify:
        // x is how far the turned text box reaches left of its start point. At 180 degrees with w
        // 100 and h 20, wc is -100, so x is 100 and the text runs back to the left edge.
        if (angle <= 90)
            x = 0;
        else if (angle <= 180)
            x = -wc;
        else if (angle <= 270)
            x = -wc - hs;
        else
            x = -hs;
        x = std::min(x, availW);
        break;
    case TAlignment::taRightJustify:
        // Here x is the room minus the box's reach to the right of the start. At 90 degrees with
        // availW 200 and h 20, wc is 0 and hs is 20, giving 180.
        if (angle <= 90)
            x = availW - wc - hs;
        else if (angle <= 180)
            x = availW - hs;
        else if (angle <= 270)
            x = availW;
        else
            x = availW - wc;
        x = std::max(x, 0);
        break;
    case TAlignment::taCenter:
        // One formula serves all quadrants because the signs of c and s already point from the
        // start to the box's centre.
        x = std::max(availW / 2 - Trunc(w / 2.0 * c) - Trunc(h / 2.0 * s), 0);
        break;
    }
    int y = 0;
    // y depends on the angle alone: it is the box's reach above the start, so rising text begins
    // lower down.
    if (angle <= 90)
        y = ws;
    else if (angle <= 180)
        y = ws - hc;
    else if (angle <= 270)
        y = -hc;
    return {x, std::min(y, availH)};
}

int DoDrawText(const TKlvLabel& label, TCanvas& canvas, const TRect& rect, const QString& text,
               unsigned flags) {
    canvas.Brush().SetStyle(TBrushStyle::bsClear);
    const int angle = label.Angle();
    const int frame = label.Frame().Width();
    // Unrotated left-aligned text starts at the corner whatever its size: no need to measure it.
    const bool sized = angle != 0 || label.Alignment() != TAlignment::taLeftJustify;
    const TPoint offset = TextOffset(label.Alignment(), angle, sized ? canvas.TextWidth(text) : 0,
                                     sized ? canvas.TextHeight(text) : 0, label.Width() - 2 * frame,
                                     label.Height() - 2 * frame);
    const TRect moved{rect.Left + offset.X, rect.Top + offset.Y, rect.Right, rect.Bottom};
    if (angle == 0) return DrawWrapText(label, canvas, text, angle, flags, moved);
    const TFont unrotated = canvas.Font();
    TFont rotated = unrotated;
    // Orientation counts tenths of a degree, so 45 becomes 450.
    rotated.SetOrientation(angle * 10);
    canvas.SetFont(rotated);
    const int result = DrawWrapText(label, canvas, text, angle, flags, moved);
    canvas.SetFont(unrotated);
    return result;
}

int DrawWrapText(const TKlvControl& control, TCanvas& canvas, const QString& text, int angle,
                 unsigned flags, const TRect& rect) {
    static const QString blank = QStringLiteral(" ");
    const QString& shown =
        text.isEmpty() && !control.KvPrintWhen().RemoveBlankLine() ? blank : text;
    if (angle != 0) {
        if (!(flags & DT_CALCRECT)) canvas.TextOut(rect.Left, rect.Top, shown);
        return canvas.TextHeight(shown);
    }
    TRect r = rect;
    return canvas.DrawText(shown, r, flags);
}

}  // namespace klv
