// The text dialog: stretch, word wrap, angle and the text over several lines.
#include "PropertyDialogFixture.h"
#include "dialogs/LabelDialog.h"
#include "model/KlvLabel.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>

namespace klv {
namespace {

using LabelDialog = test::PropertyDialogTest;

// Covers the text dialog, which adds size flags and an angle to the pages shared with other
// controls: display name, hint, position, description and highlights. Each test makes a label,
// queues the answer for the dialog, runs EditKlvControl and compares the label afterwards. Two
// tests go further: one opens a second form from within the first, and one checks that an
// expression does not get the label's dialog.
TEST_F(LabelDialog, OkStoresTheSizeFlagsTheAngleAndTheCommonPage) {
    auto* label = Make<TKlvLabel>();
    // Angle and transparency start away from the values entered below, so storing them is visible.
    label->SetAngle(45);
    label->SetTransparent(false);
    test::AnswerNextDialog<TfrmLabel>(true, [](TfrmLabel& d) {
        EXPECT_EQ(d.windowTitle(), "Text properties");
        EXPECT_EQ(d.TypeControl, TfrmTypeControl::tcLabel);
        EXPECT_FALSE(d.imgTypeControl->pixmap().isNull()) << "the picture of a text";
        EXPECT_EQ(d.gbSize.edAngle->text(), "45");
        EXPECT_TRUE(d.gbSize.chkStretch->isChecked());
        EXPECT_TRUE(d.gbSize.chkWordWrap->isChecked());
        d.gbSize.chkStretch->setChecked(false);
        d.gbSize.chkWordWrap->setChecked(false);
        d.gbSize.edAngle->setText("90");
        d.edDisplayName->setText("Total");
        d.edHint->setText("the sum");
        // The position buttons are indexed by the ordinal of TKlvObjectPosition, so their order
        // must follow the enum.
        d.rbPosition[int(TKlvObjectPosition::opBottomBand)]->setChecked(true);
        d.chkTransparent->setChecked(true);
        // Each line becomes one entry in Comments, hence the count of 2 below.
        d.memDescription->setPlainText("first\nsecond");
        // Adds the entry that the expression below is written to, so it has to come first.
        d.btnAddHL->click();
        d.edHLExpression->setText("[A.B] > 1");
        // Emitted by hand because setText does not send it; Qt does so on Return or when the edit
        // loses focus.
        Q_EMIT d.edHLExpression->editingFinished();
    });
    ASSERT_TRUE(EditKlvControl(label));
    EXPECT_FALSE(label->Stretch());
    EXPECT_FALSE(label->WordWrap());
    EXPECT_EQ(label->Angle(), 90);
    EXPECT_EQ(label->DisplayName(), "Total");
    EXPECT_EQ(label->Hint(), "the sum");
    EXPECT_EQ(label->ObjectPosition(), TKlvObjectPosition::opBottomBand);
    EXPECT_TRUE(label->Transparent());
    EXPECT_EQ(label->Comments().Count(), 2);
    ASSERT_EQ(label->HighLights().Count(), 1);
    EXPECT_EQ(label->HighLights().Items(0)->Expression(), "[A.B] > 1");
}

// Clearing the edit means no rotation: 270 must become 0 and not stay as it was.
TEST_F(LabelDialog, AnEmptyAngleStoresUnrotatedText) {
    auto* label = Make<TKlvLabel>();
    label->SetAngle(270);
    test::AnswerNextDialog<TfrmLabel>(true, [](TfrmLabel& d) { d.gbSize.edAngle->clear(); });
    ASSERT_TRUE(EditKlvControl(label));
    EXPECT_EQ(label->Angle(), 0);
}

TEST_F(LabelDialog, CancelLeavesTheLabelUnchanged) {
    auto* label = Make<TKlvLabel>();
    label->SetDisplayName("Name");
    const QByteArray before = Stream();
    test::AnswerNextDialog<TfrmLabel>(false, [](TfrmLabel& d) {
        d.gbSize.chkStretch->setChecked(false);
        d.gbSize.edAngle->setText("180");
        d.edDisplayName->setText("Other");
        // The new highlight may live in the dialog alone until OK, so the label must still have
        // none after Cancel.
        d.btnAddHL->click();
    });
    EXPECT_FALSE(EditKlvControl(label));
    EXPECT_TRUE(label->Stretch());
    EXPECT_EQ(label->Angle(), 0);
    EXPECT_EQ(label->DisplayName(), "Name");
    EXPECT_EQ(label->HighLights().Count(), 0);
    EXPECT_EQ(Stream(), before);
}

TEST_F(LabelDialog, TheTextCanSpanLinesThroughTheSecondForm) {
    auto* label = Make<TKlvLabel>();
    label->SetDisplayName("Line one");
    test::AnswerNextDialog<TfrmLabel>(true, [](TfrmLabel& d) {
        // The second form is the common one, reduced to its description page. Its memo carries the
        // display name here, not the label's description.
        test::AnswerNextDialog<TfrmControl>(true, [](TfrmControl& lines) {
            EXPECT_EQ(lines.windowTitle(), "Display Name:");
            EXPECT_FALSE(lines.pcPages->tabBar()->isVisibleTo(&lines)) << "tabs hidden";
            EXPECT_EQ(lines.pcPages->currentIndex(), TfrmControl::kDescriptionPage);
            EXPECT_EQ(lines.memDescription->toPlainText(), "Line one");
            lines.memDescription->setPlainText("Line one\nLine two");
        });
        d.btnTextLines->click();
        // The edit shows one line but keeps the break in its text, so OK stores both lines.
        EXPECT_EQ(d.edDisplayName->text(), "Line one\nLine two");
        d.gbSize.chkWordWrap->setChecked(false);
    });
    ASSERT_TRUE(EditKlvControl(label));
    EXPECT_EQ(label->DisplayName(), "Line one\nLine two");
    EXPECT_FALSE(label->WordWrap());
}

TEST_F(LabelDialog, AnExpressionIsEditedByItsOwnDialogThoughItIsALabel) {
    EXPECT_EQ(KlvEditorClassName("TKlvLabel"), "TfrmLabel");
    auto* expression = Make<TKlvExpression>();
    // Asks for any dialog, so whichever form opens is caught and its title decides. A lookup that
    // fell back to the base class would show "Text properties".
    test::AnswerNextDialog<QDialog>(false, [](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), "Expression properties") << "lookup by exact class name";
    });
    EXPECT_FALSE(EditKlvControl(expression));
}

}  // namespace
}  // namespace klv
