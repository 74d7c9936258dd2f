/*
 * Asks the user for a search text and its options; the search itself is left to the caller. The
 * constructor builds the controls without texts and then fills them from the message resources.
 * The caller sets LangShift, runs the dialog and, if it was accepted, reads the text, case option
 * and mode. Nothing resets these inputs, so a reused dialog opens with the previous search.
 */
#include "preview/FindDialog.h"

#include "resources/MessageIds.h"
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

// The number of entries in the mode list. Their captions are consecutive messages starting at
// msg::FindModeName.
constexpr int kModes = 3;

}  // namespace

TfrmKlvFind::TfrmKlvFind(QWidget* parent) : QDialog(parent) {
    lblText = new QLabel(this);
    edTextValue = new QLineEdit(this);
    lblText->setBuddy(edTextValue);
    gbOptions = new QGroupBox(this);
    chkCaseSensitive = new QCheckBox(gbOptions);
    cbMode = new QComboBox(gbOptions);
    // The entries start empty; FillStringsFromRes needs them to exist, because it only replaces
    // the text of existing items.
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
    setWindowTitle(GetString(LangShift, msg::FindCaption));
    lblText->setText(GetString(LangShift, msg::TextToFind));
    gbOptions->setTitle(GetString(LangShift, msg::FindOptions));
    chkCaseSensitive->setText(GetString(LangShift, msg::CaseSensitive));
    // The chosen mode is put back after the captions change, so a change of language does not
    // alter the search.
    const int mode = cbMode->currentIndex();
    for (int i = 0; i < kModes; ++i)
        cbMode->setItemText(i, GetString(LangShift, msg::FindModeName + i));
    cbMode->setCurrentIndex(mode);
    rgScope->setTitle(GetString(LangShift, msg::FindScope));
    rbGlobal->setText(GetString(LangShift, msg::FindGlobal));
    rbCurrentPage->setText(GetString(LangShift, msg::FindCurrentPage));
    btnOk->setText(GetString(LangShift, msg::Ok));
    btnCancel->setText(GetString(LangShift, msg::Cancel));
}

// LangShift may have changed since the constructor ran, so the texts are loaded again before the
// dialog appears.
void TfrmKlvFind::showEvent(QShowEvent* event) {
    FillStringsFromRes();
    QDialog::showEvent(event);
}

QString TfrmKlvFind::TextValue() const { return edTextValue->text(); }
bool TfrmKlvFind::CaseSensitive() const { return chkCaseSensitive->isChecked(); }
// The list index is the enum value, so the entries must follow the order of TFindMode. An index of
// -1, meaning no selection, becomes 0.
TFindMode TfrmKlvFind::Mode() const { return TFindMode(std::max(0, cbMode->currentIndex())); }

}  // namespace klv
