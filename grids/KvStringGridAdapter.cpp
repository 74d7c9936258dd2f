/*
 * Presents a table widget as a string grid, reading it at each call. The widget keeps its header
 * apart from its cells, so a visible header is counted as an extra row 0 and shifts the data rows
 * down by one; GridRowCount, GridFixedRows and GridCell must agree on this through HeaderRow.
 */
#include "grids/KvStringGridAdapter.h"

#include "grids/WidgetFont.h"

#include <QHeaderView>
#include <algorithm>

namespace klv {

TKvStringGridAdapter::TKvStringGridAdapter(QTableWidget* table, TComponent* owner)
    : TComponent(owner), FTable(table) {}

bool TKvStringGridAdapter::HeaderRow() const {
    return FTable && !FTable->horizontalHeader()->isHidden();
}

int TKvStringGridAdapter::GridColCount() const { return FTable ? FTable->columnCount() : 0; }

int TKvStringGridAdapter::GridRowCount() const {
    return FTable ? FTable->rowCount() + (HeaderRow() ? 1 : 0) : 0;
}

int TKvStringGridAdapter::GridFixedCols() const {
    // A setting of 5 on a table of 3 columns gives 3; a negative one, or no table, gives 0.
    return std::clamp(FFixedCols, 0, GridColCount());
}

int TKvStringGridAdapter::GridFixedRows() const { return HeaderRow() ? 1 : 0; }

QString TKvStringGridAdapter::GridCell(int column, int row) const {
    if (!FTable) return {};
    if (HeaderRow()) {
        if (row == 0) {
            const QTableWidgetItem* header = FTable->horizontalHeaderItem(column);
            // A column without a header item is titled by its number, counted from 1.
            return header ? header->text() : QString::number(column + 1);
        }
        // With the header shown, grid row 1 is table row 0.
        --row;
    }
    const QTableWidgetItem* item = FTable->item(row, column);
    return item ? item->text() : QString();
}

int TKvStringGridAdapter::GridColWidth(int column) const {
    return FTable ? FTable->columnWidth(column) : 0;
}

bool TKvStringGridAdapter::GridHorzLines() const { return FTable && FTable->showGrid(); }

bool TKvStringGridAdapter::GridVertLines() const { return FTable && FTable->showGrid(); }

TFont TKvStringGridAdapter::GridFont() const {
    return FTable ? FontOfWidget(FTable->font()) : TFont();
}

}  // namespace klv
