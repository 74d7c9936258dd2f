#pragma once
// TfrmKlvFind: the preview's find dialog: the text, case sensitivity, the mode (at the beginning
// of a record's text, the whole text, anywhere) and the scope, of which only "Current page" is
// offered. Texts are loaded in LangShift's language on every showing; the dialog keeps its
// contents between searches of one preview.

#include "preview/TextSearch.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace klv {

class TfrmKlvFind : public QDialog {
public:
    explicit TfrmKlvFind(QWidget* parent = nullptr);

    int LangShift = 0;
    void FillStringsFromRes();

    QString TextValue() const;
    bool CaseSensitive() const;
    TFindMode Mode() const;

    QLabel* lblText = nullptr;
    QLineEdit* edTextValue = nullptr;
    QGroupBox* gbOptions = nullptr;
    QCheckBox* chkCaseSensitive = nullptr;
    QComboBox* cbMode = nullptr;
    QGroupBox* rgScope = nullptr;
    QRadioButton* rbGlobal = nullptr;
    QRadioButton* rbCurrentPage = nullptr;
    QPushButton* btnOk = nullptr;
    QPushButton* btnCancel = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
};

}  // namespace klv
