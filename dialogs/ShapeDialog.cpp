/*
 * Lets the user edit the stretch, kind-specific style and double line of a shape, on top of what
 * TfrmControl edits. The constructor builds the radio groups once, BeforeEditProperties copies the
 * shape into them, and AfterEditProperties writes the choices back. Both copies go through the
 * control in FKlvControl, and a button's index stands for an enum value, so the order of the
 * captions has to follow the enums.
 */
#include "dialogs/ShapeDialog.h"

#include "model/KlvShape.h"
#include "resources/MessageIds.h"
#include "resources/Messages.h"

#include <QCheckBox>
#include <QTabWidget>
#include <QVBoxLayout>

namespace klv {

namespace {

// The line type captions in TLineType order: the diagonals come last among the messages.
std::vector<int> LineTypeMessages() {
    std::vector<int> messages;
    // The position in this list is the TLineType value and the number is the message offset:
    // button 4 shows message LineTypeName + 6, button 6 shows LineTypeName + 4.
    for (const int offset : {0, 1, 2, 3, 6, 7, 4, 5})
        messages.push_back(msg::LineTypeName + offset);
    return messages;
}

}  // namespace

TfrmShape::TfrmShape(QWidget* parent) : TfrmControl(parent) {
    QWidget* general = pcPages->widget(kGeneralPage);
    rgStretch = MakeRadioGroup(FTexts, general, msg::StretchDownwards,
                               MessageRun(msg::ShapeStretchName, 3));
    rgLineType = MakeRadioGroup(FTexts, general, msg::LineStyleGroup, LineTypeMessages(), 2);
    rgRectangleType = MakeRadioGroup(FTexts, general, msg::RectangleStyle,
                                     MessageRun(msg::RectangleTypeName, 4), 2);
    rgEllipseType =
        MakeRadioGroup(FTexts, general, msg::EllipseStyle, MessageRun(msg::EllipseTypeName, 2), 2);
    chkDoubleLine = new QCheckBox(general);
    FTexts.Add(chkDoubleLine, msg::DoubleLine);
    // Starts at 1, so whatever the base put first in the general layout stays above the groups.
    int at = 1;
    for (QWidget* w : std::initializer_list<QWidget*>{
             rgStretch.Box, rgLineType.Box, rgRectangleType.Box, rgEllipseType.Box, chkDoubleLine})
        GeneralLayout()->insertWidget(at++, w);
    // Has to follow the registrations above. A call from the base constructor would not reach this
    // override, so it is made here.
    FillStringsFromRes();
}

void TfrmShape::FillStringsFromRes() {
    TfrmControl::FillStringsFromRes();
    setWindowTitle(GetString(LangShift, msg::ShapeCaption));
}

void TfrmShape::BeforeEditProperties() {
    TfrmControl::BeforeEditProperties();
    auto* shape = dynamic_cast<TKlvShape*>(FKlvControl);
    // With no control, or one that is not a shape, the cast gives null and only the base part
    // runs.
    if (!shape) return;
    TypeControl = TfrmTypeControl::tcShape;
    rgStretch.SetItemIndex(int(shape->Stretch()));
    const struct {
        const TRadioGroup& Group;
        TShapeType Type;
        int Value;
    } styles[] = {
        {rgLineType, TShapeType::stLine, int(shape->LineType())},
        {rgRectangleType, TShapeType::stRectangle, int(shape->RectangleType())},
        {rgEllipseType, TShapeType::stEllipse, int(shape->EllipseType())},
    };
    for (const auto& s : styles) {
        // Only the group of the shape's own kind is shown and loaded; the others keep their old
        // tick, which AfterEditProperties does not read because it switches on the same ShapeType.
        const bool shown = s.Type == shape->ShapeType();
        s.Group.Box->setVisible(shown);
        s.Group.Box->setEnabled(shown);
        if (shown) s.Group.SetItemIndex(s.Value);
    }
    chkDoubleLine->setChecked(shape->LineStyle() == TLineStyle::lsDouble);
}

void TfrmShape::AfterEditProperties() {
    TfrmControl::AfterEditProperties();
    auto* shape = dynamic_cast<TKlvShape*>(FKlvControl);
    if (!shape) return;
    // ItemIndex is -1 while nothing is ticked; the shape then keeps its value instead of getting
    // -1 cast to the enum.
    if (rgStretch.ItemIndex() >= 0) shape->SetStretch(TShapeStretch(rgStretch.ItemIndex()));
    switch (shape->ShapeType()) {
    case TShapeType::stLine:
        if (rgLineType.ItemIndex() >= 0) shape->SetLineType(TLineType(rgLineType.ItemIndex()));
        break;
    case TShapeType::stRectangle:
        if (rgRectangleType.ItemIndex() >= 0)
            shape->SetRectangleType(TRectangleType(rgRectangleType.ItemIndex()));
        break;
    case TShapeType::stEllipse:
        // Button 0 is the ellipse and any other the circle. BeforeEditProperties ticks by the
        // enum's number, so the two agree only while etEllipse is 0 and etCircle is 1.
        if (rgEllipseType.ItemIndex() >= 0)
            shape->SetEllipseType(rgEllipseType.ItemIndex() == 0 ? TEllipseType::etEllipse
                                                                 : TEllipseType::etCircle);
        break;
    }
    shape->SetLineStyle(chkDoubleLine->isChecked() ? TLineStyle::lsDouble : TLineStyle::lsSingle);
}

}  // namespace klv
