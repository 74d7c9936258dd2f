/*
 * Fills a combo box with pen or brush styles and paints each entry as a sample. BuildStyleItems
 * makes the entries, each carrying its style number as item data, and that number links the list,
 * the stored style and the painted sample. Pen and brush styles are stored separately, so
 * switching the mode rebuilds the list and selects the style last held for that mode. User choices
 * arrive through ChooseItem and program changes through the setters; both report through OnChange.
 */
#include "controls/BrushPenStyleCombo.h"

#include <QPainter>

namespace klv {

namespace {

struct TStyleRow {
    int Style;
    const char* Name;
};

// The row order here is the order in the list; the style number, not the row, identifies an entry.
constexpr TStyleRow kPenStyles[] = {
    {int(TPenStyle::psSolid), "Solid"},
    {int(TPenStyle::psDash), "Dash"},
    {int(TPenStyle::psDot), "Dot"},
    {int(TPenStyle::psDashDot), "DashDot"},
    {int(TPenStyle::psDashDotDot), "DashDotDot"},
    {int(TPenStyle::psClear), "Clear"},
};

constexpr TStyleRow kBrushStyles[] = {
    {int(TBrushStyle::bsSolid), "Solid"},           {int(TBrushStyle::bsClear), "Clear"},
    {int(TBrushStyle::bsHorizontal), "Horizontal"}, {int(TBrushStyle::bsVertical), "Vertical"},
    {int(TBrushStyle::bsFDiagonal), "FDiagonal"},   {int(TBrushStyle::bsBDiagonal), "BDiagonal"},
    {int(TBrushStyle::bsCross), "Cross"},
};

// Indexed directly by ordinal with no range check, so the array must follow the order of TPenStyle
// and the argument must come from kPenStyles.
Qt::PenStyle QtPenStyle(int style) {
    static constexpr Qt::PenStyle kStyles[] = {Qt::SolidLine,   Qt::DashLine,       Qt::DotLine,
                                               Qt::DashDotLine, Qt::DashDotDotLine, Qt::NoPen};
    return kStyles[style];
}

// The same contract for TBrushStyle and kBrushStyles.
Qt::BrushStyle QtBrushStyle(int style) {
    static constexpr Qt::BrushStyle kStyles[] = {
        Qt::SolidPattern, Qt::NoBrush,      Qt::HorPattern,  Qt::VerPattern,
        Qt::FDiagPattern, Qt::BDiagPattern, Qt::CrossPattern};
    return kStyles[style];
}

}  // namespace

std::vector<TStyleItem> BuildStyleItems(TKvBrushPenMode mode, const QStringList& names) {
    std::vector<TStyleItem> items;
    auto add = [&](const auto& rows) {
        for (const TStyleRow& row : rows) {
            // Names are looked up by style number, not by row. A list holding one name replaces
            // just the text of style 0; the others keep their built-in names.
            const QString name = row.Style < names.size() ? names.at(row.Style) : QString();
            items.push_back({name.isEmpty() ? QString::fromLatin1(row.Name) : name, row.Style});
        }
    };
    if (mode == TKvBrushPenMode::bpmPen)
        add(kPenStyles);
    else
        add(kBrushStyles);
    return items;
}

TKvBrushPenStyleCombo::TKvBrushPenStyleCombo(QWidget* parent) : TKvOwnerDrawnCombo(parent) {
    Rebuild();
    // The activated signal comes from user choices, so setCurrentIndex in SelectStyle does not
    // lead back into ChooseItem.
    connect(this, qOverload<int>(&QComboBox::activated), this,
            [this](int index) { ChooseItem(index); });
}

void TKvBrushPenStyleCombo::Rebuild() {
    clear();
    const QStringList& names = FMode == TKvBrushPenMode::bpmPen ? FPenNames : FBrushNames;
    for (const TStyleItem& item : BuildStyleItems(FMode, names)) addItem(item.Text, item.Style);
    // Clearing the list lost the selection, so it is restored from the stored style, without
    // firing OnChange.
    SelectStyle(CurrentStyle());
}

int TKvBrushPenStyleCombo::CurrentStyle() const {
    return FMode == TKvBrushPenMode::bpmPen ? int(FPenStyle) : int(FBrushStyle);
}

bool TKvBrushPenStyleCombo::SelectStyle(int style) {
    const int index = findData(style);
    if (index < 0) return false;
    setCurrentIndex(index);
    return true;
}

void TKvBrushPenStyleCombo::SetBrushPenMode(TKvBrushPenMode value) {
    if (value == FMode) return;
    FMode = value;
    Rebuild();
}

void TKvBrushPenStyleCombo::SetBrushStyle(TBrushStyle value) {
    // An equal value is skipped only if something is selected; otherwise it goes on, so that the
    // list gets its selection.
    if (currentIndex() >= 0 && value == FBrushStyle) return;
    // While pens are listed, the brush style is just stored, without a check or OnChange; Rebuild
    // looks for it when the mode changes.
    if (FMode != TKvBrushPenMode::bpmBrush) {
        FBrushStyle = value;
        return;
    }
    if (!SelectStyle(int(value))) return;  // a style the list does not offer is ignored
    FBrushStyle = value;
    if (OnChange) OnChange(this);
}

void TKvBrushPenStyleCombo::SetPenStyle(TPenStyle value) {
    if (currentIndex() >= 0 && value == FPenStyle) return;
    if (FMode != TKvBrushPenMode::bpmPen) {
        FPenStyle = value;
        return;
    }
    // Selecting comes before storing, so a style missing from the list leaves the old one in place
    // and OnChange silent.
    if (!SelectStyle(int(value))) return;
    FPenStyle = value;
    if (OnChange) OnChange(this);
}

void TKvBrushPenStyleCombo::SetBrushNames(const QStringList& value) {
    FBrushNames = value;
    Rebuild();
}

void TKvBrushPenStyleCombo::SetPenNames(const QStringList& value) {
    FPenNames = value;
    Rebuild();
}

void TKvBrushPenStyleCombo::SetShowNames(bool value) {
    FShowNames = value;
    update();
}

// Choosing the entry that is already current fires OnChange as well, unlike the setters.
void TKvBrushPenStyleCombo::ChooseItem(int index) {
    if (index < 0 || index >= count()) return;
    const int style = itemData(index).toInt();
    if (FMode == TKvBrushPenMode::bpmPen)
        FPenStyle = TPenStyle(style);
    else
        FBrushStyle = TBrushStyle(style);
    if (OnChange) OnChange(this);
}

void TKvBrushPenStyleCombo::DrawItem(QPainter& painter, int index, const QRect& rect,
                                     bool selected) const {
    const QColor text = FillItem(painter, rect, selected);
    const bool pen = FMode == TKvBrushPenMode::bpmPen;
    // Without names the sample fills the row but for 2 pixels on the left and 3 on the right: a
    // row of 100 gives 95.
    const int width = FShowNames ? (pen ? 60 : 22) : rect.width() - 2 - 3;
    const QRect sample(rect.left() + 2, rect.top() + 2, width, rect.height() - 4);
    const int style = itemData(index).toInt();
    if (pen) {
        painter.setPen(QPen(Qt::black, 1, QtPenStyle(style)));
        const int y = sample.center().y();
        painter.drawLine(sample.left(), y, sample.right(), y);
    } else {
        const QColor info = palette().color(QPalette::ToolTipBase);
        // Hatch patterns leave gaps, so this background shows between their lines; for the clear
        // style it is all that shows inside the frame.
        painter.fillRect(sample, info);
        if (QtBrushStyle(style) != Qt::NoBrush)
            painter.fillRect(sample, QBrush(Qt::black, QtBrushStyle(style)));
        painter.setPen(Qt::black);
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(sample.adjusted(0, 0, -1, -1));
    }
    // The text starts 4 pixels after the sample, which itself begins 2 in: at 66 for pens and 28
    // for brushes.
    if (FShowNames) DrawItemText(painter, rect, rect.left() + width + 6, itemText(index), text);
}

}  // namespace klv
