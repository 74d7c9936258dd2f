/*
 * Lets the user pick a line thickness and a pen style, with the styles listed as drawn samples
 * that follow the typed thickness. EditPenStyle runs the dialog modally and copies the results out
 * on OK. List rows stand in for TPenStyle ordinals throughout: the constructor selects a row by
 * ordinal, the delegate turns a row into a Qt pen, and PenStyle casts the row back. The delegate
 * holds no thickness of its own but asks the dialog at each paint, so a repaint of the list is
 * enough to bring the samples up to date.
 */
#include "designer/PenStyleDialog.h"

#include "designer/PropertyCommands.h"
#include "dialogs/DialogTexts.h"
#include "resources/MessageIds.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

namespace klv {

namespace {

constexpr int kItemHeight = 16;
constexpr int kSampleStart = 100;  // the sample line starts this far into the item

// Indexed by the ordinal of TPenStyle, so the table must keep that enum's order and have an entry
// for each value passed in; there is no range check. The seventh style, InsideFrame, is drawn as a
// plain solid line, since Qt has no pen style for it.
Qt::PenStyle QtPenStyle(TPenStyle style) {
    static constexpr Qt::PenStyle kStyles[] = {Qt::SolidLine,   Qt::DashLine,       Qt::DotLine,
                                               Qt::DashDotLine, Qt::DashDotDotLine, Qt::NoPen,
                                               Qt::SolidLine};
    return kStyles[int(style)];
}

// Each item: its name at (left + 1, top + 1), then a sample line of the dialog's thickness from
// left + 100 to right - 5, centred on top + 8.
class TPenStyleDelegate : public QStyledItemDelegate {
public:
    TPenStyleDelegate(const TfrmPenStyle& dialog, QObject* parent)
        : QStyledItemDelegate(parent), FDialog(dialog) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        const QRect r = option.rect;
        const bool selected = option.state & QStyle::State_Selected;
        painter->fillRect(r, option.palette.color(selected ? QPalette::Highlight : QPalette::Base));
        const QColor ink =
            option.palette.color(selected ? QPalette::HighlightedText : QPalette::Text);
        painter->setPen(ink);
        painter->drawText(r.adjusted(1, 1, 0, 0), Qt::AlignLeft | Qt::AlignTop,
                          index.data().toString());
        // Read from the edit at each paint; an empty or zero text gives 1, so the pen never gets
        // width 0, which Qt would draw as a one-pixel cosmetic line.
        const int width = FDialog.PenWidth();
        const int y = r.top() + 8 - width / 2;
        painter->setPen(QPen(ink, width, QtPenStyle(TPenStyle(index.row()))));
        painter->drawLine(r.left() + kSampleStart, y, r.right() - 5, y);
    }
    // The width leaves room for the sample's offset beside the name; the height is the same for
    // each row, which setUniformItemSizes relies on.
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        return {QStyledItemDelegate::sizeHint(option, index).width() + kSampleStart, kItemHeight};
    }

private:
    const TfrmPenStyle& FDialog;
};

}  // namespace

TfrmPenStyle::TfrmPenStyle(int langShift, int width, TPenStyle style, QWidget* parent)
    : QDialog(parent), LangShift(langShift) {
    TDialogTexts texts;
    texts.Add(this, msg::PenStyleCaption);
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    auto* label = new QLabel(this);
    texts.Add(label, msg::PenThickness);
    edWidth = new QLineEdit(QString::number(width), this);
    // The range admits 0, but PenWidth turns it into 1.
    edWidth->setValidator(new QIntValidator(0, 999, edWidth));
    edWidth->setAlignment(Qt::AlignRight);
    form->addRow(label, edWidth);
    layout->addLayout(form);
    lbPenStyle = new QListWidget(this);
    lbPenStyle->setItemDelegate(new TPenStyleDelegate(*this, lbPenStyle));
    lbPenStyle->setUniformItemSizes(true);
    // The order must match both TPenStyle and the table in QtPenStyle, because only the row number
    // links a name to its style: row 2 is "Dot" and is drawn with Qt::DotLine.
    lbPenStyle->addItems({QStringLiteral("Solid"), QStringLiteral("Dash"), QStringLiteral("Dot"),
                          QStringLiteral("DashDot"), QStringLiteral("DashDotDot"),
                          QStringLiteral("Clear"), QStringLiteral("InsideFrame")});
    lbPenStyle->setCurrentRow(int(style));
    lbPenStyle->setMinimumWidth(260);
    // Seven rows of 16 pixels plus 4 make 116 pixels, so a style added to the list needs the 7
    // raised too.
    lbPenStyle->setMinimumHeight(7 * kItemHeight + 4);
    layout->addWidget(lbPenStyle);
    layout->addWidget(texts.AddOkCancel(this));
    // Leaving the thickness repaints the samples with it.
    connect(edWidth, &QLineEdit::editingFinished, lbPenStyle->viewport(),
            qOverload<>(&QWidget::update));
    texts.Fill(langShift);
}

int TfrmPenStyle::PenWidth() const { return PenWidthFromText(edWidth->text()); }

TPenStyle TfrmPenStyle::PenStyle() const {
    // Qt reports row -1 when nothing is current; the clamp turns that into the first style.
    return TPenStyle(std::max(0, lbPenStyle->currentRow()));
}

// On Cancel the function returns before touching width or style, so the caller's values stay as
// they were.
bool EditPenStyle(int& width, TPenStyle& style, int langShift, QWidget* parent) {
    TfrmPenStyle dialog(langShift, width, style, parent);
    if (dialog.exec() != QDialog::Accepted) return false;
    width = dialog.PenWidth();
    style = dialog.PenStyle();
    return true;
}

}  // namespace klv
