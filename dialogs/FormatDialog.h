#pragma once
// TfrmFormat: edits a display-format string through check boxes and lists, with a live sample.
// Only the pages of the chosen kind are visible (Date and Time together, Currency with the
// currency sign); custom panels are enabled only with "Custom Format", the number and currency
// panels only without the system default.

#include "dialogs/DialogTexts.h"
#include "dialogs/FormatChoices.h"

#include <QDialog>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QWidget;

namespace klv {

class TfrmFormat : public QDialog {
public:
    explicit TfrmFormat(QWidget* parent = nullptr);

    int LangShift = 0;
    void FillStringsFromRes();
    // The locale defaults, then the codes of `format`, shown in the controls.
    void SetFormat(const QString& format);
    // The format string the controls stand for.
    QString GetFormatString() const;
    TFormatChoices Choices() const;

    QLineEdit* edFormat = nullptr;
    QRadioButton* rbKind[3] = {};
    QLabel* lblSample = nullptr;
    QTabWidget* pcPages = nullptr;
    // String page.
    QRadioButton* rbCase[4] = {};
    QCheckBox* chkTrim = nullptr;
    QLineEdit* edMask = nullptr;
    // Number page.
    QCheckBox* chkNumberDefault = nullptr;
    QWidget* pnlNumber = nullptr;
    QComboBox* cbDecimals = nullptr;
    QComboBox* cbNegatives = nullptr;
    QLineEdit* edDecimalSeparator = nullptr;
    QCheckBox* chkThousands = nullptr;
    QLineEdit* edThousandSeparator = nullptr;
    QComboBox* cbRoundBy = nullptr;
    QCheckBox* chkBlankZero = nullptr;
    QCheckBox* chkLeadingZeros = nullptr;
    QCheckBox* chkScientific = nullptr;
    QCheckBox* chkCurrency = nullptr;
    // Currency page.
    QCheckBox* chkCurrencyDefault = nullptr;
    QWidget* pnlCurrency = nullptr;
    QLineEdit* edCurrencySymbol = nullptr;
    QComboBox* cbCurrencyPosition = nullptr;
    QComboBox* cbNegCurrencyPosition = nullptr;
    // Date page.
    QRadioButton* rbDateType[4] = {};
    QWidget* pnlDate = nullptr;
    QLineEdit* edDateSeparator = nullptr;
    QComboBox* cbDateOrder = nullptr;
    QComboBox* cbDay = nullptr;
    QComboBox* cbMonth = nullptr;
    QComboBox* cbYear = nullptr;
    QRadioButton* rbDayOfWeek[3] = {};
    QLineEdit* edDayOfWeekSeparator = nullptr;
    // Time page.
    QRadioButton* rbTimeType[4] = {};
    QWidget* pnlTime = nullptr;
    QRadioButton* rb24Hour = nullptr;
    QRadioButton* rb12Hour = nullptr;
    QLineEdit* edAm = nullptr;
    QLineEdit* edPm = nullptr;
    QComboBox* cbAmPmPosition = nullptr;
    QLineEdit* edTimeSeparator = nullptr;
    QComboBox* cbHour = nullptr;
    QComboBox* cbMinute = nullptr;
    QComboBox* cbSecond = nullptr;
    QPushButton* btnOk = nullptr;
    QPushButton* btnCancel = nullptr;

    // Page indexes of pcPages.
    enum { kStringPage, kNumberPage, kCurrencyPage, kDatePage, kTimePage };

private:
    QWidget* MakeStringPage();
    QWidget* MakeNumberPage();
    QWidget* MakeCurrencyPage();
    QWidget* MakeDatePage();
    QWidget* MakeTimePage();
    void Show(const TFormatChoices& c);
    // Pages, panels, the format field and the sample after any change.
    void Refresh();
    void FillNoneItems();

    TDialogTexts FTexts;
    bool FShowing = false;
};

// Opens the format dialog on `format`; on OK the edited string is stored back and true returned.
bool EditFormat(QString& format, int langShift, QWidget* parent = nullptr);

}  // namespace klv
