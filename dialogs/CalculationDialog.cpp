/*
 * Shows a calculation as radio buttons and lists and writes the choices back on OK.
 * EditCalculation drives it: texts first, then Load, the modal run and Store. FData keeps the
 * choices as loaded, plus later reset picks; Data() lays the current widget state over a copy of
 * it, and both Store and UpdateEnabled work from that copy.
 */
#include "dialogs/CalculationDialog.h"

#include "model/KlvCalculation.h"
#include "resources/MessageIds.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace klv {

TfrmCalculation::TfrmCalculation(QWidget* parent) : QDialog(parent) {
    FTexts.Add(this, msg::CalculationCaption);
    auto* main = new QVBoxLayout(this);
    auto* reset = new QHBoxLayout;
    auto* lblReset = new QLabel(this);
    FTexts.Add(lblReset, msg::ResetLabel);
    cbReset = new QComboBox(this);
    reset->addWidget(lblReset);
    reset->addWidget(cbReset, 1);
    main->addLayout(reset);

    auto* methods = new QGroupBox(this);
    FTexts.Add(methods, msg::CalculationMethod);
    auto* methodLayout = new QGridLayout(methods);
    for (int i = 0; i < 6; ++i) {
        // Radio buttons exclude each other within one parent, so the two group boxes keep the
        // method and the calculate choice independent.
        rbMethod[i] = new QRadioButton(methods);
        FTexts.Add(rbMethod[i], msg::CalcMethodName + i);
        // Fills two columns of three downwards: i = 4 goes to row 1, column 1.
        methodLayout->addWidget(rbMethod[i], i % 3, i / 3);
    }
    main->addWidget(methods);

    auto* calculate = new QGroupBox(this);
    FTexts.Add(calculate, msg::CalculateFor);
    auto* calculateLayout = new QGridLayout(calculate);
    for (int i = 0; i < 3; ++i) {
        rbCalculate[i] = new QRadioButton(calculate);
        FTexts.Add(rbCalculate[i], msg::CalculateForName + i);
        calculateLayout->addWidget(rbCalculate[i], i, 0);
        // No button is checked before Load, so the handler cannot run while the lists it reads are
        // still unset.
        connect(rbCalculate[i], &QRadioButton::toggled, this, [this] { UpdateEnabled(); });
    }
    cbGroups = new QComboBox(calculate);
    cbVariables = new QComboBox(calculate);
    calculateLayout->addWidget(cbGroups, 1, 1);
    calculateLayout->addWidget(cbVariables, 2, 1);
    main->addWidget(calculate);

    // The separator and the heading are no choice: they move to the first group.
    connect(cbReset, &QComboBox::activated, this, [this](int index) {
        // activated comes from the user's picks, not from setCurrentIndex, so correcting the index
        // here does not call this again.
        FData.ChooseReset(index);
        cbReset->setCurrentIndex(FData.ResetIndex);
    });

    main->addWidget(FTexts.AddOkCancel(this, &btnOk, &btnCancel));
    FillStringsFromRes();
}

void TfrmCalculation::FillStringsFromRes() { FTexts.Fill(LangShift); }

void TfrmCalculation::Load(const TKlvCalculation& calculation, const QStringList& groups,
                           const QStringList& variables) {
    FData = TCalculationDialogData::Fill(calculation, groups, variables, LangShift);
    cbReset->clear();
    // Without groups (and no group kept from the calculation) only the report and page ends are
    // offered; the separator and the heading would lead nowhere.
    const bool noGroups = FData.ResetItems.size() == TCalculationDialogData::kFirstGroup;
    // The short list is a prefix of ResetItems, so an index below kSeparator means the same entry
    // in both.
    cbReset->addItems(noGroups ? FData.ResetItems.mid(0, TCalculationDialogData::kSeparator)
                               : FData.ResetItems);
    cbReset->setCurrentIndex(FData.ResetIndex);
    // Clamped to stay inside the array: 7 would check button 5, and -1 button 0.
    rbMethod[std::clamp(FData.Method, 0, 5)]->setChecked(true);
    rbCalculate[std::clamp(FData.CalculateChoice, 0, 2)]->setChecked(true);
    cbGroups->clear();
    cbGroups->addItems(groups);
    cbGroups->setCurrentIndex(FData.GroupIndex);
    cbVariables->clear();
    cbVariables->addItems(variables);
    cbVariables->setCurrentIndex(FData.VariableIndex);
    // Needed although toggled calls it as well: reloading the choice already checked sends no
    // signal.
    UpdateEnabled();
}

TCalculationDialogData TfrmCalculation::Data() const {
    // Starting from a copy keeps the values that have no widget here, such as ResetItems, and
    // leaves FData itself unchanged.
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

bool EditCalculation(TKlvCalculation& calculation, const QStringList& groups,
                     const QStringList& variables, int langShift, QWidget* parent) {
    TfrmCalculation dialog(parent);
    dialog.LangShift = langShift;
    // The constructor filled the texts with shift 0; this refills them for the language now set,
    // which Load also uses for its items.
    dialog.FillStringsFromRes();
    dialog.Load(calculation, groups, variables);
    if (dialog.exec() != QDialog::Accepted) return false;
    dialog.Store(calculation);
    return true;
}

}  // namespace klv
