/*
 * Draws the popup rows and the closed field of a combo box through the same DrawItem, so both look
 * alike. The delegate passes each popup row to it, and paintEvent passes it the current row inside
 * the style's frame. An implementation calls FillItem first and draws its text in the colour that
 * returns.
 */
#include "controls/OwnerDrawnCombo.h"

#include <QAbstractItemView>
#include <QEvent>
#include <QPainter>
#include <QStylePainter>
#include <QStyledItemDelegate>

namespace klv {

namespace {

class TComboItemDelegate : public QStyledItemDelegate {
public:
    // The combo is the delegate's parent and deletes it, so FCombo needs no cleanup here.
    explicit TComboItemDelegate(TKvOwnerDrawnCombo* combo)
        : QStyledItemDelegate(combo), FCombo(combo) {}
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        painter->save();
        FCombo->DrawItem(*painter, index.row(), option.rect, option.state & QStyle::State_Selected);
        painter->restore();
    }
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        // The extra 30 pixels make room for what DrawItem puts before the text, such as the colour
        // list's indent of 28.
        return {QStyledItemDelegate::sizeHint(option, index).width() + 30, FCombo->ItemHeight()};
    }

private:
    TKvOwnerDrawnCombo* FCombo;
};

}  // namespace

TKvOwnerDrawnCombo::TKvOwnerDrawnCombo(QWidget* parent) : QComboBox(parent) {
    setItemDelegate(new TComboItemDelegate(this));
}

int TKvOwnerDrawnCombo::ItemHeight() const {
    // A font height of 16 gives rows of 17; for a very small font the minimum takes over.
    return std::max(fontMetrics().height() + 1, MinimumItemHeight());
}

QColor TKvOwnerDrawnCombo::FillItem(QPainter& painter, const QRect& rect, bool selected) const {
    painter.fillRect(rect, palette().color(selected ? QPalette::Highlight : QPalette::Base));
    return palette().color(selected ? QPalette::HighlightedText : QPalette::Text);
}

void TKvOwnerDrawnCombo::DrawItemText(QPainter& painter, const QRect& rect, int left,
                                      const QString& text, const QColor& color) const {
    painter.setPen(color);
    painter.setFont(font());
    painter.drawText(QRect(left, rect.top(), rect.right() - left, rect.height()),
                     Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text);
}

void TKvOwnerDrawnCombo::paintEvent(QPaintEvent* event) {
    if (isEditable()) {
        QComboBox::paintEvent(event);
        return;
    }
    QStylePainter painter(this);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    option.currentText.clear();
    option.currentIcon = QIcon();
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    // Without a current row there is nothing to hand to DrawItem, so the frame stays empty.
    if (currentIndex() < 0) return;
    const QRect field =
        style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
    painter.save();
    // DrawItem works with fixed offsets, and the clip keeps it off the arrow in a narrow combo.
    painter.setClipRect(field);
    DrawItem(painter, currentIndex(), field, hasFocus());
    painter.restore();
}

void TKvOwnerDrawnCombo::changeEvent(QEvent* event) {
    // Row heights follow the font through ItemHeight, so the popup has to lay out its rows again.
    if (event->type() == QEvent::FontChange && view()) view()->doItemsLayout();
    QComboBox::changeEvent(event);
}

}  // namespace klv
