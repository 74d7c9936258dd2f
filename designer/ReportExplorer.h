#pragma once
// TfrmKlvExplorer: the designer's report explorer, a tool window with three trees: the report's
// structure (its bands with their controls), the data sources of its data manager with their
// fields, and the variables (system data, the report's variables and its parameters).
//
// It selects bands and controls, reorders controls by dragging their nodes, deletes them, edits
// datasets, variables and parameters, and is the source of drags onto the design surface's bands
// (ReportExplorerDrag.h). Every edit of the report is announced by OnBeforeChange before it is
// applied and by OnChanged after it; the trees are rebuilt by Refresh.

#include "designer/ReportExplorerDrag.h"
#include "designer/ReportExplorerNodes.h"

#include <QStringList>
#include <QWidget>
#include <functional>
#include <optional>

class QMenu;
class QPushButton;
class QTabWidget;
class QTreeWidget;
class QTreeWidgetItem;

namespace klv {

class TComponent;
class TExplorerTree;
class TKlvDataManager;
class TKlvParameters;
class TKlvVariables;

class TfrmKlvExplorer : public QWidget {
public:
    explicit TfrmKlvExplorer(QWidget* parent = nullptr);
    ~TfrmKlvExplorer() override;

    // Shows `report` (not owned; nullptr shows nothing) and rebuilds the trees.
    void SetReport(TKalvento* report);
    TKalvento* Report() const { return repComponent; }
    // Rebuilds the trees from the report (its groups, data manager, variables and parameters).
    void Refresh();

    std::function<void()> OnBeforeChange;
    std::function<void()> OnChanged;
    // The window was shown (true) or hidden (false): the designer's explorer button follows.
    std::function<void(bool visible)> OnVisibleChanged;

    int LangShift = 0;
    TKlvDataManager* DataManager = nullptr;  // the report's (or the shared default one)
    QStringList lstGroups;                   // the report's group expressions
    TKlvVariables* lstVariables = nullptr;
    TKlvParameters* lstParameters = nullptr;
    TKalvento* repComponent = nullptr;

    void FillStringsFromRes();
    // Selects the node of a band or control (as the surface's selection changes).
    void SelectComponent(const TKlvControl* component);
    QTreeWidgetItem* FindBandNode(const TKlvBand* band) const;

    // Node actions, as the buttons, menus and drags run them.
    void SelectNode(QTreeWidgetItem* item);  // selects its band or control alone
    void DeleteNode(QTreeWidgetItem* item);  // deletes its band or control
    bool MoveNode(QTreeWidgetItem* source, QTreeWidgetItem* target);
    void AddDataset();
    void EditDataset();
    void DeleteDataset();
    void AddVariable();
    void EditVariable();
    void DeleteVariable();
    // What dragging the node onto a band hands over; nothing for top nodes and structure nodes.
    std::optional<TExplorerDragItem> DragItemOf(const QTreeWidgetItem* item) const;

    QTabWidget* pcTreeType = nullptr;
    QTreeWidget* tvReportStructure = nullptr;
    QTreeWidget* tvDataSources = nullptr;
    QTreeWidget* tvVariables = nullptr;
    QPushButton* btnDSAdd = nullptr;
    QPushButton* btnDSEdit = nullptr;
    QPushButton* btnDSDelete = nullptr;
    QPushButton* btnVarAdd = nullptr;
    QPushButton* btnVarEdit = nullptr;
    QPushButton* btnVarDelete = nullptr;
    QMenu* pmReport = nullptr;
    QMenu* pmDS = nullptr;
    QMenu* pmVariable = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    // The data manager's query-builder hook for the dataset dialog; empty when it has none.
    std::function<void(QString&)> QueryBuilder() const;
    TExplorerTree* AddTree(int tag, QWidget* page);
    void FillStructure();
    void FillDataSources();
    void FillVariables();
    // A data source's top node and its field nodes.
    QTreeWidgetItem* AddDS(int number);
    void UpdateButtons();
    void ShowMenu(QMenu* menu, QTreeWidget* tree, QPoint at);
    bool Confirmed() const;
    void BeforeChange();
    void Changed();
    QStringList VariableNames(int except) const;
    TComponent* DatasetOwner() const;

    bool FUpdating = false;  // filling or following the surface: no selection goes back
};

// Sets a node's text bold or normal.
void SetNodeBold(QTreeWidgetItem& item, bool bold);

}  // namespace klv
