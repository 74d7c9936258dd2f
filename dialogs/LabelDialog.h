#pragma once
// TfrmLabel: the property dialog of text controls: stretch, word wrap and angle, and a "..."
// beside the display name (the text a label prints) that edits it over several lines, besides
// the common pages of TfrmControl.

#include "dialogs/ControlDialog.h"
#include "dialogs/LabelSizeGroup.h"

namespace klv {

class TfrmLabel : public TfrmControl {
public:
    explicit TfrmLabel(QWidget* parent = nullptr);

    void FillStringsFromRes() override;
    void BeforeEditProperties() override;
    void AfterEditProperties() override;

    // A second form showing only its description memo, on the display name; OK there puts the
    // memo's text (line breaks included) into the display-name edit.
    void EditTextLines();

    TLabelSizeGroup gbSize;
    QPushButton* btnTextLines = nullptr;
};

}  // namespace klv
