#pragma once
// TKlvDesignSurface: the report's bands one below the other at page width, each under its title
// bar and beside its ruler, with the report's controls drawn by their own Draw (the code
// generation uses) onto the widget. Mouse and keyboard edit the report model directly: select,
// rubber-band select, move, resize by the handles, create from the palette, delete, order,
// align, resize bands by their splitters and collapse them by their titles. Before each edit it
// calls OnBeforeChange, where the window keeps its undo history; one drag is one edit, and so is
// a run of keyboard nudges.
//
// The surface becomes the report's designer while it shows it (OnDesignerMessage and
// OnRepaintControl); repaints cover only the bounds that changed. A stretching label shows at
// the height its text needs when that is more than its designed height, as it prints on a
// stretching band.

#include "designer/RulerGeometry.h"
#include "designer/SurfaceGeometry.h"
#include "model/Kalvento.h"
#include "model/KlvBand.h"

#include <QWidget>
#include <functional>
#include <set>
#include <vector>

namespace klv {

class TKvRuler;
struct TClassInfo;

// Designer messages the surface answers besides the model's (selection, insertion, band
// changed): the clipboard (wParam 0 cut, 1 copy, 2 paste into band lParam, 3 delete), selecting
// band wParam or its control lParam (-1: the band itself; result 1 when there is none).
inline constexpr int WMClipboard = 11028;
inline constexpr int WMKlvEChangeSelected = 11029;

struct TDesignOptions {
    bool DisplayGrid = true;
    bool SnapToGrid = false;
    QSize GridSize{kDefaultGridSize, kDefaultGridSize};  // pixels; below 1 taken as 8
    TColor Color = 0xDDDDDD;                             // band titles and splitters
};

class TKlvDesignSurface : public QWidget {
public:
    explicit TKlvDesignSurface(QWidget* parent = nullptr);
    ~TKlvDesignSurface() override;

    TKalvento* Report() const { return FReport; }
    // Shows `report` (not owned; it must outlive the surface or be replaced first).
    void SetReport(TKalvento* report);
    // Lays the band stack out again after bands were added, removed or resized.
    void ReCreateBands();

    const TDesignOptions& Options() const { return FOptions; }
    void SetOptions(const TDesignOptions& options);

    // The class the next press on a band creates; nullptr is the arrow tool.
    const TClassInfo* PaletteClass() const { return FPaletteClass; }
    void SetPaletteClass(const TClassInfo* controlClass) { FPaletteClass = controlClass; }

    // Surface coordinates of a band's area and of a control.
    QRect BandAreaRect(int bandIndex) const;
    QRect ControlRect(const TKlvControl& control) const;
    bool IsCollapsed(const TKlvBand* band) const { return FCollapsed.count(band) > 0; }
    // The measure of every band ruler.
    void SetRulerMeasure(TKvMeasure measure);

    // Commands on the selection. Pasting into a band keeps the stored positions.
    void CopyToClipboard();
    void CutToClipboard();
    void PasteFromClipboard(int bandIndex);
    void DeleteSelected();
    void ChangeOrder(bool bringToFront);
    void Align(TAlignCommand command);
    // The band a paste from the keyboard or the toolbar goes to: the first selected control's,
    // else the first band.
    int PasteBand() const;

    // The bounds a control shows in, in band-area coordinates: its own, taller for a stretching
    // label whose text needs more.
    QRect ShownBounds(const TKlvControl& control) const;

    // Notifications: the selection changed (the first selected control or nullptr, for the
    // inspector, the explorer and the toolbars), the status panels' texts, the palette tool went
    // back to the arrow, the bands were rebuilt.
    std::function<void(TKlvControl* first)> OnSelectionChanged;
    std::function<void(const QString& text)> OnControlStatus;
    std::function<void(const QString& text)> OnMouseStatus;
    std::function<void()> OnPaletteReset;
    std::function<void()> OnBandsChanged;
    // Before an edit of the report; edits with the same non-empty key in a row are one edit.
    std::function<void(const QString& mergeKey)> OnBeforeChange;
    // A double click on a control or a band: its property dialog.
    std::function<void(TKlvControl* control)> OnEditControl;
    // A right click on a control or a band (selected first), at a global point.
    std::function<void(TKlvControl* control, QPoint global)> OnPopup;
    // The long hint under the pointer: a control's hint, or a splitter's.
    std::function<void(const QString& text)> OnHint;

    // The area repainted since the last call (for the benchmark and the tests).
    QRegion TakeRepainted();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    // Explorer items dropped on a band's area create their controls there (SurfaceDrop.cpp).
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    struct THit {
        int Band = -1;
        enum TPart { hpNone, hpTitle, hpArea, hpSplitter } Part = hpNone;
        TKlvControl* Control = nullptr;
        QPoint Local;  // relative to the band area
    };
    THit HitAt(QPoint p) const;
    intptr_t DesignerMessage(int message, intptr_t wParam, intptr_t lParam);
    void Layout();
    void PaintBand(class QPainter& painter, int index, const QRect& clip) const;
    void PaintMarks(class QPainter& painter, const QRect& clip) const;
    void PaintBarsAndColumns(class QPainter& painter, const QRect& area,
                             const TKlvBand& band) const;
    void RepaintControl(const TKlvControl& control);
    void RepaintBounds(const QRect& bounds);
    void SelectionChanged();
    void PressOnArea(const THit& hit, Qt::KeyboardModifiers modifiers);
    void PressRight(const THit& hit, QPoint global);
    void BeforeChange(const QString& mergeKey = {});
    void BeforeDragChange();
    void ShowHint(const THit& hit);
    void MoveActive(QPoint p);
    void EndRubberBand(QPoint p);
    void Detach();
    QRect MarkedRect(const TKlvControl& control) const;

    TKalvento* FReport = nullptr;
    TDesignOptions FOptions;
    const TClassInfo* FPaletteClass = nullptr;
    std::vector<TBandPlace> FStack;
    std::vector<TKvRuler*> FRulers;
    std::set<const TKlvBand*> FCollapsed;  // shown as their titles only; the band keeps its height
    TKlvControl* FActive = nullptr;        // the control being moved or resized
    int FRubberBand = -1;                  // band of the rubber band, -1 when none
    QPoint FRubberStart, FRubberEnd;       // band-area coordinates
    bool FRubberShift = false;             // Shift was held at the rubber band's press
    int FSplitBand = -1;                   // band whose splitter is dragged
    int FSplitStartY = 0, FSplitStartHeight = 0;
    bool FDragChanged = false;  // the drag under way has pushed its undo state
    QString FHint;
    QRegion FRepainted;
    TKvMeasure FMeasure = TKvMeasure::kvmCentimetre;
};

}  // namespace klv
