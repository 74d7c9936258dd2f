#pragma once
// What a node of the report explorer's trees stands for, and the model edits its drag and drop
// makes. A band and a control are addressed by positions (band index, control index) as a pair,
// so a band may hold any number of controls.

#include <QString>
#include <functional>

class QTreeWidgetItem;

namespace klv {

class TKalvento;
class TKlvBand;
class TKlvControl;

enum class TExplorerNodeKind {
    nkNone,
    nkBand,       // Parent: band index
    nkControl,    // Parent: band index, Index: control index in the band's Objects
    nkDataset,    // Index: dataset index in the data manager
    nkField,      // Parent: dataset index, Index: field index
    nkFolder,     // Index: 0 system data, 1 custom variables, 2 parameters
    nkSysData,    // Index: TKlvSysDataType
    nkVariable,   // Index: in the report's variables
    nkParameter,  // Index: in the report's parameters
};

struct TExplorerNode {
    TExplorerNodeKind Kind = TExplorerNodeKind::nkNone;
    int Parent = -1;
    int Index = -1;
    bool operator==(const TExplorerNode&) const = default;
};

TExplorerNode NodeOf(const QTreeWidgetItem* item);  // nkNone for no item
void SetNode(QTreeWidgetItem& item, const TExplorerNode& node);

// The band or control a structure node stands for; nullptr when the position no longer exists.
TKlvControl* NodeComponent(const TKalvento& report, const TExplorerNode& node);

// Moves the control of `source` (a control node) into the band of `target`: to the end for a
// band node, just before the target's control for a control node (also within one band). The
// control keeps its Left and Top. False, with nothing changed, when either position does not
// exist or source and target are the same control; `beforeChange` runs just before a move.
bool MoveControlNode(const TKalvento& report, const TExplorerNode& source,
                     const TExplorerNode& target, const std::function<void()>& beforeChange = {});

// Puts `control` into `band` just before `before` (nullptr: at the end), leaving its old place.
void InsertControl(TKlvBand& band, TKlvControl& control, TKlvControl* before);

}  // namespace klv
