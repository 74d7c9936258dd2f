/*
 * Edits a copy of a print-when setting held in PWhen. Showing the dialog loads PWhen into the
 * controls, and accept writes them back before closing, so a cancelled dialog leaves PWhen as the
 * caller set it. SetGroups belongs before showing, because the stored group name is looked up in
 * the list at that point. UpdateEnabled derives which inputs are usable from the check boxes and
 * runs after every change to them.
 */
#include "dialogs/PrintWhenDialog.h"

#include "dialogs/ExpressionBuilder.h"
#include "resources/MessageIds.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace klv {

TfrmPrintWhen::TfrmPrintWhen(QWidget* parent) : QDialog(parent) {
    FTexts.Add(this, msg::PrintWhenCaption);
    auto* main = new QVBoxLayout(this);

    auto* repeated = new QGroupBox(this);
    FTexts.Add(repeated, msg::PrintRepeated);
    auto* repeatedLayout = new QHBoxLayout(repeated);
    rbRepeatedYes = new QRadioButton(repeated);
    rbRepeatedNo = new QRadioButton(repeated);
    FTexts.Add(rbRepeatedYes, msg::Yes);
    FTexts.Add(rbRepeatedNo, msg::No);
    repeatedLayout->addWidget(rbRepeatedYes);
    repeatedLayout->addWidget(rbRepeatedNo);
    main->addWidget(repeated);

    auto* also = new QGroupBox(this);
    FTexts.Add(also, msg::AlsoPrint);
    auto* alsoLayout = new QGridLayout(also);
    chkNewPage = new QCheckBox(also);
    chkGroupChange = new QCheckBox(also);
    cbGroups = new QComboBox(also);
    chkOverflow = new QCheckBox(also);
    FTexts.Add(chkNewPage, msg::OnNewPage);
    FTexts.Add(chkGroupChange, msg::OnGroupChange);
    FTexts.Add(chkOverflow, msg::OnDetailOverflow);
    alsoLayout->addWidget(chkNewPage, 0, 0, 1, 2);
    alsoLayout->addWidget(chkGroupChange, 1, 0);
    alsoLayout->addWidget(cbGroups, 1, 1);
    alsoLayout->addWidget(chkOverflow, 2, 0, 1, 2);
    main->addWidget(also);

    chkRemoveBlankLine = new QCheckBox(this);
    FTexts.Add(chkRemoveBlankLine, msg::RemoveBlankLine);
    main->addWidget(chkRemoveBlankLine);

    auto* conditions = new QGridLayout;
    // The two condition rows are built alike; each entry points to the members that receive its
    // widgets.
    const struct {
        QCheckBox** Check;
        QLineEdit** Edit;
        QPushButton** Button;
        int Message;
    } rows[] = {{&chkShowIf, &edShowIf, &btnShowIf, msg::PrintOnly},
                {&chkHideWhen, &edHideWhen, &btnHideWhen, msg::HideWhen}};
    int row = 0;
    for (const auto& r : rows) {
        *r.Check = new QCheckBox(this);
        *r.Edit = new QLineEdit(this);
        *r.Button = new QPushButton(QStringLiteral("..."), this);
        (*r.Button)->setAutoDefault(false);
        FTexts.Add(*r.Check, r.Message);
        conditions->addWidget(*r.Check, row, 0);
        conditions->addWidget(*r.Edit, row, 1);
        conditions->addWidget(*r.Button, row, 2);
        // The handler captures the edit's pointer by value, since the table entry no longer exists
        // when the button is clicked.
        QLineEdit* edit = *r.Edit;
        connect(*r.Button, &QPushButton::clicked, this, [this, edit] { Build(edit); });
        connect(*r.Check, &QCheckBox::toggled, this, [this] { UpdateEnabled(); });
        ++row;
    }
    conditions->setColumnStretch(1, 1);
    main->addLayout(conditions);
    connect(chkGroupChange, &QCheckBox::toggled, this, [this] { UpdateEnabled(); });

    main->addWidget(FTexts.AddOkCancel(this, &btnOk, &btnCancel));

    // A dialog whose PWhen the caller never sets starts with repeated values printed.
    PWhen.SetRepeatedValues(true);
    FillStringsFromRes();
    // Starts without groups, so the group choice stays disabled until the caller supplies some. It
    // needs every widget in place because it calls UpdateEnabled.
    SetGroups({});
}

void TfrmPrintWhen::FillStringsFromRes() { FTexts.Fill(LangShift); }

// Refilling the list loses the selection, and the first new group becomes current. Enabling or
// disabling the check box sends no toggled signal, hence the explicit UpdateEnabled.
void TfrmPrintWhen::SetGroups(const QStringList& groups) {
    cbGroups->clear();
    cbGroups->addItems(groups);
    chkGroupChange->setEnabled(!groups.isEmpty());
    UpdateEnabled();
}

void TfrmPrintWhen::ShowPrintWhen() {
    (PWhen.RepeatedValues() ? rbRepeatedYes : rbRepeatedNo)->setChecked(true);
    chkNewPage->setChecked(PWhen.RePrintOnNewPage());
    chkGroupChange->setChecked(PWhen.OnGroupChange());
    // A name missing from the list gives -1, which leaves nothing selected; StorePrintWhen then
    // keeps the old name.
    cbGroups->setCurrentIndex(cbGroups->findText(PWhen.GroupName()));
    chkOverflow->setChecked(PWhen.OnOverflow());
    chkRemoveBlankLine->setChecked(PWhen.RemoveBlankLine());
    // The setting has no flag of its own for a condition: a non-empty expression counts as
    // switched on.
    chkShowIf->setChecked(!PWhen.ShowIf().isEmpty());
    edShowIf->setText(PWhen.ShowIf());
    chkHideWhen->setChecked(!PWhen.HideWhen().isEmpty());
    edHideWhen->setText(PWhen.HideWhen());
    // setChecked signals only a real change, so boxes that already had the right state would not
    // have updated their inputs.
    UpdateEnabled();
}

// Clearing a condition's check box discards its expression, and a checked box with an empty edit
// stores an empty one, which shows as unchecked next time. The group flag is taken from the check
// box even while that is disabled, so it survives a report without groups.
void TfrmPrintWhen::StorePrintWhen() {
    PWhen.SetRepeatedValues(rbRepeatedYes->isChecked());
    PWhen.SetRePrintOnNewPage(chkNewPage->isChecked());
    PWhen.SetOnGroupChange(chkGroupChange->isChecked());
    if (cbGroups->currentIndex() >= 0) PWhen.SetGroupName(cbGroups->currentText());
    PWhen.SetOnOverflow(chkOverflow->isChecked());
    PWhen.SetRemoveBlankLine(chkRemoveBlankLine->isChecked());
    PWhen.SetShowIf(chkShowIf->isChecked() ? edShowIf->text() : QString());
    PWhen.SetHideWhen(chkHideWhen->isChecked() ? edHideWhen->text() : QString());
}

void TfrmPrintWhen::accept() {
    // Must precede the base call, which closes the dialog: the caller reads PWhen as soon as exec
    // returns.
    StorePrintWhen();
    QDialog::accept();
}

// Picks up the LangShift and PWhen that the caller set after construction, before the base class
// handles the event.
void TfrmPrintWhen::showEvent(QShowEvent* event) {
    FillStringsFromRes();
    ShowPrintWhen();
    QDialog::showEvent(event);
}

void TfrmPrintWhen::UpdateEnabled() {
    // Both tests are needed: with no groups the box may still be checked from PWhen while being
    // disabled, and the list must then be disabled too.
    cbGroups->setEnabled(chkGroupChange->isChecked() && chkGroupChange->isEnabled());
    for (auto [check, edit, button] : {std::tuple{chkShowIf, edShowIf, btnShowIf},
                                       std::tuple{chkHideWhen, edHideWhen, btnHideWhen}}) {
        edit->setEnabled(check->isChecked());
        button->setEnabled(check->isChecked());
    }
}

// The builder works on a local string, so the edit keeps its text unless the builder returns true.
void TfrmPrintWhen::Build(QLineEdit* edit) {
    QString text = edit->text();
    if (ExpressionBuilder(text, LangShift, FDataManager, lstParameters, lstVariables, this))
        edit->setText(text);
}

}  // namespace klv
