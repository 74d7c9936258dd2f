#pragma once
// What the report explorer hands to the design surface when one of its data or variable nodes is
// dragged onto a band, and the controls a drop creates. The payload describes the item fully
// (captions and names, not tree positions), so the surface needs nothing of the explorer.

#include <QPoint>
#include <QString>
#include <optional>
#include <vector>

class QMimeData;

namespace klv {

class TKlvBand;
class TKlvControl;

inline constexpr char kExplorerItemMimeType[] = "application/x-kalvento-explorer-item";

enum class TExplorerDragKind { dkField, dkSysData, dkVariable, dkParameter };

struct TExplorerDragItem {
    TExplorerDragKind Kind = TExplorerDragKind::dkField;
    QString Caption;  // field: the dataset's caption in the data manager
    QString Name;     // field, variable, parameter: its name
    QString Text;     // variable: its expression; parameter: its display label
    int SysData = 0;  // system data: the TKlvSysDataType
    bool operator==(const TExplorerDragItem&) const = default;
};

// A drag payload of the item (caller owns it).
QMimeData* ExplorerDragData(const TExplorerDragItem& item);
// The item a payload carries; nothing when it carries none or a malformed one (a drag may come
// from another program).
std::optional<TExplorerDragItem> ExplorerDragItem(const QMimeData& data);

// Creates the item's controls on `band` with their top left at `at` (band-area pixels) and
// returns them: a field gives a bold label with the field name and, 2 pixels right of it, an
// expression control on "caption.field"; a system datum a system-data control of that kind; a
// variable an expression control on its name (display name: its expression); a parameter an
// expression control on its name (display name: its display label).
std::vector<TKlvControl*> DropExplorerItem(TKlvBand& band, const TExplorerDragItem& item,
                                           QPoint at);

}  // namespace klv
