#include "dialogs/DialogTexts.h"

#include "resources/Messages.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QTabWidget>

namespace klv {

void TDialogTexts::Add(QWidget* widget, int message) { FEntries.push_back({widget, -1, message}); }

void TDialogTexts::AddTab(QTabWidget* tabs, int index, int message) {
    FEntries.push_back({tabs, index, message});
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
