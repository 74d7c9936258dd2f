#pragma once
// TfrmGroups: the report's groups as one list, outermost first. A group header and the footer
// with the same expression and flags form one entry; on close with changes the group bands are
// put back in the list's order (headers after the existing headers, footers before the existing
// footers), new entries become a header and a footer, and deleted entries' bands are freed.

#include <QDialog>
#include <QString>
#include <functional>
#include <vector>

class QCheckBox;
class QComboBox;
class QListWidget;
class QPushButton;
class QToolButton;

namespace klv {

class TKalvento;
class TKlvBand;
class TKlvDataManager;
class TKlvParameters;
class TKlvVariables;
class TKvNumberEdit;

struct TGroup {
    std::vector<TKlvBand*> lstBands;  // the group's existing bands; none for a new group
    bool boolNewPage = false;
    bool boolReprintHeader = false;
    double flLessThan = 0;  // screen pixels; 0 is off
    QString strExpression;
    bool boolNewPageIfNotFit = false;
};

// The entries of the report's group bands, in band order.
std::vector<TGroup> ReportGroups(const TKalvento& report);
// "Group/" and the expression.
QString GroupText(int langShift, const TGroup& group);
// Replaces the report's group bands by `groups`, in their order.
void ApplyGroups(TKalvento& report, const std::vector<TGroup>& groups);

class TfrmGroups : public QDialog {
public:
    TfrmGroups(TKalvento& report, QWidget* parent = nullptr);

    bool Modified = false;
    int LangShift = 0;
    TKlvDataManager* FDataManager = nullptr;
    const TKlvVariables* lstVariables = nullptr;
    const TKlvParameters* lstParameters = nullptr;

    QListWidget* lbGroups = nullptr;
    QPushButton* btnAdd = nullptr;
    QPushButton* btnDelete = nullptr;
    QPushButton* btnClose = nullptr;
    QWidget* pnlProperties = nullptr;
    QComboBox* cbData = nullptr;  // item 0 holds any other expression
    QToolButton* btnExpression = nullptr;
    QCheckBox* cbStartNewPage = nullptr;
    QCheckBox* cbRePrintHeader = nullptr;
    QCheckBox* cbNewPageIfNotFit = nullptr;
    QCheckBox* cbLessThan = nullptr;
    TKvNumberEdit* edLessThan = nullptr;

    // The entries in the list's order.
    std::vector<TGroup> Groups() const;
    // Add appends a new entry and selects it; Delete asks (ConfirmDelete) and removes the
    // selected entry, selecting the one before; MoveGroup is the list's drag and drop.
    void AddGroup();
    void DeleteGroup();
    void MoveGroup(int from, int to);
    // Sets the selected entry's expression, shown in cbData as the dialog shows it.
    void SetGroupExpression(const QString& expression);
    // Asks whether to delete the selected entry; the message box service's Yes/No by default.
    std::function<bool()> ConfirmDelete;

private:
    TGroup* Current();
    void ShowCurrent();
    void Changed();
    void FlagsChanged();
    void ChooseExpression();

    std::vector<TGroup> FGroups;  // by the id each list item holds
    bool FShowing = false;        // the controls are being filled, not edited
};

// Runs the dialog on the report; when something changed the groups are applied and true is
// returned.
bool EditReportGroups(TKalvento& report, QWidget* parent = nullptr);

}  // namespace klv
