// The designer window's commands: toolbar and palette hints from the message tables, one
// palette button per registered control class, the toolbars following the first selected
// control and applying to the selection, the popup menu's items, the property dialog on a
// double click, the line-type dialog, and labels shown at the height their text needs.
#include "controls/FontCombos.h"
#include "designer/ControlPopupMenu.h"
#include "designer/DesignSurface.h"
#include "designer/DesignerToolbars.h"
#include "designer/KlvDesigner.h"
#include "designer/ObjectInspector.h"
#include "designer/PenStyleDialog.h"
#include "designer/ReportDesignerWindow.h"
#include "designer/ReportExplorer.h"
#include "dialogs/ControlEditor.h"
#include "model/ControlRegistry.h"
#include "model/KlvLabel.h"
#include "resources/MessageIds.h"
#include "resources/Messages.h"

#include <gtest/gtest.h>
#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QTest>
#include <QTimer>
#include <QToolButton>

namespace klv {
namespace {

// Counts the dialogs it is asked for and closes each with OK.
class TCountingEditor : public TKlvBaseEditor {
public:
    // The same editor is registered for labels and for bands, so it must accept a band as well.
    bool IsBandEditor() const override { return true; }
    void BeforeEditProperties() override {
        ++FOpened;
        // The zero timer fires only once the event loop runs, so accept comes after the dialog has
        // opened. Called directly here, it would come too early to close anything. Passing this as
        // context drops the call if the editor is destroyed first.
        QTimer::singleShot(0, this, [this] { accept(); });
    }
    // The factory makes a new editor for each opening, so the count has to be static to outlive
    // them. SetUp puts it back to 0 for each test.
    static inline int FOpened = 0;
};

class DesignerCommands : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterReportModelClasses();
        TCountingEditor::FOpened = 0;
        // The registry is shared by the whole program, so TearDown removes both names again and
        // other tests do not meet the counting editor.
        for (const char* name : {"TKlvLabel", "TKlvBand"})
            RegisterKlvEditor(QString::fromLatin1(name), QStringLiteral("TCountingEditor"),
                              [] { return new TCountingEditor; });
        TKlvBand* detail = report.GetBand(1);
        detail->SetHeight(100);
        a = Add(10, 10);
        b = Add(100, 10);
        // The report gets its two labels before the designer and then the window are set up on it.
        designer.SetReport(&report);
        window = std::make_unique<TfrmReportDesigner>(designer);
        window->show();
    }
    void TearDown() override {
        // The window uses the designer and the report, so it goes first, while both still exist
        // and the editors are still registered.
        window.reset();
        for (const char* name : {"TKlvLabel", "TKlvBand"})
            UnRegisterKlvEditor(QString::fromLatin1(name));
    }
    // No size is set, so labels keep their default of 50 by 20, as the status text in a later test
    // shows. The first thus covers 10 to 60 across and the second 100 to 150, and the clicks in
    // the tests rely on these places.
    TKlvControl* Add(int left, int top) {
        TKlvBand* detail = report.GetBand(1);
        TKlvControl* c = detail->Object(detail->AddElement(TKlvLabel::StaticClassInfo()));
        c->SetLeft(left);
        c->SetTop(top);
        return c;
    }
    QPoint At(QPoint local) const { return window->Surface()->BandAreaRect(1).topLeft() + local; }
    TDesignerToolbars& Bars() const { return window->Toolbars(); }

    TKalvento report;
    TKlvControl* a = nullptr;
    TKlvControl* b = nullptr;
    TKlvDesigner designer;
    std::unique_ptr<TfrmReportDesigner> window;
};

TEST_F(DesignerCommands, HintsComeFromTheMessageTables) {
    EXPECT_EQ(Bars().btnNewReport->toolTip(), GetString(0, 1851));
    EXPECT_EQ(Bars().btnKlvObjectInspector->statusTip(), GetString(0, 1863));
    EXPECT_EQ(Bars().btnClose->toolTip(), GetString(0, 1816));
    EXPECT_EQ(Bars().cbFont->toolTip(), GetString(0, 1870));
    // One button of each array is checked, which catches an array whose buttons and message ids
    // are out of step.
    EXPECT_EQ(Bars().btnJustify[1]->toolTip(), GetString(0, 1876));
    EXPECT_EQ(Bars().btnFrameEdge[3]->toolTip(), GetString(0, 1893));
    EXPECT_EQ(Bars().btnAlign[9]->toolTip(), GetString(0, 1909));
    EXPECT_EQ(Bars().btnArrow->toolTip(), GetString(0, 1910));
    EXPECT_EQ(window->MenuBar()->actions().size(), 4);  // File, Edit, View, Report
}

TEST_F(DesignerCommands, ThePaletteHasOneButtonPerRegisteredClassWithItsHint) {
    const auto& classes = lstKlvControls();
    ASSERT_EQ(Bars().PaletteButtons.size(), classes.size());
    for (size_t i = 0; i < classes.size(); ++i) {
        // A hint index of 1 or more refers to the message table; with a lower one the class's own
        // hint text is used.
        const QString hint =
            classes[i].HintIndex >= 1 ? GetString(0, classes[i].HintIndex) : classes[i].Hint;
        EXPECT_EQ(Bars().PaletteButtons[i]->toolTip(), hint) << i;
        // Buttons stand in the order of registration, with ids starting at 2: class 0 has id 2,
        // the value curPalette takes below.
        EXPECT_EQ(Bars().grpPalette->id(Bars().PaletteButtons[i]), int(i) + 2);
    }
    // A class tool creates its control at the press and gives the arrow back.
    Bars().PaletteButtons[0]->click();
    EXPECT_EQ(designer.Options().curPalette, 2);
    // The point (200, 50) is clear of both labels, so the press creates a third object in the
    // detail.
    QTest::mouseClick(window->Surface(), Qt::LeftButton, {}, At({200, 50}));
    EXPECT_EQ(report.GetBand(1)->ObjectCount(), 3);
    EXPECT_TRUE(Bars().btnArrow->isChecked());
}

TEST_F(DesignerCommands, TheToolbarsShowTheFirstSelectedControlAndApplyToTheSelection) {
    b->Font().SetStyle({TFontStyle::fsBold});
    b->Frame().SetDrawLeft(true);
    b->SetAlignment(TAlignment::taCenter);
    // The toolbars pick up a control's values when the selection changes, so the font, frame and
    // alignment are set before this line.
    b->SetSelected(true);
    EXPECT_TRUE(Bars().btnBold->isChecked());
    EXPECT_TRUE(Bars().btnFrameEdge[1]->isChecked());
    EXPECT_TRUE(Bars().btnJustify[1]->isChecked());
    EXPECT_EQ(window->ControlPanel()->text(), QStringLiteral("(L:100,T:10),(W:50,H:20)"));
    // First means first in the band's list, not first selected: this label was added earlier, so
    // it takes over although it was selected later.
    a->SetSelected(true);  // now a is the first: its values show
    EXPECT_FALSE(Bars().btnBold->isChecked());
    // The click applies the whole set of style buttons and not just the one pressed. Bold is up
    // because the first label is not bold, so the second label loses its bold while gaining
    // italic.
    Bars().btnItalic->click();
    EXPECT_TRUE(a->Font().Style().Contains(TFontStyle::fsItalic));
    EXPECT_EQ(b->Font().Style(), (TFontStyles{TFontStyle::fsItalic}));  // as the buttons stand
    Bars().btnJustify[2]->click();
    EXPECT_EQ(a->Alignment(), TAlignment::taRightJustify);
    EXPECT_EQ(b->Alignment(), TAlignment::taRightJustify);
}

TEST_F(DesignerCommands, ADoubleClickOpensThePropertyDialogOfTheControlOrTheBand) {
    QTest::mouseDClick(window->Surface(), Qt::LeftButton, {}, At({20, 15}));
    EXPECT_EQ(TCountingEditor::FOpened, 1);
    // This point is to the right of both labels and below them, so the double click finds the band
    // itself.
    QTest::mouseDClick(window->Surface(), Qt::LeftButton, {}, At({300, 80}));  // the band
    EXPECT_EQ(TCountingEditor::FOpened, 2);
}

TEST_F(DesignerCommands, ThePopupMenuActsOnItsComponent) {
    TKlvPopupMenu* popup = window->PopupMenu();
    EXPECT_EQ(popup->defaultAction(), popup->miEditProperties);
    // Prepare sets up the items for a component without showing the menu, so the band's case needs
    // no open popup.
    popup->Prepare(*report.GetBand(1));
    EXPECT_FALSE(popup->miSizes->isEnabled());  // no sizes for a band
    EXPECT_TRUE(popup->miStretch->isEnabled());
    // The frame is changed before the popup opens, because the check marks are read from the
    // component at that moment.
    a->Frame().SetDrawBottom(true);
    popup->Popup(a, window->mapToGlobal(QPoint(10, 10)));
    EXPECT_TRUE(popup->miFrameEdge[2]->isChecked());
    EXPECT_TRUE(popup->miTransparent->isChecked());
    // Each item flips the present value: the top edge goes on, while transparency and stretching
    // go off.
    popup->miFrameEdge[0]->trigger();
    popup->miTransparent->trigger();
    popup->miStretch->trigger();
    popup->hide();
    EXPECT_TRUE(a->Frame().DrawTop());
    EXPECT_FALSE(a->Transparent());
    EXPECT_FALSE(static_cast<TKlvLabel*>(a)->Stretch());
    // Each of the three triggered items adds one undo step. The bottom edge was set directly on
    // the control and adds none.
    EXPECT_EQ(window->UndoStack().UndoCount(), 3);
    // The menu is already hidden, but its items still act on the component it was opened for.
    popup->miEditProperties->trigger();
    EXPECT_EQ(TCountingEditor::FOpened, 1);
    // "Bring To Front" moves the component to the end of its band's list.
    a->SetSelected(true);
    // The label starts first of two in the list, so being last afterwards proves that it moved.
    window->Toolbars().btnFront->trigger();
    EXPECT_EQ(report.GetBand(1)->Objects().back(), a);
}

TEST_F(DesignerCommands, TheInspectorAndExplorerButtonsShowAndHideTheirWindows) {
    Bars().btnKlvExplorer->trigger();
    EXPECT_TRUE(window->Explorer()->isVisible());
    EXPECT_TRUE(Bars().btnKlvExplorer->isChecked());
    // The same button shows and hides the window, and its check mark has to follow both ways.
    Bars().btnKlvExplorer->trigger();
    EXPECT_FALSE(window->Explorer()->isVisible());
    EXPECT_FALSE(Bars().btnKlvExplorer->isChecked());
    Bars().btnKlvObjectInspector->trigger();
    ASSERT_TRUE(window->Inspector()->isVisible());
    // The selection changes after the inspector has opened, so this checks that it is updated and
    // not merely filled once.
    b->SetSelected(true);  // the inspector follows the first selected control
    EXPECT_EQ(window->Inspector()->Inspected(), static_cast<TPersistent*>(b));
}

TEST_F(DesignerCommands, ARightClickSelectsTheControlAndOpensThePopupOnIt) {
    b->SetSelected(true);
    // The press lands on the unselected label, so it replaces the selection instead of adding to
    // it.
    QTest::mouseClick(window->Surface(), Qt::RightButton, {}, At({20, 15}));
    EXPECT_TRUE(a->Selected());
    EXPECT_FALSE(b->Selected());
    EXPECT_EQ(window->PopupMenu()->Component(), a);
    window->PopupMenu()->hide();
}

TEST_F(DesignerCommands, SolidThreeInThePenDialogFramesEverySelectedControl) {
    // This third label is never selected and has a style of its own, so it shows whether the
    // dialog's result reaches beyond the selection.
    TKlvControl* other = Add(200, 10);
    other->Frame().SetStyle(TPenStyle::psDot);
    a->Frame().SetStyle(TPenStyle::psDash);
    b->Frame().SetStyle(TPenStyle::psDash);
    a->SetSelected(true);
    b->SetSelected(true);
    // EditLineType does not return while its modal dialog is open, so the answer is queued first
    // and runs inside the dialog's own event loop.
    QTimer::singleShot(0, [] {
        auto* dialog = dynamic_cast<TfrmPenStyle*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->lbPenStyle->currentRow(), int(TPenStyle::psDash));  // a's style
        dialog->edWidth->setText(QStringLiteral("3"));
        // Rows follow the order of TPenStyle, so row 0 is stored as psSolid.
        dialog->lbPenStyle->setCurrentRow(0);  // "Solid"
        dialog->accept();
    });
    window->EditLineType();
    for (const TKlvControl* c : {a, b}) {
        EXPECT_EQ(c->Frame().Width(), 3);
        EXPECT_EQ(c->Frame().Style(), TPenStyle::psSolid);
    }
    EXPECT_EQ(other->Frame().Width(), 1);
    EXPECT_EQ(other->Frame().Style(), TPenStyle::psDot);
    // The toolbars also take over the chosen width.
    EXPECT_EQ(Bars().doFrameWidth, 3);
}

TEST(PenStyleDialog, ListsTheSevenStylesAndReadsTheThickness) {
    TfrmPenStyle dialog(0, 2, TPenStyle::psDot, nullptr);
    ASSERT_EQ(dialog.lbPenStyle->count(), 7);
    EXPECT_EQ(dialog.lbPenStyle->item(6)->text(), QStringLiteral("InsideFrame"));
    EXPECT_EQ(dialog.PenStyle(), TPenStyle::psDot);
    EXPECT_EQ(dialog.PenWidth(), 2);
    // An empty thickness is read as 1, so a frame never gets a width of nothing from a cleared
    // field.
    dialog.edWidth->setText(QString());
    EXPECT_EQ(dialog.PenWidth(), 1);
    EXPECT_EQ(dialog.windowTitle(), GetString(0, 1495));
}

TEST_F(DesignerCommands, AStretchingLabelShowsAtTheHeightItsTextNeeds) {
    a->Font().SetSize(16);
    a->Font().SetStyle({TFontStyle::fsBold});
    a->SetDisplayName(QStringLiteral("Sales by customer"));
    a->SetWidth(400);
    // Stretching changes only the rectangle shown. The control's own height is compared before and
    // after and is what the surface returns to once stretching is off.
    const QRect shown = window->Surface()->ShownBounds(*a);
    EXPECT_GT(shown.height(), a->Height());
    // The growth goes downwards, so the top left corner stays where the control was placed.
    EXPECT_EQ(shown.topLeft(), QPoint(a->Left(), a->Top()));
    static_cast<TKlvLabel*>(a)->SetStretch(false);
    EXPECT_EQ(window->Surface()->ShownBounds(*a).height(), a->Height());
}

}  // namespace
}  // namespace klv
