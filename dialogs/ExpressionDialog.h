#pragma once
// TfrmExpression: the property dialog of expression and system-data controls: the expression
// (or the system-data kind), display format, calculation, stretch, word wrap and angle, besides
// the common pages of TfrmControl.

#include "dialogs/ControlDialog.h"
#include "dialogs/LabelSizeGroup.h"
#include "model/KlvCalculation.h"

class QComboBox;
class QGroupBox;
class QLabel;

namespace klv {

class TfrmExpression : public TfrmControl {
public:
    explicit TfrmExpression(QWidget* parent = nullptr);

    TKlvCalculation FCalc;

    void FillStringsFromRes() override;
    void BeforeEditProperties() override;
    void AfterEditProperties() override;

    // The builder on the selected expression; OK makes the result the selected entry.
    void BuildExpression();
    // The format dialog on the format field.
    void EditFormatField();
    // The calculation dialog on FCalc.
    void EditCalc();

    QLabel* lblExpression = nullptr;
    QComboBox* cbExpression = nullptr;
    QPushButton* btnBuilder = nullptr;
    QPushButton* btnCalculation = nullptr;
    QLineEdit* edFormat = nullptr;
    QPushButton* btnFormat = nullptr;
    QGroupBox* gbSize = nullptr;
    QCheckBox* chkStretch = nullptr;
    QCheckBox* chkWordWrap = nullptr;
    QLineEdit* edAngle = nullptr;

private:
    bool IsSysData() const;
    void SysDataChosen(int index);
    // Selects `text` in the expression list, inserting it at the top when it is not listed.
    void SelectExpression(const QString& text);

    int FSysDataIndex = -1;
    TLabelSizeGroup FSize;
};

// Registers TfrmExpression for TKlvExpression and TKlvSysData, and removes it again.
void RegisterExpressionEditors();
void UnRegisterExpressionEditors();

}  // namespace klv
