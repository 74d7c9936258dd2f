#pragma once
// TKvStringGridAdapter: lets a string-grid report print a QTableWidget. Row 0 holds the column
// header labels, a fixed row, when the horizontal header is shown; FixedCols data columns count
// as fixed. The table is watched, not owned: once it is destroyed the adapter answers an empty
// grid.

#include "auto/KvGridSources.h"
#include "platform/core/Component.h"

#include <QPointer>
#include <QTableWidget>

namespace klv {

class TKvStringGridAdapter : public TComponent, public IKvStringGrid {
public:
    explicit TKvStringGridAdapter(QTableWidget* table = nullptr, TComponent* owner = nullptr);

    QTableWidget* Table() const { return FTable; }
    void SetTable(QTableWidget* table) { FTable = table; }
    int FixedCols() const { return FFixedCols; }
    void SetFixedCols(int value) { FFixedCols = value; }

    int GridColCount() const override;
    int GridRowCount() const override;
    int GridFixedCols() const override;
    int GridFixedRows() const override;
    QString GridCell(int column, int row) const override;
    int GridColWidth(int column) const override;
    bool GridHorzLines() const override;
    bool GridVertLines() const override;
    TFont GridFont() const override;

private:
    bool HeaderRow() const;

    QPointer<QTableWidget> FTable;
    int FFixedCols = 0;
};

}  // namespace klv
