#pragma once
// TfrmKlvVariable: a report variable's name and expression above the calculation controls of
// TfrmCalculation (reset, method, when to calculate). The "..." beside the expression opens the
// expression builder over the report's data manager, variables and parameters.

#include "dialogs/CalculationDialog.h"

class QLineEdit;

namespace klv {

class TKlvDataManager;
class TKlvParameters;
class TKlvVariable;
class TKlvVariables;

class TfrmKlvVariable : public TfrmCalculation {
public:
    explicit TfrmKlvVariable(QWidget* parent = nullptr);

    // The report's, set by the caller for the expression builder (not owned; may be null).
    TKlvDataManager* FDataManager = nullptr;
    const TKlvVariables* lstVariables = nullptr;
    const TKlvParameters* lstParameters = nullptr;

    void FillStringsFromRes();
    // Shows the variable; `groups` are the report's group expressions, `otherVariables` the
    // names of the report's other variables. A "calculate for" choice with nothing to choose
    // from is disabled.
    void Load(const TKlvVariable& variable, const QStringList& groups,
              const QStringList& otherVariables);
    // Name, expression and calculation.
    void Store(TKlvVariable& variable) const;
    // The expression builder on the expression's text; OK takes its result.
    void BuildExpression();

    QLineEdit* edVariableName = nullptr;
    QLineEdit* edExpression = nullptr;
    QPushButton* btnExpression = nullptr;

private:
    TDialogTexts FOwnTexts;
};

// What the variable dialog offers besides the variable: the report's groups, the names of its
// other variables, and the collections the expression builder lists.
struct TVariableDialogContext {
    QStringList Groups;
    QStringList OtherVariables;
    TKlvDataManager* DataManager = nullptr;
    const TKlvVariables* Variables = nullptr;
    const TKlvParameters* Parameters = nullptr;
    int LangShift = 0;
};
// Opens the variable dialog; OK stores it into `variable` and returns true.
bool EditVariable(TKlvVariable& variable, const TVariableDialogContext& context,
                  QWidget* parent = nullptr);

}  // namespace klv
