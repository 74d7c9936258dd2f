// The print-when, calculation and parameter dialogs: what they show, and that only OK applies.
#include "ModalAnswer.h"
#include "dialogs/CalculationDialog.h"
#include "dialogs/ParameterDialog.h"
#include "dialogs/PrintWhenDialog.h"
#include "model/KlvCalculation.h"
#include "model/KlvParameter.h"

#include <gtest/gtest.h>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

namespace klv {
namespace {

// Runs the print-when dialog as its caller does: copy in, show, copy back on OK.
bool EditPrintWhen(TKvPrintWhen& target, const QStringList& groups, bool ok,
                   std::function<void(TfrmPrintWhen&)> edit) {
    // The dialog edits its own PWhen, so target can change only through the Assign after exec. A
    // test that cancels therefore checks both the dialog's result and this copying back.
    TfrmPrintWhen dialog;
    dialog.PWhen.Assign(target);
    dialog.SetGroups(groups);
    // The answer has to be armed before exec, because exec does not return until the dialog is
    // closed and nothing after it could press a button.
    test::AnswerNextDialog<TfrmPrintWhen>(ok, std::move(edit));
    if (dialog.exec() != QDialog::Accepted) return false;
    target.Assign(dialog.PWhen);
    return true;
}

TEST(PrintWhenDialog, ShowsTheSettingAndOkStoresEveryControl) {
    TKvPrintWhen setting;
    setting.SetRepeatedValues(false);
    setting.SetShowIf("[A.B] > 1");
    setting.SetGroupName("Region");
    setting.SetOnGroupChange(true);
    // The lambda runs while the dialog is open, so its first expectations see the setting as
    // loaded, and the lines after them change the controls that OK will store.
    EXPECT_TRUE(EditPrintWhen(setting, {"Country", "Region"}, true, [](TfrmPrintWhen& d) {
        EXPECT_TRUE(d.rbRepeatedNo->isChecked());
        EXPECT_TRUE(d.chkShowIf->isChecked());
        EXPECT_TRUE(d.edShowIf->isEnabled());
        // HideWhen was never set, so its field starts disabled, while the field of the filled
        // ShowIf is enabled.
        EXPECT_FALSE(d.edHideWhen->isEnabled());
        EXPECT_EQ(d.cbGroups->currentText(), "Region");
        EXPECT_EQ(d.windowTitle(), "Print when...");
        d.rbRepeatedYes->setChecked(true);
        d.chkRemoveBlankLine->setChecked(true);
        d.chkHideWhen->setChecked(true);
        d.edHideWhen->setText("1 = 2");
        // Row 0 is "Country", the first entry of the list passed in, so the stored group name
        // changes from "Region" to "Country".
        d.cbGroups->setCurrentIndex(0);
    }));
    EXPECT_TRUE(setting.RepeatedValues());
    EXPECT_TRUE(setting.RemoveBlankLine());
    EXPECT_EQ(setting.HideWhen(), "1 = 2");
    EXPECT_EQ(setting.ShowIf(), "[A.B] > 1");
    EXPECT_EQ(setting.GroupName(), "Country");
}

TEST(PrintWhenDialog, UncheckingAConditionEmptiesItThoughItsFieldKeepsText) {
    TKvPrintWhen setting;
    setting.SetShowIf("True");
    EditPrintWhen(setting, {}, true, [](TfrmPrintWhen& d) {
        EXPECT_FALSE(d.chkGroupChange->isEnabled()) << "no groups";
        // Only the box is cleared and the text field is not touched. The stored condition must
        // follow the box, so "True" becomes an empty string.
        d.chkShowIf->setChecked(false);
    });
    EXPECT_EQ(setting.ShowIf(), "");
}

TEST(PrintWhenDialog, CancelLeavesTheSettingAlone) {
    TKvPrintWhen setting;
    setting.SetRepeatedValues(true);
    // The lambda changes both a radio button and a condition, so a dialog that wrote either one
    // into the target before OK would fail below.
    EXPECT_FALSE(EditPrintWhen(setting, {}, false, [](TfrmPrintWhen& d) {
        d.rbRepeatedNo->setChecked(true);
        d.chkShowIf->setChecked(true);
        d.edShowIf->setText("x");
    }));
    EXPECT_TRUE(setting.RepeatedValues());
    EXPECT_EQ(setting.ShowIf(), "");
}

TEST(CalculationDialog, ShowsTheCalculationAndOkAloneStoresTheChoices) {
    TKlvCalculation calculation;
    calculation.SetCalcType(TCalcType::ctSum);
    calculation.SetResetType(TResetType::rtEndGroup);
    calculation.SetResetGroup("Region");
    const QStringList groups{"Country", "Region"};
    // The same steps run twice, first ending in Cancel and then in OK. The expectations at the
    // start thus also prove that the cancelled run left Sum and "Region" for the second opening to
    // show.
    auto edit = [](TfrmCalculation& d) {
        EXPECT_TRUE(d.rbMethod[2]->isChecked());
        EXPECT_EQ(d.cbReset->currentText(), "Region");
        // Two groups are passed, yet cbGroups stays disabled; the reset group shows in cbReset
        // instead.
        EXPECT_FALSE(d.cbGroups->isEnabled());
        // The positions in rbMethod stand for calculation types: 2 was checked for ctSum above,
        // and 5 is stored as ctHighest.
        d.rbMethod[5]->setChecked(true);
        d.cbReset->setCurrentIndex(1);  // end of page
        // The third choice is stored as rcVariableChange and is what enables cbVariables; row 0
        // there is "Total", the one variable passed in.
        d.rbCalculate[2]->setChecked(true);
        EXPECT_TRUE(d.cbVariables->isEnabled());
        d.cbVariables->setCurrentIndex(0);
    };
    test::AnswerNextDialog<TfrmCalculation>(false, edit);
    EXPECT_FALSE(EditCalculation(calculation, groups, {"Total"}, 0));
    EXPECT_EQ(calculation.CalcType(), TCalcType::ctSum);
    EXPECT_EQ(calculation.ResetGroup(), "Region");
    test::AnswerNextDialog<TfrmCalculation>(true, edit);
    EXPECT_TRUE(EditCalculation(calculation, groups, {"Total"}, 0));
    EXPECT_EQ(calculation.CalcType(), TCalcType::ctHighest);
    EXPECT_EQ(calculation.ResetType(), TResetType::rtEndPage);
    // Resetting at the end of a page needs no group, so storing it also empties the old "Region".
    EXPECT_EQ(calculation.ResetGroup(), "");
    EXPECT_EQ(calculation.Calculate(), TKlvCalculate::rcVariableChange);
    EXPECT_EQ(calculation.VariableChange(), "Total");
}

TEST(CalculationDialog, ChoosingTheSeparatorOrHeadingChoosesTheFirstGroup) {
    TKlvCalculation calculation;
    TfrmCalculation dialog;
    dialog.Load(calculation, {"Country", "Region"}, {});
    for (int heading :
         {TCalculationDialogData::kSeparator, TCalculationDialogData::kGroupHeading}) {
        // Each round starts again from row 0, so "Country" cannot simply be left over from the
        // round before.
        dialog.cbReset->setCurrentIndex(0);
        // Qt emits activated only when the user picks an entry, not on setCurrentIndex, so the
        // test emits it by hand with the row that would have been picked.
        Q_EMIT dialog.cbReset->activated(heading);
        EXPECT_EQ(dialog.cbReset->currentText(), "Country");
    }
    // Loading again replaces the entries of the first Load. With no groups the separator and the
    // heading go too, which leaves two rows.
    dialog.Load(calculation, {}, {});
    EXPECT_EQ(dialog.cbReset->count(), 2) << "without groups only the report and page ends";
}

TEST(ParameterDialog, OkAloneStoresTheFieldsAndPromptValuesAreEditableForListsOnly) {
    TKlvParameters parameters(nullptr);
    TKlvParameter& parameter = *parameters.Add();
    parameter.SetName("Year");
    parameter.SetValue(int32_t(2024));
    auto edit = [](TfrmParameter& d) {
        EXPECT_EQ(d.edValue->text(), "2024");
        EXPECT_FALSE(d.memPromptValues->isEnabled());
        // The enum value is used as the row, so the combo box must list its editors in the order
        // of TKlvParameterEditor. Changing the row from code is enough to enable the prompt
        // values.
        d.cbEditor->setCurrentIndex(int(TKlvParameterEditor::peCombobox));
        EXPECT_TRUE(d.memPromptValues->isEnabled());
        // Each line becomes one prompt value, so this text gives the count of 2 checked after OK.
        d.memPromptValues->setPlainText("2023\n2024");
        d.edDisplayName->setText("Fiscal year");
        d.rbAskUndefined->setChecked(true);
    };
    test::AnswerNextDialog<TfrmParameter>(false, edit);
    EXPECT_FALSE(EditParameter(parameter, 0));
    EXPECT_EQ(parameter.DisplayLabel(), "");
    // On this second run the prompt values must start disabled again, which holds only if the
    // cancelled run did not store the combo box editor.
    test::AnswerNextDialog<TfrmParameter>(true, edit);
    EXPECT_TRUE(EditParameter(parameter, 0));
    EXPECT_EQ(parameter.DisplayLabel(), "Fiscal year");
    EXPECT_EQ(parameter.ParameterEditor(), TKlvParameterEditor::peCombobox);
    EXPECT_EQ(parameter.ParameterMode(), TKlvParameterMode::pmAskUndefined);
    EXPECT_EQ(parameter.ParamPromptValues().Count(), 2);
    EXPECT_EQ(parameter.Value().AsString(), "2024");
}

}  // namespace
}  // namespace klv
