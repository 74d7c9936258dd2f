#pragma once
// TKlvPopupMenu: the menu a right click on a control or band opens. It shares the standard
// toolbar's actions for ordering, the clipboard and selection, and adds the items that act on
// the popup component alone: its property dialog, sizes, font, frame edges, stretch and
// transparency. Its shortcuts work while it is closed, on the component of the last popup or,
// when that is gone, the first selected control.

#include <QMenu>
#include <array>
#include <functional>

namespace klv {

class TDesignerToolbars;
class TKalvento;
class TKlvControl;

class TKlvPopupMenu : public QMenu {
public:
    TKlvPopupMenu(const TDesignerToolbars& toolbars, int langShift, QWidget* parent = nullptr);

    // The report whose controls the menu acts on (not owned).
    void SetReport(TKalvento* report) { FReport = report; }
    // Opens the menu on `component` at the global point.
    void Popup(TKlvControl* component, const QPoint& at);
    // The last popup's component while it is still in the report, else the first selected
    // control; nullptr without either.
    TKlvControl* Component() const;
    // Check marks and enabled states for `component`.
    void Prepare(const TKlvControl& component);

    QAction* miEditProperties = nullptr;
    QAction* miSizes = nullptr;
    QAction* miFont = nullptr;
    QMenu* miFrame = nullptr;
    std::array<QAction*, 4> miFrameEdge{};  // top, left, bottom, right
    QAction* miFrameColor = nullptr;        // always disabled
    QAction* miStretch = nullptr;
    QAction* miTransparent = nullptr;

    // Called before an item changes the component and after it did.
    std::function<void()> OnBeforeChange;
    std::function<void()> OnChanged;
    // The dialogs the window opens for the component.
    std::function<void(TKlvControl*)> OnEditProperties;
    std::function<void(TKlvControl*)> OnSizes;

private:
    void Change(const std::function<void(TKlvControl&)>& change);
    void ChooseFont();

    TKalvento* FReport = nullptr;
    TKlvControl* FPopupComponent = nullptr;
};

// The popup's flips as model operations: an edge of the frame, Stretch of a band or label
// (false and unchanged for other controls), Transparent.
void FlipFrameEdge(TKlvControl& control, int edge);
bool HasStretch(const TKlvControl& control, bool* value = nullptr);
void FlipStretch(TKlvControl& control);

}  // namespace klv
