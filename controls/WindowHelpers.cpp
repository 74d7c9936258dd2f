/*
 * Small drawing and control helpers that work on the widgets and painter passed in and keep no
 * state of their own.
 */
#include "controls/WindowHelpers.h"

#include <QLineEdit>
#include <QPainter>
#include <QRegularExpressionValidator>

namespace klv {

void DrawBorder(QPainter& painter, const QRect& rect, const QColor& first, const QColor& second) {
    painter.save();
    painter.setPen(QPen(first, 1));
    painter.drawLine(rect.bottomLeft(), rect.topLeft());
    painter.drawLine(rect.topLeft(), rect.topRight());
    painter.setPen(QPen(second, 1));
    // Drawn last, this colour also covers the top-right and bottom-left corners, which both line
    // pairs share.
    painter.drawLine(rect.topRight(), rect.bottomRight());
    painter.drawLine(rect.bottomRight(), rect.bottomLeft());
    painter.restore();
}

void SetPanelEnabled(QWidget* container) {
    // The container's own setting, not what a disabled parent makes of it.
    const bool enabled = !container->testAttribute(Qt::WA_ForceDisabled);
    for (QWidget* child : container->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        // Set before the recursion, which reads the child's own setting to pass it further down.
        child->setEnabled(enabled);
        SetPanelEnabled(child);
    }
}

void ApplyEditStyle(QLineEdit* edit) {
    edit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The edit is the validator's parent and so frees it; the pattern also accepts an empty field.
    edit->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edit));
}

}  // namespace klv
