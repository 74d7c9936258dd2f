/*
 * Builds a titled box of radio buttons whose ids are their positions in the item list, so a
 * selection can be handled as an index.
 */
#include "dialogs/RadioGroup.h"

#include "dialogs/DialogTexts.h"

#include <QGridLayout>

namespace klv {

// An index without a button, such as -1, leaves the current choice unchanged.
void TRadioGroup::SetItemIndex(int index) const {
    if (QAbstractButton* button = Buttons->button(index)) button->setChecked(true);
}

// MessageRun(100, 3) gives 100, 101, 102; count must not be negative.
std::vector<int> MessageRun(int first, int count) {
    std::vector<int> run(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) run[size_t(i)] = first + i;
    return run;
}

TRadioGroup MakeRadioGroup(TDialogTexts& texts, QWidget* parent, int title,
                           const std::vector<int>& items, int columns) {
    TRadioGroup group;
    group.Box = new QGroupBox(parent);
    group.Buttons = new QButtonGroup(group.Box);
    texts.Add(group.Box, title);
    auto* layout = new QGridLayout(group.Box);
    // Rounds up, and the items then run down each column: 5 items in 2 columns need 3 rows, and
    // item 3 starts the second column. columns must be at least 1.
    const int rows = (int(items.size()) + columns - 1) / columns;
    for (int i = 0; i < int(items.size()); ++i) {
        auto* button = new QRadioButton(group.Box);
        texts.Add(button, items[size_t(i)]);
        group.Buttons->addButton(button, i);
        layout->addWidget(button, i % rows, i / rows);
    }
    return group;
}

}  // namespace klv
