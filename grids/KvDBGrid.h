#pragma once
// TKvDBGrid: a data-aware grid over a TDataSet: a table view of the dataset's records in
// columns (a field each, with a title, a visibility and a width), with its selected rows. It is
// what a dataset report with ColumnSource csDBGrid prints from (IKvDataGrid).
//
// The grid shows the records as they were when the dataset was set or Refresh last ran; reading
// them puts the dataset back on its record. A grid is a widget (owned by its parent widget) and a
// component (so reports hear of its destruction); give it no component owner.

#include "auto/KvDataGrid.h"
#include "platform/core/Component.h"

#include <QTableView>
#include <memory>

namespace klv {

class TKvDBGrid : public QTableView, public TComponent, public IKvDataGrid {
public:
    explicit TKvDBGrid(QWidget* parent = nullptr);
    ~TKvDBGrid() override;

    TDataSet* DataSet() const { return FDataSet; }
    // Shows the dataset's records; without columns of its own the grid shows one column per
    // visible field.
    void SetDataSet(TDataSet* dataset);
    // The columns shown; an empty list stands for one per visible field.
    const std::vector<TKvGridColumn>& Columns() const { return FColumns; }
    void SetColumns(std::vector<TKvGridColumn> columns);
    // Fixed columns, the row indicator (the vertical header) counting as the first.
    int FixedCols() const { return FFixedCols; }
    void SetFixedCols(int value) { FFixedCols = value; }
    // Reads the records again.
    void Refresh();

    TDataSet* GridDataSet() const override { return FDataSet; }
    // The columns with the widths, titles and fonts shown.
    std::vector<TKvGridColumn> GridColumns() const override;
    int GridFixedCols() const override { return FFixedCols; }
    bool GridShowsTitles() const override;
    bool GridRowLines() const override { return showGrid(); }
    bool GridColLines() const override { return showGrid(); }
    std::vector<TBookmark> GridSelectedRows() const override;

protected:
    void Notification(TComponent* component, TOperation operation) override;

private:
    class TModel;
    std::vector<TKvGridColumn> ShownColumns() const;

    TDataSet* FDataSet = nullptr;
    std::vector<TKvGridColumn> FColumns;
    int FFixedCols = 1;
    std::unique_ptr<TModel> FModel;
};

}  // namespace klv
