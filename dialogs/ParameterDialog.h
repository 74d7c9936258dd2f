#pragma once
// TfrmParameter: the properties of one report parameter (name, display name, value, ask mode,
// editor and the prompt values a list editor offers).

#include "dialogs/DialogTexts.h"

#include <QDialog>

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

namespace klv {

class TKlvParameter;

class TfrmParameter : public QDialog {
public:
    explicit TfrmParameter(QWidget* parent = nullptr);

    int LangShift = 0;
    void FillStringsFromRes();
    void Load(const TKlvParameter& parameter);
    // Name, display label, the value as text, mode, editor and prompt values.
    void Store(TKlvParameter& parameter) const;

    QLineEdit* edName = nullptr;
    QLineEdit* edDisplayName = nullptr;
    QLineEdit* edValue = nullptr;
    QRadioButton* rbAskAlways = nullptr;
    QRadioButton* rbAskUndefined = nullptr;
    QComboBox* cbEditor = nullptr;
    QPlainTextEdit* memPromptValues = nullptr;
    QPushButton* btnOk = nullptr;
    QPushButton* btnCancel = nullptr;

private:
    TDialogTexts FTexts;
};

// Opens the parameter dialog; OK stores it into `parameter` and returns true.
bool EditParameter(TKlvParameter& parameter, int langShift, QWidget* parent = nullptr);

}  // namespace klv
