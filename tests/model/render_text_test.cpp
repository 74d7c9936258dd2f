/*
 * Checks how a label places, wraps, rotates and replaces its text. TextOffset is tested alone with
 * fixed numbers, while the label tests draw into a recorder and compare the recorded texts and
 * fills with the height that Draw returns. Expected widths and line heights come from the same
 * font engine the label's font is realized with, so they do not depend on the fonts installed. The
 * report's state decides whether a label shows its caption or its current value.
 */
#include "RecordedItems.h"
#include "ReportTestSupport.h"

#include "model/TextDrawing.h"
#include "platform/gfx/FontEngine.h"

#include <gtest/gtest.h>

namespace klv {
namespace {

using test::OfKind;
using test::Record;
using test::TRecordedKind;

struct TOffsetCase {
    TAlignment Alignment;
    // The angle is in degrees, and 90 makes the text run upwards. W and H are the size of the
    // unrotated text, AvailW and AvailH the room inside the frame, which may be negative.
    int Angle, W, H, AvailW, AvailH;
    TPoint Expected;
};

TEST(TextOffset, FollowsAlignmentAndAngleWithTruncatedProducts) {
    using A = TAlignment;
    // clang-format off
    const TOffsetCase cases[] = {
        {A::taLeftJustify, 0, 40, 10, 100, 100, {0, 0}},
        {A::taLeftJustify, 90, 40, 10, 100, 100, {0, 40}},    // upward text starts at y = its width
        {A::taLeftJustify, 90, 40, 10, 100, 30, {0, 30}},     // ... at most the available height
        {A::taLeftJustify, 45, 40, 10, 100, 100, {0, 28}},    // 40 sin 45 = 28.28
        {A::taLeftJustify, 180, 40, 10, 100, 100, {40, 10}},  // upside down: from the right, below
        {A::taLeftJustify, 270, 40, 10, 100, 100, {10, 0}},
        {A::taLeftJustify, 300, 40, 10, 100, 100, {8, 0}},    // -(10 sin 300) = 8.66
        {A::taLeftJustify, 180, 400, 10, 100, 100, {100, 10}}, // at most the available width
        {A::taRightJustify, 0, 40, 10, 100, 100, {60, 0}},
        {A::taRightJustify, 0, 150, 10, 100, 100, {0, 0}},    // wider than the control: its left edge
        {A::taRightJustify, 90, 40, 10, 100, 100, {90, 40}},
        {A::taRightJustify, 200, 40, 10, 100, 100, {100, 9}},  // y = -(10 cos 200) = 9.39
        {A::taCenter, 0, 40, 10, 100, 100, {30, 0}},
        {A::taCenter, 0, 150, 10, 100, 100, {0, 0}},
        {A::taCenter, 90, 40, 10, 100, 100, {45, 40}},
        {A::taCenter, 0, 41, 10, 101, 100, {30, 0}},          // both halves truncated: 50 - 20
        {A::taLeftJustify, 0, 40, 10, -4, -6, {-4, -6}},      // a frame wider than the control
        {A::taRightJustify, 0, 40, 10, -4, -6, {0, -6}},
        {A::taCenter, 0, 40, 10, -4, -6, {0, -6}},
    };
    // clang-format on
    for (const TOffsetCase& c : cases) {
        // Aligned right or centred, unrotated text never starts left of 0: width 150 in 100 gives
        // 0 and not -50. Left-aligned offsets are capped by the available size even when that is
        // negative, so -4 and -6 come back unchanged.
        const TPoint p = TextOffset(c.Alignment, c.Angle, c.W, c.H, c.AvailW, c.AvailH);
        EXPECT_EQ(p, c.Expected) << "alignment " << int(c.Alignment) << " angle " << c.Angle
                                 << " got " << p.X << "," << p.Y;
    }
}

// A label on a band of a report (idle unless a test sets ReportState).
class LabelDrawing : public ::testing::Test {
protected:
    // Runs before each test on a new fixture, so settings made on the label do not carry over. The
    // class registration is therefore repeated for each test and must tolerate that.
    void SetUp() override {
        test::RegisterReportClasses();
        FBand = FReport.GetBand(FReport.GetIndexBand(TBandType::btDetail));
        // AddElement gives an index, which Object turns into the element. The cast is unchecked
        // and holds because the element was created from the class info of TKlvLabel.
        FLabel =
            static_cast<TKlvLabel*>(FBand->Object(FBand->AddElement(TKlvLabel::StaticClassInfo())));
        FLabel->SetDisplayName(QStringLiteral("Hello"));
        FLabel->SetLeft(10);
        FLabel->SetTop(20);
        // The height is left at its default, and the 20 + 2 expected for a label that does not
        // stretch depends on it.
        FLabel->SetWidth(100);
    }
    int TextWidth(const QString& text) const {
        // Reads the label's font at the time of the call, so a test that changes the font has to
        // measure afterwards.
        return TFontEngine::Instance().Realize(FLabel->Font())->TextWidth(text);
    }
    int LineHeight() const {
        return TFontEngine::Instance().Realize(FLabel->Font())->TextMetric().tmHeight;
    }
    // Draws the label into its own rectangle; `height` gets what Draw returns.
    std::vector<test::TRecordedItem> DrawLabel(int& height, unsigned flags = 0) {
        return Record([&](TCanvas& canvas) {
            TRect r = Bounds(FLabel->Left(), FLabel->Top(), FLabel->Width(), FLabel->Height());
            height = FLabel->Draw(canvas, r, 0, flags);
        });
    }

    // The two pointers below refer to objects reached through this report, and the fixture never
    // deletes them itself.
    TKalvento FReport;
    TKlvBand* FBand = nullptr;
    TKlvLabel* FLabel = nullptr;
};

TEST_F(LabelDrawing, UnrotatedTextIsAlignedByMovingItsLeftEdgeInsideTheFrame) {
    const int w = TextWidth(QStringLiteral("Hello"));
    // With a frame of 1 the inside starts at 10 + 1 = 11 and is 100 - 2 = 98 wide. Centring halves
    // the room and the text separately, 49 - w / 2, so an odd w is rounded down before it is
    // subtracted.
    const struct {
        TAlignment Alignment;
        int X;
    } cases[] = {{TAlignment::taLeftJustify, 11},
                 {TAlignment::taRightJustify, 11 + 98 - w},
                 {TAlignment::taCenter, 11 + 49 - w / 2}};
    for (const auto& c : cases) {
        FLabel->SetAlignment(c.Alignment);
        int h = 0;
        const auto texts = OfKind(DrawLabel(h), TRecordedKind::rkText);
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_EQ(texts[0].X, c.X) << int(c.Alignment);
        EXPECT_EQ(texts[0].Y, 21) << "one frame width below the top";
    }
}

TEST_F(LabelDrawing, WrappedLabelStretchesToItsLines) {
    FLabel->SetDisplayName(QStringLiteral("aaa bbb ccc"));
    FLabel->SetWidth(TextWidth(QStringLiteral("aaa bbb")) +
                     2);  // room for two words inside the frame
    int h = 0;
    const auto texts = OfKind(DrawLabel(h), TRecordedKind::rkText);
    // Fatal, because the next line reads both elements.
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[1].Y - texts[0].Y, LineHeight());
    EXPECT_EQ(h, 2 * LineHeight() + 2);

    FLabel->SetStretch(false);
    DrawLabel(h);
    EXPECT_EQ(h, 20 + 2) << "a label that does not stretch uses its height plus the frame";
}

TEST_F(LabelDrawing, MeasuringReturnsTheHeightAndDrawsNothing) {
    FLabel->SetDisplayName(QStringLiteral("aaa bbb ccc"));
    // Only one word fits into a line, which makes three lines from the three words.
    FLabel->SetWidth(TextWidth(QStringLiteral("aaa")) + 2);
    int h = 0;
    const auto items = DrawLabel(h, DT_CALCRECT);
    EXPECT_TRUE(items.empty());
    EXPECT_EQ(h, 3 * LineHeight() + 2);
}

TEST_F(LabelDrawing, RotatedTextUsesARotatedFontAtItsOffset) {
    FLabel->SetAngle(90);
    // The text starts lower by its own width, but at most by the available height. The default
    // height would cap that offset, so the label is made tall enough to show the full width.
    FLabel->SetHeight(200);
    int h = 0;
    const auto texts = OfKind(DrawLabel(h), TRecordedKind::rkText);
    ASSERT_EQ(texts.size(), 1u);
    // Escapement counts tenths of a degree, so 90 degrees is 900.
    EXPECT_EQ(texts[0].Escapement, 900);
    EXPECT_EQ(texts[0].X, 11);
    EXPECT_EQ(texts[0].Y, 21 + TextWidth(QStringLiteral("Hello")));
    EXPECT_EQ(h, LineHeight() + 2) << "rotated text takes one line";
}

TEST_F(LabelDrawing, EmptyTextTakesALineUnlessBlankLinesAreRemoved) {
    FLabel->SetDisplayName(QString());
    int h = 0;
    DrawLabel(h, DT_CALCRECT);
    EXPECT_EQ(h, LineHeight() + 2);
    FLabel->KvPrintWhen().SetRemoveBlankLine(true);
    DrawLabel(h, DT_CALCRECT);
    // No line is left, only the frame of 1 above and below.
    EXPECT_EQ(h, 2);
}

TEST_F(LabelDrawing, DuringGenerationTheCurrentValueIsShownAndBecomesThePreviousValue) {
    // In the idle state the label would show the caption "Hello" from SetUp instead of its current
    // value.
    FReport.ReportState = TKalventoState::rsPrepare;
    FLabel->SetCurValue(Variant(QStringLiteral("Value")));
    int h = 0;
    EXPECT_EQ(test::Texts(DrawLabel(h)), QStringList{QStringLiteral("Value")});
    // Drawing stores the shown value as the previous one, which is what the suppression of
    // repeated values compares with on the next draw.
    EXPECT_EQ(FLabel->PrevValue().AsString(), QStringLiteral("Value"));
}

TEST_F(LabelDrawing, RepeatedValueIsSuppressedWhenRepeatsAreOff) {
    FReport.ReportState = TKalventoState::rsPrepare;
    FLabel->KvPrintWhen().SetRepeatedValues(false);
    FLabel->SetCurValue(Variant(QStringLiteral("same")));
    FLabel->SetPrevValue(Variant(QStringLiteral("same")));
    // Starts at -1 so that the 0 checked below must have been written by Draw.
    int h = -1;
    EXPECT_TRUE(DrawLabel(h).empty());
    EXPECT_EQ(h, 0);
    FLabel->SetCurValue(Variant(QStringLiteral("new")));
    EXPECT_EQ(test::Texts(DrawLabel(h)), QStringList{QStringLiteral("new")});
}

TEST_F(LabelDrawing, FirstTrueHighlightFillsTheBackgroundAndErrorsAreSkipped) {
    FReport.ReportState = TKalventoState::rsPrepare;
    FLabel->SetCurValue(Variant(QStringLiteral("x")));
    const std::pair<const char*, TColor> highLights[] = {
        {"1 +", clRed},
        {"1 = 2", clBlue},
        {"1 = 1", clLime},
        {"2 = 2", clYellow}};  // broken, false, true, later
    for (const auto& [expression, color] : highLights) {
        // The order of adding is the order of trying: the third entry wins although the fourth is
        // true as well.
        TKlvHighLight* highLight = FLabel->HighLights().Add();
        highLight->SetExpression(QString::fromLatin1(expression));
        highLight->SetColor(color);
    }
    int h = 0;
    const auto fills = OfKind(DrawLabel(h), TRecordedKind::rkFill);
    ASSERT_EQ(fills.size(), 1u) << "a transparent control is filled when a highlight applies";
    EXPECT_EQ(fills[0].Color, uint32_t(clLime));
    // The fill covers the whole label including its frame, from 10 to 10 + 100, while text starts
    // at 11.
    EXPECT_EQ(fills[0].X, 10);
    EXPECT_EQ(fills[0].X2, 110);

    FReport.ReportState = TKalventoState::rsNone;
    EXPECT_TRUE(OfKind(DrawLabel(h), TRecordedKind::rkFill).empty())
        << "highlights act only during generation";
}

}  // namespace
}  // namespace klv
