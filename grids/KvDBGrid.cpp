/*
 * Shows a dataset's records in a Qt table view by copying them into an internal model, and hands
 * the shown columns and selected records to a report. Changing the dataset or the columns ends in
 * Refresh, which settles the columns, walks the dataset once and swaps the new titles and rows
 * into the model. Painting and selection then work from that copy. ShownColumns reads the
 * dataset's present state, so between refreshes it can differ from what the model holds.
 */
#include "grids/KvDBGrid.h"

#include "grids/WidgetFont.h"
#include "platform/data/DataSet.h"

#include <QAbstractTableModel>
#include <QHeaderView>
#include <exception>

namespace klv {

// The records as read at the last refresh: a bookmark and the cell texts of each.
class TKvDBGrid::TModel : public QAbstractTableModel {
public:
    // Cells holds one text per shown column, in column order, left empty where the dataset has no
    // such field.
    struct TRow {
        TBookmark Bookmark;
        QStringList Cells;
    };

    int rowCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : int(Rows.size());
    }
    int columnCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : int(Titles.size());
    }
    QVariant data(const QModelIndex& index, int role) const override {
        if (role != Qt::DisplayRole || !index.isValid()) return {};
        const QStringList& cells = Rows[size_t(index.row())].Cells;
        return index.column() < cells.size() ? QVariant(cells[index.column()]) : QVariant();
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if (role != Qt::DisplayRole) return {};
        if (orientation == Qt::Vertical) return section + 1;
        return section < Titles.size() ? QVariant(Titles[section]) : QVariant();
    }

    // Both lists change between the begin and end calls, so views drop their old indexes and never
    // pair new titles with old rows.
    void Reset(QStringList titles, std::vector<TRow> rows) {
        beginResetModel();
        Titles = std::move(titles);
        Rows = std::move(rows);
        endResetModel();
    }

    QStringList Titles;
    std::vector<TRow> Rows;
};

TKvDBGrid::TKvDBGrid(QWidget* parent) : QTableView(parent), FModel(std::make_unique<TModel>()) {
    setModel(FModel.get());
    // selectedRows lists only rows selected in full, so GridSelectedRows depends on whole-row
    // selection.
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
}

// Members are destroyed before the table view base, so the view has to let go of the model first.
TKvDBGrid::~TKvDBGrid() { setModel(nullptr); }

void TKvDBGrid::SetDataSet(TDataSet* dataset) {
    if (FDataSet == dataset) return;
    if (FDataSet) FDataSet->RemoveFreeNotification(this);
    FDataSet = dataset;
    if (FDataSet) FDataSet->FreeNotification(this);
    Refresh();
}

void TKvDBGrid::SetColumns(std::vector<TKvGridColumn> columns) {
    FColumns = std::move(columns);
    Refresh();
}

void TKvDBGrid::Notification(TComponent* component, TOperation operation) {
    TComponent::Notification(component, operation);
    // The dataset is going away: the pointer is dropped and the model emptied without reading from
    // it.
    if (operation == TOperation::opRemove && component == static_cast<TComponent*>(FDataSet)) {
        FDataSet = nullptr;
        FModel->Reset({}, {});
    }
}

std::vector<TKvGridColumn> TKvDBGrid::ShownColumns() const {
    // The result is empty when no columns were set and no active dataset can supply fields.
    if (!FColumns.empty() || !FDataSet || !FDataSet->Active()) return FColumns;
    std::vector<TKvGridColumn> columns;
    for (int i = 0; i < FDataSet->FieldCount(); ++i) {
        const TField& field = *FDataSet->Fields().Fields(i);
        if (!field.Visible()) continue;
        TKvGridColumn column;
        column.FieldName = field.FieldName();
        columns.push_back(column);
    }
    return columns;
}

void TKvDBGrid::Refresh() {
    const std::vector<TKvGridColumn> columns = ShownColumns();
    QStringList titles;
    std::vector<TModel::TRow> rows;
    if (FDataSet && FDataSet->Active()) {
        for (const TKvGridColumn& c : columns) {
            const TField* field = FDataSet->FindField(c.FieldName);
            // A caption set on the column wins, then the field's display label, then the bare
            // field name when the dataset lacks the field.
            titles << c.TitleCaption.value_or(field ? field->DisplayLabel() : c.FieldName);
        }
        // The walk below moves the dataset's cursor; this bookmark brings it back, and linked
        // controls stay disabled until then.
        const TBookmark where = FDataSet->GetBookmark();
        FDataSet->DisableControls();
        try {
            for (FDataSet->First(); !FDataSet->Eof(); FDataSet->Next()) {
                TModel::TRow row{FDataSet->GetBookmark(), {}};
                for (const TKvGridColumn& c : columns) {
                    const TField* field = FDataSet->FindField(c.FieldName);
                    row.Cells << (field ? field->DisplayText() : QString());
                }
                // The row is added once all its cells are read, so a record that fails midway is
                // left out whole.
                rows.push_back(std::move(row));
            }
        } catch (const std::exception&) {
            // A source that fails while being read shows the records read so far.
        }
        if (FDataSet->BookmarkValid(where)) FDataSet->GotoBookmark(where);
        FDataSet->EnableControls();
    }
    FModel->Reset(titles, std::move(rows));
    // This follows the reset because hiding and sizing act on the header sections of the new
    // columns.
    for (size_t i = 0; i < columns.size(); ++i) {
        setColumnHidden(int(i), !columns[i].Visible);
        if (columns[i].Width) setColumnWidth(int(i), *columns[i].Width);
    }
}

std::vector<TKvGridColumn> TKvDBGrid::GridColumns() const {
    std::vector<TKvGridColumn> columns = ShownColumns();
    const TFont data = FontOfWidget(font());
    const TFont title = FontOfWidget(horizontalHeader()->font());
    for (size_t i = 0; i < columns.size(); ++i) {
        TKvGridColumn& c = columns[i];
        c.Width = columnWidth(int(i));
        // A dataset opened since the last refresh can give more columns than the model has titles;
        // the extra ones keep the caption they had.
        if (i < size_t(FModel->Titles.size())) c.TitleCaption = FModel->Titles[qsizetype(i)];
        c.Font = data;
        c.TitleFont = title;
    }
    return columns;
}

bool TKvDBGrid::GridShowsTitles() const { return !horizontalHeader()->isHidden(); }

std::vector<TBookmark> TKvDBGrid::GridSelectedRows() const {
    std::vector<TBookmark> bookmarks;
    if (!selectionModel()) return bookmarks;
    for (const QModelIndex& index : selectionModel()->selectedRows())
        bookmarks.push_back(FModel->Rows[size_t(index.row())].Bookmark);
    return bookmarks;
}

}  // namespace klv
