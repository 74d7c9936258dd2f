#pragma once
// TfrmCalculation: edits a calculation (reset, method, when to calculate) through the choices of
// TCalculationDialogData. Its caller offers the report's groups and variables.

#include "dialogs/DialogTexts.h"
#include "model/CalculationDialogData.h"

#include <QDialog>

class QButtonGroup;
class QComboBox;
class QPushButton;
class QRadioButton;

namespace klv {

class TKlvCalculation;

class TfrmCalculation : public QDialog {
public:
    explicit TfrmCalculation(QWidget* parent = nullptr);

    int LangShift = 0;
    void FillStringsFromRes();
    // The controls show the calculation with the given groups and variables.
    void Load(const TKlvCalculation& calculation, const QStringList& groups,
              const QStringList& variables);
    // The controls written into the calculation.
    void Store(TKlvCalculation& calculation) const;

    QComboBox* cbReset = nullptr;
    QRadioButton* rbMethod[6] = {};
    QRadioButton* rbCalculate[3] = {};
    QComboBox* cbGroups = nullptr;
    QComboBox* cbVariables = nullptr;
    QPushButton* btnOk = nullptr;
    QPushButton* btnCancel = nullptr;

private:
    TCalculationDialogData Data() const;
    void UpdateEnabled();

    TDialogTexts FTexts;
    TCalculationDialogData FData;
};

// Opens the calculation dialog; OK stores it into `calculation` and returns true.
bool EditCalculation(TKlvCalculation& calculation, const QStringList& groups,
                     const QStringList& variables, int langShift, QWidget* parent = nullptr);

}  // namespace klv
