/*
 * Draws two folders and a sheet moving between them, its position depending on FFrame alone. Start
 * arms a timer, each tick advances FFrame and asks for a repaint, and paintEvent computes the
 * whole scene anew from that number.
 */
#include "controls/ProgressAnimation.h"

#include <QPainter>
#include <QTimerEvent>

namespace klv {

namespace {

constexpr int kIntervalMs = 60;

void DrawFolder(QPainter& painter, int x, int y) {
    painter.setPen(QColor(128, 96, 0));
    painter.setBrush(QColor(255, 214, 96));
    painter.drawRect(x, y + 6, 44, 28);
    painter.drawRect(x, y, 18, 6);
}

}  // namespace

TProgressAnimation::TProgressAnimation(QWidget* parent) : QWidget(parent) {
    setFixedSize(kWidth, kHeight);
}

void TProgressAnimation::Start() {
    if (!FTimer.isActive()) FTimer.start(kIntervalMs, this);
}

void TProgressAnimation::Stop() { FTimer.stop(); }

void TProgressAnimation::timerEvent(QTimerEvent* event) {
    if (event->timerId() != FTimer.timerId()) return QWidget::timerEvent(event);
    FFrame = (FFrame + 1) % kFrames;
    update();
}

void TProgressAnimation::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const int left = 40;
    const int right = kWidth - 40 - 44;
    DrawFolder(painter, left, 6);
    DrawFolder(painter, right, 6);
    // The sheet travels on an arc from the left folder to the right one.
    const double t = double(FFrame) / (kFrames - 1);
    // With left = 40 and right = 343, x runs from 54 at frame 0 to 357 at frame 23. The parabola
    // 4t(1 - t) lifts the sheet: y is 14 at both ends and 14 - int(11.98) = 3 at frames 11 and 12.
    const int x = left + 14 + int(t * (right - left));
    const int y = 14 - int(12 * 4 * t * (1 - t));
    painter.setPen(Qt::black);
    painter.setBrush(Qt::white);
    painter.drawRect(x, y, 16, 20);
    for (int line = 0; line < 3; ++line)
        painter.drawLine(x + 3, y + 5 + 5 * line, x + 12, y + 5 + 5 * line);
}

}  // namespace klv
