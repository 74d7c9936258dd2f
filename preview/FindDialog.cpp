#include "preview/FindDialog.h"

#include "controls/WidgetMessages.h"
#include "resources/Messages.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace klv {

namespace {

constexpr int kMsgCaption = 1840;     // "Find Text"
constexpr int kMsgTextToFind = 1841;  // "&Text to find:"
constexpr int kMsgOptions = 1842;
constexpr int kMsgCaseSensitive = 1843;
constexpr int kMsgFirstMode = 1844;  // 1844..1846, in TFindMode order
constexpr int kMsgScope = 1847;
constexpr int kMsgGlobal = 1848;
constexpr int kMsgCurrentPage = 1849;
constexpr int kModes = 3;

}  // namespace

TfrmKlvFind::TfrmKlvFind(QWidget* parent) : QDialog(parent) {
    lblText = new QLabel(this);
    edTextValue = new QLineEdit(this);
    lblText->setBuddy(edTextValue);
    gbOptions = new QGroupBox(this);
    chkCaseSensitive = new QCheckBox(gbOptions);
    cbMode = new QComboBox(gbOptions);
    for (int i = 0; i < kModes; ++i) cbMode->addItem(QString());
    cbMode->setCurrentIndex(0);
    auto* options = new QVBoxLayout(gbOptions);
    options->addWidget(chkCaseSensitive);
    options->addWidget(cbMode);
    rgScope = new QGroupBox(this);
    rbGlobal = new QRadioButton(rgScope);
    rbCurrentPage = new QRadioButton(rgScope);
    rbCurrentPage->setChecked(true);
    rbGlobal->setEnabled(false);  // the search covers the shown page only
    auto* scope = new QVBoxLayout(rgScope);
    scope->addWidget(rbGlobal);
    scope->addWidget(rbCurrentPage);
    auto* buttons = new QDialogButtonBox(this);
    btnOk = buttons->addButton(QDialogButtonBox::Ok);
    btnCancel = buttons->addButton(QDialogButtonBox::Cancel);
    btnOk->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblText);
    layout->addWidget(edTextValue);
    layout->addWidget(gbOptions);
    layout->addWidget(rgScope);
    layout->addWidget(buttons);
    FillStringsFromRes();
}

void TfrmKlvFind::FillStringsFromRes() {
    setWindowTitle(GetString(LangShift, kMsgCaption));
    lblText->setText(GetString(LangShift, kMsgTextToFind));
    gbOptions->setTitle(GetString(LangShift, kMsgOptions));
    chkCaseSensitive->setText(GetString(LangShift, kMsgCaseSensitive));
    const int mode = cbMode->currentIndex();
    for (int i = 0; i < kModes; ++i) cbMode->setItemText(i, GetString(LangShift, kMsgFirstMode + i));
    cbMode->setCurrentIndex(mode);
    rgScope->setTitle(GetString(LangShift, kMsgScope));
    rbGlobal->setText(GetString(LangShift, kMsgGlobal));
    rbCurrentPage->setText(GetString(LangShift, kMsgCurrentPage));
    btnOk->setText(GetString(LangShift, msg::kOk));
    btnCancel->setText(GetString(LangShift, msg::kCancel));
}

void TfrmKlvFind::showEvent(QShowEvent* event) {
    FillStringsFromRes();
    QDialog::showEvent(event);
}

QString TfrmKlvFind::TextValue() const { return edTextValue->text(); }
bool TfrmKlvFind::CaseSensitive() const { return chkCaseSensitive->isChecked(); }
TFindMode TfrmKlvFind::Mode() const { return TFindMode(std::max(0, cbMode->currentIndex())); }

}  // namespace klv
