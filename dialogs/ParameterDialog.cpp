/*
 * Edits one report parameter in a modal form. EditParameter drives the sequence: construct, set
 * the language, fill the captions, Load, run, and Store after OK. Between Load and Store the
 * widgets alone hold the edited state, so Cancel has nothing to undo. Captions are registered in
 * FTexts while the widgets are built and are filled from there for the current LangShift.
 */
#include "dialogs/ParameterDialog.h"

#include "model/CalculationDialogData.h"
#include "model/KlvParameter.h"
#include "resources/MessageIds.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace klv {

TfrmParameter::TfrmParameter(QWidget* parent) : QDialog(parent) {
    FTexts.Add(this, msg::ParameterCaption);
    auto* main = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    edName = new QLineEdit(this);
    edDisplayName = new QLineEdit(this);
    edValue = new QLineEdit(this);
    cbEditor = new QComboBox(this);
    cbEditor->addItems(ParameterEditorItems());
    // The first entry spells out its pair type so that the list's type is known and the other
    // entries can be plain braces.
    for (const auto& [message, field] : {std::pair<int, QWidget*>{msg::NameLabel, edName},
                                         {msg::DisplayNameLabel, edDisplayName},
                                         {msg::ValueLabel, edValue},
                                         {msg::Editor, cbEditor}}) {
        auto* label = new QLabel(this);
        FTexts.Add(label, message);
        form->addRow(label, field);
    }
    main->addLayout(form);
    auto* mode = new QGroupBox(this);
    FTexts.Add(mode, msg::AskMode);
    auto* modeLayout = new QVBoxLayout(mode);
    // Both buttons have the group box as parent, which makes them exclude each other.
    rbAskAlways = new QRadioButton(mode);
    rbAskUndefined = new QRadioButton(mode);
    FTexts.Add(rbAskAlways, msg::AskAlways);
    FTexts.Add(rbAskUndefined, msg::AskIfUndefined);
    modeLayout->addWidget(rbAskAlways);
    modeLayout->addWidget(rbAskUndefined);
    main->addWidget(mode);
    memPromptValues = new QPlainTextEdit(this);
    main->addWidget(memPromptValues);
    connect(cbEditor, &QComboBox::currentIndexChanged, this,
            [this](int index) { memPromptValues->setEnabled(PromptValuesEnabled(index)); });
    // The combo box got its items before the signal was connected, so the initial state has to be
    // set by hand.
    memPromptValues->setEnabled(PromptValuesEnabled(cbEditor->currentIndex()));

    main->addWidget(FTexts.AddOkCancel(this, &btnOk, &btnCancel));
    FillStringsFromRes();
}

void TfrmParameter::FillStringsFromRes() { FTexts.Fill(LangShift); }

void TfrmParameter::Load(const TKlvParameter& parameter) {
    edName->setText(parameter.Name());
    edDisplayName->setText(parameter.DisplayLabel());
    edValue->setText(parameter.Value().AsString());
    (parameter.ParameterMode() == TKlvParameterMode::pmAskAlways ? rbAskAlways : rbAskUndefined)
        ->setChecked(true);
    // The enum value serves as the row number, so ParameterEditorItems must list the editors in
    // the order of TKlvParameterEditor. Store relies on the same order for the way back.
    cbEditor->setCurrentIndex(int(parameter.ParameterEditor()));
    memPromptValues->setPlainText(parameter.ParamPromptValues().Text());
}

// A changed value is handed over as text: a number 5 shown as "5" stays a number if left alone,
// but typing "6" passes the string "6".
void TfrmParameter::Store(TKlvParameter& parameter) const {
    parameter.SetName(edName->text());
    parameter.SetDisplayLabel(edDisplayName->text());
    // An unchanged text keeps the value's own type (a number stays a number).
    if (edValue->text() != parameter.Value().AsString()) parameter.SetValue(edValue->text());
    parameter.SetParameterMode(rbAskAlways->isChecked() ? TKlvParameterMode::pmAskAlways
                                                        : TKlvParameterMode::pmAskUndefined);
    // A combo box without a selection reports -1, which is raised to 0, the first editor.
    parameter.SetParameterEditor(TKlvParameterEditor(std::max(0, cbEditor->currentIndex())));
    // Stored even while the memo is disabled, so switching to an editor without prompt values does
    // not drop them.
    parameter.ParamPromptValues().SetText(memPromptValues->toPlainText());
}

bool EditParameter(TKlvParameter& parameter, int langShift, QWidget* parent) {
    TfrmParameter dialog(parent);
    dialog.LangShift = langShift;
    // The constructor already filled the captions, but with LangShift still 0; they must be filled
    // again after it is set.
    dialog.FillStringsFromRes();
    dialog.Load(parameter);
    if (dialog.exec() != QDialog::Accepted) return false;
    dialog.Store(parameter);
    return true;
}

}  // namespace klv
