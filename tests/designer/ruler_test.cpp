// The ruler: its scales, margins, ticks and labels as pure functions, and the widget's setters.
#include "designer/KvRuler.h"
#include "designer/RulerGeometry.h"

#include <gtest/gtest.h>

namespace klv {
namespace {

// Every label measures 12 by 10 whatever its number, so the expected positions do not depend on
// the fonts of the machine.
const TLabelMeasure kFixedLabel = [](int) { return QSize(12, 10); };

TEST(RulerGeometry, ScaleByMeasureTruncatesTheStepAtTheScreenResolution) {
    struct Row {
        TKvMeasure Measure;
        int Ppi, Ticks, Step, Multiplier;
        // clang-format off
    } rows[] = {
        {TKvMeasure::kvmCentimetre, 96, 2, 18, 1},  // 96 / 5.08 = 18.9: half a centimetre
        {TKvMeasure::kvmInch, 96, 3, 32, 1},
        {TKvMeasure::kvmInch, 100, 3, 33, 1},
        {TKvMeasure::kvmPixels, 96, 2, 25, 50},  // independent of the resolution
        {TKvMeasure::kvmPixels, 144, 2, 25, 50},
    };
    // clang-format on
    for (const Row& r : rows) {
        const TRulerScale s = RulerScale(r.Measure, r.Ppi);
        EXPECT_EQ(s.TicksPerUnit, r.Ticks);
        EXPECT_EQ(s.Step, r.Step) << r.Ppi;
        EXPECT_EQ(s.Multiplier, r.Multiplier);
    }
}

TEST(RulerGeometry, MarginsShadeOnlyWhatIsPositiveBetweenTheOffsets) {
    struct Row {
        TKvDirection Direction;
        // In order: start margin, end margin, start offset, end offset. With {10, 20, 25, 5} on a
        // length of 200 the first shade begins at 25 and the second at 200 - 5 - 20 = 175. A
        // margin of 0 yields no rectangle rather than an empty one.
        TRulerMargins Margins;
        std::vector<QRect> Expected;
    } rows[] = {
        {TKvDirection::kvdHorizontalUp, {0, 20, 0, 0}, {QRect(180, 0, 20, 25)}},  // only the end
        {TKvDirection::kvdHorizontalUp,
         {10, 20, 25, 5},
         {QRect(25, 0, 10, 25), QRect(175, 0, 20, 25)}},
        {TKvDirection::kvdVerticalLeft, {10, 0, 25, 0}, {QRect(0, 25, 200, 10)}},
        {TKvDirection::kvdHorizontalDown, {0, 0, 0, 0}, {}},
    };
    for (const Row& r : rows)
        EXPECT_EQ(RulerMarginRects(r.Direction, {200, 25}, r.Margins), r.Expected);
}

TEST(RulerGeometry, PixelLabelsReadFiftyAHundredWithShortTicksAtTheMidpoints) {
    const auto ticks = RulerTicks(TKvDirection::kvdHorizontalUp, {160, 30}, 0, 0,
                                  RulerScale(TKvMeasure::kvmPixels, 96), {18, 10}, kFixedLabel);
    ASSERT_EQ(ticks.size(), 7u);  // 0, 25, ..., 150
    // Two ticks make a unit, so a long tick reads half its index times 50: tick 4 reads 100. Short
    // ticks report 0, the same as the tick at the origin, so 0 alone does not mark a short tick.
    const int labels[] = {0, 0, 50, 0, 100, 0, 150};
    for (size_t i = 0; i < ticks.size(); ++i) {
        EXPECT_EQ(ticks[i].Line.x1(), int(i) * 25);
        EXPECT_EQ(ticks[i].Label, labels[i]) << i;
    }
    // Up: long ticks from below the labels (h + 2) to the bottom, short ones from the middle.
    EXPECT_EQ(ticks[0].Line, QLine(0, 12, 0, 30));
    EXPECT_EQ(ticks[1].Line, QLine(25, 21, 25, 30));  // (10 + 30 + 2) / 2
    EXPECT_EQ(ticks[2].LabelAt, QPoint(50 - 6, 0));   // centred on the tick
}

TEST(RulerGeometry, TickShapesFollowTheDirection) {
    const TRulerScale scale{2, 10, 1};
    struct Row {
        TKvDirection Direction;
        QLine Long, Short;
        QPoint Label;
    } rows[] = {
        {TKvDirection::kvdHorizontalDown, {20, 0, 20, 18}, {10, 0, 10, 9}, {14, 20}},
        {TKvDirection::kvdHorizontalUp, {20, 12, 20, 30}, {10, 21, 10, 30}, {14, 0}},
        {TKvDirection::kvdVerticalLeft, {20, 20, 30, 20}, {25, 10, 30, 10}, {0, 15}},
        {TKvDirection::kvdVerticalRight, {0, 20, 10, 20}, {0, 10, 5, 10}, {12, 15}},
    };
    for (const Row& r : rows) {
        // The {18, 10} is the room kept for labels, while the measured 12 by 10 centres them: in
        // kvdVerticalRight the long tick ends at 30 - 18 - 2 = 10, and in the horizontal
        // directions the label starts at 20 - 12 / 2 = 14.
        const auto ticks = RulerTicks(r.Direction, {30, 30}, 0, 0, scale, {18, 10}, kFixedLabel);
        // The end is exclusive: a length of 30 has ticks at 0, 10 and 20, and none at 30.
        ASSERT_EQ(ticks.size(), 3u);
        EXPECT_EQ(ticks[1].Line, r.Short) << int(r.Direction);
        EXPECT_EQ(ticks[2].Line, r.Long) << int(r.Direction);
        EXPECT_EQ(ticks[2].LabelAt, r.Label) << int(r.Direction);
    }
}

TEST(RulerGeometry, ARulerShorterThanItsOffsetsHasNoTicks) {
    // The offsets take 25 + 20 = 45 pixels. A length of 40 leaves nothing, while 46 leaves one
    // pixel, enough for the first tick.
    EXPECT_TRUE(RulerTicks(TKvDirection::kvdHorizontalUp, {40, 25}, 25, 20, {2, 18, 1}, {18, 10},
                           kFixedLabel)
                    .empty());
    EXPECT_EQ(RulerTicks(TKvDirection::kvdHorizontalUp, {46, 25}, 25, 20, {2, 18, 1}, {18, 10},
                         kFixedLabel)
                  .size(),
              1u);
}

TEST(KvRuler, PositionWithinTheStepKeepsMarkerAndValue) {
    TKvRuler ruler;
    ruler.SetPositionStep(5);
    ruler.SetPosition(4);
    // A move smaller than the step is dropped: 4 - 0 is below 5, while the next call reaches it
    // exactly and is taken.
    EXPECT_EQ(ruler.Position(), 0);
    ruler.SetPosition(5);
    EXPECT_EQ(ruler.Position(), 5);
    ruler.SetPosition(-1);  // out of sight
    EXPECT_EQ(ruler.Position(), -1);
}

TEST(KvRuler, DirectionDocksToTheMatchingEdgeAndANewRulerToTheTop) {
    TKvRuler ruler;
    EXPECT_EQ(ruler.Align(), Qt::TopEdge);
    const std::pair<TKvDirection, Qt::Edge> rows[] = {
        {TKvDirection::kvdHorizontalDown, Qt::BottomEdge},
        {TKvDirection::kvdVerticalLeft, Qt::LeftEdge},
        {TKvDirection::kvdVerticalRight, Qt::RightEdge}};
    for (auto [direction, edge] : rows) {
        ruler.SetDirection(direction);
        EXPECT_EQ(ruler.Align(), edge);
    }
}

TEST(KvRuler, PaintsWithoutFaultInEveryDirectionAndMeasure) {
    TKvRuler ruler;
    ruler.resize(300, 25);
    ruler.SetMarginStart(10);
    ruler.SetMarginEnd(20);
    // The casts rely on both enumerations counting from 0 without gaps.
    for (int d = 0; d < 4; ++d)
        for (int m = 0; m < 3; ++m) {
            ruler.SetDirection(TKvDirection(d));
            ruler.SetMeasure(TKvMeasure(m));
            // grab() runs the paint code without showing the widget. Setting a direction does not
            // resize it, so the vertical rulers are painted 300 wide and 25 high, where margins of
            // 10 + 20 exceed the length.
            const QImage shot = ruler.grab().toImage();
            EXPECT_EQ(shot.size(), QSize(300, 25));
        }
}

}  // namespace
}  // namespace klv
