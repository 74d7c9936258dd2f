#pragma once
// The arithmetic of the preview control, as pure functions: zoom limits, the zoomed page panel
// and where it sits, the fit zooms and zooming by click. Sizes in pixels, zoom in percent.

#include <QPoint>
#include <QRect>
#include <QSize>

namespace klv {

enum class TZoomByClick { zcNone, zcInc, zcDec };

inline constexpr int kMinZoom = 10;    // percent
inline constexpr int kMaxZoom = 1000;  // percent: beyond, a page outgrows what a widget may be

// A requested zoom as the control takes it: 0 or less means 100, and the rest is kept within
// kMinZoom..kMaxZoom.
int NormalizedZoom(int zoom);

// The panel of a page of pageSize page units at zoom (truncating).
QSize ZoomedPanelSize(QSize pageSize, int zoom);

// The panel's top-left corner in a client area of clientSize: centred when it fits (with room
// for offset + 5 pixels), else at half the offset; leftOffset is added horizontally.
QPoint PanelPosition(QSize clientSize, QSize panelSize, int offset, int leftOffset);

// The zooms that fit the page's width, or its height, into the client area less offset.
int ZoomFitToWidth(int clientWidth, int offset, int pageWidth);
int ZoomFitToPage(int clientHeight, int offset, int pageHeight);

// The zoom after a click: the left button goes the mode's way by a factor of 1.5, the right
// button the other way; other buttons and zcNone keep it.
enum class TClickButton { cbLeft, cbRight, cbOther };
int ZoomAfterClick(int zoom, TZoomByClick mode, TClickButton button);

// The scroll position that brings the clicked spot (fractions fx, fy of the panel) to the middle
// of a control of controlSize, for the new panel size (before the scroll bars clamp it).
QPoint ScrollToClickedSpot(QSize newPanel, double fx, double fy, QSize controlSize);

// The area of the paint surface the lens magnifies: box / f pixels, f = trackPosition x 100 div
// zoom (at least 1), centred on the pointer and moved inside the surface where it would stick
// out.
QRect LensSourceRect(QPoint pointer, QSize box, int trackPosition, int zoom, QSize surface);

}  // namespace klv
