// The design surface as the target of the report explorer's drags: an item of the data or the
// variables tree dropped on a band's area creates its controls at the drop point, selected.
#include "designer/DesignSurface.h"

#include "controls/GuardedCommand.h"
#include "designer/ReportExplorerDrag.h"

#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QMimeData>

namespace klv {

void TKlvDesignSurface::dragEnterEvent(QDragEnterEvent* event) {
    if (FReport && ExplorerDragItem(*event->mimeData())) event->acceptProposedAction();
}

void TKlvDesignSurface::dragMoveEvent(QDragMoveEvent* event) {
    const THit hit = HitAt(event->position().toPoint());
    if (hit.Part == THit::hpArea && ExplorerDragItem(*event->mimeData()))
        event->acceptProposedAction();
    else
        event->ignore();
}

void TKlvDesignSurface::dropEvent(QDropEvent* event) {
    RunGuarded([&] {
        const std::optional<TExplorerDragItem> item = ExplorerDragItem(*event->mimeData());
        const THit hit = HitAt(event->position().toPoint());
        if (!item || hit.Part != THit::hpArea) return event->ignore();
        TKlvBand* band = FReport->Bands()[hit.Band];
        BeforeChange();
        const std::vector<TKlvControl*> created = DropExplorerItem(*band, *item, hit.Local);
        FReport->SelectElements(TKlvSelectMode::kvUnSelect);
        for (TKlvControl* control : created) {
            control->SetSelected(true);
            RepaintControl(*control);
        }
        // A copy whatever the drag proposed: a move would take the node out of its tree.
        event->setDropAction(Qt::CopyAction);
        event->accept();
        SelectionChanged();
    });
}

}  // namespace klv
