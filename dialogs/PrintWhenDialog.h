#pragma once
// TfrmPrintWhen: edits a print-when setting. The caller copies the control's setting into PWhen,
// gives the report's groups (none disables "when this group changes"), shows the dialog and
// copies PWhen back when it closed with OK; OK alone writes the controls into PWhen.

#include "dialogs/DialogTexts.h"
#include "model/KvPrintWhen.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace klv {

class TKlvDataManager;
class TKlvParameters;
class TKlvVariables;

class TfrmPrintWhen : public QDialog {
public:
    explicit TfrmPrintWhen(QWidget* parent = nullptr);

    TKvPrintWhen PWhen;
    int LangShift = 0;
    TKlvDataManager* FDataManager = nullptr;
    const TKlvVariables* lstVariables = nullptr;
    const TKlvParameters* lstParameters = nullptr;

    void FillStringsFromRes();
    // The report's group expressions for the group list.
    void SetGroups(const QStringList& groups);
    // The controls show PWhen (done on every showing).
    void ShowPrintWhen();
    // The controls written into PWhen (done by OK).
    void StorePrintWhen();

    void accept() override;

    QRadioButton* rbRepeatedYes = nullptr;
    QRadioButton* rbRepeatedNo = nullptr;
    QCheckBox* chkNewPage = nullptr;
    QCheckBox* chkGroupChange = nullptr;
    QComboBox* cbGroups = nullptr;
    QCheckBox* chkOverflow = nullptr;
    QCheckBox* chkRemoveBlankLine = nullptr;
    QCheckBox* chkShowIf = nullptr;
    QLineEdit* edShowIf = nullptr;
    QPushButton* btnShowIf = nullptr;
    QCheckBox* chkHideWhen = nullptr;
    QLineEdit* edHideWhen = nullptr;
    QPushButton* btnHideWhen = nullptr;
    QPushButton* btnOk = nullptr;
    QPushButton* btnCancel = nullptr;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void UpdateEnabled();
    void Build(QLineEdit* edit);

    TDialogTexts FTexts;
};

}  // namespace klv
