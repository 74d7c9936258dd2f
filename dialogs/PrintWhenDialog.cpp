#include "dialogs/PrintWhenDialog.h"

#include "controls/WidgetMessages.h"
#include "dialogs/ExpressionBuilder.h"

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

namespace {

enum : int {
    kMsgCaption = 1500, kMsgRepeated = 1501, kMsgYes = 1502, kMsgNo = 1503, kMsgAlsoPrint = 1504,
    kMsgNewPage = 1505, kMsgGroupChange = 1506, kMsgOverflow = 1507, kMsgRemoveBlankLine = 1508,
    kMsgShowIf = 1509, kMsgHideWhen = 1510,
};

}  // namespace

TfrmPrintWhen::TfrmPrintWhen(QWidget* parent) : QDialog(parent) {
    FTexts.Add(this, kMsgCaption);
    auto* main = new QVBoxLayout(this);

    auto* repeated = new QGroupBox(this);
    FTexts.Add(repeated, kMsgRepeated);
    auto* repeatedLayout = new QHBoxLayout(repeated);
    rbRepeatedYes = new QRadioButton(repeated);
    rbRepeatedNo = new QRadioButton(repeated);
    FTexts.Add(rbRepeatedYes, kMsgYes);
    FTexts.Add(rbRepeatedNo, kMsgNo);
    repeatedLayout->addWidget(rbRepeatedYes);
    repeatedLayout->addWidget(rbRepeatedNo);
    main->addWidget(repeated);

    auto* also = new QGroupBox(this);
    FTexts.Add(also, kMsgAlsoPrint);
    auto* alsoLayout = new QGridLayout(also);
    chkNewPage = new QCheckBox(also);
    chkGroupChange = new QCheckBox(also);
    cbGroups = new QComboBox(also);
    chkOverflow = new QCheckBox(also);
    FTexts.Add(chkNewPage, kMsgNewPage);
    FTexts.Add(chkGroupChange, kMsgGroupChange);
    FTexts.Add(chkOverflow, kMsgOverflow);
    alsoLayout->addWidget(chkNewPage, 0, 0, 1, 2);
    alsoLayout->addWidget(chkGroupChange, 1, 0);
    alsoLayout->addWidget(cbGroups, 1, 1);
    alsoLayout->addWidget(chkOverflow, 2, 0, 1, 2);
    main->addWidget(also);

    chkRemoveBlankLine = new QCheckBox(this);
    FTexts.Add(chkRemoveBlankLine, kMsgRemoveBlankLine);
    main->addWidget(chkRemoveBlankLine);

    auto* conditions = new QGridLayout;
    const struct {
        QCheckBox** Check;
        QLineEdit** Edit;
        QPushButton** Button;
        int Message;
    } rows[] = {{&chkShowIf, &edShowIf, &btnShowIf, kMsgShowIf}, {&chkHideWhen, &edHideWhen, &btnHideWhen, kMsgHideWhen}};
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
        QLineEdit* edit = *r.Edit;
        connect(*r.Button, &QPushButton::clicked, this, [this, edit] { Build(edit); });
        connect(*r.Check, &QCheckBox::toggled, this, [this] { UpdateEnabled(); });
        ++row;
    }
    conditions->setColumnStretch(1, 1);
    main->addLayout(conditions);
    connect(chkGroupChange, &QCheckBox::toggled, this, [this] { UpdateEnabled(); });

    auto* buttons = new QDialogButtonBox(this);
    btnOk = buttons->addButton(QString(), QDialogButtonBox::AcceptRole);
    btnCancel = buttons->addButton(QString(), QDialogButtonBox::RejectRole);
    btnOk->setDefault(true);
    FTexts.Add(btnOk, msg::kOk);
    FTexts.Add(btnCancel, msg::kCancel);
    connect(buttons, &QDialogButtonBox::accepted, this, &TfrmPrintWhen::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    main->addWidget(buttons);

    PWhen.SetRepeatedValues(true);
    FillStringsFromRes();
    SetGroups({});
}

void TfrmPrintWhen::FillStringsFromRes() { FTexts.Fill(LangShift); }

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
    cbGroups->setCurrentIndex(cbGroups->findText(PWhen.GroupName()));
    chkOverflow->setChecked(PWhen.OnOverflow());
    chkRemoveBlankLine->setChecked(PWhen.RemoveBlankLine());
    chkShowIf->setChecked(!PWhen.ShowIf().isEmpty());
    edShowIf->setText(PWhen.ShowIf());
    chkHideWhen->setChecked(!PWhen.HideWhen().isEmpty());
    edHideWhen->setText(PWhen.HideWhen());
    UpdateEnabled();
}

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
    StorePrintWhen();
    QDialog::accept();
}

void TfrmPrintWhen::showEvent(QShowEvent* event) {
    FillStringsFromRes();
    ShowPrintWhen();
    QDialog::showEvent(event);
}

void TfrmPrintWhen::UpdateEnabled() {
    cbGroups->setEnabled(chkGroupChange->isChecked() && chkGroupChange->isEnabled());
    for (auto [check, edit, button] : {std::tuple{chkShowIf, edShowIf, btnShowIf}, std::tuple{chkHideWhen, edHideWhen, btnHideWhen}}) {
        edit->setEnabled(check->isChecked());
        button->setEnabled(check->isChecked());
    }
}

void TfrmPrintWhen::Build(QLineEdit* edit) {
    QString text = edit->text();
    if (ExpressionBuilder(text, LangShift, FDataManager, lstParameters, lstVariables, this)) edit->setText(text);
}

}  // namespace klv
