#pragma once
// A captioned group of radio buttons whose choice is an index, the buttons in order; no button
// is ticked until one is chosen.

#include <QButtonGroup>
#include <QGroupBox>
#include <QRadioButton>
#include <vector>

namespace klv {

class TDialogTexts;

struct TRadioGroup {
    QGroupBox* Box = nullptr;
    QButtonGroup* Buttons = nullptr;

    // -1 while none is ticked.
    int ItemIndex() const { return Buttons->checkedId(); }
    // Ticks the button at index (nothing outside the buttons).
    void SetItemIndex(int index) const;
    QRadioButton* Button(int index) const {
        return static_cast<QRadioButton*>(Buttons->button(index));
    }
    int Count() const { return int(Buttons->buttons().size()); }
};

// The message numbers first, first + 1, .., first + count - 1.
std::vector<int> MessageRun(int first, int count);

// A group captioned by message `title` with one button per message of `items`, laid out in
// `columns` columns; the captions go into `texts`.
TRadioGroup MakeRadioGroup(TDialogTexts& texts, QWidget* parent, int title,
                           const std::vector<int>& items, int columns = 1);

}  // namespace klv
