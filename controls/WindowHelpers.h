#pragma once
// Helpers the dialogs share for drawing and for their controls.

#include <QColor>
#include <QRect>

class QLineEdit;
class QPainter;
class QWidget;

namespace klv {

// A two-colour border of width 1: left and top edges (from the bottom-left corner up and across
// to the top-right) in `first`, right and bottom edges (from the top-right corner down and back
// to the bottom-left) in `second`. As with a pen moved along the edges, the rectangle's right and
// bottom lines are x = right and y = bottom of `rect` (QRect's inclusive corners).
void DrawBorder(QPainter& painter, const QRect& rect, const QColor& first, const QColor& second);

// Gives every child widget, at every depth, the container's enabled state.
void SetPanelEnabled(QWidget* container);

// Makes a line edit accept digits only and align its text to the right.
void ApplyEditStyle(QLineEdit* edit);

}  // namespace klv
