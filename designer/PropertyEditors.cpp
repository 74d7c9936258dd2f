/*
 * Implements the standard editors: enumerations supply a list of names, the others open a dialog
 * and store its result. Each dialog edit reads the current value, shows the dialog and writes
 * after it is confirmed, through the inspector when there is one. Cancelling therefore leaves the
 * property alone and starts no change in the inspector. The registration function at the end ties
 * the editors to type kinds, type names or property names.
 */
#include "designer/PropertyEditors.h"

#include "controls/QFontConversion.h"
#include "designer/ObjectInspector.h"
#include "designer/PropertyDialogs.h"
#include "dialogs/ExpressionBuilder.h"
#include "platform/core/Strings.h"
#include "platform/gfx/Font.h"
#include "platform/ui/UiServices.h"
#include "resources/MessageIds.h"
#include "resources/Messages.h"

#include <QFontDialog>

namespace klv {

namespace {

using enum TKlvPropertyAttribute;

// Dialog edits go through the inspector, which tells the designer before and after.
void Write(TfrmKlvOI* inspector, const std::function<void()>& write) {
    // Without an inspector the write runs directly, with no notice around it.
    if (inspector)
        inspector->Modify(write);
    else
        write();
}

int LangShiftOf(const TfrmKlvOI* inspector) { return inspector ? inspector->LangShift : 0; }

template <class T>
T& ObjectOf(TPersistent& instance, const TPropInfo& prop) {
    // dynamic_cast gives null for a null object as well as for one of another class, so both end
    // in the exception and callers get a usable reference.
    auto* object = dynamic_cast<T*>(GetObjectProp(instance, prop));
    if (!object)
        throw EInvalidCast(QStringLiteral("Property %1 holds no %2").arg(prop.Name, prop.TypeName));
    return *object;
}

}  // namespace

TKlvPropertyAttributes TKlvEnumEditor::GetAttributes() const { return {rpaValueList, rpaSortList}; }

void TKlvEnumEditor::GetValues(TStrings& values, const TPropInfo& prop) const {
    // The base clears the list and sets its sorting, so it has to run before the names are added;
    // afterwards it would wipe them.
    TKlvKindPropertyEditor::GetValues(values, prop);
    for (const QString& name : prop.EnumNames) values.Add(name);
}

void TKlvSetEditor::Edit(TfrmKlvOI* inspector, TPersistent& instance, const TPropInfo& prop) {
    TfrmSetEditor dialog(prop.EnumNames, GetOrdProp(instance, prop), prop.Name,
                         LangShiftOf(inspector), inspector);
    if (dialog.exec() != QDialog::Accepted) return;
    const int64_t bits = dialog.Bits();
    // All members of the set reach the property as one value in one write, so the inspector sees a
    // single change.
    Write(inspector, [&] { SetOrdProp(instance, prop, bits); });
}

void TKlvFontEditor::Edit(TfrmKlvOI* inspector, TPersistent& instance, const TPropInfo& prop) {
    // Looked up before the dialog opens, so a property without a font throws at once. The font is
    // then changed in place; the property itself is not assigned.
    TFont& font = ObjectOf<TFont>(instance, prop);
    bool ok = false;
    const QFont chosen = QFontDialog::getFont(&ok, ToQFont(font), inspector);
    if (ok) Write(inspector, [&] { AssignQFont(font, chosen); });
}

void TKlvFileNameEditor::Edit(TfrmKlvOI* inspector, TPersistent& instance, const TPropInfo& prop) {
    TOpenFileRequest request;
    request.Filter = GetString(LangShiftOf(inspector), msg::AllFilesFilter);
    // Goes into the service as the current name and comes out as the chosen one.
    QString fileName = GetStrProp(instance, prop);
    if (UiServices().OpenFile->Execute(request, fileName))
        Write(inspector, [&] { SetStrProp(instance, prop, fileName); });
}

void TKlvStringsEditor::Edit(TfrmKlvOI* inspector, TPersistent& instance, const TPropInfo& prop) {
    TStrings& strings = ObjectOf<TStrings>(instance, prop);
    TfrmStringsEditor dialog(strings, prop.Name, LangShiftOf(inspector), inspector);
    // The copy happens inside Write, so the inspector's first notice comes before the strings
    // change.
    if (dialog.exec() == QDialog::Accepted) Write(inspector, [&] { dialog.AssignTo(strings); });
}

void TKlvExpressionEditor::Edit(TfrmKlvOI* inspector, TPersistent& instance,
                                const TPropInfo& prop) {
    QString expression = GetStrProp(instance, prop);
    const bool ok =
        inspector ? ExpressionBuilder(expression, inspector->LangShift, inspector->DataManager,
                                      inspector->lstParameters, inspector->lstVariables, inspector)
                  : ExpressionBuilder(expression, 0, nullptr, nullptr, nullptr);
    if (ok) Write(inspector, [&] { SetStrProp(instance, prop, expression); });
}

void RegisterStandardPropertyEditors() {
    RegisterKlvKindPropertyEditor({}, {}, PropertyEditorClass<TKlvEnumEditor>("TKlvEnumEditor"),
                                  TTypeKind::tkEnumeration);
    RegisterKlvKindPropertyEditor({}, {}, PropertyEditorClass<TKlvSetEditor>("TKlvSetEditor"),
                                  TTypeKind::tkSet);
    // An empty argument leaves that side open: TFont applies to the type under any property name,
    // FILENAME to the name in any type. The capitals do not matter, since the lookup ignores case.
    RegisterKlvPropertyEditor(QStringLiteral("TFont"), {},
                              PropertyEditorClass<TKlvFontEditor>("TKlvFontEditor"));
    RegisterKlvPropertyEditor({}, QStringLiteral("FILENAME"),
                              PropertyEditorClass<TKlvFileNameEditor>("TKlvFileNameEditor"));
    RegisterKlvPropertyEditor(QStringLiteral("TStrings"), {},
                              PropertyEditorClass<TKlvStringsEditor>("TKlvStringsEditor"));
    RegisterKlvPropertyEditor({}, QStringLiteral("EXPRESSION"),
                              PropertyEditorClass<TKlvExpressionEditor>("TKlvExpressionEditor"));
}

}  // namespace klv
