/*
 * Feeds a string grid or a list view to the shared grid printer in TKvPrintCustomGrid by answering
 * its virtual questions about size, lines, fonts, cell text and columns. Apart from the list
 * view's columns, the answers are read live from the linked widget and no cell text is stored
 * here. CheckAvailableGrid has to pass before the other overrides run, because they dereference
 * the widget without testing it for null. Each FillColumnInfo appends its columns to the inherited
 * FPosition and then hands over to the base.
 */
#include "auto/KvPrintGrids.h"

namespace klv {

// --- string grid ---------------------------------------------------------------------------

TKvPrintStringGrid::TKvPrintStringGrid(TComponent* owner) : TKvPrintCustomGrid(owner) {}
TKvPrintStringGrid::~TKvPrintStringGrid() = default;

const TClassInfo& TKvPrintStringGrid::StaticClassInfo() {
    using G = TKvPrintStringGrid;
    // clang-format off
    static const TClassInfo info =
        TClassBuilder<G>(QStringLiteral("TKvPrintStringGrid"), &TKvPrintCustomGrid::StaticClassInfo())
            .Reference("StringGrid", "TComponent", &G::StringGrid, &G::SetStringGrid)
            .Build();
    // clang-format on
    return info;
}

void TKvPrintStringGrid::SetStringGrid(TComponent* grid) {
    LinkSource<IKvStringGrid>(FStringGrid, grid);
}

void TKvPrintStringGrid::Notification(TComponent* component, TOperation operation) {
    TKvPrintCustomGrid::Notification(component, operation);
    // Grid() applies dynamic_cast to this pointer on every call, so a pointer left to a destroyed
    // component would be undefined behaviour, not a null result.
    if (operation == TOperation::opRemove && component == FStringGrid) FStringGrid = nullptr;
}

void TKvPrintStringGrid::CheckAvailableGrid() {
    if (!Grid()) RaisePropertyNotSpecified(QStringLiteral("StringGrid"));
}

bool TKvPrintStringGrid::PrintHorizontalLines() const { return Grid()->GridHorzLines(); }
bool TKvPrintStringGrid::PrintVerticalLines() const { return Grid()->GridVertLines(); }
int TKvPrintStringGrid::GetColCount() const { return Grid()->GridColCount(); }
int TKvPrintStringGrid::GetRowCount() const { return Grid()->GridRowCount(); }
int TKvPrintStringGrid::GetFixedColCount() const { return Grid()->GridFixedCols(); }
int TKvPrintStringGrid::GetFixedRowCount() const {
    // Without the style the count is 0, so the grid's fixed rows count as ordinary rows.
    return Style().FixedRows() ? Grid()->GridFixedRows() : 0;
}
QString TKvPrintStringGrid::GetCellText(int column, int row) const {
    return Grid()->GridCell(column, row);
}
TFont TKvPrintStringGrid::GetControlFont(int, int) const { return Grid()->GridFont(); }

void TKvPrintStringGrid::FillColumnInfo() {
    const IKvStringGrid& grid = *Grid();
    for (int c = 0; c < grid.GridColCount(); ++c) {
        TColumnInfo column;
        column.Width = grid.GridColWidth(c);
        column.WordWrap = WordWrap();
        // With the style on and two fixed columns in the grid, columns 0 and 1 are marked; with
        // the style off none is.
        column.IsFixed = Style().FixedCols() && c < grid.GridFixedCols();
        FPosition.push_back(std::move(column));
    }
    // Called last, so that the base finds the columns already in FPosition.
    TKvPrintCustomGrid::FillColumnInfo();
}

// --- list view -----------------------------------------------------------------------------

TKvPrintListView::TKvPrintListView(TComponent* owner) : TKvPrintCustomGrid(owner) {}
TKvPrintListView::~TKvPrintListView() = default;

const TClassInfo& TKvPrintListView::StaticClassInfo() {
    using V = TKvPrintListView;
    // clang-format off
    static const TClassInfo info =
        TClassBuilder<V>(QStringLiteral("TKvPrintListView"), &TKvPrintCustomGrid::StaticClassInfo())
            .Reference("ListView", "TComponent", &V::ListView, &V::SetListView)
            .Build();
    // clang-format on
    return info;
}

void TKvPrintListView::SetListView(TComponent* view) { LinkSource<IKvListView>(FListView, view); }

void TKvPrintListView::Notification(TComponent* component, TOperation operation) {
    TKvPrintCustomGrid::Notification(component, operation);
    if (operation == TOperation::opRemove && component == FListView) FListView = nullptr;
}

void TKvPrintListView::CheckAvailableGrid() {
    if (!View()) RaisePropertyNotSpecified(QStringLiteral("ListView"));
    // Takes the column list that GetColCount, GetCellText and FillColumnInfo work from, so it must
    // be read again for each generation. The raise above must not return, since View() is
    // dereferenced here.
    FColumns = View()->ListColumns();
}

// The list view has one grid line flag, which governs both directions.
bool TKvPrintListView::PrintHorizontalLines() const { return View()->ListGridLines(); }
bool TKvPrintListView::PrintVerticalLines() const { return View()->ListGridLines(); }
int TKvPrintListView::GetColCount() const { return static_cast<int>(FColumns.size()) + 1; }
int TKvPrintListView::GetRowCount() const { return View()->ListItemCount() + 1; }
int TKvPrintListView::GetFixedRowCount() const { return Style().FixedRows() ? 1 : 0; }
TFont TKvPrintListView::GetControlFont(int, int) const { return View()->ListFont(); }

QString TKvPrintListView::GetCellText(int column, int row) const {
    // GetColCount reports one column more than the list holds: with three columns it returns 4,
    // and column 3 gets empty text here instead of reading past FColumns.
    if (column < 0 || column >= static_cast<int>(FColumns.size())) return {};
    if (row == 0) return FColumns[size_t(column)].Caption;
    // Row 0 is taken by the captions, so row 1 is item 0.
    const TKvListItem item = View()->ListItem(row - 1);
    if (column == 0) return item.Caption;
    // Sub-items start at column 1, so column 2 reads SubItems[1]; an item with fewer sub-items
    // yields an empty cell.
    return column - 1 < item.SubItems.size() ? item.SubItems[column - 1] : QString();
}

void TKvPrintListView::FillColumnInfo() {
    for (size_t c = 0; c < FColumns.size(); ++c) {
        const TKvListColumn& source = FColumns[c];
        TColumnInfo column;
        // A width of zero or less is no usable measure, so the view is asked for the width it
        // shows.
        column.Width =
            source.Width > 0 ? source.Width : View()->ListShownColumnWidth(static_cast<int>(c));
        column.Alignment = source.Alignment;
        column.HeaderAlignment = source.Alignment;
        column.WordWrap = WordWrap();
        column.IsFixed = static_cast<int>(c) < GetFixedRowCount();
        FPosition.push_back(std::move(column));
    }
    TKvPrintCustomGrid::FillColumnInfo();
}

}  // namespace klv
