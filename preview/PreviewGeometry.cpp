/*
 * Works out in whole numbers the zoom, size and place of the page panel, and the part of the paint
 * surface a lens shows. The functions keep no state and don't call each other, so the caller
 * chains them: normalize a zoom, size the panel with it, then place the panel or find the scroll
 * position.
 */
#include "preview/PreviewGeometry.h"

#include <algorithm>
#include <cmath>

namespace klv {

int NormalizedZoom(int zoom) { return zoom <= 0 ? 100 : std::clamp(zoom, kMinZoom, kMaxZoom); }

QSize ZoomedPanelSize(QSize pageSize, int zoom) {
    return {int(int64_t(zoom) * pageSize.width() / 100),
            int(int64_t(zoom) * pageSize.height() / 100)};
}

QPoint PanelPosition(QSize clientSize, QSize panelSize, int offset, int leftOffset) {
    // Client height 1000, panel 600, offset 20: 1000 > 625, so top is 375 / 2 = 187. With a client
    // height of 620 it is 10.
    const int top = clientSize.height() > offset + panelSize.height() + 5
                        ? (clientSize.height() - panelSize.height() - offset - 5) / 2
                        : offset / 2;
    const int left = clientSize.width() > panelSize.width() + leftOffset + offset + 5
                         ? leftOffset + (clientSize.width() - panelSize.width() - offset - 5) / 2
                         : leftOffset + offset / 2;
    return {left, top};
}

int ZoomFitToWidth(int clientWidth, int offset, int pageWidth) {
    return pageWidth > 0 ? (clientWidth - offset) * 100 / pageWidth : 100;
}

int ZoomFitToPage(int clientHeight, int offset, int pageHeight) {
    return pageHeight > 0 ? (clientHeight - offset) * 100 / pageHeight : 100;
}

int ZoomAfterClick(int zoom, TZoomByClick mode, TClickButton button) {
    if (mode == TZoomByClick::zcNone || button == TClickButton::cbOther) return zoom;
    // Steps don't undo each other exactly: 100 goes down to 66, and 66 up to 99. The zoom limits
    // aren't applied here.
    const bool larger = (mode == TZoomByClick::zcInc) == (button == TClickButton::cbLeft);
    return larger ? zoom * 150 / 100 : zoom * 100 / 150;
}

QPoint ScrollToClickedSpot(QSize newPanel, double fx, double fy, QSize controlSize) {
    return {int(std::trunc(newPanel.width() * fx)) - controlSize.width() / 2,
            int(std::trunc(newPanel.height() * fy)) - controlSize.height() / 2};
}

QRect LensSourceRect(QPoint pointer, QSize box, int trackPosition, int zoom, QSize surface) {
    const int f = std::max(1, trackPosition * 100 / std::max(1, zoom));
    const QSize source(std::max(1, box.width() / f), std::max(1, box.height() / f));
    QRect area(pointer - QPoint(source.width() / 2, source.height() / 2), source);
    // Left and top are corrected last, so an area larger than the surface starts at 0.
    if (area.right() >= surface.width()) area.moveRight(surface.width() - 1);
    if (area.bottom() >= surface.height()) area.moveBottom(surface.height() - 1);
    if (area.left() < 0) area.moveLeft(0);
    if (area.top() < 0) area.moveTop(0);
    return area;
}

}  // namespace klv
