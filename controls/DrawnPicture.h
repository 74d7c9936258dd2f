#pragma once
// Small pictures of the windows (button glyphs, list pictures, cursors) drawn in code: a
// transparent pixmap on which `draw` paints with a black pen and a white brush to start with.

#include <QPainter>
#include <QPixmap>
#include <functional>

namespace klv {

inline QPixmap DrawnPicture(QSize size, const std::function<void(QPainter&)>& draw) {
    QPixmap pixmap(size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setPen(Qt::black);
    painter.setBrush(Qt::white);
    draw(painter);
    return pixmap;
}

}  // namespace klv
