#pragma once
// The captions of a dialog as one table of (widget, message number): FillStringsFromRes loads
// them all in the dialog's language, whatever kind of widget holds the text.

#include <QString>
#include <vector>

class QDialog;
class QDialogButtonBox;
class QPushButton;
class QTabWidget;
class QWidget;

namespace klv {

class TDialogTexts {
public:
    // A label, button, check box, radio button, group box or window title.
    void Add(QWidget* widget, int message);
    // The caption of a tab page.
    void AddTab(QTabWidget* tabs, int index, int message);
    // A button box with OK (the default button) and Cancel, captioned through this table and
    // wired to the dialog's accept and reject; the buttons are handed out through ok and cancel.
    QDialogButtonBox* AddOkCancel(QDialog* dialog, QPushButton** ok = nullptr,
                                  QPushButton** cancel = nullptr);
    // Sets every text of the table in the language of langShift.
    void Fill(int langShift) const;

private:
    struct TEntry {
        QWidget* Widget;
        int Tab;  // -1: the widget's own text
        int Message;
    };
    std::vector<TEntry> FEntries;
};

}  // namespace klv
