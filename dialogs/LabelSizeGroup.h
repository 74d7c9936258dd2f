#pragma once
// The " Size " group of the text dialogs (text, expression, system data): stretch, word wrap
// and the angle of the text in degrees.

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QWidget;

namespace klv {

class TDialogTexts;
class TKlvLabel;

struct TLabelSizeGroup {
    QGroupBox* Box = nullptr;
    QCheckBox* chkStretch = nullptr;
    QCheckBox* chkWordWrap = nullptr;
    QLineEdit* edAngle = nullptr;  // digits only

    void Show(const TKlvLabel& label) const;
    // An angle edit that holds no whole number (it can only be empty) stores 0, the angle of
    // unrotated text.
    void Store(TKlvLabel& label) const;
};

TLabelSizeGroup MakeLabelSizeGroup(TDialogTexts& texts, QWidget* parent);

}  // namespace klv
