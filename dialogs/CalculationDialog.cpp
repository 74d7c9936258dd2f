#include "dialogs/CalculationDialog.h"

#include "controls/WidgetMessages.h"
#include "model/KlvCalculation.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace klv {

namespace {

enum : int {
    kMsgCaption = 1520, kMsgReset = 1521, kMsgCalculateFor = 1526, kMsgFirstCalculate = 1527, kMsgMethod = 1530,
    kMsgFirstMethod = 1531,
};

}  // namespace

TfrmCalculation::TfrmCalculation(QWidget* parent) : QDialog(parent) {
    FTexts.Add(this, kMsgCaption);
    auto* main = new QVBoxLayout(this);
    auto* reset = new QHBoxLayout;
    auto* lblReset = new QLabel(this);
    FTexts.Add(lblReset, kMsgReset);
    cbReset = new QComboBox(this);
    reset->addWidget(lblReset);
    reset->addWidget(cbReset, 1);
    main->addLayout(reset);

    auto* methods = new QGroupBox(this);
    FTexts.Add(methods, kMsgMethod);
    auto* methodLayout = new QGridLayout(methods);
    for (int i = 0; i < 6; ++i) {
        rbMethod[i] = new QRadioButton(methods);
        FTexts.Add(rbMethod[i], kMsgFirstMethod + i);
        methodLayout->addWidget(rbMethod[i], i % 3, i / 3);
    }
    main->addWidget(methods);

    auto* calculate = new QGroupBox(this);
    FTexts.Add(calculate, kMsgCalculateFor);
    auto* calculateLayout = new QGridLayout(calculate);
    for (int i = 0; i < 3; ++i) {
        rbCalculate[i] = new QRadioButton(calculate);
        FTexts.Add(rbCalculate[i], kMsgFirstCalculate + i);
        calculateLayout->addWidget(rbCalculate[i], i, 0);
        connect(rbCalculate[i], &QRadioButton::toggled, this, [this] { UpdateEnabled(); });
    }
    cbGroups = new QComboBox(calculate);
    cbVariables = new QComboBox(calculate);
    calculateLayout->addWidget(cbGroups, 1, 1);
    calculateLayout->addWidget(cbVariables, 2, 1);
    main->addWidget(calculate);

    // The separator and the heading are no choice: they move to the first group.
    connect(cbReset, &QComboBox::activated, this, [this](int index) {
        FData.ChooseReset(index);
        cbReset->setCurrentIndex(FData.ResetIndex);
    });

    auto* buttons = new QDialogButtonBox(this);
    btnOk = buttons->addButton(QString(), QDialogButtonBox::AcceptRole);
    btnCancel = buttons->addButton(QString(), QDialogButtonBox::RejectRole);
    btnOk->setDefault(true);
    FTexts.Add(btnOk, msg::kOk);
    FTexts.Add(btnCancel, msg::kCancel);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    main->addWidget(buttons);
    FillStringsFromRes();
}

void TfrmCalculation::FillStringsFromRes() { FTexts.Fill(LangShift); }

void TfrmCalculation::Load(const TKlvCalculation& calculation, const QStringList& groups, const QStringList& variables) {
    FData = TCalculationDialogData::Fill(calculation, groups, variables, LangShift);
    cbReset->clear();
    // Without groups (and no group kept from the calculation) only the report and page ends are
    // offered; the separator and the heading would lead nowhere.
    const bool noGroups = FData.ResetItems.size() == TCalculationDialogData::kFirstGroup;
    cbReset->addItems(noGroups ? FData.ResetItems.mid(0, TCalculationDialogData::kSeparator) : FData.ResetItems);
    cbReset->setCurrentIndex(FData.ResetIndex);
    rbMethod[std::clamp(FData.Method, 0, 5)]->setChecked(true);
    rbCalculate[std::clamp(FData.CalculateChoice, 0, 2)]->setChecked(true);
    cbGroups->clear();
    cbGroups->addItems(groups);
    cbGroups->setCurrentIndex(FData.GroupIndex);
    cbVariables->clear();
    cbVariables->addItems(variables);
    cbVariables->setCurrentIndex(FData.VariableIndex);
    UpdateEnabled();
}

TCalculationDialogData TfrmCalculation::Data() const {
    TCalculationDialogData d = FData;
    d.ResetIndex = cbReset->currentIndex();
    for (int i = 0; i < 6; ++i)
        if (rbMethod[i]->isChecked()) d.Method = i;
    for (int i = 0; i < 3; ++i)
        if (rbCalculate[i]->isChecked()) d.CalculateChoice = i;
    d.GroupIndex = cbGroups->currentIndex();
    d.VariableIndex = cbVariables->currentIndex();
    return d;
}

void TfrmCalculation::Store(TKlvCalculation& calculation) const { Data().Store(calculation); }

void TfrmCalculation::UpdateEnabled() {
    const TCalculationDialogData d = Data();
    cbGroups->setEnabled(d.GroupListEnabled());
    cbVariables->setEnabled(d.VariableListEnabled());
}

bool EditCalculation(TKlvCalculation& calculation, const QStringList& groups, const QStringList& variables,
                     int langShift, QWidget* parent) {
    TfrmCalculation dialog(parent);
    dialog.LangShift = langShift;
    dialog.FillStringsFromRes();
    dialog.Load(calculation, groups, variables);
    if (dialog.exec() != QDialog::Accepted) return false;
    dialog.Store(calculation);
    return true;
}

}  // namespace klv
