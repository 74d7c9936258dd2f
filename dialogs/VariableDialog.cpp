/*
 * Puts a name and an expression row above the calculation controls inherited from TfrmCalculation
 * and moves a variable's values in and out of them. EditVariable runs the whole cycle: construct,
 * set the language and the collections, refill the texts, Load, exec, and Store only on OK.
 */
#include "dialogs/VariableDialog.h"

#include "dialogs/ExpressionBuilder.h"
#include "model/KlvVariable.h"
#include "resources/MessageIds.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace klv {

TfrmKlvVariable::TfrmKlvVariable(QWidget* parent) : TfrmCalculation(parent) {
    auto* form = new QFormLayout;
    edVariableName = new QLineEdit(this);
    edExpression = new QLineEdit(this);
    btnExpression = new QPushButton(QStringLiteral("..."), this);
    // Just wide enough for the three dots plus 16 pixels for the button's frame.
    btnExpression->setFixedWidth(
        btnExpression->fontMetrics().horizontalAdvance(QStringLiteral("...")) + 16);
    auto* expression = new QHBoxLayout;
    expression->addWidget(edExpression, 1);
    expression->addWidget(btnExpression);
    auto* lblName = new QLabel(this);
    auto* lblExpression = new QLabel(this);
    FOwnTexts.Add(lblName, msg::VariableNameLabel);
    FOwnTexts.Add(lblExpression, msg::ExpressionLabel);
    FOwnTexts.Add(this, msg::VariableCaption);
    form->addRow(lblName, edVariableName);
    form->addRow(lblExpression, expression);
    // The cast relies on the base constructor having installed a QVBoxLayout; index 0 places the
    // form above the calculation controls.
    static_cast<QVBoxLayout*>(layout())->insertLayout(0, form);
    connect(btnExpression, &QPushButton::clicked, this, [this] { BuildExpression(); });
    FillStringsFromRes();
}

void TfrmKlvVariable::FillStringsFromRes() {
    TfrmCalculation::FillStringsFromRes();
    FOwnTexts.Fill(LangShift);  // after the base: the caption is the variable dialog's
}

void TfrmKlvVariable::Load(const TKlvVariable& variable, const QStringList& groups,
                           const QStringList& otherVariables) {
    TfrmCalculation::Load(variable.Calculation(), groups, otherVariables);
    edVariableName->setText(variable.Name());
    edExpression->setText(variable.Expression());
    // Buttons 1 and 2 are the choices that need a group or another variable to refer to; with an
    // empty list there would be nothing to pick.
    rbCalculate[1]->setEnabled(!groups.isEmpty());
    rbCalculate[2]->setEnabled(!otherVariables.isEmpty());
}

void TfrmKlvVariable::Store(TKlvVariable& variable) const {
    variable.SetName(edVariableName->text());
    variable.SetExpression(edExpression->text());
    TfrmCalculation::Store(variable.Calculation());
}

void TfrmKlvVariable::BuildExpression() {
    QString text = edExpression->text();
    // The builder works on a copy of the text, so the edit field changes only when it returns
    // true.
    if (ExpressionBuilder(text, LangShift, FDataManager, lstParameters, lstVariables, this))
        edExpression->setText(text);
}

bool EditVariable(TKlvVariable& variable, const TVariableDialogContext& context, QWidget* parent) {
    TfrmKlvVariable dialog(parent);
    dialog.LangShift = context.LangShift;
    dialog.FDataManager = context.DataManager;
    dialog.lstVariables = context.Variables;
    dialog.lstParameters = context.Parameters;
    // The constructor already filled the texts, but with the LangShift it had then; this repeats
    // it for the caller's language.
    dialog.FillStringsFromRes();
    dialog.Load(variable, context.Groups, context.OtherVariables);
    // Load takes the variable as const and Store is the only writer, so a cancelled dialog leaves
    // the variable as it was.
    if (dialog.exec() != QDialog::Accepted) return false;
    dialog.Store(variable);
    return true;
}

}  // namespace klv
