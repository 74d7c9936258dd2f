#pragma once
// IKvDataGrid: what a dataset report reads from a data-aware grid on a form: its dataset, its
// columns as shown (field, visibility, width, title, fonts), its lines and titles, its fixed
// columns and its selected rows. The grid widget of the windows library implements it; the
// report stays headless and a test can hand it any implementation.

#include "platform/data/DataSet.h"
#include "platform/data/FieldType.h"
#include "platform/gfx/Font.h"

#include <QString>
#include <optional>
#include <vector>

namespace klv {

struct TKvGridColumn {
    QString FieldName;
    bool Visible = true;
    std::optional<int> Width;                  // pixels; the field's display width when unset
    std::optional<QString> TitleCaption;       // the field's display label when unset
    std::optional<TAlignment> TitleAlignment;  // the field's alignment when unset
    TFont Font;
    TFont TitleFont;
};

class IKvDataGrid {
public:
    virtual ~IKvDataGrid() = default;
    virtual TDataSet* GridDataSet() const = 0;
    virtual std::vector<TKvGridColumn> GridColumns() const = 0;
    // Fixed columns, the indicator column included (the report repeats count - 1 of them).
    virtual int GridFixedCols() const = 0;
    virtual bool GridShowsTitles() const = 0;
    virtual bool GridRowLines() const = 0;
    virtual bool GridColLines() const = 0;
    // Bookmarks of the selected rows, in selection order.
    virtual std::vector<TBookmark> GridSelectedRows() const = 0;
};

}  // namespace klv
