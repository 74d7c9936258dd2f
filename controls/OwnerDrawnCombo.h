#pragma once
// The base of the owner-drawn lists: one drawing routine serves the drop-down items and the
// closed box, so both look the same. The item height is the font's text height + 1, at least
// MinimumItemHeight(), and follows a change of the font.

#include <QComboBox>

namespace klv {

class TKvOwnerDrawnCombo : public QComboBox {
public:
    explicit TKvOwnerDrawnCombo(QWidget* parent = nullptr);

    int ItemHeight() const;

    // Draws item `index` into `rect` (the whole item); `selected` for the highlighted row.
    virtual void DrawItem(QPainter& painter, int index, const QRect& rect, bool selected) const = 0;

protected:
    virtual int MinimumItemHeight() const { return 9; }
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
    // Fills the item background as a list does: highlight for the selected row, base otherwise;
    // returns the text colour to use.
    QColor FillItem(QPainter& painter, const QRect& rect, bool selected) const;
    // Text on one line, vertically centred, without "&" processing.
    void DrawItemText(QPainter& painter, const QRect& rect, int left, const QString& text,
                      const QColor& color) const;
};

}  // namespace klv
