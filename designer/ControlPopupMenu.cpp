/*
 * Builds the popup menu and keeps it in step with one control of the report. Popup stores the
 * control and calls Prepare, which sets check marks and enabled states from the model before the
 * menu opens. A triggered item looks its target up afresh through Component, and the items that
 * alter the model go through Change, which wraps the edit in OnBeforeChange and OnChanged. The
 * shared toolbar actions bypass all of this.
 */
#include "designer/ControlPopupMenu.h"

#include "controls/QFontConversion.h"
#include "designer/DesignerToolbars.h"
#include "model/Kalvento.h"
#include "model/KlvLabel.h"
#include "resources/MessageIds.h"
#include "resources/Messages.h"

#include <QFontDialog>

namespace klv {

namespace {

// Edge k of the frame: top, left, bottom, right. Plain functions rather than member pointers:
// GCC's sanitizer build warns that a member pointer read from the table may be uninitialized.
struct TEdge {
    bool (*Get)(const TKlvFrame&);
    void (*Set)(TKlvFrame&, bool);
};
// The index into this table is also the index into miFrameEdge and the offset from
// msg::FrameEdgeHint, so the three must keep the same order.
constexpr TEdge kEdges[] = {
    {[](const TKlvFrame& f) { return f.DrawTop(); }, [](TKlvFrame& f, bool v) { f.SetDrawTop(v); }},
    {[](const TKlvFrame& f) { return f.DrawLeft(); },
     [](TKlvFrame& f, bool v) { f.SetDrawLeft(v); }},
    {[](const TKlvFrame& f) { return f.DrawBottom(); },
     [](TKlvFrame& f, bool v) { f.SetDrawBottom(v); }},
    {[](const TKlvFrame& f) { return f.DrawRight(); },
     [](TKlvFrame& f, bool v) { f.SetDrawRight(v); }},
};

// Compares addresses only and never reads through `control`, so it can be asked about a stored
// pointer whose control may since have been deleted.
bool InReport(const TKalvento* report, const TKlvControl* control) {
    if (!report || !control) return false;
    for (const TKlvBand* band : report->Bands()) {
        if (band == control) return true;
        for (const TKlvControl* c : band->Objects())
            if (c == control) return true;
    }
    return false;
}

}  // namespace

// `edge` indexes kEdges directly and must be 0 to 3. With edge 2 and the bottom line drawn, Get
// gives true and Set stores false.
void FlipFrameEdge(TKlvControl& control, int edge) {
    TKlvFrame& frame = control.Frame();
    kEdges[edge].Set(frame, !kEdges[edge].Get(frame));
}

// Doubles as the test for whether Stretch applies at all. On false, *value keeps what the caller
// put there, so Prepare starts it at false.
bool HasStretch(const TKlvControl& control, bool* value) {
    bool stretch = false;
    if (const auto* band = dynamic_cast<const TKlvBand*>(&control))
        stretch = band->Stretch();
    else if (const auto* label = dynamic_cast<const TKlvLabel*>(&control))
        stretch = label->Stretch();
    else
        return false;
    if (value) *value = stretch;
    return true;
}

void FlipStretch(TKlvControl& control) {
    if (auto* band = dynamic_cast<TKlvBand*>(&control))
        band->SetStretch(!band->Stretch());
    else if (auto* label = dynamic_cast<TKlvLabel*>(&control))
        label->SetStretch(!label->Stretch());
}

TKlvPopupMenu::TKlvPopupMenu(const TDesignerToolbars& toolbars, int langShift, QWidget* parent)
    : QMenu(parent) {
    auto item = [&](int message, const QKeySequence& key = {}) {
        QAction* action = addAction(GetString(langShift, message));
        action->setShortcut(key);
        return action;
    };
    miEditProperties = item(msg::EditProperties);
    setDefaultAction(miEditProperties);
    miSizes = item(msg::SizesItem);
    addSeparator();
    // These are the toolbar's own actions, so their enabled state, shortcut and handlers are the
    // same in both places and nothing is connected for them here.
    addAction(toolbars.btnFront);
    addAction(toolbars.btnBack);
    addSeparator();
    for (QAction* action :
         {toolbars.btnCut, toolbars.btnCopy, toolbars.btnPaste, toolbars.btnClear})
        addAction(action);
    addSeparator();
    for (QAction* action : {toolbars.btnGroup, toolbars.btnUnGroup, toolbars.btnInvertGroup})
        addAction(action);
    addSeparator();
    miFont = item(msg::FontButton, QKeySequence(Qt::CTRL | Qt::Key_F));
    miFrame = addMenu(GetString(langShift, msg::FrameItem));
    for (int edge = 0; edge < 4; ++edge) {
        miFrameEdge[edge] = miFrame->addAction(GetString(langShift, msg::FrameEdgeHint + edge));
        miFrameEdge[edge]->setCheckable(true);
        connect(miFrameEdge[edge], &QAction::triggered, this,
                [this, edge] { Change([edge](TKlvControl& c) { FlipFrameEdge(c, edge); }); });
    }
    miFrameColor =
        miFrame->addAction(GetString(langShift, msg::FrameColorHint) + QStringLiteral("..."));
    miFrameColor->setEnabled(false);
    addSeparator();
    miStretch = item(msg::Stretch);
    miStretch->setCheckable(true);
    miTransparent = item(msg::Transparent, QKeySequence(Qt::CTRL | Qt::Key_T));
    miTransparent->setCheckable(true);

    // The handlers ask Component when they run, not when they are connected, because the target
    // changes with each popup and a shortcut can fire with the menu closed.
    connect(miEditProperties, &QAction::triggered, this, [this] {
        if (TKlvControl* c = Component(); c && OnEditProperties) OnEditProperties(c);
    });
    connect(miSizes, &QAction::triggered, this, [this] {
        if (TKlvControl* c = Component(); c && OnSizes) OnSizes(c);
    });
    connect(miFont, &QAction::triggered, this, [this] { ChooseFont(); });
    connect(miStretch, &QAction::triggered, this, [this] { Change(FlipStretch); });
    connect(miTransparent, &QAction::triggered, this,
            [this] { Change([](TKlvControl& c) { c.SetTransparent(!c.Transparent()); }); });
}

TKlvControl* TKlvPopupMenu::Component() const {
    if (InReport(FReport, FPopupComponent)) return FPopupComponent;
    return FReport ? FReport->GetFirstSelected() : nullptr;
}

// setChecked does not emit triggered, so bringing the marks in line with the model here does not
// flip the model back.
void TKlvPopupMenu::Prepare(const TKlvControl& component) {
    const bool band = dynamic_cast<const TKlvBand*>(&component) != nullptr;
    miSizes->setEnabled(!band && OnSizes);
    const TKlvFrame& frame = component.Frame();
    for (int edge = 0; edge < 4; ++edge) miFrameEdge[edge]->setChecked(kEdges[edge].Get(frame));
    miTransparent->setChecked(component.Transparent());
    bool stretch = false;
    miStretch->setEnabled(HasStretch(component, &stretch));
    miStretch->setChecked(stretch);
}

void TKlvPopupMenu::Popup(TKlvControl* component, const QPoint& at) {
    // A null is stored as well: it forgets the previous component, and Component then falls back
    // to the selection.
    FPopupComponent = component;
    if (!component) return;
    Prepare(*component);
    popup(at);
}

// OnBeforeChange has to run while the model still holds its old state, and it is skipped when
// there is no target, so no empty edit is announced.
void TKlvPopupMenu::Change(const std::function<void(TKlvControl&)>& change) {
    TKlvControl* component = Component();
    if (!component) return;
    if (OnBeforeChange) OnBeforeChange();
    change(*component);
    component->Invalidate();
    if (OnChanged) OnChanged();
}

void TKlvPopupMenu::ChooseFont() {
    TKlvControl* component = Component();
    if (!component) return;
    bool ok = false;
    const QFont chosen = QFontDialog::getFont(&ok, ToQFont(component->Font()), parentWidget());
    // Cancelling ends here, before Change, so neither callback runs.
    if (!ok) return;
    Change([&chosen](TKlvControl& c) { AssignQFont(c.Font(), chosen); });
    TKlvControl::UpdateDesigner(component, WMChangeSelected, 0, 0);
}

}  // namespace klv
