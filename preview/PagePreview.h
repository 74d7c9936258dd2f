#pragma once
// TKlvPagePreview: one stored page of a printable component on screen, scaled by a zoom, in a
// scrolling area. The page panel (white, with a 3-pixel black shadow right and below) holds the
// paint surface on which each paint plays the page's metafile through our player, over the
// highlight rectangles and under the optional margin lines and inch grid. Zoom by click makes a
// left or right click on the page zoom in or out around the clicked spot.
//
// The control never generates: it reads NumPages, NumBars and GetPage of the component and
// mirrors its page and bar into the component's intCurPage and intCurBar. PageNumber and
// BarNumber count from 1. Zooms are kept within 10..1000 %. Painting never throws: a page that
// cannot be played shows what was drawn before the fault.

#include "platform/gfx/Color.h"
#include "platform/gfx/Rect.h"
#include "preview/PreviewGeometry.h"

#include <QScrollArea>
#include <functional>
#include <memory>
#include <vector>

class QLabel;

namespace klv {

class TKvPrintBaseComponent;
class TPageInfo;

struct TKlvPrevHighlightRect {
    TRect r;  // page units
    TColor Background = 0x00FFFF;
};

using TPreviewNotify = std::function<void(QWidget* Sender)>;
using TPreviewMouse = std::function<void(QWidget* Sender, Qt::MouseButton button, QPoint point)>;

class TKlvPagePreview : public QScrollArea {
    Q_OBJECT

public:
    explicit TKlvPagePreview(QWidget* parent = nullptr);
    ~TKlvPagePreview() override;

    TKvPrintBaseComponent* Report() const { return FKvPrintComponent; }
    // Shows page 1, bar 1 of the component (without touching its current page) and lays out.
    void SetReport(TKvPrintBaseComponent* report);

    int PageNumber() const { return FPageNumber + 1; }
    // Ignored for the current page, v <= 0, no report or v > NumPages.
    void SetPageNumber(int v);
    int BarNumber() const { return FBarNumber + 1; }
    void SetBarNumber(int v);
    int Zoom() const { return CoefScale; }
    void SetZoom(int value);
    bool ShowMargins() const { return FShowMargins; }
    void SetShowMargins(bool value);
    bool ShowGrid() const { return FShowGrid; }
    void SetShowGrid(bool value);
    // Whether page and bar changes are written into the component's intCurPage and intCurBar:
    // true, except for thumbnails, which show their own page only.
    bool MirrorsComponent() const { return FMirrorsComponent; }
    void SetMirrorsComponent(bool value) { FMirrorsComponent = value; }
    TZoomByClick ZoomByClick() const { return FZoomByClick; }
    void SetZoomByClick(TZoomByClick value);

    TPreviewNotify PageNumberChangeEvent;
    TPreviewNotify BarNumberChangeEvent;
    TPreviewNotify ZoomChangeEvent;
    // The host's mouse events: press and release in paint-surface coordinates, moves in the
    // control's own coordinates.
    TPreviewMouse OnMouseDown;
    TPreviewMouse OnMouseUp;
    TPreviewMouse OnMouseMove;

    int GetZoomFitToWidth() const;
    int GetZoomFitToPage() const;
    void ClearHighlightRects() { HighlightRects.clear(); }
    TKlvPrevHighlightRect& AddHighlightRect();
    std::vector<TKlvPrevHighlightRect> HighlightRects;

    // The paint surface (the lens copies from it) and the page panel.
    QWidget* PaintSurface() const;
    QWidget* PagePanel() const { return FPagePanel; }
    // The stored page shown, nullptr when none.
    TPageInfo* ShownPage() const;
    // Draws the shown page as the paint surface does, into an image of the surface's size.
    QImage RenderPage(QSize surfaceSize) const;

    // 3 for the plain control; the control with thumbnails and outlines uses 20.
    virtual int GetOffset() const { return 3; }
    // GetOffset plus whatever sits at the control's left inside it.
    virtual int GetLeftOffset() const { return GetOffset(); }
    // Positions the page panel after a change of report, zoom, size or side strips.
    void PreviewResize();

protected:
    // The page shown, as SetPageNumber changes it; a derived control marks its thumbnails.
    virtual void PageChanged(int oldPage, int newPage);
    void resizeEvent(QResizeEvent* event) override;
    // The width of the strips inside the control at its left (thumbnails, outlines).
    virtual int LeftStripsWidth() const { return 0; }

private:
    friend class TPreviewPaintSurface;
    void SurfacePressed(QMouseEvent* event);

    TKvPrintBaseComponent* FKvPrintComponent = nullptr;
    int CoefScale = 100;
    int FPageNumber = 0;
    int FBarNumber = 0;
    bool FShowMargins = false;
    bool FShowGrid = false;
    bool FMirrorsComponent = true;
    TZoomByClick FZoomByClick = TZoomByClick::zcNone;
    QWidget* FContent = nullptr;  // the scrolled widget holding the panel
    QWidget* FPagePanel = nullptr;
    QLabel* FRightShadow = nullptr;
    QLabel* FBottomShadow = nullptr;
    QWidget* FPaintSurface = nullptr;
};

}  // namespace klv
