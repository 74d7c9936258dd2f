/*
 * Checks where frame pictures, lines and fills land, without comparing pixels. FrameTiles is
 * tested directly as a calculation of source and destination rectangles, while DrawKlvFrame and
 * the control's Draw run against a recording canvas whose items are filtered by kind. Tile order
 * is part of the expected results, because whole lists are compared.
 */
#include "RecordedItems.h"

#include "model/FrameDrawing.h"
#include "model/KlvFrame.h"
#include "model/KlvLabel.h"

#include <gtest/gtest.h>

namespace klv {
namespace {

using test::OfKind;
using test::TRecordedKind;

std::vector<TRect> Dests(TKvPicType kind, const TRect& rect, int pw, int ph) {
    std::vector<TRect> dests;
    for (const TFrameTile& t : FrameTiles(kind, rect, pw, ph)) dests.push_back(t.Dest);
    return dests;
}

TEST(FrameTiles, TilesCoverTheRectangleClippedToIt) {
    // 100 x 50 at (10, 10), tile 40 x 30: nearest(2.5) = 2 across (0, 40, 80), nearest(1.67) = 2
    // down (0, 30, 60: clipped away).
    const auto tiles = FrameTiles(TKvPicType::btTile, TRect{10, 10, 110, 60}, 40, 30);
    // Three columns of two visible rows, listed column by column, so index 1 is the lower tile of
    // the first column.
    ASSERT_EQ(tiles.size(), 6u);
    EXPECT_EQ(tiles[0].Dest, (TRect{10, 10, 50, 40}));
    EXPECT_EQ(tiles[1].Dest, (TRect{10, 40, 50, 60}));
    EXPECT_EQ(tiles[1].Source, (TRect{0, 0, 40, 20}))
        << "the clipped part comes from the tile's top";
    // The last tile would span x 90 to 130 and y 40 to 70; clipping at 110 and 60 leaves 20 by 20,
    // and Source shrinks equally so the picture is cut, not squeezed.
    EXPECT_EQ(tiles[5].Dest, (TRect{90, 40, 110, 60}));
    EXPECT_EQ(tiles[5].Source, (TRect{0, 0, 20, 20}));
}

TEST(FrameTiles, TileAsFrameCoversOnlyTheEdges) {
    const auto dests = Dests(TKvPicType::btTileAsFrame, TRect{0, 0, 60, 60}, 20, 20);
    // Rows at y 0 and 40 for x 0, 20, 40, 60 (clipped away); columns at x 0 and 40 for y 20,
    // 40, 60.
    const std::vector<TRect> expected = {
        {0, 0, 20, 20},   {0, 40, 20, 60}, {20, 0, 40, 20},  {20, 40, 40, 60}, {40, 0, 60, 20},
        {40, 40, 60, 60}, {0, 20, 20, 40}, {40, 20, 60, 40}, {0, 40, 20, 60},  {40, 40, 60, 60}};
    // The bottom corners appear twice, once from the rows and once from the columns. The centre,
    // {20, 20, 40, 40}, is absent.
    EXPECT_EQ(dests, expected);
}

TEST(FrameTiles, CornersAndDegeneratePictures) {
    EXPECT_EQ(
        Dests(TKvPicType::btCorners, TRect{0, 0, 100, 50}, 10, 5),
        (std::vector<TRect>{{0, 0, 10, 5}, {90, 0, 100, 5}, {0, 45, 10, 50}, {90, 45, 100, 50}}));
    EXPECT_TRUE(FrameTiles(TKvPicType::btTile, TRect{0, 0, 100, 50}, 0, 10).empty())
        << "zero width: no picture";
    EXPECT_TRUE(FrameTiles(TKvPicType::btTileAsFrame, TRect{0, 0, 100, 50}, 10, 0).empty());
    // Stretching yields no tiles; the drawing test below expects it as one picture over the whole
    // rectangle.
    EXPECT_TRUE(FrameTiles(TKvPicType::btStretch, TRect{0, 0, 100, 50}, 10, 10).empty());
}

std::vector<test::TRecordedItem> DrawFrame(const TKlvFrame& frame, const TRect& rect) {
    return test::Record([&](TCanvas& canvas) { DrawKlvFrame(canvas, frame, rect); });
}

TEST(FrameDrawing, SidesAreLinesAlongTheEdgesWithTheFramePen) {
    TKlvFrame frame;
    frame.SetFrameType({TKvFrameSide::ftTop, TKvFrameSide::ftLeft});
    frame.SetWidth(3);
    frame.SetColor(clRed);
    const auto lines = OfKind(DrawFrame(frame, TRect{10, 20, 110, 60}), TRecordedKind::rkLine);
    ASSERT_EQ(lines.size(), 2u);
    // Lines lie on the rectangle's edge itself, not moved inwards for the pen width of 3, and top
    // comes before left.
    EXPECT_EQ((std::array{lines[0].X, lines[0].Y, lines[0].X2, lines[0].Y2}),
              (std::array{10, 20, 110, 20}));
    EXPECT_EQ((std::array{lines[1].X, lines[1].Y, lines[1].X2, lines[1].Y2}),
              (std::array{10, 20, 10, 60}));
    EXPECT_EQ(lines[0].PenWidth, 3);
    EXPECT_EQ(lines[0].Color, uint32_t(clRed));
}

TEST(FrameDrawing, WhiteBackColourLeavesTheBackgroundAndOthersFillIt) {
    TKlvFrame frame;
    EXPECT_TRUE(OfKind(DrawFrame(frame, TRect{0, 0, 50, 50}), TRecordedKind::rkFill).empty());
    frame.SetBackColor(clYellow);
    const auto fills = OfKind(DrawFrame(frame, TRect{0, 0, 50, 50}), TRecordedKind::rkFill);
    ASSERT_EQ(fills.size(), 1u);
    EXPECT_EQ(fills[0].Color, uint32_t(clYellow));
}

TEST(FrameDrawing, PictureKindsDrawWhereTheyBelong) {
    TKlvFrame frame;
    const TBitmap tile(20, 10);
    TPicture picture;
    picture.SetGraphic(&tile);
    frame.SetPicture(picture);
    // Centring a 20 x 10 picture in 100 x 50 leaves (100 - 20) / 2 = 40 at the left and (50 - 10)
    // / 2 = 20 above, which gives {40, 20, 60, 30}.
    const struct {
        TKvPicType Kind;
        size_t Count;
        TRect First;
    } cases[] = {
        {TKvPicType::btNone, 0, {}},
        {TKvPicType::btCenter, 1, {40, 20, 60, 30}},
        {TKvPicType::btStretch, 1, {0, 0, 100, 50}},
        {TKvPicType::btTile, 5 * 5, {0, 0, 20, 10}},  // 0..5 each way; the sixth is clipped away
        {TKvPicType::btCorners, 4, {0, 0, 20, 10}}};
    for (const auto& c : cases) {
        frame.SetPicType(c.Kind);
        const auto pictures =
            OfKind(DrawFrame(frame, TRect{0, 0, 100, 50}), TRecordedKind::rkPicture);
        ASSERT_EQ(pictures.size(), c.Count) << int(c.Kind);
        // Without this guard the btNone case would index an empty list.
        if (c.Count > 0) {
            EXPECT_EQ((TRect{pictures[0].X, pictures[0].Y, pictures[0].X2, pictures[0].Y2}),
                      c.First)
                << int(c.Kind);
        }
    }
}

TEST(ControlFrame, ContentIsInsetByTheFrameWidthAndTheHeightIncludesIt) {
    TKlvLabel label;
    label.SetHeight(30);
    label.Frame().SetWidth(4);
    label.Frame().SetFrameType({TKvFrameSide::ftBottom});
    TRect r{0, 0, 100, 30};
    int h = 0;
    // The qualified call runs the base class Draw even if the label overrides it, so the label's
    // own drawing stays out. Draw changes r in place to the content area.
    test::Record([&](TCanvas& canvas) { h = label.TKlvControl::Draw(canvas, r, 0, 0); });
    // All four sides move in by 4 although just the bottom side is drawn, and the height grows by
    // twice the width: 30 + 2 * 4 = 38.
    EXPECT_EQ(r, (TRect{4, 4, 96, 26}));
    EXPECT_EQ(h, 30 + 8);
}

}  // namespace
}  // namespace klv
