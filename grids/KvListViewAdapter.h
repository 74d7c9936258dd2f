#pragma once
// TKvListViewAdapter: lets a list-view report print a QTreeWidget shown as a list: its header
// labels are the columns and its top-level items the rows (text of column 0 the caption, the
// further columns the sub-items). GridLines stands for the list view's grid-line style, which a
// tree widget does not draw. The tree is watched, not owned.

#include "auto/KvGridSources.h"
#include "platform/core/Component.h"

#include <QPointer>
#include <QTreeWidget>

namespace klv {

class TKvListViewAdapter : public TComponent, public IKvListView {
public:
    explicit TKvListViewAdapter(QTreeWidget* tree = nullptr, TComponent* owner = nullptr);

    QTreeWidget* Tree() const { return FTree; }
    void SetTree(QTreeWidget* tree) { FTree = tree; }
    bool GridLines() const { return FGridLines; }
    void SetGridLines(bool value) { FGridLines = value; }

    // Column widths are those set on the header; ListShownColumnWidth is the header's section.
    std::vector<TKvListColumn> ListColumns() const override;
    int ListShownColumnWidth(int column) const override;
    int ListItemCount() const override;
    TKvListItem ListItem(int index) const override;
    bool ListGridLines() const override { return FGridLines; }
    TFont ListFont() const override;

private:
    QPointer<QTreeWidget> FTree;
    bool FGridLines = false;
};

}  // namespace klv
