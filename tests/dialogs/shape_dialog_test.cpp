// The shape dialog: one style group by the shape's kind, stretch and double line.
#include "PropertyDialogFixture.h"
#include "dialogs/ShapeDialog.h"
#include "model/KlvShape.h"

#include <QCheckBox>
#include <QLineEdit>

namespace klv {
namespace {

using ShapeDialog = test::PropertyDialogTest;

// Runs the shape dialog on real shapes through EditKlvControl and compares the shape before and
// after. A handler queued with AnswerNextDialog inspects and changes the controls while the dialog
// is open, then the dialog closes with the queued answer. Line, rectangle and ellipse share one
// table-driven test, where a case names the shape, the radio group expected to show for it and the
// button to tick. Cancelling is checked against the streamed form of the whole report as well as
// single properties.
struct TShapeCase {
    TKlvShape* Shape;
    // A pointer to member, since the dialog does not exist yet when the table is built; the
    // handler applies it to the dialog it receives.
    const TRadioGroup TfrmShape::*Shown;
    int Choice;  // ticked in the shown group
};

TEST_F(ShapeDialog, OkStoresStretchTheShownStyleAndTheDoubleLine) {
    auto* line = Make<TKlvLine>();
    auto* rectangle = Make<TKlvRectangle>();
    auto* ellipse = Make<TKlvEllipse>();
    const TShapeCase cases[] = {
        {line, &TfrmShape::rgLineType, int(TLineType::ltLeftDiagonal)},
        {rectangle, &TfrmShape::rgRectangleType, int(TRectangleType::rtRoundSquare)},
        {ellipse, &TfrmShape::rgEllipseType, int(TEllipseType::etCircle)},
    };
    for (const TShapeCase& c : cases) {
        // Capturing the case by reference is fine because the handler runs within EditKlvControl
        // in the same pass of the loop.
        test::AnswerNextDialog<TfrmShape>(true, [&](TfrmShape& d) {
            EXPECT_EQ(d.windowTitle(), "Shape properties");
            EXPECT_EQ(d.TypeControl, TfrmTypeControl::tcShape);
            EXPECT_EQ(d.rgStretch.ItemIndex(), int(TShapeStretch::ssNoStretch));
            // Exactly the group named by the case may show, and the other two must be hidden.
            // isVisibleTo asks about visibility relative to the dialog, so the result does not
            // hang on the dialog itself being on screen.
            for (auto group :
                 {&TfrmShape::rgLineType, &TfrmShape::rgRectangleType, &TfrmShape::rgEllipseType})
                EXPECT_EQ((d.*group).Box->isVisibleTo(&d), group == c.Shown)
                    << c.Shape->ClassName().toStdString();
            EXPECT_EQ((d.*c.Shown).ItemIndex(), 0) << "the class default is shown";
            (d.*c.Shown).SetItemIndex(c.Choice);
            d.rgStretch.SetItemIndex(int(TShapeStretch::ssHeight));
            d.chkDoubleLine->setChecked(true);
            d.edDisplayName->setText("Edge");
        });
        ASSERT_TRUE(EditKlvControl(c.Shape));
        EXPECT_EQ(c.Shape->Stretch(), TShapeStretch::ssHeight);
        EXPECT_EQ(c.Shape->LineStyle(), TLineStyle::lsDouble);
        EXPECT_EQ(c.Shape->DisplayName(), "Edge") << "the common page is applied too";
    }
    // The style is read after the loop because each shape class has its own getter and enum.
    EXPECT_EQ(line->LineType(), TLineType::ltLeftDiagonal);
    EXPECT_EQ(rectangle->RectangleType(), TRectangleType::rtRoundSquare);
    EXPECT_EQ(ellipse->EllipseType(), TEllipseType::etCircle);
}

TEST_F(ShapeDialog, LineTypeButtonsCarryTheirOwnCaptions) {
    TfrmShape dialog;
    // The diagonals' messages follow the centre lines', but the buttons are in TLineType order.
    EXPECT_EQ(dialog.rgLineType.Button(int(TLineType::ltLeftDiagonal))->text(), "RDiagonal line");
    EXPECT_EQ(dialog.rgLineType.Button(int(TLineType::ltRightDiagonal))->text(), "LDiagonal line");
    EXPECT_EQ(dialog.rgLineType.Button(int(TLineType::ltHCenter))->text(), "HCenter line");
    EXPECT_EQ(dialog.rgLineType.Button(int(TLineType::ltVCenter))->text(), "VCenter line");
}

TEST_F(ShapeDialog, CancelLeavesTheShapeUnchanged) {
    auto* rectangle = Make<TKlvRectangle>();
    rectangle->SetLineStyle(TLineStyle::lsDouble);
    // Taken after the double line is set, so the snapshot holds the state that Cancel must
    // preserve.
    const QByteArray before = Stream();
    test::AnswerNextDialog<TfrmShape>(false, [](TfrmShape& d) {
        EXPECT_TRUE(d.chkDoubleLine->isChecked());
        d.rgRectangleType.SetItemIndex(int(TRectangleType::rtSquare));
        d.rgStretch.SetItemIndex(int(TShapeStretch::ssTallest));
        d.chkDoubleLine->setChecked(false);
    });
    EXPECT_FALSE(EditKlvControl(rectangle));
    EXPECT_EQ(rectangle->RectangleType(), TRectangleType::rtRectangle);
    EXPECT_EQ(rectangle->Stretch(), TShapeStretch::ssNoStretch);
    EXPECT_EQ(rectangle->LineStyle(), TLineStyle::lsDouble);
    // Catches a change to any streamed property, including ones not read individually above.
    EXPECT_EQ(Stream(), before);
}

}  // namespace
}  // namespace klv
