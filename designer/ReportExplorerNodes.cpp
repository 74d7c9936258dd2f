/*
 * Ties tree nodes to positions in the report and reorders controls when nodes are dragged. SetNode
 * stores kind, parent and index on the item, NodeOf reads them back, and NodeComponent looks the
 * position up in the report. MoveControlNode checks both ends before InsertControl edits the band.
 * Stored positions go stale once bands or controls move.
 */
#include "designer/ReportExplorerNodes.h"

#include "model/Kalvento.h"

#include <QTreeWidgetItem>
#include <algorithm>

namespace klv {

namespace {

enum TNodeRole { kKindRole = Qt::UserRole, kParentRole, kIndexRole };

}  // namespace

TExplorerNode NodeOf(const QTreeWidgetItem* item) {
    // An item that never went through SetNode reads as nkNone with Parent and Index 0, not -1, so
    // test Kind rather than comparing with an empty node.
    if (!item) return {};
    return {TExplorerNodeKind(item->data(0, kKindRole).toInt()), item->data(0, kParentRole).toInt(),
            item->data(0, kIndexRole).toInt()};
}

void SetNode(QTreeWidgetItem& item, const TExplorerNode& node) {
    item.setData(0, kKindRole, int(node.Kind));
    item.setData(0, kParentRole, node.Parent);
    item.setData(0, kIndexRole, node.Index);
}

TKlvControl* NodeComponent(const TKalvento& report, const TExplorerNode& node) {
    switch (node.Kind) {
    case TExplorerNodeKind::nkBand: return report.GetBand(node.Parent);
    case TExplorerNodeKind::nkControl: {
        const TKlvBand* band = report.GetBand(node.Parent);
        return band ? band->Object(node.Index) : nullptr;
    }
    default: return nullptr;
    }
}

void InsertControl(TKlvBand& band, TKlvControl& control, TKlvControl* before) {
    control.MoveToBand(&band);
    // The control leaves the list before the search, so a move within one band finds the position
    // among the remaining controls.
    band.RemoveObject(&control);
    const auto& objects = band.Objects();
    const auto at = before ? std::find(objects.begin(), objects.end(), before) : objects.end();
    // The tail is copied first because removing objects while walking the band's own list could
    // invalidate the iterators. With A B C D and D going before B, the tail is B C and the result
    // A D B C. A `before` that is not in the band gives an empty tail, so the control goes last.
    const std::vector<TKlvControl*> tail(at, objects.end());
    for (TKlvControl* moved : tail) band.RemoveObject(moved);
    band.AppendObject(&control);
    for (TKlvControl* moved : tail) band.AppendObject(moved);
}

bool MoveControlNode(const TKalvento& report, const TExplorerNode& source,
                     const TExplorerNode& target, const std::function<void()>& beforeChange) {
    if (source.Kind != TExplorerNodeKind::nkControl) return false;
    TKlvControl* control = NodeComponent(report, source);
    TKlvBand* band = report.GetBand(target.Parent);
    if (!control || !band) return false;
    TKlvControl* before = nullptr;
    if (target.Kind == TExplorerNodeKind::nkControl) {
        before = band->Object(target.Index);
        if (!before || before == control) return false;
    } else if (target.Kind != TExplorerNodeKind::nkBand) {
        return false;
    }
    // Each refusal has returned by now, so a rejected drop announces no change.
    if (beforeChange) beforeChange();
    // The position is saved and written back, so whatever the change of band does to it is undone.
    const int left = control->Left(), top = control->Top();
    InsertControl(*band, *control, before);
    control->SetLeft(left);
    control->SetTop(top);
    return true;
}

}  // namespace klv
