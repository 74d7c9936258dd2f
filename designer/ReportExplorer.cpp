/*
 * Shows a report in three trees: its bands and controls, its datasets with their fields, and its
 * system data, variables and parameters. Refresh takes the lists from the report and rebuilds the
 * trees; each node carries a small descriptor of kind and indexes, and the commands use it to find
 * the object in the report again. Edits to bands, controls, variables and parameters call
 * BeforeChange, alter the report, then call Changed and Refresh, in that order. Selection runs
 * both ways between the structure tree and the report, and FUpdating stops one direction from
 * setting off the other. Drags of fields, system data, variables and parameters leave as a
 * TExplorerDragItem, while a control node can only be dropped inside the structure tree.
 */
#include "designer/ReportExplorer.h"

#include "designer/ReportExplorerIcons.h"
#include "dialogs/DatasetDialog.h"
#include "dialogs/ParameterDialog.h"
#include "dialogs/VariableDialog.h"
#include "model/ControlRegistry.h"
#include "model/DataManager.h"
#include "model/Kalvento.h"
#include "model/KlvVariable.h"
#include "platform/data/CustomQuery.h"
#include "platform/data/FieldType.h"
#include "platform/ui/UiServices.h"
#include "resources/MessageIds.h"
#include "resources/Messages.h"
#include "resources/SysData.h"

#include <QDragMoveEvent>
#include <QDropEvent>
#include <QHBoxLayout>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <vector>

namespace klv {

namespace {

// Within the structure tree a control node moves; the payload is the tree's current node.
constexpr char kMoveMimeType[] = "application/x-kalvento-explorer-move";

// The order matters: FillVariables adds the folders in this order, and the values are stored as
// the Index of a folder node and the Parent of its children.
enum TVariablesFolder { vfSystem, vfCustom, vfParameters };

// An image number outside the list, such as the -1 that FillStructure passes for an unregistered
// control class, gives a node without an icon.
QTreeWidgetItem* NewNode(const QString& text, int image, const TExplorerNode& node,
                         const QList<QIcon>& images) {
    auto* item = new QTreeWidgetItem(QStringList{text});
    if (image >= 0 && image < images.size()) item->setIcon(0, images[image]);
    SetNode(*item, node);
    return item;
}

// A field as the data tree shows it: "NAME  String (40)".
QString FieldDescription(const TField& field) {
    // The first two characters of the type name are a prefix and are cut off.
    QString text =
        field.DisplayLabel() + QStringLiteral("  ") + FieldTypeName(field.DataType()).mid(2);
    // A size of 0 or less means the type has no length to show, so the brackets are left out.
    if (field.Size() > 0) text += QStringLiteral(" (%1)").arg(field.Size());
    return text;
}

// What a rebuild of a tree keeps: which top nodes were open and which node was current.
struct TTreeState {
    // One flag for each top node, by position and not by identity.
    std::vector<bool> Expanded;
    TExplorerNode Current;
};

// Has to run before the tree is filled again, since filling clears it and destroys the nodes read
// here.
TTreeState StateOf(const QTreeWidget& tree) {
    TTreeState state{{}, NodeOf(tree.currentItem())};
    for (int i = 0; i < tree.topLevelItemCount(); ++i)
        state.Expanded.push_back(tree.topLevelItem(i)->isExpanded());
    return state;
}

// Nodes are matched by place, as the old items are gone. Flags {open, closed, open} on a tree that
// now has two top nodes open the first and close the second. The current node is looked up by its
// descriptor on both levels: once control 0 of a band is deleted, the control that moved up to 0
// becomes current. If nothing matches, no node is made current.
void Restore(QTreeWidget& tree, const TTreeState& state) {
    for (int i = 0; i < tree.topLevelItemCount() && i < int(state.Expanded.size()); ++i)
        tree.topLevelItem(i)->setExpanded(state.Expanded[size_t(i)]);
    if (state.Current.Kind == TExplorerNodeKind::nkNone) return;
    for (int i = 0; i < tree.topLevelItemCount(); ++i) {
        QTreeWidgetItem* top = tree.topLevelItem(i);
        if (NodeOf(top) == state.Current) return tree.setCurrentItem(top);
        for (int k = 0; k < top->childCount(); ++k)
            if (NodeOf(top->child(k)) == state.Current) return tree.setCurrentItem(top->child(k));
    }
}

}  // namespace

// A tree of the explorer: drags of the data and variables trees carry their item to the design
// surface; the structure tree takes drops of its own control nodes.
class TExplorerTree : public QTreeWidget {
public:
    // The tag is 0 for the report structure, 1 for the data sources and 2 for the variables; the
    // drag rules and the choice of context menu depend on it.
    TExplorerTree(int tag, QWidget* parent) : QTreeWidget(parent), Tag(tag) {}

    const int Tag;
    // Gives the payload for a dragged node; an empty result means the node cannot be dragged.
    std::function<std::optional<TExplorerDragItem>(const QTreeWidgetItem*)> DragItem;
    // Called with the dragged node and the node under the pointer; the tree itself changes
    // nothing.
    std::function<void(QTreeWidgetItem* source, QTreeWidgetItem* target)> DropOn;

protected:
    QStringList mimeTypes() const override {
        return {QLatin1String(Tag == 0 ? kMoveMimeType : kExplorerItemMimeType)};
    }
    // Returning null keeps Qt from starting a drag at all, which is how bands, folders and
    // datasets stay put.
    QMimeData* mimeData(const QList<QTreeWidgetItem*>& items) const override {
        if (items.size() != 1) return nullptr;
        if (Tag == 0) {
            if (NodeOf(items[0]).Kind != TExplorerNodeKind::nkControl) return nullptr;
            auto* data = new QMimeData;
            // The payload is empty because the format alone marks the drag; dropEvent takes the
            // dragged node from currentItem().
            data->setData(QLatin1String(kMoveMimeType), {});
            return data;
        }
        const std::optional<TExplorerDragItem> item = DragItem ? DragItem(items[0]) : std::nullopt;
        return item ? ExplorerDragData(*item) : nullptr;
    }
    void dragEnterEvent(QDragEnterEvent* event) override {
        if (OwnMove(*event)) event->acceptProposedAction();
    }
    // The base class makes its own decision about the event, so the call has to come first and the
    // accept or ignore below has the last word. Empty space below the nodes is refused.
    void dragMoveEvent(QDragMoveEvent* event) override {
        QTreeWidget::dragMoveEvent(event);  // scrolls and draws the drop indicator
        if (OwnMove(*event) && itemAt(event->position().toPoint()))
            event->acceptProposedAction();
        else
            event->ignore();
    }
    void dropEvent(QDropEvent* event) override {
        // The tree is rebuilt from the report after a move; the view moves no item itself.
        if (!OwnMove(*event)) return event->ignore();
        QTreeWidgetItem* target = itemAt(event->position().toPoint());
        // Qt's view removes the dragged rows when a drag ends as a move. Reporting no action keeps
        // it from deleting nodes that DropOn may already have rebuilt.
        event->setDropAction(Qt::IgnoreAction);
        event->accept();
        if (DropOn && target) DropOn(currentItem(), target);
    }

private:
    // The source must be this very tree: the payload names no node, so a drag from another
    // explorer window would be taken for this tree's current node.
    bool OwnMove(const QDropEvent& event) const {
        return Tag == 0 && event.source() == this &&
               event.mimeData()->hasFormat(QLatin1String(kMoveMimeType));
    }
};

void SetNodeBold(QTreeWidgetItem& item, bool bold) {
    QFont font = item.font(0);
    font.setBold(bold);
    item.setFont(0, font);
}

// The widgets are built first and without texts; FillStringsFromRes comes last because it writes
// to the tabs and to all six buttons.
TfrmKlvExplorer::TfrmKlvExplorer(QWidget* parent) : QWidget(parent, Qt::Tool) {
    auto* main = new QVBoxLayout(this);
    main->setContentsMargins(4, 4, 4, 4);
    pcTreeType = new QTabWidget(this);
    main->addWidget(pcTreeType);
    // Stores the new tree in the member passed by reference and returns the page's layout, so that
    // a button row can be put below the tree. The pages must be added in tag order, since
    // FillStringsFromRes sets the tab titles by index.
    auto page = [this](QTreeWidget*& tree, int tag) {
        auto* widget = new QWidget(pcTreeType);
        auto* layout = new QVBoxLayout(widget);
        layout->setContentsMargins(2, 2, 2, 2);
        tree = AddTree(tag, widget);
        layout->addWidget(tree);
        pcTreeType->addTab(widget, QString());
        return layout;
    };
    page(tvReportStructure, 0);
    auto buttons = [this](QVBoxLayout* layout, QPushButton*& add, QPushButton*& edit,
                          QPushButton*& remove) {
        auto* row = new QHBoxLayout;
        for (QPushButton** button : {&add, &edit, &remove}) {
            *button = new QPushButton(this);
            row->addWidget(*button);
        }
        layout->addLayout(row);
    };
    buttons(page(tvDataSources, 1), btnDSAdd, btnDSEdit, btnDSDelete);
    buttons(page(tvVariables, 2), btnVarAdd, btnVarEdit, btnVarDelete);

    connect(btnDSAdd, &QPushButton::clicked, this, [this] { AddDataset(); });
    connect(btnDSEdit, &QPushButton::clicked, this, [this] { EditDataset(); });
    connect(btnDSDelete, &QPushButton::clicked, this, [this] { DeleteDataset(); });
    connect(btnVarAdd, &QPushButton::clicked, this, [this] { AddVariable(); });
    connect(btnVarEdit, &QPushButton::clicked, this, [this] { EditVariable(); });
    connect(btnVarDelete, &QPushButton::clicked, this, [this] { DeleteVariable(); });
    // A click on the node that is already current raises no currentItemChanged, so this connection
    // is what selects its component again after the selection moved elsewhere in the designer.
    connect(tvReportStructure, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem* item) { SelectNode(item); });
    // Covers the keyboard and the right click. Changes made by Refresh and SelectComponent are
    // skipped, as they must not alter the report's selection.
    connect(tvReportStructure, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* item) {
                if (!FUpdating) SelectNode(item);
            });
    for (QTreeWidget* tree : {tvDataSources, tvVariables})
        connect(tree, &QTreeWidget::currentItemChanged, this, [this] { UpdateButtons(); });

    // The menus stay empty here; ShowMenu fills them each time one opens and tells them apart by
    // pointer.
    pmReport = new QMenu(this);
    pmDS = new QMenu(this);
    pmVariable = new QMenu(this);
    resize(300, 420);
    FillStringsFromRes();
}

TfrmKlvExplorer::~TfrmKlvExplorer() = default;

// The hook hangs on the event, so the owner also hears of it when the window is shown or closed by
// other means than its own command.
void TfrmKlvExplorer::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (OnVisibleChanged) OnVisibleChanged(true);
}

void TfrmKlvExplorer::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    if (OnVisibleChanged) OnVisibleChanged(false);
}

TExplorerTree* TfrmKlvExplorer::AddTree(int tag, QWidget* page) {
    auto* tree = new TExplorerTree(tag, page);
    tree->setHeaderHidden(true);
    tree->setIndentation(19);
    tree->setDragEnabled(true);
    tree->setAcceptDrops(tag == 0);
    tree->setDropIndicatorShown(tag == 0);
    tree->setDragDropMode(tag == 0 ? QAbstractItemView::DragDrop : QAbstractItemView::DragOnly);
    // With copy as the default, a finished drag does not make the view remove the source row.
    tree->setDefaultDropAction(Qt::CopyAction);
    tree->setContextMenuPolicy(Qt::CustomContextMenu);
    tree->DragItem = [this](const QTreeWidgetItem* item) { return DragItemOf(item); };
    tree->DropOn = [this](QTreeWidgetItem* source, QTreeWidgetItem* target) {
        MoveNode(source, target);
    };
    // Making the node current also runs UpdateButtons for the data and variables trees, so
    // ShowMenu then copies button states that fit the clicked node. A click on empty space keeps
    // the old current node.
    connect(tree, &QTreeWidget::customContextMenuRequested, this, [this, tree](QPoint at) {
        // A right click selects the node under the pointer first.
        if (QTreeWidgetItem* item = tree->itemAt(at)) tree->setCurrentItem(item);
        ShowMenu(tree->Tag == 0 ? pmReport : tree->Tag == 1 ? pmDS : pmVariable, tree, at);
    });
    return tree;
}

// Runs again on each Refresh, because the language shift comes from the report. Without a report
// the last shift stays in use.
void TfrmKlvExplorer::FillStringsFromRes() {
    setWindowTitle(GetString(LangShift, msg::ExplorerCaption));
    pcTreeType->setTabText(0, GetString(LangShift, msg::ReportStructure));
    pcTreeType->setTabText(1, GetString(LangShift, msg::DataSources));
    pcTreeType->setTabText(2, GetString(LangShift, msg::VariablesList));
    for (auto [add, edit, remove] : {std::tuple{btnDSAdd, btnDSEdit, btnDSDelete},
                                     std::tuple{btnVarAdd, btnVarEdit, btnVarDelete}}) {
        add->setText(GetString(LangShift, msg::Add));
        edit->setText(GetString(LangShift, msg::EditButton));
        remove->setText(GetString(LangShift, msg::Delete));
    }
}

// The report is not owned. Null is allowed: the structure and data trees become empty, and the
// variables tree keeps its folders and the system data.
void TfrmKlvExplorer::SetReport(TKalvento* report) {
    repComponent = report;
    Refresh();
}

// The cached lists point into the report, so they are reset first and never outlive a report that
// was taken away. The tree states are read before the fill calls, which clear the trees, and put
// back afterwards; UpdateButtons follows because it depends on the restored current nodes.
// FUpdating covers the whole run, so the moving current node selects nothing in the report.
void TfrmKlvExplorer::Refresh() {
    FUpdating = true;
    lstGroups.clear();
    DataManager = nullptr;
    lstVariables = nullptr;
    lstParameters = nullptr;
    if (repComponent) {
        repComponent->AssignGroups(true, lstGroups);
        DataManager = repComponent->GetDataManager();
        lstVariables = &repComponent->Variables();
        lstParameters = &repComponent->Parameters();
        LangShift = repComponent->GetLanguageShift();
    }
    FillStringsFromRes();
    const TTreeState structure = StateOf(*tvReportStructure), data = StateOf(*tvDataSources),
                     variables = StateOf(*tvVariables);
    FillStructure();
    FillDataSources();
    FillVariables();
    Restore(*tvReportStructure, structure);
    Restore(*tvDataSources, data);
    Restore(*tvVariables, variables);
    UpdateButtons();
    FUpdating = false;
}

void TfrmKlvExplorer::FillStructure() {
    tvReportStructure->clear();
    if (!repComponent) return;
    const QList<QIcon> images = ExplorerImages();
    const auto& classes = lstKlvControls();
    for (const TKlvBand* band : repComponent->Bands()) {
        QString text = band->GetBandName();
        if (band->IsGroup()) text += QStringLiteral(": ") + band->Expression();
        // For a band the descriptor's Parent holds the band's own index and Index is -1;
        // DeleteNode reads the band number from Parent.
        QTreeWidgetItem* bandNode = NewNode(text, eiFirstBand + int(band->BandType()),
                                            {TExplorerNodeKind::nkBand, band->Index(), -1}, images);
        SetNodeBold(*bandNode, true);
        // The list's size before each append is the control's index in the band, so the first
        // control gets 0. Skipping a control here would shift the indexes that NodeComponent looks
        // up.
        QList<QTreeWidgetItem*> children;
        for (const TKlvControl* control : band->Objects()) {
            const auto at = std::find_if(classes.begin(), classes.end(), [&](const auto& c) {
                return c.ControlClassName == control->ClassName();
            });
            // Icons follow the order of the control registry: the class at position 2 uses
            // eiFirstControl + 2.
            const int image = at == classes.end() ? -1 : eiFirstControl + int(at - classes.begin());
            children << NewNode(control->DisplayName(), image,
                                {TExplorerNodeKind::nkControl, band->Index(), int(children.size())},
                                images);
        }
        bandNode->addChildren(children);
        tvReportStructure->addTopLevelItem(bandNode);
    }
}

void TfrmKlvExplorer::FillDataSources() {
    tvDataSources->clear();
    if (!DataManager) return;
    for (int i = 0; i < DataManager->DatasetCount(); ++i) AddDS(i);
}

// Appends at the end, so the number has to equal the node's position; EditDataset finds the node
// again by that rule. An entry without a dataset still gets a node, with the general icon and no
// fields, which keeps the later numbers right.
QTreeWidgetItem* TfrmKlvExplorer::AddDS(int number) {
    const TDataSet* dataset = DataManager->DatasetAt(number);
    QString caption = DataManager->CaptionAt(number);
    if (caption.isEmpty() && dataset) caption = dataset->Name();
    const QList<QIcon> images = ExplorerImages();
    QTreeWidgetItem* node = NewNode(caption, dataset ? DatasetImage(*dataset) : eiOtherDataset,
                                    {TExplorerNodeKind::nkDataset, -1, number}, images);
    SetNodeBold(*node, true);
    if (dataset) {
        int index = 0;
        for (const auto& field : dataset->Fields())
            node->addChild(NewNode(FieldDescription(*field), eiField,
                                   {TExplorerNodeKind::nkField, number, index++}, images));
    }
    tvDataSources->addTopLevelItem(node);
    return node;
}

// The three folders are there even without a report; the loops over variables and parameters then
// stop at the null list.
void TfrmKlvExplorer::FillVariables() {
    tvVariables->clear();
    const QList<QIcon> images = ExplorerImages();
    auto folder = [&](int message, TVariablesFolder index) {
        QTreeWidgetItem* node = NewNode(GetString(LangShift, message), eiFolder,
                                        {TExplorerNodeKind::nkFolder, -1, index}, images);
        SetNodeBold(*node, true);
        tvVariables->addTopLevelItem(node);
        return node;
    };
    QTreeWidgetItem* system = folder(msg::SystemVariables, vfSystem);
    // The index of a system data node is its TKlvSysDataType value, and DragItemOf passes it on as
    // it is.
    for (int k = 0; k < KlvSysDataTypeCount; ++k)
        system->addChild(NewNode(GetSysDataName(LangShift, TKlvSysDataType(k)), eiVariable,
                                 {TExplorerNodeKind::nkSysData, vfSystem, k}, images));
    QTreeWidgetItem* custom = folder(msg::CustomVariables, vfCustom);
    for (int i = 0; lstVariables && i < lstVariables->Count(); ++i)
        custom->addChild(NewNode(lstVariables->Items(i)->Name(), eiVariable,
                                 {TExplorerNodeKind::nkVariable, vfCustom, i}, images));
    QTreeWidgetItem* parameters = folder(msg::Parameters, vfParameters);
    for (int i = 0; lstParameters && i < lstParameters->Count(); ++i)
        parameters->addChild(NewNode(lstParameters->Items(i)->Name(), eiVariable,
                                     {TExplorerNodeKind::nkParameter, vfParameters, i}, images));
}

// The buttons' enabled state is also the guard for EditDataset and DeleteDataset and the source
// for the context menus, so this must run whenever a current node or a list changes.
void TfrmKlvExplorer::UpdateButtons() {
    // A field node does not count as its dataset: with a field current, Edit and Delete are off.
    const TExplorerNode ds = NodeOf(tvDataSources->currentItem());
    const TDataSet* dataset = ds.Kind == TExplorerNodeKind::nkDataset && DataManager &&
                                      ds.Index < DataManager->DatasetCount()
                                  ? DataManager->DatasetAt(ds.Index)
                                  : nullptr;
    // Editability is read from the icon number: kinds up to and including eiQueryDataset can be
    // edited. A new icon constant placed before or after that one therefore changes which datasets
    // these buttons accept.
    const bool editable = dataset && DatasetImage(*dataset) <= eiQueryDataset;
    btnDSAdd->setEnabled(repComponent != nullptr);
    btnDSEdit->setEnabled(editable);
    btnDSDelete->setEnabled(editable);
    const TExplorerNodeKind var = NodeOf(tvVariables->currentItem()).Kind;
    btnVarAdd->setEnabled(repComponent != nullptr);
    btnVarEdit->setEnabled(var == TExplorerNodeKind::nkVariable ||
                           var == TExplorerNodeKind::nkParameter);
    // Parameters are not deleted from here.
    btnVarDelete->setEnabled(var == TExplorerNodeKind::nkVariable);
}

void TfrmKlvExplorer::ShowMenu(QMenu* menu, QTreeWidget* tree, QPoint at) {
    menu->clear();
    if (menu == pmReport) {
        // The actions keep the node's pointer, which is valid only until the tree is next filled;
        // the menu is rebuilt at each opening for that reason.
        QTreeWidgetItem* item = tree->currentItem();
        if (!item) return;
        menu->addAction(GetString(LangShift, msg::Delete), this,
                        [this, item] { DeleteNode(item); });
        menu->addAction(GetString(LangShift, msg::SelectInDesigner), this,
                        [this, item] { SelectNode(item); });
    } else {
        const bool data = menu == pmDS;
        const QStringList names = data ? QStringList{"miDSAdd", "miDSEdit", "miDSDelete"}
                                       : QStringList{"miVarAdd", "miVarEdit", "miVarDelete"};
        const std::array<QPushButton*, 3> buttons =
            data ? std::array{btnDSAdd, btnDSEdit, btnDSDelete}
                 : std::array{btnVarAdd, btnVarEdit, btnVarDelete};
        // Each entry clicks its button, so menu and button share one handler, text and enabled
        // state.
        for (int i = 0; i < 3; ++i) {
            QAction* action = menu->addAction(buttons[i]->text(), buttons[i], &QPushButton::click);
            action->setObjectName(names[i]);
            action->setEnabled(buttons[i]->isEnabled());
        }
    }
    menu->popup(tree->viewport()->mapToGlobal(at));
}

bool TfrmKlvExplorer::Confirmed() const {
    TMessageRequest request;
    request.Text = GetString(LangShift, msg::ConfirmDelete);
    request.Type = TMsgDlgType::mtConfirmation;
    request.Buttons = {TMsgDlgBtn::mbYes, TMsgDlgBtn::mbNo};
    // Closing the box or any answer other than Yes counts as no.
    return UiServices().MessageBox->MessageDlg(request) == TModalResult::mrYes;
}

// Must be called before the report is touched, as the hook's listener records the state as it
// stands at that moment.
void TfrmKlvExplorer::BeforeChange() {
    if (OnBeforeChange) OnBeforeChange();
}

void TfrmKlvExplorer::Changed() {
    if (OnChanged) OnChanged();
}

// --- report structure ----------------------------------------------------------------------------

QTreeWidgetItem* TfrmKlvExplorer::FindBandNode(const TKlvBand* band) const {
    // Each node is resolved to its component and compared by pointer, so the result does not rest
    // on node order. A null band ends the loop at once and gives null.
    for (int i = 0; band && i < tvReportStructure->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = tvReportStructure->topLevelItem(i);
        if (repComponent && NodeComponent(*repComponent, NodeOf(item)) == band) return item;
    }
    return nullptr;
}

// Brings the designer's selection into the tree; a hidden window skips the work. FUpdating is
// needed here because SelectNode would otherwise unselect everything else and break a selection of
// several controls.
void TfrmKlvExplorer::SelectComponent(const TKlvControl* component) {
    if (!component || !isVisible()) return;
    FUpdating = true;
    // A band is itself a TKlvControl, so it has to be tested for before the component is treated
    // as a child of a band.
    if (auto* band = dynamic_cast<const TKlvBand*>(component)) {
        if (QTreeWidgetItem* node = FindBandNode(band)) tvReportStructure->setCurrentItem(node);
    } else if (QTreeWidgetItem* node = FindBandNode(component->ParentBand())) {
        // The tree can be older than the report, so a control added since the last Refresh may
        // have no node yet.
        if (component->Index() < node->childCount())
            tvReportStructure->setCurrentItem(node->child(component->Index()));
    }
    FUpdating = false;
}

// Clears the whole selection first, leaving just this component selected. Nodes that stand for no
// component leave the selection alone.
void TfrmKlvExplorer::SelectNode(QTreeWidgetItem* item) {
    if (!repComponent) return;
    TKlvControl* component = NodeComponent(*repComponent, NodeOf(item));
    if (!component) return;
    repComponent->SelectElements(TKlvSelectMode::kvUnSelect);
    component->SetSelected(true);
}

// The descriptor and the component are read up front because Refresh destroys the item; nothing
// may use the item after that.
void TfrmKlvExplorer::DeleteNode(QTreeWidgetItem* item) {
    if (!repComponent) return;
    const TExplorerNode node = NodeOf(item);
    TKlvControl* component = NodeComponent(*repComponent, node);
    if (!component) return;
    const bool isBand = node.Kind == TExplorerNodeKind::nkBand;
    const int band = node.Parent;
    SelectNode(item);
    BeforeChange();
    // A band goes through the report, which removes it by index; a control is simply destroyed.
    if (isBand)
        repComponent->DeleteBand(band);
    else
        delete component;  // leaves its band's Objects by itself
    Changed();
    Refresh();
}

// BeforeChange is handed over as a callback, so MoveControlNode chooses when the undo state is
// taken. When it returns false, neither Changed nor Refresh runs and the nodes stay valid.
bool TfrmKlvExplorer::MoveNode(QTreeWidgetItem* source, QTreeWidgetItem* target) {
    if (!repComponent ||
        !MoveControlNode(*repComponent, NodeOf(source), NodeOf(target), [this] { BeforeChange(); }))
        return false;
    Changed();
    Refresh();
    return true;
}

// --- data sources --------------------------------------------------------------------------------

TComponent* TfrmKlvExplorer::DatasetOwner() const {
    // A dataset the host's form owns is found again when the shared data manager is refilled.
    if (repComponent && repComponent->Owner()) return repComponent->Owner();
    // Without a report owner the data manager owns the new dataset.
    return DataManager;
}

// An empty function tells the dialog that no query builder is installed. The lambda copies the
// hook and the manager's pointer and so does not depend on this window.
std::function<void(QString&)> TfrmKlvExplorer::QueryBuilder() const {
    const TKlvDQueryBuilder hook = DataManager ? DataManager->OnQueryBuilder : nullptr;
    if (!hook) return {};
    TKlvDataManager* sender = DataManager;
    return [hook, sender](QString& sql) { hook(sender, sql); };
}

void TfrmKlvExplorer::AddDataset() {
    if (!DataManager) return;
    // The klv:: prefix is required, since the member function of the same name hides the dialog
    // function. Passing null asks for a new dataset, and a null result means there is nothing to
    // add.
    TCustomQuery* dataset = klv::EditDataset(nullptr, DatasetOwner(), QueryBuilder(), this);
    if (!dataset) return;
    DataManager->Datasets().Add()->SetDataset(dataset);
    // With three datasets after the add, the new node gets number 2 and stands at position 2. The
    // other nodes keep their open state because the tree is not refilled.
    tvDataSources->setCurrentItem(AddDS(DataManager->DatasetCount() - 1));
    Changed();
}

void TfrmKlvExplorer::EditDataset() {
    const TExplorerNode node = NodeOf(tvDataSources->currentItem());
    if (!btnDSEdit->isEnabled() || node.Kind != TExplorerNodeKind::nkDataset) return;
    if (!klv::EditDataset(DataManager->DatasetAt(node.Index), DatasetOwner(), QueryBuilder(), this))
        return;
    // Refilling shows changed fields and captions but destroys the nodes, so the current one is
    // found again through the index copied above.
    FillDataSources();
    tvDataSources->setCurrentItem(tvDataSources->topLevelItem(node.Index));
    Changed();
}

void TfrmKlvExplorer::DeleteDataset() {
    const TExplorerNode node = NodeOf(tvDataSources->currentItem());
    // Confirmed comes last in the condition, so the question appears only when there is something
    // to delete.
    if (!btnDSDelete->isEnabled() || node.Kind != TExplorerNodeKind::nkDataset || !Confirmed())
        return;
    delete DataManager->Datasets().Items(node.Index);
    // The later datasets move down by one, so the nodes need new numbers. No node is current after
    // the refill, and UpdateButtons then turns Edit and Delete off.
    FillDataSources();
    UpdateButtons();
    Changed();
}

// --- variables -----------------------------------------------------------------------------------

QStringList TfrmKlvExplorer::VariableNames(int except) const {
    // Passing -1 gives every name; passing an index leaves that variable out, so its own name does
    // not count as taken while it is edited.
    QStringList names;
    for (int i = 0; lstVariables && i < lstVariables->Count(); ++i)
        if (i != except) names << lstVariables->Items(i)->Name();
    return names;
}

void TfrmKlvExplorer::AddVariable() {
    if (!repComponent) return;
    const TExplorerNode node = NodeOf(tvVariables->currentItem());
    // The current node decides what is added: a parameter or the parameters folder gives a
    // parameter, anything else, including no current node, a variable.
    const bool parameter = node.Kind == TExplorerNodeKind::nkParameter ||
                           (node.Kind == TExplorerNodeKind::nkFolder && node.Index == vfParameters);
    if (parameter) {
        TKlvParameter added;
        if (!EditParameter(added, LangShift, this)) return;
        // The dialog filled a local object, and the undo state is taken only after OK, so a
        // cancelled dialog leaves no empty undo step.
        BeforeChange();
        lstParameters->Add()->Assign(added);
    } else {
        TKlvVariable added;
        if (!klv::EditVariable(
                added,
                {lstGroups, VariableNames(-1), DataManager, lstVariables, lstParameters, LangShift},
                this))
            return;
        BeforeChange();
        lstVariables->Add()->Assign(added);
    }
    Changed();
    Refresh();
}

// The dialog works on a copy and the result is assigned back after BeforeChange. That way
// cancelling leaves the report untouched and the undo state still holds the old values.
void TfrmKlvExplorer::EditVariable() {
    if (!repComponent) return;
    const TExplorerNode node = NodeOf(tvVariables->currentItem());
    if (node.Kind == TExplorerNodeKind::nkParameter && node.Index < lstParameters->Count()) {
        TKlvParameter* target = lstParameters->Items(node.Index);
        TKlvParameter edited;
        edited.Assign(*target);
        if (!EditParameter(edited, LangShift, this)) return;
        BeforeChange();
        target->Assign(edited);
    } else if (node.Kind == TExplorerNodeKind::nkVariable && node.Index < lstVariables->Count()) {
        TKlvVariable* target = lstVariables->Items(node.Index);
        TKlvVariable edited;
        edited.Assign(*target);
        if (!klv::EditVariable(edited,
                               {lstGroups, VariableNames(node.Index), DataManager, lstVariables,
                                lstParameters, LangShift},
                               this))
            return;
        BeforeChange();
        target->Assign(edited);
    } else {
        return;
    }
    Changed();
    Refresh();
}

// The list is read only once the node is known to be a variable, and the question comes after all
// the checks. Refresh then renumbers the variables that followed the deleted one.
void TfrmKlvExplorer::DeleteVariable() {
    const TExplorerNode node = NodeOf(tvVariables->currentItem());
    if (!repComponent || node.Kind != TExplorerNodeKind::nkVariable ||
        node.Index >= lstVariables->Count() || !Confirmed())
        return;
    BeforeChange();
    delete lstVariables->Items(node.Index);
    Changed();
    Refresh();
}

// Turns a node into a payload of names rather than tree indexes, except for system data. The
// bounds checks matter because a node can outlast the entry it was made for; such a node cannot be
// dragged.
std::optional<TExplorerDragItem> TfrmKlvExplorer::DragItemOf(const QTreeWidgetItem* item) const {
    const TExplorerNode node = NodeOf(item);
    TExplorerDragItem drag;
    switch (node.Kind) {
    case TExplorerNodeKind::nkField: {
        if (!DataManager || node.Parent >= DataManager->DatasetCount()) return std::nullopt;
        const TDataSet* dataset = DataManager->DatasetAt(node.Parent);
        if (!dataset || node.Index >= dataset->FieldCount()) return std::nullopt;
        drag.Kind = TExplorerDragKind::dkField;
        drag.Caption = DataManager->CaptionAt(node.Parent);
        // The same fallback as in AddDS, so the payload carries the name the tree shows.
        if (drag.Caption.isEmpty()) drag.Caption = dataset->Name();
        drag.Name = dataset->Fields()[node.Index]->FieldName();
        return drag;
    }
    case TExplorerNodeKind::nkSysData:
        drag.Kind = TExplorerDragKind::dkSysData;
        drag.SysData = node.Index;
        return drag;
    case TExplorerNodeKind::nkVariable: {
        if (!lstVariables || node.Index >= lstVariables->Count()) return std::nullopt;
        const TKlvVariable* variable = lstVariables->Items(node.Index);
        // The text after the name is the expression for a variable and the display label for a
        // parameter.
        return TExplorerDragItem{
            TExplorerDragKind::dkVariable, {}, variable->Name(), variable->Expression(), 0};
    }
    case TExplorerNodeKind::nkParameter: {
        if (!lstParameters || node.Index >= lstParameters->Count()) return std::nullopt;
        const TKlvParameter* parameter = lstParameters->Items(node.Index);
        return TExplorerDragItem{
            TExplorerDragKind::dkParameter, {}, parameter->Name(), parameter->DisplayLabel(), 0};
    }
    default: return std::nullopt;
    }
}

}  // namespace klv
