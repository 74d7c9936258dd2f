#pragma once
// The choices the calculation dialog shows for a TKlvCalculation, and the way they are stored
// back; the dialog window only displays them. Texts come from the message tables.
//
// Reset list: "End Of Report", "End Of Page", a separator line, the "End Of Group:" heading and
// then the report's group expressions. Calculate choice: 0 every printed row, 1 when the chosen
// group changes, 2 when the chosen variable changes.

#include <QStringList>

namespace klv {

class TKlvCalculation;

struct TCalculationDialogData {
    static constexpr int kEndOfReport = 0;
    static constexpr int kEndOfPage = 1;
    static constexpr int kSeparator = 2;
    static constexpr int kGroupHeading = 3;
    static constexpr int kFirstGroup = 4;
    static constexpr const char* kSeparatorText = "-";

    QStringList ResetItems;
    int ResetIndex = kEndOfReport;
    QStringList Methods;  // in TCalcType order
    int Method = 0;
    int CalculateChoice = 0;
    QStringList Groups;
    int GroupIndex = -1;  // -1: none chosen
    QStringList Variables;
    int VariableIndex = -1;

    // The dialog's content for `calculation`. A ResetGroup that is not among `groups` is added
    // to the reset list, so that OK without a change keeps it.
    static TCalculationDialogData Fill(const TKlvCalculation& calculation,
                                       const QStringList& groups, const QStringList& variables,
                                       int langShift);
    // Choosing the separator or the heading chooses the first group instead (nothing changes
    // when there is no group).
    void ChooseReset(int index);
    bool GroupListEnabled() const { return CalculateChoice == 1; }
    bool VariableListEnabled() const { return CalculateChoice == 2; }
    void Store(TKlvCalculation& calculation) const;
};

// The parameter properties dialog: its editor list ("Edit" .. "ListBox", in
// TKlvParameterEditor order) and whether the prompt values can be edited for an editor index.
const QStringList& ParameterEditorItems();
bool PromptValuesEnabled(int editorIndex);

}  // namespace klv
