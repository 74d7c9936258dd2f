/*
 * Answers a report's questions about a list view by reading the watched tree widget at each call,
 * so changes to the tree show at once. Without a tree, or after its destruction, the answers are
 * empty or zero.
 */
#include "grids/KvListViewAdapter.h"

#include "grids/WidgetFont.h"

#include <QHeaderView>

namespace klv {

namespace {

// Flags with neither the right nor the centre bit, including none at all, count as left.
TAlignment AlignmentOf(int flags) {
    if (flags & Qt::AlignRight) return TAlignment::taRightJustify;
    if (flags & Qt::AlignHCenter) return TAlignment::taCenter;
    return TAlignment::taLeftJustify;
}

}  // namespace

TKvListViewAdapter::TKvListViewAdapter(QTreeWidget* tree, TComponent* owner)
    : TComponent(owner), FTree(tree) {}

std::vector<TKvListColumn> TKvListViewAdapter::ListColumns() const {
    std::vector<TKvListColumn> columns;
    if (!FTree) return columns;
    const QTreeWidgetItem* header = FTree->headerItem();
    for (int c = 0; c < FTree->columnCount(); ++c)
        columns.push_back(
            {header->text(c), FTree->columnWidth(c), AlignmentOf(header->textAlignment(c))});
    return columns;
}

// This is the width the header asks for to show its label, not the width now set, which
// ListColumns gives.
int TKvListViewAdapter::ListShownColumnWidth(int column) const {
    return FTree ? FTree->header()->sectionSizeHint(column) : 0;
}

int TKvListViewAdapter::ListItemCount() const { return FTree ? FTree->topLevelItemCount() : 0; }

TKvListItem TKvListViewAdapter::ListItem(int index) const {
    TKvListItem item;
    const QTreeWidgetItem* source = FTree ? FTree->topLevelItem(index) : nullptr;
    // An index out of range also ends here, with a blank item.
    if (!source) return item;
    item.Caption = source->text(0);
    // An item counts its own columns, so SubItems can be shorter than the list of columns.
    for (int c = 1; c < source->columnCount(); ++c) item.SubItems << source->text(c);
    return item;
}

TFont TKvListViewAdapter::ListFont() const { return FTree ? FontOfWidget(FTree->font()) : TFont(); }

}  // namespace klv
