#pragma once
// TKvPrintStringGrid prints the cells of a string grid; TKvPrintListView the column captions
// and items of a list view (row 0 the captions, then one row per item: its caption and its
// sub-items). Both read their widget through the interfaces of KvGridSources.h: the source is a
// component that implements the interface, and is forgotten when it is destroyed.

#include "auto/KvGridSources.h"
#include "auto/KvPrintCustomGrid.h"

namespace klv {

class TKvPrintStringGrid : public TKvPrintCustomGrid {
public:
    explicit TKvPrintStringGrid(TComponent* owner = nullptr);
    ~TKvPrintStringGrid() override;
    KLV_CLASSINFO()  // StringGrid

    // A component implementing IKvStringGrid; anything else is refused.
    TComponent* StringGrid() const { return FStringGrid; }
    void SetStringGrid(TComponent* grid);

protected:
    void Notification(TComponent* component, TOperation operation) override;
    void CheckAvailableGrid() override;  // msg::PropertyNotSpecified with "StringGrid"
    bool PrintHorizontalLines() const override;
    bool PrintVerticalLines() const override;
    int GetColCount() const override;
    int GetRowCount() const override;
    int GetFixedColCount() const override;
    int GetFixedRowCount() const override;  // the grid's with Style.FixedRows, else 0
    QString GetCellText(int column, int row) const override;
    TFont GetControlFont(int column, int row) const override;
    void FillColumnInfo() override;

private:
    const IKvStringGrid* Grid() const { return dynamic_cast<const IKvStringGrid*>(FStringGrid); }
    TComponent* FStringGrid = nullptr;
};

class TKvPrintListView : public TKvPrintCustomGrid {
public:
    explicit TKvPrintListView(TComponent* owner = nullptr);
    ~TKvPrintListView() override;
    KLV_CLASSINFO()  // ListView

    // A component implementing IKvListView; anything else is refused.
    TComponent* ListView() const { return FListView; }
    void SetListView(TComponent* view);

protected:
    void Notification(TComponent* component, TOperation operation) override;
    void CheckAvailableGrid() override;  // msg::PropertyNotSpecified with "ListView"
    bool PrintHorizontalLines() const override;
    bool PrintVerticalLines() const override;
    int GetColCount() const override;  // list columns + 1, as the platform counts them
    int GetRowCount() const override;  // items + 1: row 0 holds the captions
    int GetFixedColCount() const override { return 0; }
    int GetFixedRowCount() const override;  // 1 with Style.FixedRows, else 0
    QString GetCellText(int column, int row) const override;
    TFont GetControlFont(int column, int row) const override;
    void FillColumnInfo() override;

private:
    const IKvListView* View() const { return dynamic_cast<const IKvListView*>(FListView); }
    TComponent* FListView = nullptr;
    std::vector<TKvListColumn> FColumns;  // read once per generation
};

}  // namespace klv
