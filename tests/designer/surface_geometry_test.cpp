// The design surface's arithmetic: handles, resizing, moving with the grid, band crossing, the
// rubber band, aligning, keyboard nudges, selection marks, the band stack and status texts.
#include "designer/SurfaceGeometry.h"

#include <gtest/gtest.h>

namespace klv {
namespace {

using R = TKlvControlResize;

// Points are relative to the control. The rows fit strips 5 pixels wide along the edges and 5 to
// each side of the middle: at 40 by 20 the bottom handle takes x from 15 to 25, so (25, 15) hits
// and (26, 15) misses.
TEST(SurfaceGeometry, HandleHitRangesTestTheLeftStripFirstAndIncludeBothEnds) {
    struct Row {
        QSize Size;
        QPoint P;
        // On a 10 by 10 control (6, 6) lies in the middle column and in the right strip at once.
        // The middle column wins, so the answer is scrBottom and not scrRightBottom.
        R Expected;
        // clang-format off
    } rows[] = {
        {{40, 20}, {2, 2}, R::scrLeftTop},   {{40, 20}, {20, 3}, R::scrTop},
        {{40, 20}, {20, 10}, R::scrNone},    // the vertical middle is no handle
        {{40, 20}, {38, 10}, R::scrRight},   {{40, 20}, {38, 18}, R::scrRightBottom},
        {{40, 20}, {0, 10}, R::scrLeft},     {{40, 20}, {5, 20}, R::scrLeftBottom},
        {{40, 20}, {40, 0}, R::scrRightTop}, {{40, 20}, {25, 15}, R::scrBottom},
        {{40, 20}, {26, 15}, R::scrNone},    {{80, 60}, {3, 20}, R::scrNone},  // between the left handles
        {{10, 10}, {5, 5}, R::scrLeftTop},  // the left strip wins on a small control
        {{10, 10}, {6, 6}, R::scrBottom},
    };
    // clang-format on
    for (const Row& r : rows)
        EXPECT_EQ(HandleAt(r.P, r.Size), r.Expected) << r.P.x() << "," << r.P.y();
}

TEST(SurfaceGeometry, ResizeTableKeepsAtLeastOnePixel) {
    // P is measured from the top left corner of b. For a right or bottom handle it is the new
    // width or height itself. A left or top handle moves its edge by P and keeps the opposite one:
    // {5, 4} gives 105, 54 with 40 - 5 = 35 and 20 - 4 = 16. If one side would fall below 1, the
    // other is not changed either, as with {70, 0}.
    const QRect b(100, 50, 40, 20);
    struct Row {
        R Handle;
        QPoint P;
        QRect Expected;
        // clang-format off
    } rows[] = {
        {R::scrLeftTop, {5, 4}, {105, 54, 35, 16}},
        {R::scrLeftTop, {40, 4}, b},  // X reaches W: no change at all
        {R::scrTop, {0, -10}, {100, 40, 40, 30}},
        {R::scrTop, {0, 20}, b},
        {R::scrRightTop, {60, 5}, {100, 55, 60, 15}},
        {R::scrRightTop, {0, 5}, b},
        {R::scrLeft, {-10, 0}, {90, 50, 50, 20}},
        {R::scrRight, {1, 0}, {100, 50, 1, 20}},
        {R::scrRight, {0, 0}, b},
        {R::scrLeftBottom, {10, 30}, {110, 50, 30, 30}},
        {R::scrBottom, {0, 7}, {100, 50, 40, 7}},
        {R::scrBottom, {0, -3}, b},
        {R::scrRightBottom, {70, 35}, {100, 50, 70, 35}},
        {R::scrRightBottom, {70, 0}, b},
        {R::scrNone, {70, 35}, b},
    };
    // clang-format on
    for (const Row& r : rows)
        EXPECT_EQ(ResizedBounds(b, r.Handle, r.P), r.Expected) << int(r.Handle);
}

TEST(SurfaceGeometry, MovingSnapsDownToTheGridAndABadGridBecomesEight) {
    struct Row {
        // The control moves by P - Press: 10 + 8 - 5 = 13. Snapping rounds each axis down to its
        // own grid, so 13 becomes 8 on a grid of 8 and 12 on a grid of 4.
        QPoint TopLeft, P, Press;
        bool Snap;
        QSize Grid;
        QPoint Expected;
    } rows[] = {
        {{10, 10}, {8, 8}, {5, 5}, true, {8, 4}, {8, 12}},  // moved to (13, 13)
        {{10, 10}, {8, 8}, {5, 5}, false, {8, 4}, {13, 13}},
        {{10, 10}, {8, 8}, {5, 5}, true, {0, -3}, {8, 8}},  // below 1: 8
        {{0, 0}, {3, 3}, {0, 0}, true, {1, 1}, {3, 3}},
    };
    for (const Row& r : rows)
        EXPECT_EQ(MovedPosition(r.TopLeft, r.P, r.Press, r.Snap, r.Grid), r.Expected);
    // A size of 0 or less has no grid lines to snap to and is replaced; 1 is the smallest size
    // kept.
    const std::pair<int, int> sizes[] = {{-5, 8}, {0, 8}, {1, 1}, {12, 12}};
    for (auto [asked, taken] : sizes) EXPECT_EQ(NormalizedGridSize(asked), taken);
}

TEST(SurfaceGeometry, MovingAcrossBandsGoesToTheNeighbourOrGrowsTheLastBand) {
    struct Row {
        // Top is relative to the band the control is in, and Previous is the height of the band
        // before it, -1 when there is none. Moving up, the control lands at the bottom of that
        // band: 60 - 20 = 40. Moving down is decided by Top + Height, 110 against 100.
        int Top, Height, BandHeight, Previous;
        bool HasNext;
        TBandCrossing Kind;
        int NewTop, NewBandHeight;
        // clang-format off
    } rows[] = {
        {-3, 20, 100, -1, true, TBandCrossing::bcStay, 0, 100},        // above the first band
        {-3, 20, 100, 60, true, TBandCrossing::bcToPrevious, 40, 60},  // to the bottom of the one before
        {90, 20, 100, 60, true, TBandCrossing::bcToNext, 0, 0},
        {90, 20, 100, 60, false, TBandCrossing::bcGrowBand, 90, 110},  // the last band grows
        {80, 20, 100, 60, false, TBandCrossing::bcStay, 80, 100},      // exactly fits
    };
    // clang-format on
    for (const Row& r : rows) {
        const TCrossingResult c =
            BandCrossing(r.Top, r.Height, r.BandHeight, r.Previous, r.HasNext);
        EXPECT_EQ(c.Kind, r.Kind) << r.Top;
        EXPECT_EQ(c.Top, r.NewTop) << r.Top;
        EXPECT_EQ(c.BandHeight, r.NewBandHeight) << r.Top;
    }
}

TEST(SurfaceGeometry, RubberBandSelectsTheSameWhicheverWayItIsDragged) {
    // The second control reaches to 70 by 60 and so sticks out of the 60 by 55 rubber band. It is
    // selected all the same, since overlapping is enough.
    const QRect controls[] = {{10, 10, 20, 10}, {50, 50, 20, 10}, {200, 10, 5, 5}};
    const QRect forward = RubberBandRect({0, 0}, {60, 55});
    const QRect backward = RubberBandRect({60, 55}, {0, 0});
    const QRect crossed = RubberBandRect({60, 0}, {0, 55});
    EXPECT_EQ(forward, backward);
    EXPECT_EQ(forward, crossed);
    const bool expected[] = {true, true, false};
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(RubberBandSelects(backward, controls[i]), expected[i]) << i;
}

TEST(SurfaceGeometry, AlignFormulasOverTheSelection) {
    // Each item pairs bounds with the size of the area around it. acCenterHorizontally uses that
    // size, (200 - 20) / 2 = 90, while acRightEdges works from the extent of the selection, x from
    // 10 to 110: 110 - 20 = 90.
    const std::vector<TAlignItem> three = {{{10, 5, 20, 10}, {200, 100}},
                                           {{40, 30, 30, 20}, {200, 100}},
                                           {{100, 60, 10, 10}, {200, 100}}};
    using A = TAlignCommand;
    struct Row {
        A Command;
        std::vector<QPoint> Expected;
        // clang-format off
    } rows[] = {
        {A::acLeftEdges, {{10, 5}, {10, 30}, {10, 60}}},
        {A::acHorizontalCenters, {{(110 + 10 - 20) / 2, 5}, {(110 + 10 - 30) / 2, 30}, {(110 + 10 - 10) / 2, 60}}},
        {A::acCenterHorizontally, {{90, 5}, {85, 30}, {95, 60}}},
        {A::acSpaceHorizontally, {{10, 5}, {10 + 30, 30}, {100, 60}}},  // step (100 - 10) / 3 = 30
        {A::acRightEdges, {{90, 5}, {80, 30}, {100, 60}}},
        {A::acTops, {{10, 5}, {40, 5}, {100, 5}}},
        {A::acVerticalCenters, {{10, (70 + 5 - 10) / 2}, {40, (70 + 5 - 20) / 2}, {100, (70 + 5 - 10) / 2}}},
        {A::acCenterVertically, {{10, 45}, {40, 40}, {100, 45}}},
        {A::acSpaceVertically, {{10, 5}, {40, 5 + 18}, {100, 60}}},  // step (60 - 5) / 3 = 18
        {A::acBottoms, {{10, 60}, {40, 50}, {100, 60}}},
    };
    // clang-format on
    for (const Row& r : rows) {
        const auto out = AlignedBounds(three, r.Command);
        ASSERT_EQ(out.size(), 3u);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(out[i].topLeft(), r.Expected[i]) << int(r.Command) << " #" << i;
            EXPECT_EQ(out[i].size(), three[i].Bounds.size());
        }
    }
    // One control aligned left stays; two spaced equally move neither; none gives nothing.
    EXPECT_EQ(AlignedBounds({three[1]}, A::acLeftEdges)[0], three[1].Bounds);
    const auto two = AlignedBounds({three[0], three[2]}, A::acSpaceHorizontally);
    EXPECT_EQ(two[0], three[0].Bounds);
    EXPECT_EQ(two[1], three[2].Bounds);
    EXPECT_TRUE(AlignedBounds({}, A::acTops).empty());
}

TEST(SurfaceGeometry, KeyboardResizesWithShiftNeverBelowOnePixelAndMovesWithCtrl) {
    const QRect b(10, 10, 1, 5);
    struct Row {
        int Key;
        // Shift changes the size and Ctrl the position, one pixel at a time. Without either
        // modifier, or with a key that is no arrow, the bounds come back as they were.
        Qt::KeyboardModifiers Mods;
        QRect Expected;
        // clang-format off
    } rows[] = {
        {Qt::Key_Left, Qt::ShiftModifier, b},  // 1 pixel wide stays
        {Qt::Key_Right, Qt::ShiftModifier, {10, 10, 2, 5}},
        {Qt::Key_Up, Qt::ShiftModifier, {10, 10, 1, 4}},
        {Qt::Key_Down, Qt::ShiftModifier | Qt::ControlModifier, {10, 10, 1, 6}},  // Shift wins
        {Qt::Key_Left, Qt::ControlModifier, {9, 10, 1, 5}},
        {Qt::Key_Down, Qt::ControlModifier, {10, 11, 1, 5}},
        {Qt::Key_Left, Qt::NoModifier, b},
        {Qt::Key_A, Qt::ControlModifier, b},
    };
    // clang-format on
    for (const Row& r : rows) EXPECT_EQ(NudgedBounds(b, r.Key, r.Mods), r.Expected) << r.Key;
}

TEST(SurfaceGeometry, SelectionMarksWidenByTheFrameExceptForLines) {
    const auto marks = SelectionMarks({10, 20, 40, 20}, 2, false);  // widened to 8..52, 18..42
    // Order: the four corners, then the middles of top, bottom, left and right. The points sit 2
    // inside the widened left and top edges and 3 inside the right and bottom ones: 8 + 2 = 10, 52
    // - 3 = 49. The middles halve the widened box: (8 + 52) / 2 = 30.
    const std::array<QPoint, 8> expected = {QPoint(10, 20), QPoint(49, 20), QPoint(10, 39),
                                            QPoint(49, 39), QPoint(30, 20), QPoint(30, 39),
                                            QPoint(10, 30), QPoint(49, 30)};
    EXPECT_EQ(marks, expected);
    // A line is not widened, so the first mark is counted from its own corner: 10 + 2 = 12 and 20
    // + 2 = 22.
    EXPECT_EQ(SelectionMarks({10, 20, 40, 20}, 2, true)[0], QPoint(12, 22));
}

TEST(SurfaceGeometry, BandsStackAtPageWidthUnderTitlesWithSplitters) {
    // Both margins come off before the last argument multiplies: 794 - 38 - 38 = 718, and 2 * 718
    // = 1436.
    EXPECT_EQ(DesignWidth(794, 38, 38, 1), 718);
    EXPECT_EQ(DesignWidth(794, 38, 38, 2), 1436);
    // The area is 700 wide and begins 25 from the left, so a panel measures 725. A title of 21 and
    // a height of 40 end the first panel at 61; its splitter takes 3, and the next band starts at
    // 64.
    const auto stack = BandStack({40, 0}, 700);
    ASSERT_EQ(stack.size(), 2u);
    EXPECT_EQ(stack[0].Panel, QRect(0, 0, 725, 61));
    EXPECT_EQ(stack[0].Title, QRect(0, 0, 725, 21));
    EXPECT_EQ(stack[0].Area, QRect(25, 21, 700, 40));
    EXPECT_EQ(stack[0].Splitter, QRect(0, 61, 725, 3));
    EXPECT_EQ(stack[1].Panel, QRect(0, 64, 725, 21));  // a band of no height: just its title
    EXPECT_EQ(stack[1].Area.height(), 0);
}

TEST(SurfaceGeometry, StatusTexts) {
    EXPECT_EQ(ControlStatusText({10, 40, 50, 20}), QStringLiteral("(L:10,T:40),(W:50,H:20)"));
    EXPECT_EQ(MouseStatusText({-3, 7}), QStringLiteral("X:-3,Y:7"));
    EXPECT_EQ(HandleCursor(R::scrLeftTop), Qt::SizeFDiagCursor);
    EXPECT_EQ(HandleCursor(R::scrRightTop), Qt::SizeBDiagCursor);
    EXPECT_EQ(HandleCursor(R::scrNone), Qt::ArrowCursor);
}

}  // namespace
}  // namespace klv
