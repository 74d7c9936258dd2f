#pragma once
// What the string-grid and list-view reports read from the widgets they print. The windows
// library's adapters over Qt's table and tree widgets implement these; the reports stay headless
// and a test can hand them any implementation.

#include "platform/data/FieldType.h"
#include "platform/gfx/Font.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace klv {

class IKvStringGrid {
public:
    virtual ~IKvStringGrid() = default;
    virtual int GridColCount() const = 0;
    virtual int GridRowCount() const = 0;
    virtual int GridFixedCols() const = 0;
    virtual int GridFixedRows() const = 0;
    virtual QString GridCell(int column, int row) const = 0;
    virtual int GridColWidth(int column) const = 0;  // pixels
    virtual bool GridHorzLines() const = 0;
    virtual bool GridVertLines() const = 0;
    virtual TFont GridFont() const = 0;
};

struct TKvListColumn {
    QString Caption;
    int Width = 0;  // pixels; 0 or less: as wide as the view shows it
    TAlignment Alignment = TAlignment::taLeftJustify;
};

struct TKvListItem {
    QString Caption;       // the first column
    QStringList SubItems;  // the further columns, possibly fewer than there are
};

class IKvListView {
public:
    virtual ~IKvListView() = default;
    virtual std::vector<TKvListColumn> ListColumns() const = 0;
    // The width the view shows column `column` in, for columns whose Width is 0 or less.
    virtual int ListShownColumnWidth(int column) const = 0;
    virtual int ListItemCount() const = 0;
    virtual TKvListItem ListItem(int index) const = 0;
    virtual bool ListGridLines() const = 0;
    virtual TFont ListFont() const = 0;
};

}  // namespace klv
