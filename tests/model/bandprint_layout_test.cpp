/*
 * Checks band layout, first through the functions that fold an x position, match it to a bar and
 * place a control vertically, then through PrintBand on a real report. The fixture opens a page,
 * the tests add controls to its detail band and pass PrintBand the band's top and bottom. With
 * DT_CALCRECT it measures without drawing, with 0 it draws, and both return the height. Page ends
 * the document and reads the drawn records back, so it comes after the last PrintBand call.
 */
#include "RecordedItems.h"
#include "ReportTestSupport.h"
#include "printer_fake.h"

#include "model/BandPrinter.h"
#include "platform/gfx/FontEngine.h"

#include <gtest/gtest.h>

namespace klv {
namespace {

using test::OfKind;
using test::TRecordedKind;

// Folding takes the remainder by the bar width and adds the column's left: 450 leaves 150, plus 20
// is 170.
TEST(BandLayoutRules, FoldingBarsAndPlacement) {
    EXPECT_EQ(FoldedX(450, 300, 20), 170) << "1.5 bar widths: half a bar from the column's left";
    EXPECT_EQ(FoldedX(40, 300, 20), 60);
    EXPECT_EQ(FoldedX(40, 0, 20), 60) << "no bar width: no folding";

    // A bar holds its left edge but not its right one: with width 300, bar 1 runs from 300 to 599,
    // so 299 falls in bar 0 and 600 in bar 2.
    const struct {
        int Left, Bar;
        bool In;
    } bars[] = {{450, 0, false}, {450, 1, true},  {300, 1, true},
                {299, 1, false}, {600, 1, false}, {0, 0, true}};
    for (const auto& b : bars)
        EXPECT_EQ(InBar(b.Left, b.Bar, 300), b.In) << b.Left << " in bar " << b.Bar;

    using P = TKlvObjectPosition;
    // The band runs from 100 to 200, the control is 30 high and its designed top is 7. Centring
    // leaves 70 free, half of it above: 135.
    const struct {
        P Position;
        int Expected;
    } places[] = {{P::opDesigned, 100 + 7},
                  {P::opTopBand, 100},
                  {P::opBottomBand, 200 - 30},
                  {P::opCenterBand, 100 + 35}};
    for (const auto& p : places)
        EXPECT_EQ(PlacedTop(p.Position, 100, 200, 30, 7), p.Expected) << int(p.Position);
    // One more unit of band height leaves 71 free, and the half of 35.5 is dropped.
    EXPECT_EQ(PlacedTop(P::opCenterBand, 100, 201, 30, 7), 135) << "the centre rounds toward zero";
}

// A report with one open page, the bar and column set by the test; the band is its detail band.
class PrintBandTest : public ::testing::Test {
protected:
    // PrintBand throws without an open page, so the page is opened here. Bar width 300 and column
    // left 20 are the numbers behind the expected x positions, and a band 600 wide spans two bars.
    void SetUp() override {
        test::RegisterReportClasses();
        FReport.BeginDoc();
        // The qualified call runs the base class's NewPage even if the report overrides it.
        FReport.TKvPrintBaseComponent::NewPage(false);
        FReport.intBarWidth = 300;
        FReport.intColumnLeft = 20;
        FBand = FReport.GetBand(FReport.GetIndexBand(TBandType::btDetail));
        FBand->SetLeft(0);
        FBand->SetWidth(600);
    }
    // The cast holds because the element is created from T's own class info. The display name is
    // the text a label prints, which lets tests tell labels apart.
    template <class T>
    T* Add(int left, int top, const QString& name = QStringLiteral("x")) {
        auto* c = static_cast<T*>(FBand->Object(FBand->AddElement(T::StaticClassInfo())));
        c->SetLeft(left);
        c->SetTop(top);
        c->SetDisplayName(name);
        return c;
    }
    // Ends the page and returns what it holds.
    std::vector<test::TRecordedItem> Page() {
        // The records are read from page 0, bar 0 even when a test sets intCurBar to 1: that field
        // selects the controls to draw, not the page they land on.
        FReport.EndDoc();
        return test::RecordedItems(FReport.GetPage(0, 0)->Data());
    }
    // Taken from the realized font, so expected heights follow whatever font the machine supplies.
    int LineHeight(const TKlvControl& c) const {
        return TFontEngine::Instance().Realize(c.Font())->TextMetric().tmHeight;
    }

    // Declared before the report, so the fake printer is in place when the report is built and
    // outlives it.
    test::TScopedPrinter FPrinter{test::FakeA4()};
    TKalvento FReport;
    TKlvBand* FBand = nullptr;
};

TEST_F(PrintBandTest, ControlIsDrawnOnlyInTheBarItsLeftEdgeLiesIn) {
    Add<TKlvLabel>(450, 10, QStringLiteral("second"));
    Add<TKlvLabel>(10, 10, QStringLiteral("first"));
    FReport.intCurBar = 1;
    PrintBand(*FBand, 100, 200, 0);
    const auto texts = OfKind(Page(), TRecordedKind::rkText);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].Text, QStringLiteral("second"));
    // 450 folds to 150, the column adds 20, and the text starts one pixel inside the label's
    // frame.
    EXPECT_EQ(texts[0].X, 150 + 20 + 1);
    EXPECT_EQ(texts[0].Y, 100 + 10 + 1);
}

// Drawing filters by bar but measuring doesn't, so a label at 450, beyond the first bar, still
// sets the height: its top, one text line and two frame pixels.
TEST_F(PrintBandTest, MeasuringCountsEveryControlWhateverItsBar) {
    FBand->SetStretch(true);
    Add<TKlvLabel>(450, 30);
    EXPECT_EQ(PrintBand(*FBand, 100, 500, DT_CALCRECT), 30 + 0 + LineHeight(*FBand->Object(0)) + 2);
}

TEST_F(PrintBandTest, StretchingBandTakesTheLowestBottomOfItsControls) {
    FBand->SetStretch(true);
    auto* wrapped = Add<TKlvLabel>(10, 10, QStringLiteral("aaa bbb ccc"));
    // Room for one word plus a frame pixel on each side, so the three words take three lines.
    wrapped->SetWidth(
        TFontEngine::Instance().Realize(wrapped->Font())->TextWidth(QStringLiteral("aaa")) + 2);
    // Added last but ending higher, so a height taken from the last control instead of the lowest
    // one would fail.
    Add<TKlvLabel>(10, 5, QStringLiteral("short"));
    const int lh = LineHeight(*wrapped);
    EXPECT_EQ(PrintBand(*FBand, 100, 900, DT_CALCRECT), 10 + 3 * lh + 2);
    EXPECT_EQ(PrintBand(*FBand, 100, 900, 0), 10 + 3 * lh + 2);
    FBand->SetStretch(false);
    EXPECT_EQ(PrintBand(*FBand, 100, 900, DT_CALCRECT), FBand->Height())
        << "a fixed band keeps its height";
}

TEST_F(PrintBandTest, WrappedTextMeasuresTheLinesItIsDrawnInsideItsFrame) {
    FBand->SetStretch(true);
    // One line at the control's full width, two inside its frame.
    auto* wrapped = Add<TKlvLabel>(10, 10, QStringLiteral("aaa bbb"));
    // One pixel wider than the text, but the frame takes two, which leaves the inside one pixel
    // short and forces a second line. Measuring at the full width would return one line too few.
    wrapped->SetWidth(
        TFontEngine::Instance().Realize(wrapped->Font())->TextWidth(QStringLiteral("aaa bbb")) + 1);
    const int lh = LineHeight(*wrapped);
    EXPECT_EQ(PrintBand(*FBand, 100, 900, DT_CALCRECT), 10 + 2 * lh + 2);
    EXPECT_EQ(PrintBand(*FBand, 100, 900, 0), 10 + 2 * lh + 2);
    const auto texts = OfKind(Page(), TRecordedKind::rkText);
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[1].Y - texts[0].Y, lh);
}

TEST_F(PrintBandTest, ObjectPositionPlacesControlsVertically) {
    using P = TKlvObjectPosition;
    const P positions[] = {P::opDesigned, P::opTopBand, P::opBottomBand, P::opCenterBand};
    // The enum value spreads the labels sideways so they don't overlap. All have a designed top of
    // 7, which should show only for opDesigned.
    for (P p : positions) Add<TKlvLabel>(10 + 60 * int(p), 7)->SetObjectPosition(p);
    PrintBand(*FBand, 100, 200, 0);
    const auto texts = OfKind(Page(), TRecordedKind::rkText);
    ASSERT_EQ(texts.size(), 4u);
    const int h = LineHeight(*FBand->Object(0)) + 2;  // what each label measures
    EXPECT_EQ(texts[0].Y, 100 + 7 + 1);
    EXPECT_EQ(texts[1].Y, 100 + 1);
    EXPECT_EQ(texts[2].Y, 200 - h + 1);
    EXPECT_EQ(texts[3].Y, 100 + (100 - h) / 2 + 1);
}

// Both boxes lose pen and frame the same way: the stretched height of 88 gives 86, and the
// unstretched height of 20 gives 18.
TEST_F(PrintBandTest, ShapeWithHeightStretchReachesTheBandBottom) {
    auto* tall = Add<TKlvRectangle>(10, 10);
    tall->SetStretch(TShapeStretch::ssHeight);
    Add<TKlvRectangle>(100, 10)->SetStretch(TShapeStretch::ssTallest);
    PrintBand(*FBand, 100, 200, 0);
    const auto boxes = OfKind(Page(), TRecordedKind::rkRectangle);
    ASSERT_EQ(boxes.size(), 2u);
    // Inside the frame from y 111; height 200 - 110 - 2 less the pen (1) and frame (2) plus 1.
    EXPECT_EQ(boxes[0].Y2, 111 + 86);
    EXPECT_EQ(boxes[1].Y2, 111 + 20 - 2) << "ssTallest is laid out like ssNoStretch";
}

// The left edge 310 folds to 10 and moves to 30 with the column. The width stays 600, so the fill
// ends at 630 and isn't cut at the bar's edge.
TEST_F(PrintBandTest, BandBackgroundIsDrawnAtTheFoldedBandRectangle) {
    FBand->SetTransparent(false);
    FBand->SetBackColor(clYellow);
    FBand->SetLeft(310);
    PrintBand(*FBand, 100, 180, 0);
    const auto fills = OfKind(Page(), TRecordedKind::rkFill);
    ASSERT_FALSE(fills.empty());
    EXPECT_EQ((TRect{fills[0].X, fills[0].Y, fills[0].X2, fills[0].Y2}),
              (TRect{30, 100, 630, 180}));
}

// Both kinds of band return 0 and draw no text, but they differ in events: an invisible band still
// raises the after-event, an unprintable one raises only the before-event.
TEST_F(PrintBandTest, InvisibleOrUnprintableBandsYieldNothing) {
    Add<TKlvLabel>(10, 10);
    QStringList log;
    FReport.BeforeBandPrint = [&](TComponent*, TKlvControl*, bool) { log << "before"; };
    FReport.AfterBandPrint = [&](TComponent*, TKlvControl*, bool, bool&) { log << "after"; };
    FBand->SetVisible(false);
    EXPECT_EQ(PrintBand(*FBand, 100, 200, 0), 0);
    EXPECT_EQ(log, (QStringList{"before", "after"}));
    log.clear();
    // Visibility is restored so that the second case depends on CanBePrinted alone.
    FBand->SetVisible(true);
    FBand->SetCanBePrinted(false);
    EXPECT_EQ(PrintBand(*FBand, 100, 200, 0), 0);
    EXPECT_EQ(log, QStringList{"before"}) << "no after-event for a band that may not print";
    EXPECT_TRUE(OfKind(Page(), TRecordedKind::rkText).empty());
}

TEST_F(PrintBandTest, ControlsThatMayNotPrintAreSkipped) {
    Add<TKlvLabel>(10, 10, QStringLiteral("hidden"))->SetVisible(false);
    Add<TKlvLabel>(10, 10, QStringLiteral("unprintable"))->SetCanBePrinted(false);
    Add<TKlvLabel>(10, 10, QStringLiteral("shown"));
    PrintBand(*FBand, 100, 200, 0);
    EXPECT_EQ(test::Texts(Page()), QStringList{QStringLiteral("shown")});
}

TEST_F(PrintBandTest, EventsSayWhetherTheyMeasureAndAbortEndsTheControlLoop) {
    Add<TKlvLabel>(10, 10, QStringLiteral("one"));
    Add<TKlvLabel>(10, 40, QStringLiteral("two"));
    QStringList log;
    auto name = [](TKlvControl* c) { return c->DisplayName(); };
    FReport.BeforeBandPrint = [&](TComponent* s, TKlvControl* c, bool pre) {
        // The first digit is 1 only if the event passes the band as its control and the report as
        // its sender.
        log << QStringLiteral("BB %1 %2").arg(c == FBand && s == &FReport).arg(pre);
    };
    FReport.BeforeControlPrint = [&](TComponent*, TKlvControl* c, bool pre) {
        log << "BC " + name(c) + QString::number(pre);
    };
    FReport.AfterControlPrint = [&](TComponent*, TKlvControl* c, bool pre, bool& abort) {
        log << "AC " + name(c) + QString::number(pre);
        // Aborts only while drawing, so measuring still visits both labels. The drawing pass stops
        // after the first one, yet the band's after-event still comes.
        abort = !pre;
    };
    FReport.AfterBandPrint = [&](TComponent*, TKlvControl*, bool pre, bool&) {
        log << QStringLiteral("AB %1").arg(pre);
    };
    PrintBand(*FBand, 100, 200, DT_CALCRECT);
    PrintBand(*FBand, 100, 200, 0);
    EXPECT_EQ(log, (QStringList{"BB 1 1", "BC one1", "AC one1", "BC two1", "AC two1", "AB 1",
                                "BB 1 0", "BC one0", "AC one0", "AB 0"}));
    EXPECT_EQ(test::Texts(Page()), QStringList{QStringLiteral("one")});
}

// A band is measured and then drawn, so the line number rises only on measuring; otherwise one
// printed band would count twice.
TEST_F(PrintBandTest, MeasuringCountsLinesAndDrawingAddsTheOutline) {
    FBand->SetOutlineExpression(QStringLiteral("'Group ' + 'A'"));
    const int lineNo = FBand->LineNo();
    PrintBand(*FBand, 100, 200, DT_CALCRECT);
    EXPECT_EQ(FBand->LineNo(), lineNo + 1);
    EXPECT_EQ(FReport.Outlines().Count(), 0) << "measuring adds no outline";
    FReport.intCurBar = 1;
    // The top differs from the 100 used for measuring, so the outline's 120 must come from the
    // drawing call.
    PrintBand(*FBand, 120, 200, 0);
    EXPECT_EQ(FBand->LineNo(), lineNo + 1);
    ASSERT_EQ(FReport.Outlines().Count(), 1);
    const TKlvOutline* outline = FReport.Outlines().Items(0);
    EXPECT_EQ(outline->Text(), QStringLiteral("Group A"));
    EXPECT_EQ(outline->PageNo(), FReport.intCurPage);
    EXPECT_EQ(outline->BarNo(), 1);
    EXPECT_EQ(outline->Top(), 120);
}

// Built without the fixture, because its SetUp would open a page.
TEST(PrintBand, RefusesABandWithoutAnOpenPage) {
    test::RegisterReportClasses();
    TKalvento report;
    EXPECT_THROW(PrintBand(*report.GetBand(0), 0, 100, 0), EInvalidOperation);
}

}  // namespace
}  // namespace klv
