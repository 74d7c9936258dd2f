/*
 * Shows four integers of a control in line edits and writes them back on OK. EditControlSizes
 * creates the dialog, hands it the control's language and values, runs it and reads the edits
 * while the dialog still exists; the captions go through the FTexts table.
 */
#include "dialogs/ControlSizesDialog.h"

#include "controls/WindowHelpers.h"
#include "model/KlvControl.h"
#include "resources/MessageIds.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace klv {

TfrmControlSizes::TfrmControlSizes(QWidget* parent) : QDialog(parent) {
    FTexts.Add(this, msg::SizesCaption);
    auto* main = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    for (int i = 0; i < 4; ++i) {
        auto* label = new QLabel(this);
        edSize[i] = new QLineEdit(this);
        ApplyEditStyle(edSize[i]);
        // The four side messages must be numbered consecutively in the order of the enum: i = 2
        // captions the kWidth edit with SideLabel + 2.
        FTexts.Add(label, msg::SideLabel + i);
        form->addRow(label, edSize[i]);
    }
    main->addLayout(form);
    main->addWidget(FTexts.AddOkCancel(this));
    FillStringsFromRes();
}

void TfrmControlSizes::FillStringsFromRes() { FTexts.Fill(LangShift); }

void TfrmControlSizes::showEvent(QShowEvent* event) {
    // The constructor filled the captions while LangShift was still 0; the caller sets it
    // afterwards, so they are loaded again here.
    FillStringsFromRes();
    QDialog::showEvent(event);
}

bool EditControlSizes(TKlvControl& control, QWidget* parent) {
    TfrmControlSizes dialog(parent);
    dialog.LangShift = control.LanguageShift();
    // The order must match kLeft, kTop, kWidth, kHeight, since the index selects the edit.
    const int values[] = {control.Left(), control.Top(), control.Width(), control.Height()};
    for (int i = 0; i < 4; ++i) dialog.edSize[i]->setText(QString::number(values[i]));
    if (dialog.exec() != QDialog::Accepted) return false;
    const auto value = [&](int i) { return dialog.edSize[i]->text().toInt(); };
    control.SetLeft(value(TfrmControlSizes::kLeft));
    control.SetTop(value(TfrmControlSizes::kTop));
    control.SetWidth(value(TfrmControlSizes::kWidth));
    control.SetHeight(value(TfrmControlSizes::kHeight));
    control.Invalidate();
    return true;
}

}  // namespace klv
