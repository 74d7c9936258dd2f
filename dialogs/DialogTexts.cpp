/*
 * Collects pairs of widget and message number while a dialog is built, then sets the texts in one
 * pass. Fill may run again whenever the language changes, since it keeps no state. The table
 * stores plain pointers, so the widgets must still exist whenever Fill runs.
 */
#include "dialogs/DialogTexts.h"

#include "resources/MessageIds.h"
#include "resources/Messages.h"

#include <QAbstractButton>
#include <QDialog>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>

namespace klv {

void TDialogTexts::Add(QWidget* widget, int message) { FEntries.push_back({widget, -1, message}); }

void TDialogTexts::AddTab(QTabWidget* tabs, int index, int message) {
    // The page is remembered by position, so inserting or removing an earlier page later would
    // caption the wrong one.
    FEntries.push_back({tabs, index, message});
}

QDialogButtonBox* TDialogTexts::AddOkCancel(QDialog* dialog, QPushButton** ok,
                                            QPushButton** cancel) {
    auto* buttons = new QDialogButtonBox(dialog);
    // Created without text; the captions appear at the next Fill.
    QPushButton* okButton = buttons->addButton(QString(), QDialogButtonBox::AcceptRole);
    QPushButton* cancelButton = buttons->addButton(QString(), QDialogButtonBox::RejectRole);
    okButton->setDefault(true);
    Add(okButton, msg::Ok);
    Add(cancelButton, msg::Cancel);
    QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    if (ok) *ok = okButton;
    if (cancel) *cancel = cancelButton;
    return buttons;
}

void TDialogTexts::Fill(int langShift) const {
    for (const TEntry& e : FEntries) {
        const QString text = GetString(langShift, e.Message);
        if (e.Tab >= 0)
            static_cast<QTabWidget*>(e.Widget)->setTabText(e.Tab, text);
        else if (auto* label = qobject_cast<QLabel*>(e.Widget))
            label->setText(text);
        else if (auto* button = qobject_cast<QAbstractButton*>(e.Widget))
            button->setText(text);
        else if (auto* group = qobject_cast<QGroupBox*>(e.Widget))
            group->setTitle(text);
        else
            e.Widget->setWindowTitle(text);
    }
}

}  // namespace klv
