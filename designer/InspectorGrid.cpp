/*
 * Draws the inspector's rows straight from a TKlvOIRows list and reports presses and cell changes
 * through two callbacks. The table holds no items: TRowDelegate reads the row for each cell at
 * paint time, so ShowRows must follow a change of the list to match the row count, hide collapsed
 * rows and repaint. Table row numbers equal list indexes, which is why collapsed rows are hidden
 * and not removed. The list is held by reference and must outlive the grid.
 */
#include "designer/InspectorGrid.h"

#include "designer/InspectorRows.h"

#include <QHeaderView>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QScrollBar>
#include <QStyledItemDelegate>

namespace klv {

namespace {

constexpr int kSignSize = 9;  // pixels, the width of one indentation step
const QColor kSilver(0xC0, 0xC0, 0xC0);
const QColor kGrey(0x80, 0x80, 0x80);

// Paints the rows as the inspector shows them; the cells hold no Qt item data of their own.
class TRowDelegate : public QStyledItemDelegate {
public:
    TRowDelegate(const TKlvOIRows& rows, QObject* parent)
        : QStyledItemDelegate(parent), FRows(rows) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        // The table can have more rows than the list between a rebuild and the next ShowRows.
        if (index.row() >= FRows.Count()) return;
        const TKlvOIRow& row = FRows.Row(index.row());
        const QRect r = option.rect;
        const QPalette& palette = option.palette;
        painter->save();
        painter->fillRect(r, palette.color(QPalette::Base));
        // A dotted line 2 pixels above the bottom of every row.
        QPen dotted(kGrey);
        dotted.setDashPattern({1, 1});
        painter->setPen(dotted);
        // In a row 18 pixels high starting at 0 this is y = 15. The cell contents use the height
        // less 3, that is 0 to 14, and so stay above the line.
        painter->drawLine(r.left(), r.bottom() - 2, r.right(), r.bottom() - 2);
        if (index.column() == 0)
            PaintName(*painter, r, palette, row);
        else
            PaintValue(*painter, r, palette, row, index.row());
        painter->restore();
    }

private:
    void PaintName(QPainter& painter, const QRect& r, const QPalette& palette,
                   const TKlvOIRow& row) const {
        painter.setPen(kSilver);
        painter.drawLine(r.right() - 1, r.top(), r.right() - 1, r.bottom());
        painter.drawLine(r.right() - 3, r.top(), r.right() - 3, r.bottom());
        // One step more than the level, plus 2 pixels: 11 at level 0, 20 at level 1. The sign at
        // level 1 covers pixels 10 to 18 and fits inside.
        const int gutter = (row.Level + 1) * kSignSize + 2;
        painter.fillRect(QRect(r.left(), r.top(), gutter, r.height() - 3),
                         palette.color(QPalette::Button));
        if (row.HasChildren)
            painter.drawPixmap(r.left() + row.Level * kSignSize + 1,
                               r.top() + (r.height() - 3 - kSignSize) / 2,
                               TKlvOIGrid::TreeSign(row.Expanded));
        const QString name = row.ParentObject ? QLatin1Char(' ') + row.pi->Name : row.pi->Name;
        painter.setPen(palette.color(QPalette::Text));
        // The 4 pixels taken off the width end the text just before the left one of the two silver
        // lines.
        painter.drawText(QRect(r.left() + gutter, r.top(), r.width() - gutter - 4, r.height() - 3),
                         Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine, name);
    }

    void PaintValue(QPainter& painter, const QRect& r, const QPalette& palette,
                    const TKlvOIRow& row, int index) const {
        // Not null here, since rows exist only while an object is inspected. For a nested row it
        // is the sub-object that owns the property.
        const TPersistent* object = FRows.RowObject(index);
        QFont font = painter.font();
        font.setBold(ShowsBold(*object, *row.pi));
        painter.setFont(font);
        const QRect text(r.left(), r.top(), r.width(), r.height() - 3);
        painter.setPen(palette.color(QPalette::Highlight));
        if (!IsColorProperty(*row.pi)) {
            painter.drawText(text, Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine,
                             QLatin1Char(' ') + row.Text);
            return;
        }
        // Colour rows read the property itself and not row.Text, so the swatch and the numbers
        // show the stored value even after a text that failed to convert.
        const TColor color = ColorToRGB(TColor(GetOrdProp(*object, *row.pi)));
        const QRect swatch(r.left() + 2, r.top() + 2, 20, r.height() - 6);
        painter.fillRect(swatch, QColor(GetRValue(color), GetGValue(color), GetBValue(color)));
        painter.setPen(palette.color(QPalette::WindowText));
        painter.drawRect(swatch);
        painter.setPen(palette.color(QPalette::Highlight));
        painter.drawText(text.adjusted(26, 0, 0, 0),
                         Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine,
                         ColorRgbText(color));
    }

    const TKlvOIRows& FRows;
};

}  // namespace

TKlvOIGrid::TKlvOIGrid(const TKlvOIRows& rows, QWidget* parent)
    : QTableWidget(0, 2, parent), FRows(rows) {
    setItemDelegate(new TRowDelegate(rows, this));
    setShowGrid(false);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::NoSelection);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(kOIRowHeight);
    verticalHeader()->setMinimumSectionSize(1);
    horizontalHeader()->setFixedHeight(kOIRowHeight);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    setHorizontalHeaderLabels({QString(), QString()});
    // Moving from the value in row 4 to its name sends the current cell back to the value. That
    // inner call fires this signal again and places the editor, so the outer one returns without
    // reporting -1.
    connect(this, &QTableWidget::currentCellChanged, this, [this](int row, int column) {
        if (row >= 0 && column == 0) {
            setCurrentCell(row, 1);
            return;
        }
        if (OnPlaceEditor) OnPlaceEditor(column == 1 ? row : -1);
    });
}

void TKlvOIGrid::ShowRows() {
    setRowCount(FRows.Count());
    // Every row is set, because a table row keeps its hidden state from the list shown before.
    for (int i = 0; i < FRows.Count(); ++i) setRowHidden(i, !FRows.Row(i).Visible);
    // With no item data the table cannot notice changed texts, so the repaint is asked for.
    viewport()->update();
}

QPixmap TKlvOIGrid::TreeSign(bool expanded) {
    QPixmap sign(kSignSize, kSignSize);
    sign.fill(Qt::white);
    QPainter painter(&sign);
    painter.setPen(kGrey);
    // An outline reaches one pixel further than the size given, so 8 fills the 9 pixels.
    painter.drawRect(0, 0, kSignSize - 1, kSignSize - 1);
    painter.setPen(Qt::black);
    painter.drawLine(2, kSignSize / 2, kSignSize - 3, kSignSize / 2);
    // The upright stroke turns the minus of an expanded row into the plus of a collapsed one.
    if (!expanded) painter.drawLine(kSignSize / 2, 2, kSignSize / 2, kSignSize - 3);
    return sign;
}

// A press on a name does not reach the base class, so the current cell and the editor stay where
// they are.
void TKlvOIGrid::mousePressEvent(QMouseEvent* event) {
    const QModelIndex index = indexAt(event->position().toPoint());
    if (index.isValid() && index.column() == 0) {
        if (OnNamePressed) OnNamePressed(index.row());
        return;
    }
    QTableWidget::mousePressEvent(event);
}

void TKlvOIGrid::resizeEvent(QResizeEvent* event) {
    QTableWidget::resizeEvent(event);
    // A viewport 300 pixels wide gives two columns of 140 and leaves 20 free at the right.
    const int width = viewport()->width() / 2 - 10;
    setColumnWidth(0, width);
    setColumnWidth(1, width);
    if (OnPlaceEditor) OnPlaceEditor(currentColumn() == 1 ? currentRow() : -1);
}

// The base class scrolls first, so the callback finds the value cell at its new place.
void TKlvOIGrid::scrollContentsBy(int dx, int dy) {
    QTableWidget::scrollContentsBy(dx, dy);
    if (OnPlaceEditor) OnPlaceEditor(currentColumn() == 1 ? currentRow() : -1);
}

}  // namespace klv
