#pragma once
// TKlvDesignSurface: the report's bands one below the other at page width, each under its title
// bar and beside its ruler, with the report's controls drawn by their own Draw (the code
// generation uses) onto the widget. Mouse and keyboard edit the report model directly: select,
// rubber-band select, move, resize by the handles, create from the palette, delete, order,
// align, resize bands by their splitters and collapse them by their titles. There is no undo.
//
// The surface becomes the report's designer while it shows it (OnDesignerMessage and
// OnRepaintControl); repaints cover only the bounds that changed.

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

struct TDesignOptions {
    bool DisplayGrid = true;
    bool SnapToGrid = false;
    QSize GridSize{kDefaultGridSize, kDefaultGridSize};  // pixels; below 1 taken as 8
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

    // Notifications: the selection changed (the first selected control or nullptr, for the
    // inspector, the explorer and the toolbars), the status panels' texts, the palette tool went
    // back to the arrow, the bands were rebuilt.
    std::function<void(TKlvControl* first)> OnSelectionChanged;
    std::function<void(const QString& text)> OnControlStatus;
    std::function<void(const QString& text)> OnMouseStatus;
    std::function<void()> OnPaletteReset;
    std::function<void()> OnBandsChanged;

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
    void Layout();
    void PaintBand(class QPainter& painter, int index, const QRect& clip) const;
    void PaintMarks(class QPainter& painter, const QRect& clip) const;
    void RepaintControl(const TKlvControl& control);
    void RepaintBounds(const QRect& bounds);
    void SelectionChanged();
    void PressOnArea(const THit& hit, Qt::KeyboardModifiers modifiers);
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
    int FSplitBand = -1;                   // band whose splitter is dragged
    int FSplitStartY = 0, FSplitStartHeight = 0;
    QRegion FRepainted;
    TKvMeasure FMeasure = TKvMeasure::kvmCentimetre;
};

}  // namespace klv
