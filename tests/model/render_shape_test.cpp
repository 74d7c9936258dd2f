/*
 * Checks the geometry of line, rectangle and ellipse controls at two levels. ShapeFigures is
 * called directly and gives figures relative to the inside of the frame, which a table compares
 * field by field. The drawing tests then run Draw on a recording canvas, where the same geometry
 * appears moved by the rectangle's origin and the frame width, together with the pen, the fill and
 * the returned height.
 */
#include "RecordedItems.h"

#include "model/KlvShape.h"
#include "model/ShapeDrawing.h"

#include <gtest/gtest.h>

namespace klv {
namespace {

using K = TShapeFigureKind;

// Shapes 100 x 60 at (0, 0) unless a case says otherwise; `frame` is the frame width (which is
// also the pen width the shape draws with: width 0 still draws one pixel).
struct TFigureCase {
    const char* Rule;
    // A factory and not a finished shape, so the table can hold different shape classes in one
    // column and each case starts from a new object.
    std::function<std::unique_ptr<TKlvShape>()> Make;
    int Frame;
    std::vector<TShapeFigure> Expected;
};

// Wraps the creation of a 100 x 60 shape of class T, with an optional setter for what differs in a
// case. The setter is captured by value because the returned function runs after this call has
// ended.
template <class T>
std::function<std::unique_ptr<TKlvShape>()> Shape(std::function<void(T&)> set = {}) {
    return [set] {
        auto shape = std::make_unique<T>();
        shape->SetWidth(100);
        shape->SetHeight(60);
        // Calling an empty std::function throws, and cases without special settings pass none.
        if (set) set(*shape);
        return std::unique_ptr<TKlvShape>(std::move(shape));
    };
}

std::function<void(TKlvLine&)> LineOf(TLineType type, TLineStyle style = TLineStyle::lsSingle) {
    // Both parameters are captured by copy, since the setter is called long after LineOf has
    // returned.
    return [=](TKlvLine& l) {
        l.SetLineType(type);
        l.SetLineStyle(style);
    };
}

// The extent is the size less one pen and two frame widths, plus 1, and the offset is half the
// pen. Frame 4 gives w = 100 - 4 - 8 + 1 = 89, so x runs from 2 to 91. A pen of 2 puts the second
// outline 4 further in, from 1..96 to 5..92. The round corner is 58 / 4, cut to 14, and the square
// starts at (98 - 58) / 2 = 20.
TEST(ShapeFigures, GeometryFollowsTypePenAndFrame) {
    // Frame 1: w = 100 - 1 - 2 + 1 = 98, h = 60 - 1 - 2 + 1 = 58, offset 0.
    // clang-format off
    const TFigureCase cases[] = {
        {"TopLine", Shape<TKlvLine>(LineOf(TLineType::ltTop)), 1, {{K::sfLine, 0, 0, 98, 0}}},
        {"BottomLine", Shape<TKlvLine>(LineOf(TLineType::ltBottom)), 1, {{K::sfLine, 0, 58, 98, 58}}},
        {"LeftLine", Shape<TKlvLine>(LineOf(TLineType::ltLeft)), 1, {{K::sfLine, 0, 0, 0, 58}}},
        {"RightLine", Shape<TKlvLine>(LineOf(TLineType::ltRight)), 1, {{K::sfLine, 98, 0, 98, 58}}},
        {"LeftDiagonal", Shape<TKlvLine>(LineOf(TLineType::ltLeftDiagonal)), 1, {{K::sfLine, 0, 0, 98, 58}}},
        {"RightDiagonal", Shape<TKlvLine>(LineOf(TLineType::ltRightDiagonal)), 1, {{K::sfLine, 0, 58, 98, 0}}},
        {"HCenterIsVertical", Shape<TKlvLine>(LineOf(TLineType::ltHCenter)), 1, {{K::sfLine, 49, 0, 49, 58}}},
        {"VCenterIsHorizontal", Shape<TKlvLine>(LineOf(TLineType::ltVCenter)), 1, {{K::sfLine, 0, 29, 98, 29}}},
        {"DoubleLineRepeatsTwoPensIn", Shape<TKlvLine>(LineOf(TLineType::ltTop, TLineStyle::lsDouble)), 2,
         {{K::sfLine, 1, 1, 96, 1}, {K::sfLine, 5, 5, 92, 5}}},
        {"Rectangle", Shape<TKlvRectangle>(), 1, {{K::sfRectangle, 0, 0, 98, 58}}},
        {"ThickPenOffsetsByHalfItsWidth", Shape<TKlvRectangle>(), 4, {{K::sfRectangle, 2, 2, 91, 51}}},
        {"DoubleRectangleFourPixelsInsideWithPenTwo",
         Shape<TKlvRectangle>([](TKlvRectangle& r) { r.SetLineStyle(TLineStyle::lsDouble); }), 2,
         {{K::sfRectangle, 1, 1, 96, 56}, {K::sfRectangle, 5, 5, 92, 52}}},
        {"RoundRectCornerIsAQuarterOfTheSmallerSide",
         Shape<TKlvRectangle>([](TKlvRectangle& r) { r.SetRectangleType(TRectangleType::rtRoundRect); }), 1,
         {{K::sfRoundRect, 0, 0, 98, 58, 14, 14}}},
        {"SquareIsCentred",
         Shape<TKlvRectangle>([](TKlvRectangle& r) { r.SetRectangleType(TRectangleType::rtSquare); }), 1,
         {{K::sfRectangle, 20, 0, 78, 58}}},
        {"Ellipse", Shape<TKlvEllipse>(), 1, {{K::sfEllipse, 0, 0, 98, 58}}},
        {"CircleWithZeroWidthPenHasTheFullHeight",
         Shape<TKlvEllipse>([](TKlvEllipse& e) { e.SetEllipseType(TEllipseType::etCircle); }), 0,
         {{K::sfEllipse, 20, 0, 80, 60}}},
    };
    // clang-format on
    for (const TFigureCase& c : cases) {
        SCOPED_TRACE(c.Rule);
        const auto shape = c.Make();
        shape->Frame().SetWidth(c.Frame);
        const auto figures = ShapeFigures(*shape, TRect{0, 0, 100, 60}, c.Frame);
        // Equal counts are required before the loop indexes both vectors with i.
        ASSERT_EQ(figures.size(), c.Expected.size());
        for (size_t i = 0; i < figures.size(); ++i) {
            const TShapeFigure& f = figures[i];
            const TShapeFigure& e = c.Expected[i];
            EXPECT_EQ(f, e) << "figure " << i << ": " << int(f.Kind) << " " << f.X1 << "," << f.Y1
                            << " " << f.X2 << "," << f.Y2 << " corner " << f.CornerW;
        }
    }
}

TEST(ShapeFigures, HeightStretchUsesTheRectangleAndTallestDoesNot) {
    TKlvRectangle r;
    r.SetWidth(100);
    r.SetHeight(60);
    const TRect tall{0, 0, 100, 150};
    // The shape's own height of 60 counts here, not the 150 of the rectangle: 60 - 1 - 2 + 1 = 58.
    EXPECT_EQ(ShapeFigures(r, tall, 1).at(0).Y2, 58);
    r.SetStretch(TShapeStretch::ssTallest);
    EXPECT_EQ(ShapeFigures(r, tall, 1).at(0).Y2, 58) << "ssTallest is laid out like ssNoStretch";
    r.SetStretch(TShapeStretch::ssHeight);
    // Now the rectangle's height enters the same formula: 150 - 1 - 2 + 1 = 148.
    EXPECT_EQ(ShapeFigures(r, tall, 1).at(0).Y2, 148);
}

TEST(ShapeDrawing, FilledShapeIsRecordedWithTheFramePenInsideTheFrame) {
    TKlvEllipse e;
    e.SetWidth(100);
    e.SetHeight(60);
    e.SetTransparent(false);
    e.SetBackColor(clYellow);
    e.Frame().SetWidth(2);
    e.Frame().SetColor(clBlue);
    int h = 0;
    const auto items = test::Record([&](TCanvas& canvas) {
        TRect r{10, 20, 110, 80};
        h = e.Draw(canvas, r, 0, 0);
    });
    const auto ellipses = test::OfKind(items, test::TRecordedKind::rkEllipse);
    ASSERT_EQ(ellipses.size(), 1u);
    // Inside the frame (12, 22); w = 100 - 2 - 4 + 1 = 95, h = 60 - 2 - 4 + 1 = 55; offset 1.
    EXPECT_EQ(ellipses[0].X, 13);
    EXPECT_EQ(ellipses[0].Y, 23);
    // The far corner is the near one plus the extent: 13 + 95 = 108, and 23 + 55 = 78 below.
    EXPECT_EQ(ellipses[0].X2, 108);
    EXPECT_EQ(ellipses[0].Y2, 78);
    EXPECT_EQ(ellipses[0].Color, uint32_t(clYellow));
    EXPECT_EQ(ellipses[0].PenWidth, 2);
    // The returned height includes the frame at the top and at the bottom, 2 each.
    EXPECT_EQ(h, 60 + 4);
}

TEST(ShapeDrawing, MeasuringDrawsNothing) {
    TKlvLine line;
    int h = 0;
    const auto items = test::Record([&](TCanvas& canvas) {
        TRect r{0, 0, 50, 20};
        h = line.Draw(canvas, r, 0, DT_CALCRECT);
    });
    EXPECT_TRUE(items.empty());
    // The frame is counted as in a real draw, here 1 at the top and 1 at the bottom, so a layout
    // can measure first and draw later with the same result.
    EXPECT_EQ(h, 20 + 2);
}

}  // namespace
}  // namespace klv
