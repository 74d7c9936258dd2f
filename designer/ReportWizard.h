#pragma once
// TfrmKlvWizard: the report wizard, a modal dialog of up to five steps (type and style, fields,
// groups, calculated values, final page; mail labels ask for the label setup instead of the
// groups and calculations). It only collects the answers; ExecuteReportWizard builds the new
// report from them (ReportWizardLayout.h).

#include "designer/ReportWizardLayout.h"
#include "dialogs/DialogTexts.h"

#include <QDialog>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QTableWidget;
class QTreeWidget;

namespace klv {

class TKalvento;

class TfrmKlvWizard : public QDialog {
public:
    explicit TfrmKlvWizard(QWidget* parent = nullptr);

    int intCurStep = 1;
    int intCountStep = 1;
    int LangShift = 0;
    // True until the dialog closes at its last step.
    bool IsCanceled = true;

    void FillStringsFromRes();
    // The field list and the expression lists from the rows (WizardFieldRows).
    void FillLists(const std::vector<TWizardFieldRow>& rows);
    // The answers as the controls hold them.
    TWizardChoices Choices() const;

    TWizardReportType ReportType() const;
    TWizardStyle Style() const;
    void Next();
    void Back();
    // Ticks every row (kSelectAll), clears every tick or flips each one.
    enum TTickCommand { kSelectAll, kUnselectAll, kInvert };
    void TickFields(TTickCommand command);

    QGroupBox* rgReportType = nullptr;
    QRadioButton* rbReportType[4] = {};
    QGroupBox* rgReportStyle = nullptr;
    QRadioButton* rbReportStyle[4] = {};
    QWidget* pbReportStyle = nullptr;
    QTreeWidget* lvFields = nullptr;
    QCheckBox* cbGroup[3] = {};
    QComboBox* cbGroupBy[3] = {};
    QTableWidget* sgCalculate = nullptr;
    QLineEdit* edLabelNumberAcross = nullptr;
    QComboBox* cbLabelShape = nullptr;
    QLabel* lblStep = nullptr;
    QLabel* lblHeading = nullptr;
    QLabel* lblDescription = nullptr;
    QLabel* lblFinal = nullptr;
    QStackedWidget* pnlPages = nullptr;
    QPushButton* btnBack = nullptr;
    QPushButton* btnNext = nullptr;
    QPushButton* btnCancel = nullptr;  // "&Cancel" before the last step, "&Create" at it

    // The choices of the calculated-values grid's drop-down lists, by grid column.
    QStringList ExpressionList, CalcTypeList, ResetList;

    // At the last step: closes with IsCanceled false. Before it: asks whether to abort.
    void reject() override;

private:
    enum TPage { kTypePage, kFieldsPage, kGroupsPage, kCalculationsPage, kLabelsPage, kFinalPage };
    TPage PageOfStep(int step) const;
    void RefreshPage();
    void TypeChanged();
    // Applies the chain rule of the groups from group `from` down.
    void UpdateGroups(int from);
    void RebuildResetList();

    TDialogTexts FTexts;
    std::vector<TWizardField> FFields;  // by row of lvFields
};

// Shows the wizard on `report` (its data manager's fields, its language) and, unless it is
// cancelled, replaces the report by the one built from the answers; true when it did. The
// caller lays out its design surface again.
bool ExecuteReportWizard(TKalvento& report, QWidget* parent);

}  // namespace klv
