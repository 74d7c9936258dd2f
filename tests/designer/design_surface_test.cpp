// The design surface editing a report with the mouse and keyboard: selecting, moving on the
// grid and across bands, resizing, rubber band, palette, deleting, bands' splitters and titles,
// status texts, and painting through the controls' own drawing.
#include "designer/DesignSurface.h"
#include "model/KlvLabel.h"

#include <gtest/gtest.h>
#include <QTest>

namespace klv {
namespace {

class DesignSurface : public ::testing::Test {
protected:
    void SetUp() override {
        // The new report holds a page header, a detail and a page footer.
        for (TKlvBand* band : report.Bands()) band->SetHeight(100);
        // The heights are set before the surface gets the report, so its first layout already uses
        // 100 for each band.
        surface.SetReport(&report);
        surface.show();
    }
    TKlvControl* Add(int band, QRect bounds) {
        TKlvBand* b = report.GetBand(band);
        TKlvControl* c = b->Object(b->AddElement(TKlvLabel::StaticClassInfo()));
        c->SetLeft(bounds.left());
        c->SetTop(bounds.top());
        c->SetWidth(bounds.width());
        c->SetHeight(bounds.height());
        return c;
    }
    // The band's rectangle is asked for on each call, so a point stays right after bands have
    // grown, shrunk or collapsed.
    QPoint At(int band, QPoint local) const { return surface.BandAreaRect(band).topLeft() + local; }
    // Both points are relative to the band's area, and a point outside 0 to its height reaches
    // into a neighbour. With from equal to to, this is a plain click, which the tests use to
    // select a control before dragging it.
    void Drag(int band, QPoint from, QPoint to, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        QTest::mousePress(&surface, Qt::LeftButton, mods, At(band, from));
        QTest::mouseMove(&surface, At(band, to));
        QTest::mouseRelease(&surface, Qt::LeftButton, mods, At(band, to));
    }

    // The surface keeps a pointer to the report, so the report is declared first and is destroyed
    // last.
    TKalvento report;
    TKlvDesignSurface surface;
};

TEST_F(DesignSurface, BandsStackUnderTheirTitlesInReportOrder) {
    ASSERT_EQ(report.BandCount(), 3);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(surface.BandAreaRect(i).height(), 100) << i;
    // QRect::bottom is the last row inside the rectangle, so a gap of exactly one title height
    // already satisfies the strict comparison.
    EXPECT_LT(surface.BandAreaRect(0).bottom(), surface.BandAreaRect(1).top() - kBandTitleHeight);
    EXPECT_GT(surface.BandAreaRect(0).width(), 400);  // the page width less its margins
}

TEST_F(DesignSurface, FirstPressSelectsAndASecondDragMovesOnTheGrid) {
    TKlvControl* c = Add(1, {10, 10, 40, 20});
    // The last pair is the grid: 8 pixels across and 4 down. The unequal steps would reveal the
    // two axes being swapped.
    surface.SetOptions({true, true, {8, 4}});
    Drag(1, {20, 15}, {20, 15});
    EXPECT_TRUE(c->Selected());
    EXPECT_EQ(QPoint(c->Left(), c->Top()), QPoint(10, 10));  // a first press only selects
    Drag(1, {20, 15}, {23, 18});                             // moved to (13, 13)
    // Positions are rounded down to the grid, not to the nearest line: 13 lies closer to 16 than
    // to 8, yet the left becomes 8. The top goes from 13 to 12.
    EXPECT_EQ(QPoint(c->Left(), c->Top()), QPoint(8, 12));
    EXPECT_EQ(c->KlvControlState(), TKlvControlState::scsNothing);
}

TEST_F(DesignSurface, DraggingAHandleResizesWithoutSnapping) {
    TKlvControl* c = Add(1, {10, 10, 40, 20});
    surface.SetOptions({true, true, {8, 8}});
    Drag(1, {20, 15}, {20, 15});
    // The control ends at (50, 30), so the press lands on its corner handle. The new size is the
    // pointer less the control's top left, 61 - 10 = 51 and 35 - 10 = 25, not the old size plus
    // the distance dragged, which would give 53 by 27. Snapping to 8 would give 48 by 24.
    Drag(1, {48, 28}, {61, 35});  // the bottom-right handle
    EXPECT_EQ(QRect(c->Left(), c->Top(), c->Width(), c->Height()), QRect(10, 10, 51, 25));
}

TEST_F(DesignSurface, MovingPastABandsEdgeCrossesIntoTheNeighbourOrGrowsTheLastBand) {
    TKlvControl* c = Add(1, {10, 10, 40, 20});
    Drag(1, {20, 15}, {20, 15});
    // Moving up by 20 takes the top from 10 to -10, which is outside the detail. The control lands
    // with its lower edge on the header's, at 100 - 20 = 80.
    Drag(1, {20, 15}, {20, -5});  // above the detail: to the bottom of the page header
    EXPECT_EQ(c->ParentBand(), report.GetBand(0));
    EXPECT_EQ(c->Top(), 100 - 20);
    // The left of 200 keeps this label clear of the one that has just moved into the same band.
    TKlvControl* first = Add(0, {200, 10, 40, 20});
    Drag(0, {210, 15}, {210, 15});
    // The top would become 10 - 15 = -5, but there is no band above to take the control, so it is
    // held at 0.
    Drag(0, {210, 15}, {210, 0});  // above the first band: stays at its top
    EXPECT_EQ(first->ParentBand(), report.GetBand(0));
    EXPECT_EQ(first->Top(), 0);
    TKlvControl* last = Add(2, {10, 10, 40, 20});
    Drag(2, {20, 15}, {20, 15});
    // The top goes from 10 to 100, the band's full height, so the band grows by the control's
    // height of 20 to hold it.
    Drag(2, {20, 15}, {20, 105});  // below the last band: it grows
    EXPECT_EQ(last->ParentBand(), report.GetBand(2));
    EXPECT_EQ(report.GetBand(2)->Height(), 100 + 20);
    EXPECT_EQ(surface.BandAreaRect(2).height(), 120);
}

TEST_F(DesignSurface, RubberBandSelectsWhatItTouchesInEitherDirection) {
    TKlvControl* a = Add(1, {10, 10, 20, 10});
    TKlvControl* b = Add(1, {60, 60, 20, 10});
    TKlvControl* far = Add(1, {300, 10, 20, 10});
    // The press at (85, 75) lies just outside the second label, which ends at (80, 70), so it
    // starts a rubber band and not a move. Dragging backwards gives a negative width and height
    // that must be put right before comparing.
    Drag(1, {85, 75}, {5, 5});  // from bottom-right to top-left
    EXPECT_TRUE(a->Selected());
    EXPECT_TRUE(b->Selected());
    EXPECT_FALSE(far->Selected());
    // A new rubber band replaces the earlier selection and does not add to it.
    Drag(1, {295, 5}, {330, 30});
    EXPECT_FALSE(a->Selected());
    EXPECT_TRUE(far->Selected());
}

TEST_F(DesignSurface, PaletteCreatesAtThePressAndReturnsToTheArrow) {
    int resets = 0;
    surface.OnPaletteReset = [&] { ++resets; };
    surface.SetPaletteClass(&TKlvLabel::StaticClassInfo());
    // There is no release here: the control must exist, be selected and have given the arrow back
    // by the end of the press alone.
    QTest::mousePress(&surface, Qt::LeftButton, {}, At(1, {30, 40}));
    ASSERT_EQ(report.GetBand(1)->ObjectCount(), 1);
    TKlvControl* c = report.GetBand(1)->Object(0);
    EXPECT_EQ(QPoint(c->Left(), c->Top()), QPoint(30, 40));
    EXPECT_TRUE(c->Selected());
    EXPECT_EQ(surface.PaletteClass(), nullptr);
    EXPECT_EQ(resets, 1);
}

TEST_F(DesignSurface, KeysNudgeTheSelectionAndDeleteRemovesItWithoutUndo) {
    TKlvControl* thin = Add(1, {10, 10, 1, 20});
    TKlvControl* other = Add(2, {10, 10, 30, 20});
    // This selects controls in two bands, so the keys below must act across bands and not just in
    // one.
    report.SelectElements(TKlvSelectMode::kvSelect);
    // Shift with an arrow changes the size: the width of 30 becomes 29, while a width of 1 stays.
    // Control with an arrow moves instead, from top 10 to 11.
    QTest::keyClick(&surface, Qt::Key_Left, Qt::ShiftModifier);
    EXPECT_EQ(thin->Width(), 1);  // never below one pixel
    EXPECT_EQ(other->Width(), 29);
    QTest::keyClick(&surface, Qt::Key_Down, Qt::ControlModifier);
    EXPECT_EQ(thin->Top(), 11);
    EXPECT_EQ(other->Top(), 11);
    QTest::keyClick(&surface, Qt::Key_Delete);
    EXPECT_EQ(report.GetBand(1)->ObjectCount(), 0);
    EXPECT_EQ(report.GetBand(2)->ObjectCount(), 0);
}

TEST_F(DesignSurface, DeletingASelectedBandDeletesItsControlsAndRebuilds) {
    Add(1, {10, 10, 30, 20});
    Add(1, {50, 10, 30, 20});
    // Only the band is selected; its two controls are not, and they go because their band goes.
    report.GetBand(1)->SetSelected(true);
    surface.DeleteSelected();
    EXPECT_EQ(report.BandCount(), 2);
    // Two bands are left, so index 2 is past the end and gives an empty rectangle instead of
    // failing.
    EXPECT_EQ(surface.BandAreaRect(2), QRect());
}

TEST_F(DesignSurface, SplitterResizesTheBandAndTheTitleCollapsesOnlyTheView) {
    // Two pixels past the last row of the band falls on its splitter. The point is worked out
    // once, because the band's bottom moves during the drag.
    const QRect splitter(surface.BandAreaRect(0).left(), surface.BandAreaRect(0).bottom() + 2, 1,
                         1);
    QTest::mousePress(&surface, Qt::LeftButton, {}, splitter.topLeft());
    QTest::mouseMove(&surface, splitter.topLeft() + QPoint(0, 30));
    QTest::mouseRelease(&surface, Qt::LeftButton, {}, splitter.topLeft() + QPoint(0, 30));
    EXPECT_EQ(report.GetBand(0)->Height(), 130);
    // This is taken after the splitter drag, which pushed the detail down by 30. It lies half a
    // title height above the band's area, near the left end of the ruler's strip, and serves for
    // both clicks since collapsing a band does not move its own title.
    const QPoint toggle =
        surface.BandAreaRect(1).topLeft() - QPoint(kRulerWidth - 4, kBandTitleHeight / 2);
    QTest::mouseClick(&surface, Qt::LeftButton, {}, toggle);
    EXPECT_TRUE(surface.IsCollapsed(report.GetBand(1)));
    EXPECT_EQ(surface.BandAreaRect(1).height(), 0);
    EXPECT_EQ(report.GetBand(1)->Height(), 100);  // a save while collapsed keeps the height
    QTest::mouseClick(&surface, Qt::LeftButton, {}, toggle);
    EXPECT_EQ(surface.BandAreaRect(1).height(), 100);
}

TEST_F(DesignSurface, StatusAndSelectionNotificationsFollowTheFirstSelectedControl) {
    QString status, mouse;
    TKlvControl* seen = nullptr;
    surface.OnControlStatus = [&](const QString& text) { status = text; };
    surface.OnMouseStatus = [&](const QString& text) { mouse = text; };
    surface.OnSelectionChanged = [&](TKlvControl* first) { seen = first; };
    TKlvControl* c = Add(1, {10, 40, 50, 20});
    Drag(1, {20, 45}, {20, 45});
    EXPECT_EQ(seen, c);
    EXPECT_EQ(status, QStringLiteral("(L:10,T:40),(W:50,H:20)"));
    // No button is down, so the surface must report plain hovering, in coordinates of the band
    // under the pointer.
    QTest::mouseMove(&surface, At(1, {7, 9}));
    EXPECT_EQ(mouse, QStringLiteral("X:7,Y:9"));
    // The selection is cleared through the report and not through the surface, yet the surface
    // must still notify, with null and an empty text.
    report.SelectElements(TKlvSelectMode::kvUnSelect);
    EXPECT_EQ(seen, nullptr);
    EXPECT_EQ(status, QString());
}

TEST_F(DesignSurface, ControlsPaintThroughTheirOwnDrawing) {
    TKlvControl* c = Add(1, {10, 10, 80, 20});
    // The background colour can show only on a label that is not transparent.
    c->SetTransparent(false);
    c->SetBackColor(0x0000FF);  // red, as 0x00BBGGRR
    surface.SetOptions({false, false, {8, 8}});
    const QImage shot = surface.grab().toImage();
    // The label covers 10 to 90 across and 10 to 30 down, so the first point is inside it and the
    // second is 20 pixels below.
    EXPECT_EQ(shot.pixelColor(At(1, {40, 15})), QColor(Qt::red));
    EXPECT_NE(shot.pixelColor(At(1, {40, 50})), QColor(Qt::red));
}

TEST_F(DesignSurface, MovingOneControlRepaintsOnlyAroundItsOldAndNewPlace) {
    TKlvControl* c = Add(1, {10, 10, 40, 20});
    Drag(1, {20, 15}, {20, 15});
    // The button stays down, so the move can be examined by itself without what a release would
    // repaint.
    QTest::mousePress(&surface, Qt::LeftButton, {}, At(1, {20, 15}));
    // Taking the region also empties it, which drops what the click and the press have repainted.
    surface.TakeRepainted();
    QTest::mouseMove(&surface, At(1, {30, 15}));
    const QRect repainted = surface.TakeRepainted().boundingRect();
    EXPECT_TRUE(repainted.contains(surface.ControlRect(*c)));
    // The old and new places together are about 50 by 20, so these limits leave room for the
    // handles but fail when the whole band is repainted.
    EXPECT_LT(repainted.width(), 80);
    EXPECT_LT(repainted.height(), 40);
}

}  // namespace
}  // namespace klv
