// The data of the calculation and parameter dialogs.
#include "model/CalculationDialogData.h"
#include "model/KlvCalculation.h"

#include <gtest/gtest.h>

namespace klv {
namespace {

using D = TCalculationDialogData;

TEST(CalculationDialog, FillsFromTheCalculationAndStoresBack) {
    struct Case {
        TResetType reset;
        const char* resetGroup;
        // The expected row in the reset list. Group rows begin at kFirstGroup, so "Country", the
        // second of two groups, is + 1, and the unknown "Gone" is appended behind both as + 2.
        int resetIndex;
    };
    const Case cases[] = {
        {TResetType::rtEndReport, "", D::kEndOfReport},
        {TResetType::rtEndPage, "", D::kEndOfPage},
        {TResetType::rtEndGroup, "Country", D::kFirstGroup + 1},
        {TResetType::rtEndGroup, "Gone", D::kFirstGroup + 2},  // kept as an extra item
    };
    for (const Case& c : cases) {
        TKlvCalculation calc;
        calc.SetCalcType(TCalcType::ctAverage);
        calc.SetResetType(c.reset);
        calc.SetResetGroup(c.resetGroup);
        calc.SetCalculate(TKlvCalculate::rcVariableChange);
        calc.SetVariableChange("Total");
        D d = D::Fill(calc, {"City", "Country"}, {"Rows", "Total"}, 0);
        EXPECT_EQ(d.ResetItems.mid(0, 4),
                  (QStringList{"End Of Report", "End Of Page", "-", "End Of Group:"}));
        EXPECT_EQ(d.ResetIndex, c.resetIndex) << c.resetGroup;
        EXPECT_EQ(d.Methods.at(d.Method), "Average");
        // "Total" is the second of the two variables passed to Fill.
        EXPECT_EQ(d.VariableIndex, 1);
        EXPECT_TRUE(d.VariableListEnabled());
        EXPECT_FALSE(d.GroupListEnabled());
        // Stores into a new calculation, so the values read back can only come from the dialog
        // data.
        TKlvCalculation back;
        d.Store(back);
        EXPECT_EQ(back.ResetType(), c.reset);
        EXPECT_EQ(back.ResetGroup(), c.resetGroup);
        EXPECT_EQ(back.CalcType(), TCalcType::ctAverage);
        EXPECT_EQ(back.VariableChange(), "Total");
    }
}

TEST(CalculationDialog, SeparatorAndHeadingChooseTheFirstGroup) {
    TKlvCalculation calc;
    D d = D::Fill(calc, {"City"}, {}, 0);
    d.ChooseReset(D::kSeparator);
    EXPECT_EQ(d.ResetIndex, D::kFirstGroup);
    // Moves the selection away first, otherwise the group chosen before would satisfy the next
    // check.
    d.ChooseReset(D::kEndOfPage);
    d.ChooseReset(D::kGroupHeading);
    EXPECT_EQ(d.ResetIndex, D::kFirstGroup);
    D none = D::Fill(calc, {}, {}, 0);
    none.ChooseReset(D::kGroupHeading);
    // The heading has no group to pass the choice on to, so the selection is the end of the
    // report.
    EXPECT_EQ(none.ResetIndex, D::kEndOfReport);
}

TEST(CalculationDialog,
     LeavingResetToEndOfReportEmptiesTheResetGroupAndAnUnchosenGroupStoresEmpty) {
    TKlvCalculation calc;
    calc.SetResetType(TResetType::rtEndGroup);
    calc.SetResetGroup("City");
    D d = D::Fill(calc, {"City"}, {}, 0);
    d.ChooseReset(D::kEndOfReport);
    d.CalculateChoice = 1;
    // An index of -1 means that no group is chosen in the list, and Store writes it as an empty
    // name.
    d.GroupIndex = -1;
    d.Store(calc);
    // Storing goes back into the calculation that held "City", so the old group name must be
    // overwritten and not just ignored.
    EXPECT_EQ(calc.ResetType(), TResetType::rtEndReport);
    EXPECT_EQ(calc.ResetGroup(), "");
    EXPECT_EQ(calc.Calculate(), TKlvCalculate::rcGroupChange);
    EXPECT_EQ(calc.GroupChange(), "");
}

TEST(ParameterDialog, PromptValuesOnlyForListEditors) {
    // Fatal, since the loop below and its table assume exactly five editors.
    ASSERT_EQ(ParameterEditorItems().size(), 5);
    const bool expected[] = {false, false, false, true, true};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(PromptValuesEnabled(i), expected[i]) << i;
}

}  // namespace
}  // namespace klv
