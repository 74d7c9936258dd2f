// The editor registry, the common control dialog and the expression dialog.
#include "ModalAnswer.h"
#include "dialogs/ExpressionDialog.h"
#include "model/KlvLabel.h"

#include <gtest/gtest.h>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

namespace klv {
namespace {

// Checks how a control finds its editor and what the expression dialog writes back to it. Editors
// sit in a registry shared by the whole program, keyed by class name, so the fixture registers
// them before a test and removes them after it. EditKlvControl looks up the control's class, runs
// the dialog it gets, and reports whether the control was edited. The modal tests queue their
// edits first and then make that call, while the ControlDialog tests build TfrmControl directly
// and need no registry.
struct ExpressionDialogTest : ::testing::Test {
    ExpressionDialogTest() { RegisterExpressionEditors(); }
    ~ExpressionDialogTest() override { UnRegisterExpressionEditors(); }
};

TEST_F(ExpressionDialogTest, LookupIsByExactClassAndALaterRegistrationReplaces) {
    EXPECT_EQ(KlvEditorClassName("TKlvExpression"), "TfrmExpression");
    EXPECT_EQ(KlvEditorClassName("TKlvSysData"), "TfrmExpression");
    int made = 0;
    // The factories return no dialog; they only count that they were called, and EditKlvControl
    // then answers false.
    RegisterKlvEditor("TKlvLabel", "First", [&] {
        ++made;
        return nullptr;
    });
    RegisterKlvEditor("TKlvLabel", "Second", [&] {
        ++made;
        return nullptr;
    });
    EXPECT_EQ(KlvEditorClassName("TKlvLabel"), "Second");
    TKlvLabel label;
    EXPECT_FALSE(EditKlvControl(&label));
    EXPECT_EQ(made, 1) << "only the last registration is asked";
    // The registered factory refers to the local `made`, so it must not outlive this test.
    UnRegisterKlvEditor("TKlvLabel");
    EXPECT_EQ(KlvEditorClassName("TKlvLabel"), "");
    EXPECT_FALSE(EditKlvControl(&label)) << "no editor";
    EXPECT_FALSE(EditKlvControl(nullptr));
}

TEST_F(ExpressionDialogTest, OkStoresTheExpressionAndAClearedFormatBecomesCharacter) {
    TKlvExpression control;
    control.SetExpression("[Orders.Amount]");
    control.SetFormat("@N ");
    control.SetAngle(90);
    test::AnswerNextDialog<TfrmExpression>(true, [](TfrmExpression& d) {
        EXPECT_EQ(d.windowTitle(), "Expression properties");
        EXPECT_EQ(d.cbExpression->currentText(), "[Orders.Amount]");
        EXPECT_EQ(d.cbExpression->currentIndex(), 0) << "inserted at the top when not listed";
        EXPECT_EQ(d.edAngle->text(), "90");
        // An empty format is not stored as such: the control receives "@C " instead.
        d.edFormat->clear();
        d.cbExpression->setEditText("[Orders.Amount] * 2");
        d.chkWordWrap->setChecked(false);
        // The angle was 90; clearing the field gives 0 and does not keep the old value.
        d.edAngle->clear();
        d.chkTransparent->setChecked(false);
    });
    EXPECT_TRUE(EditKlvControl(&control));
    EXPECT_EQ(control.Expression(), "[Orders.Amount] * 2");
    EXPECT_EQ(control.Format(), "@C ");
    EXPECT_FALSE(control.WordWrap());
    EXPECT_EQ(control.Angle(), 0) << "an unreadable angle";
    EXPECT_FALSE(control.Transparent());
}

TEST_F(ExpressionDialogTest, CancelLeavesTheControlUnchanged) {
    TKlvExpression control;
    control.SetExpression("1");
    control.SetFormat("@N ");
    control.Calculation().SetCalcType(TCalcType::ctSum);
    test::AnswerNextDialog<TfrmExpression>(false, [](TfrmExpression& d) {
        d.cbExpression->setEditText("2");
        d.edFormat->clear();
        // FCalc and the highlight list belong to the dialog. They reach the control only on OK, so
        // the sum and the empty list below must survive.
        d.FCalc.SetCalcType(TCalcType::ctCount);
        d.btnAddHL->click();
        d.chkTransparent->setChecked(!d.chkTransparent->isChecked());
    });
    // Read after the answer is queued but still before it runs, since the queued edits wait for
    // the dialog's event loop.
    const bool transparent = control.Transparent();
    EXPECT_FALSE(EditKlvControl(&control));
    EXPECT_EQ(control.Expression(), "1");
    EXPECT_EQ(control.Format(), "@N ");
    EXPECT_EQ(control.Calculation().CalcType(), TCalcType::ctSum);
    EXPECT_EQ(control.HighLights().Count(), 0);
    EXPECT_EQ(control.Transparent(), transparent);
}

TEST_F(ExpressionDialogTest, ChangingTheSystemDataKindReplacesTheDefaultFormatOnly) {
    TKlvSysData control;  // date and time, with its default format
    test::AnswerNextDialog<TfrmExpression>(true, [](TfrmExpression& d) {
        EXPECT_EQ(d.windowTitle(), "System data properties");
        EXPECT_FALSE(d.btnCalculation->isVisible());
        // Qt emits activated() only for a user's choice, not for setCurrentIndex(), so the signal
        // is sent by hand. The format is still the default of the old kind and is replaced by that
        // of the new one.
        Q_EMIT d.cbExpression->activated(int(TKlvSysDataType::sdPageNo));
        d.cbExpression->setCurrentIndex(int(TKlvSysDataType::sdPageNo));
        EXPECT_EQ(d.edFormat->text(), "@N @ND0 @NR1 ");
        d.edFormat->setText("@N @ND2 ");
        // Only the signal is sent and the current index stays on the page number. The display name
        // follows the signal's argument, whereas OK stores the selected kind, hence sdPageNo
        // together with "PageCount" below.
        Q_EMIT d.cbExpression->activated(int(TKlvSysDataType::sdPageCount));
        EXPECT_EQ(d.edFormat->text(), "@N @ND2 ") << "a format of the user's stays";
        EXPECT_EQ(d.edDisplayName->text(), "PageCount") << "the display name follows the kind";
    });
    EXPECT_TRUE(EditKlvControl(&control));
    EXPECT_EQ(control.SysData(), TKlvSysDataType::sdPageNo);
    EXPECT_EQ(control.Format(), "@N @ND2 ");
    EXPECT_EQ(control.DisplayName(), "PageCount");
}

// A name is replaced if it ends in a digit or equals the old content. "Expression3" passes by its
// digit although the old content is "X"; "My total" meets neither condition and stays.
TEST(ControlDialog, SetDisplayNameReplacesNumberedOrUnchangedNamesOnly) {
    const struct {
        const char* Shown;
        const char* Old;
        const char* After;
        const char* Why;
    } cases[] = {
        {"Expression3", "X", "New", "ends in the digit of its automatic numbering"},
        {"Old", "Old", "New", "still the old content"},
        {"My total", "Old", "My total", "typed by the user, ending in a letter"},
    };
    for (const auto& c : cases) {
        TfrmControl dialog;
        dialog.edDisplayName->setText(c.Shown);
        dialog.SetDisplayName("New", c.Old);
        EXPECT_EQ(dialog.edDisplayName->text(), c.After) << c.Why;
    }
}

TEST(ControlDialog, HighLightPanelIsEnabledWithHighLightsAndWritesTheSelectedOne) {
    TfrmControl dialog;
    EXPECT_FALSE(dialog.edHLExpression->isEnabled());
    EXPECT_FALSE(dialog.btnDeleteHL->isEnabled());
    // Adding also selects the new row, which is what enables the panel and the delete button.
    dialog.btnAddHL->click();
    EXPECT_TRUE(dialog.edHLExpression->isEnabled());
    EXPECT_EQ(dialog.lbHighLights->currentRow(), 0);
    EXPECT_TRUE(dialog.btnDeleteHL->isEnabled());
    dialog.edHLExpression->setText("[A.B] > 2");
    // setText() does not emit editingFinished(), so it is sent by hand; this signal is what writes
    // the text to both the highlight and its list row.
    Q_EMIT dialog.edHLExpression->editingFinished();
    EXPECT_EQ(dialog.KlvHighLights.Items(0)->Expression(), "[A.B] > 2");
    EXPECT_EQ(dialog.lbHighLights->item(0)->text(), "[A.B] > 2");
    // Removing the last highlight leaves nothing to edit, so the panel is disabled again.
    dialog.btnDeleteHL->click();
    EXPECT_EQ(dialog.KlvHighLights.Count(), 0);
    EXPECT_FALSE(dialog.edHLExpression->isEnabled());
}

}  // namespace
}  // namespace klv
