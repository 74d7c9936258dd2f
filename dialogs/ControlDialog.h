#pragma once
// TfrmControl: the common property dialog of every report control, and the base of the
// dialogs of the control kinds. Pages: General (display name, hint, vertical position,
// transparency, print-when), Description (comments) and HighLights. It edits working copies of
// the print-when setting and the highlights and writes everything back after OK only.

#include "dialogs/ControlEditor.h"
#include "dialogs/DialogTexts.h"
#include "model/KlvHighLight.h"
#include "model/KvPrintWhen.h"

class QCheckBox;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QVBoxLayout;

namespace klv {

class TColorButton;
class TKlvDataManager;
class TKlvParameters;
class TKlvVariables;
class TfrmPrintWhen;

enum class TfrmTypeControl {
    tcNone,
    tcBand,
    tcLabel,
    tcExpression,
    tcSysData,
    tcImage,
    tcShape,
    tcBarCode,
    tcRichText
};

class TfrmControl : public TKlvBaseEditor {
public:
    explicit TfrmControl(QWidget* parent = nullptr);
    ~TfrmControl() override;

    TKvPrintWhen PrintWhen;
    TfrmPrintWhen* frmPrintWhen = nullptr;
    TfrmTypeControl TypeControl = TfrmTypeControl::tcNone;
    TKlvHighLights KlvHighLights{nullptr};
    TKlvDataManager* FDataManager = nullptr;
    const TKlvVariables* lstVariables = nullptr;
    const TKlvParameters* lstParameters = nullptr;

    void FillStringsFromRes() override;
    void BeforeEditProperties() override;
    void AfterEditProperties() override;

    // Follows a change of the content a default display name was made from: the display name
    // (and the hint) take strNew when they still read strOld or end in a digit.
    void SetDisplayName(const QString& strNew, const QString& strOld);
    void UpdateHLPanel();
    // The print-when dialog on PrintWhen; OK copies it back.
    void EditPrintWhen();

    QTabWidget* pcPages = nullptr;
    QLabel* imgTypeControl = nullptr;  // the picture of TypeControl
    QLabel* lblDisplayName = nullptr;
    QLineEdit* edDisplayName = nullptr;
    QLineEdit* edHint = nullptr;
    QGroupBox* rgPosition = nullptr;
    QRadioButton* rbPosition[4] = {};
    QCheckBox* chkTransparent = nullptr;
    QPushButton* btnPrintWhen = nullptr;
    QPlainTextEdit* memDescription = nullptr;
    QListWidget* lbHighLights = nullptr;
    QPushButton* btnAddHL = nullptr;
    QPushButton* btnDeleteHL = nullptr;
    QLineEdit* edHLExpression = nullptr;
    QPushButton* btnHLBuilder = nullptr;
    TColorButton* btnHLColor = nullptr;
    QPushButton* btnHLFont = nullptr;
    QPushButton* btnOk = nullptr;
    QPushButton* btnCancel = nullptr;

    enum { kGeneralPage, kDescriptionPage, kHighLightsPage };

protected:
    // Where derived dialogs add their controls on the General page.
    QVBoxLayout* GeneralLayout() const { return FGeneralLayout; }
    // A narrow "..." button that opens a further dialog; never the default button.
    static QPushButton* NewEllipsisButton(QWidget* parent);
    // The row of the display-name edit, for a button beside it.
    QHBoxLayout* DisplayNameRow() const { return FDisplayNameRow; }
    TDialogTexts FTexts;
    // The report's group expressions for the print-when dialog.
    QStringList FGroups;

private:
    void HighLightChosen();
    void StoreHighLight();

    QVBoxLayout* FGeneralLayout = nullptr;
    QHBoxLayout* FDisplayNameRow = nullptr;
};

}  // namespace klv
