#pragma once
// TfrmControlSizes: the small dialog of a control's (or band's) position and size, in screen
// pixels: Left, Top, Width and Height as digits-only edits.

#include "dialogs/DialogTexts.h"

#include <QDialog>

class QLineEdit;

namespace klv {

class TKlvControl;

class TfrmControlSizes : public QDialog {
public:
    explicit TfrmControlSizes(QWidget* parent = nullptr);

    int LangShift = 0;
    void FillStringsFromRes();

    enum { kLeft, kTop, kWidth, kHeight };
    QLineEdit* edSize[4] = {};  // by the enum above

protected:
    // The texts follow LangShift each time the dialog shows.
    void showEvent(QShowEvent* event) override;

private:
    TDialogTexts FTexts;
};

// The sizes dialog on the control's Left, Top, Width and Height, in the control's language;
// OK applies the four values (an edit that holds no whole number gives 0) and repaints the
// control. The result is whether it closed with OK.
bool EditControlSizes(TKlvControl& control, QWidget* parent = nullptr);

}  // namespace klv
