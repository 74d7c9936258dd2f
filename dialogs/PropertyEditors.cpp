/*
 * Connects report control classes with the dialogs that edit them. Registration and removal walk
 * the same table, so a new row is enough to cover both.
 */
#include "dialogs/PropertyEditors.h"

#include "dialogs/BandDialog.h"
#include "dialogs/ControlEditor.h"
#include "dialogs/ExpressionDialog.h"
#include "dialogs/ImageDialog.h"
#include "dialogs/LabelDialog.h"
#include "dialogs/ShapeDialog.h"

namespace klv {

namespace {

// Gives each dialog class a plain function with one common signature, so that it fits the table's
// Factory pointer.
template <class Editor>
TKlvBaseEditor* Make() {
    return new Editor;
}

// Several control classes may share a dialog, but each control class needs its own row because
// removal goes by that name alone.
const struct {
    const char* ControlClass;
    const char* EditorClass;
    TKlvBaseEditor* (*Factory)();
} kEditors[] = {
    {"TKlvControl", "TfrmControl", Make<TfrmControl>},
    {"TKlvLine", "TfrmShape", Make<TfrmShape>},
    {"TKlvRectangle", "TfrmShape", Make<TfrmShape>},
    {"TKlvEllipse", "TfrmShape", Make<TfrmShape>},
    {"TKlvLabel", "TfrmLabel", Make<TfrmLabel>},
    {"TKlvImage", "TfrmImage", Make<TfrmImage>},
    {"TKvRichText", "TfrmImage", Make<TfrmImage>},
    {"TKvBarCode", "TfrmImage", Make<TfrmImage>},
    {"TKlvBand", "TfrmKlvBand", Make<TfrmKlvBand>},
};

}  // namespace

void RegisterPropertyEditors() {
    for (const auto& e : kEditors)
        RegisterKlvEditor(QString::fromLatin1(e.ControlClass), QString::fromLatin1(e.EditorClass),
                          e.Factory);
    RegisterExpressionEditors();
}

// Takes the expression editors out first, the reverse of the registration order.
void UnRegisterPropertyEditors() {
    UnRegisterExpressionEditors();
    for (const auto& e : kEditors) UnRegisterKlvEditor(QString::fromLatin1(e.ControlClass));
}

}  // namespace klv
