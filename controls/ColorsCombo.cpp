/*
 * Fills a combo box with colour rows and keeps one chosen colour in step with the selected row. A
 * rebuild runs from the slot array through BuildItems to rows whose item data holds the colour,
 * and matching and drawing read that data back. Code sets the colour through SetColorValue, a
 * user's choice arrives through ChooseItem, and both report through OnChange. The custom colour is
 * held twice, in its slot and in the last row's data, so a change has to write both.
 */
#include "controls/ColorsCombo.h"

#include "controls/ColorButton.h"
#include "controls/ColorName.h"

#include <QColorDialog>
#include <QPainter>

namespace klv {

namespace {

constexpr int kStandardCount = 16;
constexpr int kSystemCount = 25;

std::array<TColor, kColorSlotCount> InitialSlots() {
    std::array<TColor, kColorSlotCount> slots{};
    for (int i = 0; i < kStandardCount; ++i) slots[i] = BasicColors()[i];
    for (int i = 0; i < kSystemCount; ++i) slots[kStandardCount + i] = SystemColor(i);
    slots[kCustomColorSlot] = clBlack;
    return slots;
}

std::vector<TColorItem> BuildItems(const std::array<TColor, kColorSlotCount>& slots,
                                   TColorModes mode, const QStringList& names,
                                   const QString& customText) {
    // The two groups are neighbours in the slots, so one run covers any choice: both give 0-40,
    // the system colours alone 16-40, neither an empty run. Names go by slot, not by row: with the
    // system colours alone the first row takes names[16].
    const int first = mode.Contains(TColorMode::cmStandardColors) ? 0 : kStandardCount;
    int count = mode.Contains(TColorMode::cmStandardColors) ? kStandardCount : 0;
    if (mode.Contains(TColorMode::cmSystemColors)) count += kSystemCount;
    std::vector<TColorItem> items;
    for (int slot = first; slot < first + count; ++slot) {
        const QString name = slot < names.size() ? names.at(slot) : QString();
        items.push_back({name.isEmpty() ? ColorDisplayName(slots[slot]) : name, slots[slot]});
    }
    if (mode.Contains(TColorMode::cmCustomItem))
        items.push_back({customText, slots[kCustomColorSlot]});
    return items;
}

}  // namespace

std::vector<TColorItem> BuildColorItems(TColorModes mode, const QStringList& names,
                                        TColor customColor, const QString& customText) {
    std::array<TColor, kColorSlotCount> slots = InitialSlots();
    slots[kCustomColorSlot] = customColor;
    return BuildItems(slots, mode, names, customText);
}

TKvColorsCombo::TKvColorsCombo(QWidget* parent)
    : TKvOwnerDrawnCombo(parent), FSlots(InitialSlots()) {
    PickColor = [this](TColor current) -> std::optional<TColor> {
        const QColor chosen = QColorDialog::getColor(ToQColor(current), this);
        if (!chosen.isValid()) return std::nullopt;
        return FromQColor(chosen);
    };
    Rebuild();
    // activated is emitted for the user's choices only, so Select and Rebuild can move the row
    // without opening the dialog.
    connect(this, qOverload<int>(&QComboBox::activated), this,
            [this](int index) { ChooseItem(index); });
}

TColor TKvColorsCombo::ItemColor(int index) const { return TColor(itemData(index).toInt()); }

bool TKvColorsCombo::IsCustomItem(int index) const {
    return FColorMode.Contains(TColorMode::cmCustomItem) && index >= 0 && index == count() - 1;
}

void TKvColorsCombo::Rebuild() {
    clear();
    for (const TColorItem& item : BuildItems(FSlots, FColorMode, FColorNames, FCustomText))
        addItem(item.Text, QVariant(int(item.Color)));
    for (int i = 0; i < count(); ++i)
        if (ItemColor(i) == FColorValue) {
            Select(i);
            return;
        }
    // The value has no row any more, so the custom row takes it over; the slot is written too, so
    // that the next rebuild lists it again.
    if (FColorMode.Contains(TColorMode::cmCustomItem)) {
        FSlots[kCustomColorSlot] = FColorValue;
        setItemData(count() - 1, QVariant(int(FColorValue)));
        Select(count() - 1);
    }
}

void TKvColorsCombo::Select(int index) { setCurrentIndex(index); }

void TKvColorsCombo::SetColorValue(TColor value) {
    // With no row selected even an equal value goes on, so that its row can be selected.
    if (currentIndex() >= 0 && value == FColorValue) return;
    for (int i = 0; i < count(); ++i) {
        if (ItemColor(i) != value) continue;
        FColorValue = value;
        Select(i);
        if (OnChange) OnChange(this);
        return;
    }
    if (!FColorMode.Contains(TColorMode::cmCustomItem))
        return;  // refused: selection and value stay
    FColorValue = value;
    FSlots[kCustomColorSlot] = value;
    setItemData(count() - 1, QVariant(int(value)));
    Select(count() - 1);
    // If the custom row was already current, Select changes nothing, yet the field has to show the
    // new colour.
    update();
    if (OnChange) OnChange(this);
}

void TKvColorsCombo::SetColorMode(TColorModes value) {
    if (value == FColorMode) return;
    FColorMode = value;
    Rebuild();
}

void TKvColorsCombo::SetColorNames(const QStringList& value) {
    FColorNames = value;
    Rebuild();
}

void TKvColorsCombo::SetCustomText(const QString& value) {
    FCustomText = value;
    if (FColorMode.Contains(TColorMode::cmCustomItem)) setItemText(count() - 1, value);
}

void TKvColorsCombo::ChooseItem(int index) {
    if (index < 0 || index >= count()) return;
    if (IsCustomItem(index)) {
        if (const std::optional<TColor> chosen = PickColor(FColorValue)) {
            // The slot feeds CustomColor and later rebuilds, the row data feeds ItemColor below.
            // After a cancel both keep the earlier custom colour, and that becomes the value.
            FSlots[kCustomColorSlot] = *chosen;
            setItemData(index, QVariant(int(*chosen)));
        }
    }
    // The list has already moved to the chosen row; the value follows it.
    const TColor chosen = ItemColor(index);
    if (chosen != FColorValue) {
        FColorValue = chosen;
        if (OnChange) OnChange(this);
    }
    // PickCustomColor gets here without the list having moved, so the row is selected explicitly.
    Select(index);
}

void TKvColorsCombo::PickCustomColor() {
    if (!FColorMode.Contains(TColorMode::cmCustomItem)) return;
    ChooseItem(count() - 1);
}

void TKvColorsCombo::mouseDoubleClickEvent(QMouseEvent*) { PickCustomColor(); }

void TKvColorsCombo::DrawItem(QPainter& painter, int index, const QRect& rect,
                              bool selected) const {
    const QColor text = FillItem(painter, rect, selected);
    const bool sample = FColorMode.Contains(TColorMode::cmColor);
    const bool name = FColorMode.Contains(TColorMode::cmName);
    const QColor color = ToQColor(ItemColor(index));
    if (sample) {
        // With rect.left() at 0 and a name, the box spans 2 to 26 and the text starts at 28.
        const int right = name ? rect.left() + 2 + 24 : rect.right() - 3;
        const QRect box(QPoint(rect.left() + 2, rect.top() + 2), QPoint(right, rect.bottom() - 2));
        painter.setPen(palette().color(QPalette::WindowText));
        painter.setBrush(Qt::NoBrush);
        // drawRect puts its right and bottom lines one pixel beyond the rectangle, hence the -1: a
        // box from 2 to 26 has its lines at 2 and 26 and its fill from 3 to 25.
        painter.drawRect(box.adjusted(0, 0, -1, -1));
        painter.fillRect(box.adjusted(1, 1, -1, -1), color);
    }
    if (name)
        DrawItemText(painter, rect, rect.left() + (sample ? 28 : 6), itemText(index),
                     sample ? text : color);
}

}  // namespace klv
