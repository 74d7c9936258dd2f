/*
 * Translates a calculation into list texts and row indices for a dialog, and translates the
 * indices back. Fill builds the lists and selects the current rows, ChooseReset filters what the
 * user picks in the reset list, and Store writes the result into a calculation. All three depend
 * on the fixed row positions in ResetItems, and the choice indices double as enum ordinals, so the
 * lists and the enums must keep the same order.
 */
#include "model/CalculationDialogData.h"

#include "model/KlvCalculation.h"
#include "model/KlvParameter.h"
#include "resources/MessageIds.h"
#include "resources/Messages.h"

namespace klv {

namespace {

// Fill reads this many consecutive messages starting at CalcMethodName. Store casts the chosen
// position back to TCalcType, so a new calculation type needs its text at the offset equal to its
// ordinal.
constexpr int kMethodCount = 6;

// Returns -1 for a text that is not in the list. An empty text also gives -1 without a search, so
// it cannot select an empty entry.
int IndexOr(const QStringList& list, const QString& text) {
    return text.isEmpty() ? -1 : list.indexOf(text);
}

}  // namespace

TCalculationDialogData TCalculationDialogData::Fill(const TKlvCalculation& calculation,
                                                    const QStringList& groups,
                                                    const QStringList& variables, int langShift) {
    TCalculationDialogData d;
    // The four fixed rows must stay in the order of kEndOfReport, kEndOfPage, kSeparator and
    // kGroupHeading, so that the first group lands at kFirstGroup.
    d.ResetItems << GetString(langShift, msg::EndOfReport) << GetString(langShift, msg::EndOfPage)
                 << QString::fromLatin1(kSeparatorText) << GetString(langShift, msg::EndOfGroup)
                 << groups;
    for (int i = 0; i < kMethodCount; ++i)
        d.Methods << GetString(langShift, msg::CalcMethodName + i);
    d.Method = static_cast<int>(calculation.CalcType());
    switch (calculation.ResetType()) {
    case TResetType::rtEndReport: d.ResetIndex = kEndOfReport; break;
    case TResetType::rtEndPage: d.ResetIndex = kEndOfPage; break;
    case TResetType::rtEndGroup: {
        // The search starts at the first group row, so a group expression that reads like a fixed
        // row, such as "-", is not mistaken for it.
        const int found = d.ResetItems.indexOf(calculation.ResetGroup(), kFirstGroup);
        if (found >= 0) {
            d.ResetIndex = found;
        } else {
            // With two groups the rows 4 and 5 are taken, so the added group becomes row 6, the
            // last one.
            d.ResetItems << calculation.ResetGroup();
            d.ResetIndex = static_cast<int>(d.ResetItems.size()) - 1;
        }
        break;
    }
    }
    d.Groups = groups;
    d.Variables = variables;
    d.CalculateChoice = static_cast<int>(calculation.Calculate());
    d.GroupIndex = IndexOr(groups, calculation.GroupChange());
    d.VariableIndex = IndexOr(variables, calculation.VariableChange());
    return d;
}

void TCalculationDialogData::ChooseReset(int index) {
    // More than kFirstGroup rows means at least one group exists. Any other index outside the
    // list, such as -1 for no selection, leaves ResetIndex as it was.
    if (index == kSeparator || index == kGroupHeading) {
        if (ResetItems.size() > kFirstGroup) ResetIndex = kFirstGroup;
        return;
    }
    if (index >= 0 && index < ResetItems.size()) ResetIndex = index;
}

void TCalculationDialogData::Store(TKlvCalculation& calculation) const {
    calculation.SetCalcType(static_cast<TCalcType>(Method));
    if (ResetIndex == kEndOfReport || ResetIndex == kEndOfPage) {
        calculation.SetResetType(ResetIndex == kEndOfReport ? TResetType::rtEndReport
                                                            : TResetType::rtEndPage);
        calculation.SetResetGroup(QString());
    } else {
        calculation.SetResetType(TResetType::rtEndGroup);
        // Only a row from kFirstGroup on holds a group expression. Any other index stores an empty
        // group, so the separator or heading text never reaches the calculation.
        calculation.SetResetGroup(ResetIndex >= kFirstGroup && ResetIndex < ResetItems.size()
                                      ? ResetItems.at(ResetIndex)
                                      : QString());
    }
    calculation.SetCalculate(static_cast<TKlvCalculate>(CalculateChoice));
    auto chosen = [](const QStringList& list, int index) {
        return index >= 0 && index < list.size() ? list.at(index) : QString();
    };
    // Only the expression that belongs to the current choice is written; the other one keeps its
    // value in the calculation.
    if (CalculateChoice == 1) calculation.SetGroupChange(chosen(Groups, GroupIndex));
    if (CalculateChoice == 2) calculation.SetVariableChange(chosen(Variables, VariableIndex));
}

const QStringList& ParameterEditorItems() {
    static const QStringList items{"Edit", "Memo", "CheckBox", "Combobox", "ListBox"};
    return items;
}

bool PromptValuesEnabled(int editorIndex) {
    return editorIndex == static_cast<int>(TKlvParameterEditor::peCombobox) ||
           editorIndex == static_cast<int>(TKlvParameterEditor::peListBox);
}

}  // namespace klv
