/*
 * Draws small icons with QPainter, one plain function per object kind. TypeControlPicture picks
 * the function from a table indexed by the enum value and runs it inside DrawnPicture, with
 * coordinates laid out for a 32 by 32 pixel square.
 */
#include "dialogs/ControlPictures.h"

#include "controls/DrawnPicture.h"

#include <array>

namespace klv {

namespace {

using TDrawFn = void (*)(QPainter&);

void DrawBand(QPainter& p) {
    p.setBrush(QColor(0xC0, 0xD8, 0xF0));
    p.drawRect(2, 8, 27, 15);
    // The darker strip shares the left edge, top and height of the first rectangle, so it has to
    // be painted second.
    p.setBrush(QColor(0x40, 0x70, 0xB0));
    p.drawRect(2, 8, 5, 15);
}

void DrawLabel(QPainter& p) {
    QFont font = p.font();
    font.setPixelSize(22);
    font.setBold(true);
    p.setFont(font);
    p.drawText(QRect(0, 0, 32, 32), Qt::AlignCenter, QStringLiteral("A"));
}

void DrawExpression(QPainter& p) {
    QFont font = p.font();
    font.setPixelSize(16);
    font.setBold(true);
    p.setFont(font);
    p.drawRect(1, 6, 29, 19);
    p.drawText(QRect(1, 6, 30, 20), Qt::AlignCenter, QStringLiteral("f(x)"));
}

void DrawSysData(QPainter& p) {
    p.drawEllipse(3, 3, 25, 25);
    // Both hands start at (16, 16): one goes 9 pixels straight up, the other about 7.6 pixels down
    // to the right.
    p.drawLine(16, 16, 16, 7);
    p.drawLine(16, 16, 23, 19);
}

void DrawImage(QPainter& p) {
    p.drawRect(2, 4, 27, 23);
    p.setBrush(QColor(0x30, 0x90, 0x40));
    p.drawPolygon(
        QPolygon({QPoint(3, 26), QPoint(12, 13), QPoint(19, 21), QPoint(23, 17), QPoint(28, 26)}));
    p.setBrush(QColor(0xF0, 0xC0, 0x20));
    p.drawEllipse(20, 7, 5, 5);
}

void DrawShape(QPainter& p) {
    p.setBrush(QColor(0xF0, 0xD0, 0xA0));
    p.drawRect(2, 2, 17, 17);
    p.setBrush(QColor(0xA0, 0xC8, 0xF0));
    p.drawEllipse(12, 12, 17, 17);
}

void DrawBarCode(QPainter& p) {
    int x = 3;
    for (const int width : {1, 3, 1, 1, 2, 1, 3, 1, 2, 1, 1, 3}) {
        p.fillRect(x, 4, width, 24, Qt::black);
        // Leaves a one-pixel gap after a bar: the first three start at x 3, 5 and 9.
        x += width + 1;
    }
}

void DrawRichText(QPainter& p) {
    p.drawRect(4, 1, 23, 29);
    const std::array<QColor, 4> colors = {Qt::black, Qt::red, Qt::blue, Qt::black};
    // The lines stand at y 6, 12, 18 and 24; the last is 9 pixels wide instead of 15, like the end
    // of a paragraph.
    for (int i = 0; i < 4; ++i) p.fillRect(8, 6 + 6 * i, i == 3 ? 9 : 15, 3, colors[size_t(i)]);
}

// By TfrmTypeControl; tcNone has none.
constexpr std::array<TDrawFn, 9> kPictures = {nullptr,        DrawBand,    DrawLabel,
                                              DrawExpression, DrawSysData, DrawImage,
                                              DrawShape,      DrawBarCode, DrawRichText};

}  // namespace

QPixmap TypeControlPicture(TfrmTypeControl type) {
    // The enum value is the index, so a new enumerator needs its table entry at the same position.
    const TDrawFn draw = kPictures[size_t(type)];
    if (!draw) return {};
    return DrawnPicture({kTypeControlPictureSize, kTypeControlPictureSize}, [draw](QPainter& p) {
        p.setRenderHint(QPainter::Antialiasing);
        draw(p);
    });
}

}  // namespace klv
