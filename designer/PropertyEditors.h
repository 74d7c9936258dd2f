#pragma once
// The standard property editors of the object inspector, registered on the registry's first use:
// lists of enumeration names, the set, strings, font, file-name and expression dialogs.

#include "designer/PropertyEditor.h"

namespace klv {

// Every enumeration: the names from the lowest value to the highest, in that order.
class TKlvEnumEditor : public TKlvKindPropertyEditor {
public:
    TKlvPropertyAttributes GetAttributes() const override;
    void GetValues(TStrings& values, const TPropInfo& prop) const override;
};

// An editor whose edit is a dialog behind the "..." button.
template <class Base>
class TKlvDialogEditor : public Base {
public:
    TKlvPropertyAttributes GetAttributes() const override {
        return {TKlvPropertyAttribute::rpaDialog};
    }
};

// Every set: the set dialog, one tick per member.
class TKlvSetEditor : public TKlvDialogEditor<TKlvKindPropertyEditor> {
public:
    void Edit(TfrmKlvOI* inspector, TPersistent& instance, const TPropInfo& prop) override;
};

// Properties of type TFont: the font dialog.
class TKlvFontEditor : public TKlvDialogEditor<TKlvPropertyEditor> {
public:
    void Edit(TfrmKlvOI* inspector, TPersistent& instance, const TPropInfo& prop) override;
};

// Properties named FileName: the file-open dialog through the open-file service.
class TKlvFileNameEditor : public TKlvDialogEditor<TKlvPropertyEditor> {
public:
    void Edit(TfrmKlvOI* inspector, TPersistent& instance, const TPropInfo& prop) override;
};

// Properties of type TStrings: the strings dialog.
class TKlvStringsEditor : public TKlvDialogEditor<TKlvPropertyEditor> {
public:
    void Edit(TfrmKlvOI* inspector, TPersistent& instance, const TPropInfo& prop) override;
};

// Properties named Expression: the expression builder with the inspector's language, data
// manager, parameters and variables.
class TKlvExpressionEditor : public TKlvDialogEditor<TKlvPropertyEditor> {
public:
    void Edit(TfrmKlvOI* inspector, TPersistent& instance, const TPropInfo& prop) override;
};

// Adds the editors above to the registry (the registry calls it once, on first use).
void RegisterStandardPropertyEditors();

}  // namespace klv
