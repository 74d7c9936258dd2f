/*
 * Paints a ruler from geometry computed elsewhere: margins, ticks and marker line come from the
 * Ruler... functions, given the direction and the current widget size. The setters that pass
 * through Store schedule a full repaint when a value really changes, while SetPosition invalidates
 * just the old and the new marker strip. A paint draws the scale and then the marker on top, so
 * the old marker vanishes under the redrawn scale.
 */
#include "designer/KvRuler.h"

#include <QFontMetrics>
#include <QPaintEvent>
#include <QPainter>

namespace klv {

TKvRuler::TKvRuler(QWidget* parent)
    : QWidget(parent),
      FMarginColor(palette().color(QPalette::Dark)),
      FColor(palette().color(QPalette::Button)) {
    // PaintScale fills the whole rectangle first, so Qt need not erase the background. A paint
    // that left pixels unfilled would show stale content.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

template <typename T>
void TKvRuler::Store(T& field, const T& value) {
    if (field == value) return;
    field = value;
    update();
}

void TKvRuler::SetDirection(TKvDirection value) { Store(FDirection, value); }
void TKvRuler::SetMeasure(TKvMeasure value) { Store(FMeasure, value); }
void TKvRuler::SetMarginStart(int value) { Store(FMargins.Start, value); }
void TKvRuler::SetMarginEnd(int value) { Store(FMargins.End, value); }
void TKvRuler::SetOffsetStart(int value) { Store(FMargins.OffsetStart, value); }
void TKvRuler::SetOffsetEnd(int value) { Store(FMargins.OffsetEnd, value); }
void TKvRuler::SetMarginColor(const QColor& value) { Store(FMarginColor, value); }
void TKvRuler::SetPositionColor(const QColor& value) { Store(FPositionColor, value); }
void TKvRuler::SetColor(const QColor& value) { Store(FColor, value); }

Qt::Edge TKvRuler::Align() const {
    // Indexed by the number of the direction, so the order here must follow the enumerators of
    // TKvDirection.
    static constexpr Qt::Edge kEdges[] = {Qt::BottomEdge, Qt::TopEdge, Qt::LeftEdge, Qt::RightEdge};
    return kEdges[int(FDirection)];
}

void TKvRuler::SetPosition(int value) {
    if (!RulerPositionMoves(FPosition, value, FPositionStep)) return;
    // The old line has to be computed before FPosition changes, or its pixels would stay on
    // screen. The rectangle is normalized in case the end points run backwards, and grown by one
    // pixel to the right and below.
    const QLine old = RulerMarkerLine(FDirection, size(), FPosition);
    update(QRect(old.p1(), old.p2()).normalized().adjusted(0, 0, 1, 1));
    FPosition = value;
    const QLine now = RulerMarkerLine(FDirection, size(), FPosition);
    update(QRect(now.p1(), now.p2()).normalized().adjusted(0, 0, 1, 1));
}

void TKvRuler::PaintScale(QPainter& painter) const {
    painter.fillRect(rect(), FColor);
    for (const QRect& margin : RulerMarginRects(FDirection, size(), FMargins))
        painter.fillRect(margin, FMarginColor);
    painter.setPen(QPen(Qt::black, 1));
    painter.setFont(font());
    const QFontMetrics metrics(font());
    const QSize extent(metrics.horizontalAdvance(QStringLiteral("999")), metrics.height());
    auto measure = [&metrics](int label) {
        return QSize(metrics.horizontalAdvance(QString::number(label)), metrics.height());
    };
    // The scale uses the horizontal resolution for vertical rulers too. Extent is the size of a
    // three-digit label, measure that of the actual one.
    for (const TRulerTick& tick :
         RulerTicks(FDirection, size(), FMargins.OffsetStart, FMargins.OffsetEnd,
                    RulerScale(FMeasure, logicalDpiX()), extent, measure)) {
        painter.drawLine(tick.Line);
        if (tick.Label > 0)
            painter.drawText(QRect(tick.LabelAt, measure(tick.Label)), Qt::AlignLeft | Qt::AlignTop,
                             QString::number(tick.Label));
    }
}

void TKvRuler::paintEvent(QPaintEvent*) {
    // The widget's backing store is the off-screen picture: the scale, then the marker over it.
    QPainter painter(this);
    PaintScale(painter);
    if (FPosition >= 0) {
        painter.setPen(QPen(FPositionColor, 1));
        painter.drawLine(RulerMarkerLine(FDirection, size(), FPosition));
    }
}

}  // namespace klv
