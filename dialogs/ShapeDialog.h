#pragma once
// TfrmShape: the property dialog of lines, rectangles and ellipses: how the shape stretches
// downwards, the style of its kind (only that kind's group shows) and the double line, besides
// the common pages of TfrmControl.

#include "dialogs/ControlDialog.h"
#include "dialogs/RadioGroup.h"

namespace klv {

class TfrmShape : public TfrmControl {
public:
    explicit TfrmShape(QWidget* parent = nullptr);

    void FillStringsFromRes() override;
    void BeforeEditProperties() override;
    void AfterEditProperties() override;

    TRadioGroup rgStretch;
    TRadioGroup rgLineType;       // by TLineType
    TRadioGroup rgRectangleType;  // by TRectangleType
    TRadioGroup rgEllipseType;    // by TEllipseType
    QCheckBox* chkDoubleLine = nullptr;
};

}  // namespace klv
