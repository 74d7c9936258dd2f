/*
 * Shows the properties of one object in a grid and lays a fitting editor over the value cell being
 * edited. The combo lists the report and its children; choosing one rebuilds the rows through
 * Inspect, and PlaceEditor then decides between text edit, value combo and colour combo. An edit
 * runs through ApplyGuarded and ApplyText to the row model, after which Changed refreshes the
 * texts and tells the host. Entries and rows hold bare pointers, so a watch component registers
 * for the destruction of what they point to and ComponentGone drops it in time. FEditRow, -1 for
 * none, ties the visible editor to its row.
 */
#include "designer/ObjectInspector.h"

#include "controls/ColorsCombo.h"
#include "controls/GuardedCommand.h"
#include "designer/InspectorGrid.h"
#include "designer/PropertyEditor.h"
#include "model/Kalvento.h"
#include "model/KlvControl.h"
#include "platform/core/Strings.h"

#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTabBar>
#include <QTimer>
#include <QToolButton>
#include <algorithm>
#include <vector>

namespace klv {

// Hears of the destruction of every listed component, so that no entry or row outlives its
// object.
class TInspectorWatch : public TComponent {
public:
    // The inspector creates the watch in its constructor and deletes it in its destructor, so the
    // reference stays valid for the watch's whole life.
    explicit TInspectorWatch(TfrmKlvOI& inspector) : FInspector(inspector) {}

protected:
    void Notification(TComponent* component, TOperation operation) override {
        TComponent::Notification(component, operation);
        if (operation == TOperation::opRemove) FInspector.ComponentGone(component);
    }

private:
    TfrmKlvOI& FInspector;
};

namespace {

// The items of a combo as the platform's string list (not a sortable one), for GetValues.
class TComboStrings : public TStrings {
public:
    // Works directly on the combo without a copy, so the combo must outlive the adapter.
    explicit TComboStrings(QComboBox& combo) : FCombo(combo) {}
    int Count() const override { return FCombo.count(); }
    void InsertObject(int index, const QString& value, void*) override {
        FCombo.insertItem(index, value);
    }
    void Delete(int index) override { FCombo.removeItem(index); }
    void Clear() override { FCombo.clear(); }

protected:
    QString Get(int index) const override {
        // QComboBox answers a bad index with an empty text, which would pass for a real item; the
        // check reports it instead.
        if (index < 0 || index >= Count()) IndexError(index);
        return FCombo.itemText(index);
    }
    void Put(int index, const QString& value) override {
        if (index < 0 || index >= Count()) IndexError(index);
        FCombo.setItemText(index, value);
    }
    // Objects attached to strings are not kept: InsertObject drops them and this returns null.
    void* GetObject(int) const override { return nullptr; }
    void PutObject(int, void*) override {}

private:
    QComboBox& FCombo;
};

QString EntryText(TComponent& component) {
    const auto* control = dynamic_cast<const TKlvControl*>(&component);
    const QString name = control ? control->DisplayName() : component.Name();
    return name + QStringLiteral(": ") + component.ClassName();
}

// Item data holds the component's address as an integer. An index outside the combo gives an
// invalid variant, hence nullptr.
TComponent* EntryComponent(const QComboBox& combo, int index) {
    return reinterpret_cast<TComponent*>(combo.itemData(index).value<quintptr>());
}

// Compares addresses and reads nothing from the component, so it also works for one that is being
// destroyed. The result is -1 when it is not listed.
int EntryIndex(const QComboBox& combo, const TComponent* component) {
    return combo.findData(QVariant::fromValue(reinterpret_cast<quintptr>(component)));
}

}  // namespace

TfrmKlvOI::TfrmKlvOI(QWidget* parent)
    : QWidget(parent, Qt::Tool), FWatch(new TInspectorWatch(*this)) {
    setWindowTitle(QStringLiteral("Object Inspector"));
    cbOI = new QComboBox(this);
    tcOI = new QTabBar(this);
    tcOI->setExpanding(false);
    tcOI->addTab(QStringLiteral("Properties"));
    sgOI = new TKlvOIGrid(FRows, this);
    sgOI->OnNamePressed = [this](int row) { ToggleRow(row); };
    sgOI->OnPlaceEditor = [this](int row) { PlaceEditor(row); };

    // The editors are children of the viewport, so that a cell's visualRect can serve as their
    // geometry without conversion.
    QWidget* cells = sgOI->viewport();
    pnlInplaceEditor = new QWidget(cells);
    auto* panel = new QHBoxLayout(pnlInplaceEditor);
    panel->setContentsMargins(0, 0, 0, 0);
    panel->setSpacing(0);
    edInplaceEditor = new QLineEdit(pnlInplaceEditor);
    edInplaceEditor->setFrame(false);
    edInplaceEditor->installEventFilter(this);
    btnInplaceEditor = new QToolButton(pnlInplaceEditor);
    btnInplaceEditor->setText(QStringLiteral("..."));
    panel->addWidget(edInplaceEditor, 1);
    panel->addWidget(btnInplaceEditor);
    cbInplaceEditor = new QComboBox(cells);
    cbColorEditor = new TKvColorsCombo(cells);
    HideEditors();

    // Activated is raised by the user's choice and not by setCurrentIndex, so SelectComponent does
    // not come back through here to OnObjectChosen.
    connect(cbOI, &QComboBox::activated, this, [this](int index) {
        TComponent* chosen = EntryComponent(*cbOI, index);
        Inspect(chosen);
        if (OnObjectChosen) OnObjectChosen(chosen);
    });
    connect(edInplaceEditor, &QLineEdit::returnPressed, this,
            [this] { ApplyGuarded(edInplaceEditor->text()); });
    // Also raised after Return and when focus is lost. ApplyGuarded clears the modified flag,
    // which keeps a text applied by Return from being written a second time.
    connect(edInplaceEditor, &QLineEdit::editingFinished, this, [this] {
        if (edInplaceEditor->isModified()) ApplyGuarded(edInplaceEditor->text());
    });
    connect(btnInplaceEditor, &QToolButton::clicked, this,
            [this] { RunGuarded([this] { EditWithDialog(); }); });
    // The choice is applied as its index and not as its text: picking the third item applies "2".
    connect(cbInplaceEditor, &QComboBox::activated, this,
            [this](int index) { ApplyGuarded(QString::number(index)); });
    // PlaceEditor sets the colour itself while loading the cell; FPlacing keeps that from being
    // written back as an edit.
    cbColorEditor->OnChange = [this](TKvColorsCombo* combo) {
        if (!FPlacing) ApplyGuarded(QString::number(combo->ColorValue()));
    };
    resize(260, 420);
}

// The watch has no Qt parent, so it is deleted by hand.
TfrmKlvOI::~TfrmKlvOI() { delete FWatch; }

void TfrmKlvOI::SetReport(TKalvento* report) {
    if (FReport) FWatch->RemoveFreeNotification(FReport);
    FReport = report;
    if (FReport) {
        FWatch->FreeNotification(FReport);
        LangShift = FReport->GetLanguageShift();
        DataManager = FReport->GetDataManager();
        lstVariables = &FReport->Variables();
        lstParameters = &FReport->Parameters();
    } else {
        DataManager = nullptr;
        lstVariables = nullptr;
        lstParameters = nullptr;
    }
    OIRefresh();
}

void TfrmKlvOI::OIRefresh() {
    // The report is skipped because its registration was made by SetReport and has to survive the
    // rebuilding of the list.
    for (int i = 0; i < cbOI->count(); ++i)
        if (TComponent* listed = EntryComponent(*cbOI, i); listed != FReport)
            FWatch->RemoveFreeNotification(listed);
    cbOI->clear();
    if (FReport) AddComponent(FReport);
    SelectComponent(FReport);
    // SelectComponent does nothing for null, so the old rows must be cleared here.
    if (!FReport) Inspect(nullptr);
}

void TfrmKlvOI::AddComponent(TComponent* root) {
    // The component is listed before its children are visited, so one reached again, even through
    // a cycle, ends the recursion here.
    if (!root || EntryIndex(*cbOI, root) >= 0) return;
    const QString text = EntryText(*root);
    // Keeps the list sorted without regard to case, with equal texts in order of arrival: adding
    // "b" to "A", "B", "c" skips two entries and inserts at 2.
    int at = 0;
    while (at < cbOI->count() && cbOI->itemText(at).compare(text, Qt::CaseInsensitive) <= 0) ++at;
    cbOI->insertItem(at, text, QVariant::fromValue(reinterpret_cast<quintptr>(root)));
    FWatch->FreeNotification(root);
    root->GetChildren([this](TComponent* child) { AddComponent(child); });
}

void TfrmKlvOI::SelectComponent(TComponent* component) {
    const int index = EntryIndex(*cbOI, component);
    if (!component || index < 0) return;
    cbOI->setCurrentIndex(index);
    Inspect(component);
}

void TfrmKlvOI::Inspect(TPersistent* object) {
    // A newer call overrides a listing that ComponentGone has postponed.
    FPending = nullptr;
    HideEditors();
    // Components in the combo stay registered, since their entries still need the notice; those
    // reached just through rows are released.
    for (TComponent* reached : FRowComponents)
        if (EntryIndex(*cbOI, reached) < 0) FWatch->RemoveFreeNotification(reached);
    FRowComponents.clear();
    FRows.Inspect(object);
    // Linked components (a band's dataset, the report's data manager) show their properties too;
    // their destruction must reach the rows as well.
    for (const TKlvOIRow& row : FRows.Rows())
        if (auto* reached = dynamic_cast<TComponent*>(row.ParentObject)) {
            FWatch->FreeNotification(reached);
            // A component with several rows is added once per row; std::erase in ComponentGone
            // takes out all its copies.
            FRowComponents.push_back(reached);
        }
    ShowRows();
    if (FRows.Count() > 0) sgOI->setCurrentCell(0, 1);
}

void TfrmKlvOI::RefreshValues() {
    FRows.RefreshTexts();
    sgOI->viewport()->update();
    // A half-typed text is left alone, because PlaceEditor would apply it. Otherwise placing the
    // editor again loads the fresh value.
    if (!edInplaceEditor->isModified()) PlaceEditor(FEditRow);
}

void TfrmKlvOI::ShowRows() {
    sgOI->ShowRows();
    // An editor belongs to the value column; with the current cell elsewhere, -1 just hides it.
    PlaceEditor(sgOI->currentColumn() == 1 ? sgOI->currentRow() : -1);
}

void TfrmKlvOI::ComponentGone(TComponent* component) {
    // Called from the component's destructor: compare the pointer, read nothing from it.
    std::erase(FRowComponents, component);
    if (FPending == component) FPending = nullptr;
    if (component == FReport) {
        FReport = nullptr;
        cbOI->clear();
        Inspect(nullptr);
        return;
    }
    if (const int index = EntryIndex(*cbOI, component); index >= 0) cbOI->removeItem(index);
    if (Inspected() == component) {
        Inspect(nullptr);
        return;
    }
    const auto& rows = FRows.Rows();
    if (std::none_of(rows.begin(), rows.end(),
                     [component](const TKlvOIRow& row) { return row.ParentObject == component; }))
        return;
    // Rows of a linked component that goes: drop them now, list the object again once the
    // destruction (and the object's own notice of it) is over.
    TPersistent* inspected = Inspected();
    Inspect(nullptr);
    // Set after Inspect(nullptr), which resets FPending.
    FPending = inspected;
    // Runs from the event loop. If another object was inspected meanwhile, or the waiting one was
    // destroyed as well, FPending no longer matches and nothing happens. With the inspector as
    // context, the call is dropped when the inspector is gone.
    QTimer::singleShot(0, this, [this, inspected] {
        if (FPending == inspected) Inspect(inspected);
    });
}

void TfrmKlvOI::ToggleRow(int row) {
    if (row < 0 || row >= FRows.Count()) return;
    // Holds back painting until the rows and the editor are both in their new places.
    sgOI->setUpdatesEnabled(false);
    FRows.ToggleExpanded(row);
    ShowRows();
    sgOI->setUpdatesEnabled(true);
}

void TfrmKlvOI::EditRow(int row) { sgOI->setCurrentCell(row, 1); }

QWidget* TfrmKlvOI::ActiveEditor() const {
    // Tests isHidden and not isVisible, so an editor counts as active even while the inspector
    // window itself is not shown.
    for (QWidget* editor : {pnlInplaceEditor, static_cast<QWidget*>(cbInplaceEditor),
                            static_cast<QWidget*>(cbColorEditor)})
        if (!editor->isHidden()) return editor;
    return nullptr;
}

TKlvPropertyEditor* TfrmKlvOI::RowEditor(int row) const {
    return GetKlvPropertyEditor(FRows.RowObject(row), FRows.Row(row).pi);
}

void TfrmKlvOI::HideEditors() {
    // Reset before hiding: hiding a focused edit can raise editingFinished, and ApplyText then
    // gets row -1 and writes nothing.
    FEditRow = -1;
    pnlInplaceEditor->hide();
    cbInplaceEditor->hide();
    cbColorEditor->hide();
}

void TfrmKlvOI::CommitEdit() {
    if (FEditRow >= 0 && !pnlInplaceEditor->isHidden() && edInplaceEditor->isModified())
        ApplyGuarded(edInplaceEditor->text());
}

void TfrmKlvOI::PlaceEditor(int row) {
    CommitEdit();  // a typed text is applied before its editor moves to another row
    // Comes after the commit because applying the text may itself have placed an editor on the
    // grid's current row.
    HideEditors();
    if (row < 0 || row >= FRows.Count() || !FRows.Row(row).Visible) return;
    const TKlvOIRow& current = FRows.Row(row);
    const QRect cell = sgOI->visualRect(sgOI->model()->index(row, 1)).adjusted(0, 0, 0, -3);
    const TKlvPropertyEditor* editor = RowEditor(row);
    // A property without a registered editor gets the plain text edit.
    const auto type = editor ? editor->EditorType() : TKlvPropertyEditorType::petEditbox;
    // Only a user already working in the inspector gets the focus moved to the editor.
    const bool focus = isAncestorOf(QApplication::focusWidget());
    FPlacing = true;
    QWidget* shown;
    if (type == TKlvPropertyEditorType::petCombobox) {
        cbInplaceEditor->clear();
        TComboStrings values(*cbInplaceEditor);
        editor->GetValues(values, *current.pi);
        // A value text not among the items gives -1, which leaves the combo without a selection.
        cbInplaceEditor->setCurrentIndex(cbInplaceEditor->findText(current.Text));
        shown = cbInplaceEditor;
    } else if (IsColorProperty(*current.pi)) {
        // Reached when the property's editor is not a combo, since that choice is tested first.
        cbColorEditor->SetColorValue(TColor(GetOrdProp(*FRows.RowObject(row), *current.pi)));
        shown = cbColorEditor;
    } else {
        btnInplaceEditor->setVisible(type == TKlvPropertyEditorType::petEditButton);
        btnInplaceEditor->setFixedWidth(cell.height());
        // An object's value text is its type name in brackets and is not written back; such a
        // property changes through the button's dialog or its sub-rows.
        edInplaceEditor->setReadOnly(current.pi->Kind == TTypeKind::tkClass);
        // Also clears the edit's modified flag, so a value merely shown is not committed when the
        // editor moves on.
        edInplaceEditor->setText(current.Text);
        shown = pnlInplaceEditor;
    }
    FPlacing = false;
    FEditRow = row;
    shown->setGeometry(cell);
    shown->show();
    if (focus) shown->setFocus();
}

// Wraps a write made outside the row model in the same notices as a typed text. If the write
// raises, Changed does not run. The cell editor is not reloaded here; for dialogs, EditWithDialog
// does that afterwards.
void TfrmKlvOI::Modify(const std::function<void()>& write) {
    if (OnBeforeChange) OnBeforeChange();
    write();
    Changed();
}

void TfrmKlvOI::Changed() {
    // A new name or display name shows in the combo at once.
    if (auto* component = dynamic_cast<TComponent*>(Inspected()))
        if (const int index = EntryIndex(*cbOI, component); index >= 0)
            cbOI->setItemText(index, EntryText(*component));
    FRows.RefreshTexts();
    sgOI->viewport()->update();
    if (OnChanged) OnChanged();
}

void TfrmKlvOI::ApplyText(int row, const QString& text) {
    if (row < 0 || row >= FRows.Count()) return;
    // If the text does not convert, the exception leaves before OnBeforeChange, and neither
    // Changed nor PlaceEditor runs. The edit thus keeps what was typed.
    FRows.Apply(row, text, [this] {
        if (OnBeforeChange) OnBeforeChange();
    });
    Changed();
    PlaceEditor(sgOI->currentColumn() == 1 ? sgOI->currentRow() : -1);
}

void TfrmKlvOI::ApplyGuarded(const QString& text) {
    const int row = FEditRow;
    // Cleared before the write, because ApplyText ends in PlaceEditor and its CommitEdit would
    // otherwise apply the same text again without end. A rejected text is therefore not retried
    // until the user types again.
    edInplaceEditor->setModified(false);
    RunGuarded([&] { ApplyText(row, text); });
    sgOI->viewport()->update();
}

void TfrmKlvOI::EditWithDialog() {
    const int row = FEditRow;
    if (row < 0) return;
    if (TKlvPropertyEditor* editor = RowEditor(row))
        editor->Edit(this, *FRows.RowObject(row), *FRows.Row(row).pi);
    // The dialog's changes may have hidden the editor or moved it. A row still being edited wins;
    // otherwise the row from the start is used, and PlaceEditor checks that it still exists.
    PlaceEditor(FEditRow >= 0 ? FEditRow : row);
}

void TfrmKlvOI::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    const int combo = cbOI->sizeHint().height();
    cbOI->setGeometry(1, 2, width() - 2, combo);
    const int tabs = tcOI->sizeHint().height();
    tcOI->setGeometry(0, 2 + combo + 2, width(), tabs);
    // Stacks the three parts from the top: with a combo 24 high and tabs 30 high, the combo starts
    // at 2, the tabs at 28 and the grid at 58.
    const int top = 2 + combo + 2 + tabs;
    sgOI->setGeometry(0, top, width(), height() - top);
}

bool TfrmKlvOI::eventFilter(QObject* watched, QEvent* event) {
    // Escape in the edit gives the typed text up and shows the value again.
    if (watched == edInplaceEditor && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape && FEditRow >= 0) {
        // Setting the text also clears the modified flag, so leaving the edit afterwards writes
        // nothing. The key is consumed here.
        edInplaceEditor->setText(FRows.Row(FEditRow).Text);
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void TfrmKlvOI::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (OnVisibleChanged) OnVisibleChanged(true);
}

// Closing the window from its title bar hides it and so reports here too.
void TfrmKlvOI::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    if (OnVisibleChanged) OnVisibleChanged(false);
}

}  // namespace klv
