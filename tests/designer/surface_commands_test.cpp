// The design surface's side of the commands: a click selects a band but a rubber band does not,
// the designer messages of the clipboard and of selection, and OnBeforeChange once per edit.
#include "designer/DesignSurface.h"
#include "model/ControlRegistry.h"
#include "model/KlvLabel.h"

#include <gtest/gtest.h>
#include <QTest>

namespace klv {
namespace {

class SurfaceCommands : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterReportModelClasses();
        for (TKlvBand* band : report.Bands()) band->SetHeight(100);
        TKlvBand* detail = report.GetBand(1);
        label = detail->Object(detail->AddElement(TKlvLabel::StaticClassInfo()));
        label->SetLeft(10);
        label->SetTop(10);
        surface.SetReport(&report);
        surface.OnBeforeChange = [this](const QString&) { ++changes; };
        surface.show();
    }
    QPoint At(int band, QPoint local) const { return surface.BandAreaRect(band).topLeft() + local; }

    TKalvento report;
    TKlvControl* label = nullptr;
    TKlvDesignSurface surface;
    int changes = 0;
};

TEST_F(SurfaceCommands, AClickSelectsTheBandAndARubberBandOnlyControls) {
    QTest::mouseClick(&surface, Qt::LeftButton, {}, At(1, {300, 80}));
    EXPECT_TRUE(report.GetBand(1)->Selected());
    QTest::mouseClick(&surface, Qt::LeftButton, Qt::ShiftModifier, At(1, {300, 80}));
    EXPECT_FALSE(report.GetBand(1)->Selected());  // Shift on a selected band unselects it
    QTest::mousePress(&surface, Qt::LeftButton, {}, At(1, {5, 5}));
    QTest::mouseMove(&surface, At(1, {70, 40}));
    QTest::mouseRelease(&surface, Qt::LeftButton, {}, At(1, {70, 40}));
    EXPECT_TRUE(label->Selected());
    EXPECT_FALSE(report.GetBand(1)->Selected());
    surface.DeleteSelected();  // so Delete after a rubber band keeps the band
    EXPECT_EQ(report.BandCount(), 3);
    EXPECT_EQ(report.GetBand(1)->ObjectCount(), 0);
    EXPECT_EQ(changes, 1);
}

TEST_F(SurfaceCommands, DesignerMessagesSelectCopyPasteAndDelete) {
    EXPECT_EQ(TKlvControl::UpdateDesigner(label, WMKlvEChangeSelected, 1, 0), 0);
    EXPECT_TRUE(label->Selected());
    EXPECT_EQ(TKlvControl::UpdateDesigner(label, WMKlvEChangeSelected, 1, 5), 1);  // no control 5
    TKlvControl::UpdateDesigner(label, WMClipboard, 1, 0);                         // copy
    TKlvControl::UpdateDesigner(label, WMClipboard, 2, 2);  // paste into the page footer
    ASSERT_EQ(report.GetBand(2)->ObjectCount(), 1);
    EXPECT_TRUE(report.GetBand(2)->Object(0)->Selected());
    EXPECT_FALSE(label->Selected());
    TKlvControl::UpdateDesigner(label, WMClipboard, 3, 0);  // delete the selection
    EXPECT_EQ(report.GetBand(2)->ObjectCount(), 0);
    EXPECT_EQ(report.GetBand(1)->ObjectCount(), 1);
    EXPECT_EQ(changes, 2);  // the paste and the deletion
}

TEST_F(SurfaceCommands, CommandsWithoutASelectionAreNoEdits) {
    surface.DeleteSelected();
    surface.ChangeOrder(true);
    surface.Align(TAlignCommand::acLeftEdges);
    EXPECT_EQ(changes, 0);
}

}  // namespace
}  // namespace klv
