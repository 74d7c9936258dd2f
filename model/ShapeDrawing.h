#pragma once
// Geometry of the shape controls (TKlvLine, TKlvRectangle, TKlvEllipse): the figures a shape
// draws inside its rectangle. TKlvShape::Draw (ShapeDrawing.cpp) paints them with the frame's pen.

#include "platform/gfx/Rect.h"

#include <vector>

namespace klv {

class TKlvShape;

enum class TShapeFigureKind { sfLine, sfRectangle, sfRoundRect, sfEllipse };

// A line from (X1, Y1) to (X2, Y2), or a box with corners (X1, Y1), (X2, Y2); CornerW and
// CornerH are the corner ellipse of a rounded rectangle.
struct TShapeFigure {
    TShapeFigureKind Kind;
    int X1, Y1, X2, Y2;
    int CornerW = 0;
    int CornerH = 0;
    friend bool operator==(const TShapeFigure&, const TShapeFigure&) = default;
};

// The figures `shape` draws in `rect` (the rectangle after the frame step) with a pen of width
// `penWidth`: one, or two for a double line style (the second 2 x pen width further in).
std::vector<TShapeFigure> ShapeFigures(const TKlvShape& shape, const TRect& rect, int penWidth);

}  // namespace klv
