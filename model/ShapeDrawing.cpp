/*
 * Turns a shape control into one or two figures and paints them. ShapeFigures works out the
 * coordinates without touching a canvas; Draw prepares pen and brush and renders the figures in
 * order. The pen has to be set before ShapeFigures is called, because its width decides the
 * insets. With a solid brush the order matters too: the larger figure comes first, or its fill
 * would cover the inner one.
 */
#include "model/ShapeDrawing.h"

#include "model/KlvShape.h"
#include "platform/gfx/Canvas.h"

#include <algorithm>

namespace klv {

namespace {

TShapeFigure LineIn(TLineType type, int l, int t, int r, int b) {
    using K = TShapeFigureKind;
    switch (type) {
    case TLineType::ltTop: return {K::sfLine, l, t, r, t};
    case TLineType::ltBottom: return {K::sfLine, l, b, r, b};
    case TLineType::ltLeft: return {K::sfLine, l, t, l, b};
    case TLineType::ltRight: return {K::sfLine, r, t, r, b};
    case TLineType::ltLeftDiagonal: return {K::sfLine, l, t, r, b};
    case TLineType::ltRightDiagonal: return {K::sfLine, l, b, r, t};
    // ltHCenter is a vertical line at the middle of the width, ltVCenter a horizontal one at the
    // middle of the height.
    case TLineType::ltHCenter: return {K::sfLine, (l + r) / 2, t, (l + r) / 2, b};
    case TLineType::ltVCenter: return {K::sfLine, l, (t + b) / 2, r, (t + b) / 2};
    }
    return {K::sfLine, l, t, r, t};
}

}  // namespace

std::vector<TShapeFigure> ShapeFigures(const TKlvShape& shape, const TRect& rect, int p) {
    const int frame = shape.Frame().Width();
    int ox = p / 2;
    int oy = p / 2;
    // Leaves room for the pen and for the frame on both sides: width 100 with pen 2 and frame 2
    // gives 100 - 2 - 4 + 1 = 95. Only ssHeight takes the height from the rect actually given; the
    // width does not stretch.
    int w = shape.Width() - p - 2 * frame + 1;
    int hh = (shape.Stretch() == TShapeStretch::ssHeight ? rect.Height() : shape.Height()) - p -
             2 * frame + 1;
    // A pen of width 0 takes nothing off, so the added 1 is removed again: width 100 without a
    // frame gives 101, then 100.
    if (p == 0) {
        --w;
        --hh;
    }
    const int m = std::min(w, hh);
    const bool square = (shape.ShapeType() == TShapeType::stRectangle &&
                         (shape.RectangleType() == TRectangleType::rtSquare ||
                          shape.RectangleType() == TRectangleType::rtRoundSquare)) ||
                        (shape.ShapeType() == TShapeType::stEllipse &&
                         shape.EllipseType() == TEllipseType::etCircle);
    // Squares and circles use the shorter side and are centred along the longer: 100 by 60 becomes
    // 60 by 60, moved 20 to the right.
    if (square) {
        ox += (w - m) / 2;
        oy += (hh - m) / 2;
        w = hh = m;
    }
    const int x = rect.Left + ox;
    const int y = rect.Top + oy;
    const bool twice = shape.LineStyle() == TLineStyle::lsDouble;
    const int in = 2 * p;  // the second figure of a double line, inward
    std::vector<TShapeFigure> figures;
    switch (shape.ShapeType()) {
    case TShapeType::stLine:
        figures.push_back(LineIn(shape.LineType(), x, y, x + w, y + hh));
        // The inner line is shortened as well as shifted: with pen 1, a top line starts 2 pixels
        // further right and 2 lower, and ends 2 pixels earlier.
        if (twice)
            figures.push_back(LineIn(shape.LineType(), x + in, y + in, x + w - in, y + hh - in));
        break;
    case TShapeType::stRectangle: {
        const bool round = shape.RectangleType() == TRectangleType::rtRoundRect ||
                           shape.RectangleType() == TRectangleType::rtRoundSquare;
        const TShapeFigureKind kind =
            round ? TShapeFigureKind::sfRoundRect : TShapeFigureKind::sfRectangle;
        // Corners are a quarter of the shorter side, 15 for 100 by 60, and the inner figure of a
        // double line keeps the same size.
        const int corner = round ? m / 4 : 0;
        figures.push_back({kind, x, y, x + w, y + hh, corner, corner});
        if (twice)
            figures.push_back({kind, x + in, y + in, x + w - in, y + hh - in, corner, corner});
        break;
    }
    case TShapeType::stEllipse:
        figures.push_back({TShapeFigureKind::sfEllipse, x, y, x + w, y + hh});
        if (twice)
            figures.push_back(
                {TShapeFigureKind::sfEllipse, x + in, y + in, x + w - in, y + hh - in});
        break;
    }
    return figures;
}

int TKlvShape::Draw(TCanvas& canvas, TRect& rect, int bandHeight, unsigned flags) {
    const int h = TKlvControl::Draw(canvas, rect, bandHeight, flags);
    // A measuring call needs only the base class's height and must leave the pen, brush and page
    // alone.
    if (flags & DT_CALCRECT) return h;
    Frame().SetPen(canvas.Pen());
    if (Transparent()) {
        // A clear brush leaves what lies behind the shape visible inside its outline.
        canvas.Brush().SetStyle(TBrushStyle::bsClear);
    } else {
        canvas.Brush().SetStyle(TBrushStyle::bsSolid);
        canvas.Brush().SetColor(BackColor());
    }
    for (const TShapeFigure& f : ShapeFigures(*this, rect, canvas.Pen().Width())) {
        switch (f.Kind) {
        case TShapeFigureKind::sfLine:
            canvas.MoveTo(f.X1, f.Y1);
            canvas.LineTo(f.X2, f.Y2);
            break;
        case TShapeFigureKind::sfRectangle: canvas.Rectangle(f.X1, f.Y1, f.X2, f.Y2); break;
        case TShapeFigureKind::sfRoundRect:
            canvas.RoundRect(f.X1, f.Y1, f.X2, f.Y2, f.CornerW, f.CornerH);
            break;
        case TShapeFigureKind::sfEllipse: canvas.Ellipse(f.X1, f.Y1, f.X2, f.Y2); break;
        }
    }
    return h;
}

}  // namespace klv
