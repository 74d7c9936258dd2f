/*
 * Shows one page of a report as a white panel inside a scroll area. Changes of report, page, bar,
 * zoom or size all pass through PreviewResize, which looks up the stored page and places the
 * panel, its shadow and the paint surface. The surface then asks RenderPage for a complete image
 * on every paint, so nothing drawn is kept between paints. Page and bar are stored from 0 and
 * converted at the public setters and getters. Mouse presses travel from the surface to
 * SurfacePressed, which tells the host first and then applies zoom by click.
 */
#include "preview/PagePreview.h"

#include "controls/DrawnPicture.h"
#include "model/PrintBaseComponent.h"
#include "platform/gfx/MetafilePlayer.h"
#include "platform/gfx/RasterCanvas.h"
#include "platform/gfx/Screen.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QScrollBar>

namespace klv {

namespace {

constexpr int kShadow = 3;  // pixels

// TColor keeps red in its lowest byte, then green, then blue: 0x00FFFF gives red 255, green 255,
// blue 0, which is yellow.
QColor QColorOf(TColor c) {
    return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
}

// A magnifier with a plus or a minus, the cursor of zooming by click.
QCursor ZoomCursor(bool in) {
    const QPixmap pixmap = DrawnPicture(QSize(32, 32), [in](QPainter& painter) {
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(Qt::black, 2));
        painter.drawEllipse(QRect(2, 2, 18, 18));
        painter.drawLine(18, 18, 28, 28);
        painter.drawLine(7, 11, 15, 11);
        if (in) painter.drawLine(11, 7, 11, 15);
    });
    // The hot spot (11, 11) is the centre of the lens, so the zoom is aimed at what the circle
    // surrounds and not at the corner of the picture.
    return QCursor(pixmap, 11, 11);
}

}  // namespace

// Draws the shown page and feeds the control's mouse handling.
class TPreviewPaintSurface : public QWidget {
public:
    explicit TPreviewPaintSurface(TKlvPagePreview* owner, QWidget* parent)
        : QWidget(parent), FOwner(owner) {
        // Without tracking, Qt reports moves only while a button is held, and OnMouseMove would
        // miss plain hovering.
        setMouseTracking(true);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        if (!FOwner->Report()) return;
        QPainter painter(this);
        painter.drawImage(0, 0, FOwner->RenderPage(size()));
    }
    void mousePressEvent(QMouseEvent* event) override { FOwner->SurfacePressed(event); }
    void mouseReleaseEvent(QMouseEvent* event) override {
        if (FOwner->OnMouseUp)
            FOwner->OnMouseUp(FOwner, event->button(), event->position().toPoint());
    }
    void mouseMoveEvent(QMouseEvent* event) override {
        if (FOwner->OnMouseMove)
            FOwner->OnMouseMove(FOwner, event->button(),
                                mapTo(FOwner, event->position().toPoint()));
    }

private:
    TKlvPagePreview* FOwner;
};

TKlvPagePreview::TKlvPagePreview(QWidget* parent) : QScrollArea(parent) {
    // PreviewResize sets the size of the content itself; a resizable scroll area would override
    // it.
    setWidgetResizable(false);
    FContent = new QWidget;
    FPagePanel = new QWidget(FContent);
    FPagePanel->setAutoFillBackground(true);
    QPalette palette = FPagePanel->palette();
    palette.setColor(QPalette::Window, Qt::white);
    FPagePanel->setPalette(palette);
    FRightShadow = new QLabel(FPagePanel);
    FBottomShadow = new QLabel(FPagePanel);
    for (QLabel* shadow : {FRightShadow, FBottomShadow})
        shadow->setStyleSheet(QStringLiteral("background: black"));
    FPaintSurface = new TPreviewPaintSurface(this, FPagePanel);
    // The scroll area takes ownership of the content here, which is why FContent was created
    // without a parent.
    setWidget(FContent);
    FPagePanel->hide();
}

TKlvPagePreview::~TKlvPagePreview() = default;

QWidget* TKlvPagePreview::PaintSurface() const { return FPaintSurface; }

// Both indices count from 0 here. The result can be null even with a report, so callers test it
// before use.
TPageInfo* TKlvPagePreview::ShownPage() const {
    return FKvPrintComponent ? FKvPrintComponent->GetPage(FPageNumber, FBarNumber) : nullptr;
}

// The report is not owned: the control never deletes it, so it must stay alive while it is set
// here. Passing nullptr hides the panel. No change event is sent.
void TKlvPagePreview::SetReport(TKvPrintBaseComponent* report) {
    FKvPrintComponent = report;
    FPageNumber = 0;
    FBarNumber = 0;
    PreviewResize();
    FPaintSurface->update();
}

// The component's current page is updated before the event is sent, so a listener already finds
// the new page there. For example, v = 3 stores 2 in FPageNumber and intCurPage. The bar number is
// left as it is.
void TKlvPagePreview::SetPageNumber(int v) {
    if (v == PageNumber() || v <= 0 || !FKvPrintComponent || v > FKvPrintComponent->NumPages())
        return;
    const int old = FPageNumber;
    FPageNumber = v - 1;
    PageChanged(old, FPageNumber);
    horizontalScrollBar()->setValue(0);
    verticalScrollBar()->setValue(0);
    if (FMirrorsComponent) FKvPrintComponent->intCurPage = FPageNumber;
    PreviewResize();
    FPaintSurface->update();
    if (PageNumberChangeEvent) PageNumberChangeEvent(this);
}

void TKlvPagePreview::PageChanged(int, int) {}

void TKlvPagePreview::SetBarNumber(int v) {
    if (v == BarNumber() || v <= 0 || !FKvPrintComponent || v > FKvPrintComponent->NumBars())
        return;
    FBarNumber = v - 1;
    horizontalScrollBar()->setValue(0);
    verticalScrollBar()->setValue(0);
    if (FMirrorsComponent) FKvPrintComponent->intCurBar = FBarNumber;
    PreviewResize();
    FPaintSurface->update();
    if (BarNumberChangeEvent) BarNumberChangeEvent(this);
}

void TKlvPagePreview::SetZoom(int value) {
    // Normalizing comes before the comparison, so a request that ends up at the current zoom
    // causes neither a new layout nor an event.
    value = NormalizedZoom(value);
    if (value == CoefScale) return;
    CoefScale = value;
    PreviewResize();
    if (ZoomChangeEvent) ZoomChangeEvent(this);
}

void TKlvPagePreview::SetShowMargins(bool value) {
    FShowMargins = value;
    FPaintSurface->update();
}

void TKlvPagePreview::SetShowGrid(bool value) {
    FShowGrid = value;
    FPaintSurface->update();
}

void TKlvPagePreview::SetZoomByClick(TZoomByClick value) {
    FZoomByClick = value;
    // The cursors are made on the first call and shared by all controls. They cannot be globals,
    // because a QPixmap needs a running QGuiApplication.
    static const QCursor zoomIn = ZoomCursor(true);
    static const QCursor zoomOut = ZoomCursor(false);
    if (value == TZoomByClick::zcNone)
        FPaintSurface->setCursor(Qt::ArrowCursor);
    else
        FPaintSurface->setCursor(value == TZoomByClick::zcInc ? zoomIn : zoomOut);
}

// Only computes the zoom; the caller applies it with SetZoom. Without a page it returns the
// current zoom, which SetZoom then ignores.
int TKlvPagePreview::GetZoomFitToWidth() const {
    const TPageInfo* page = ShownPage();
    return page
               ? NormalizedZoom(ZoomFitToWidth(viewport()->width(), GetOffset(), page->PageWidth()))
               : CoefScale;
}

int TKlvPagePreview::GetZoomFitToPage() const {
    const TPageInfo* page = ShownPage();
    return page ? NormalizedZoom(
                      ZoomFitToPage(viewport()->height(), GetOffset(), page->PageHeight()))
                : CoefScale;
}

// The reference is valid only until the next rectangle is added or the list is cleared. The caller
// also has to repaint the surface.
TKlvPrevHighlightRect& TKlvPagePreview::AddHighlightRect() { return HighlightRects.emplace_back(); }

void TKlvPagePreview::resizeEvent(QResizeEvent* event) {
    QScrollArea::resizeEvent(event);
    PreviewResize();
}

// Lays out the panel and everything on it from the page size, the zoom and the viewport. It must
// run again whenever one of these or the width of the side strips changes.
void TKlvPagePreview::PreviewResize() {
    const TPageInfo* page = ShownPage();
    if (!page) {
        FPagePanel->hide();
        return;
    }
    const QSize panel = ZoomedPanelSize(QSize(page->PageWidth(), page->PageHeight()), CoefScale);
    const int strips = LeftStripsWidth();
    // The position is computed for the whole control including the strips, then moved back by
    // their width, since the content starts to the right of them. With strips of 76 pixels, a
    // position of x = 100 becomes 24.
    const QSize client(viewport()->width() + strips, viewport()->height());
    const QPoint at =
        PanelPosition(client, panel, GetOffset(), GetLeftOffset()) - QPoint(strips, 0);
    FPagePanel->setGeometry(QRect(at, panel));
    // The shadow takes the last pixels of the panel itself: a panel 800 wide has it at x = 797 to
    // 799 and a surface 797 wide.
    FRightShadow->setGeometry(panel.width() - kShadow, 0, kShadow, panel.height());
    FBottomShadow->setGeometry(0, panel.height() - kShadow, panel.width(), kShadow);
    FPaintSurface->setGeometry(0, 0, std::max(0, panel.width() - kShadow),
                               std::max(0, panel.height() - kShadow));
    // The content is at least as large as the viewport; beyond that it follows the panel and
    // scroll bars appear. A panel 800 wide at x = 3 with an offset of 3 needs 3 + 800 + 1 = 804
    // pixels.
    FContent->resize(std::max(viewport()->width(), at.x() + panel.width() + GetOffset() / 2),
                     std::max(viewport()->height(), at.y() + panel.height() + GetOffset() / 2));
    FPagePanel->show();
}

QImage TKlvPagePreview::RenderPage(QSize surfaceSize) const {
    // An image of zero size could not be painted on, so each side is at least one pixel.
    QImage image(surfaceSize.expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    image.fill(Qt::white);
    const TPageInfo* page = ShownPage();
    if (page && page->PageWidth() > 0 && page->PageHeight() > 0) {
        // Pixels per page unit: a page 800 units wide on a 400-pixel image gives 0.5.
        const double sx = double(image.width()) / page->PageWidth();
        const double sy = double(image.height()) / page->PageHeight();
        {
            // This painter ends with its block, because Qt allows only one active painter on an
            // image and another one follows. Highlights are filled first so that the page's text
            // is drawn over them.
            QPainter painter(&image);
            painter.scale(sx, sy);
            for (const TKlvPrevHighlightRect& h : HighlightRects)
                painter.fillRect(
                    QRect(h.r.Left, h.r.Top, h.r.Right - h.r.Left, h.r.Bottom - h.r.Top),
                    QColorOf(h.Background));
        }
        try {
            TRasterCanvas canvas(&image);
            PlayMetafile(canvas, page->Data(), TRect{0, 0, image.width(), image.height()});
        } catch (const std::exception&) {
            // A damaged page shows what could be played.
        }
        QPainter painter(&image);
        painter.scale(sx, sy);
        const int w = page->PageWidth();
        const int h = page->PageHeight();
        if (FShowMargins) {
            // A pen of width 0 stays one pixel wide whatever the scale. The right and bottom
            // offsets are measured from the far edges.
            painter.setPen(QPen(Qt::green, 0, Qt::DotLine));
            painter.drawLine(page->OffsetLeft, 0, page->OffsetLeft, h);
            painter.drawLine(w - page->OffsetRight, 0, w - page->OffsetRight, h);
            painter.drawLine(0, page->OffsetTop, w, page->OffsetTop);
            painter.drawLine(0, h - page->OffsetBottom, w, h - page->OffsetBottom);
        }
        if (FShowGrid) {
            const int ppi = ScreenPixelsPerInch();
            painter.setPen(QPen(QColor(0xC0, 0xC0, 0xC0), 0));
            // Grid lines stand at whole inches in page units. With 96 pixels per inch, a page 800
            // wide gets 800 / 96 = 8 lines, the last at 768.
            for (int k = 1; k <= w / ppi; ++k) painter.drawLine(k * ppi, 0, k * ppi, h);
            for (int k = 1; k <= h / ppi; ++k) painter.drawLine(0, k * ppi, w, k * ppi);
        }
    }
    QPainter border(&image);
    border.setPen(Qt::black);
    // The outline of a rectangle reaches one pixel beyond its width and height, hence the - 1. The
    // frame is drawn even when there is no page.
    border.drawRect(0, 0, image.width() - 1, image.height() - 1);
    return image;
}

void TKlvPagePreview::SurfacePressed(QMouseEvent* event) {
    const QPoint point = event->position().toPoint();
    if (OnMouseDown) OnMouseDown(this, event->button(), point);
    if (!FKvPrintComponent || FZoomByClick == TZoomByClick::zcNone) return;
    // The clicked spot is kept as a fraction of the panel and must be taken before SetZoom resizes
    // it. A click at x = 100 on a panel 400 wide gives 0.25, which lies at 200 once the panel is
    // 800 wide.
    const double fx = FPagePanel->width() > 0 ? double(point.x()) / FPagePanel->width() : 0;
    const double fy = FPagePanel->height() > 0 ? double(point.y()) / FPagePanel->height() : 0;
    const TClickButton button = event->button() == Qt::LeftButton    ? TClickButton::cbLeft
                                : event->button() == Qt::RightButton ? TClickButton::cbRight
                                                                     : TClickButton::cbOther;
    SetZoom(ZoomAfterClick(CoefScale, FZoomByClick, button));
    const QPoint scroll = ScrollToClickedSpot(FPagePanel->size(), fx, fy, size());
    horizontalScrollBar()->setValue(scroll.x());
    verticalScrollBar()->setValue(scroll.y());
}

}  // namespace klv
