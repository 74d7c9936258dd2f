#pragma once
// Property editors of the object inspector and their process-wide registry.
//
// An editor says how a property is edited in place (a plain edit, an edit with a "..." button
// that opens a dialog, or a list of values) and does the dialog edit. Registrations are keyed by
// the property's declared type name (ObjectClass, compared with the type name only, never by
// inheritance), by property name, or, for kind editors, by type kind; the later registration
// wins. The registry starts with the standard editors (PropertyEditors.h) on first use and frees
// them at process exit; other units add their own with RegisterKlvPropertyEditor.

#include "model/KlvEnumSet.h"
#include "platform/core/TypeInfo.h"
#include "platform/core/Variant.h"

#include <QString>
#include <functional>
#include <memory>

namespace klv {

class TfrmKlvOI;
class TPersistent;
class TStrings;

enum class TKlvPropertyEditorType { petEditbox, petEditButton, petCombobox };
enum class TKlvPropertyAttribute { rpaDialog, rpaValueList, rpaSortList };

using TKlvPropertyAttributes = TKlvEnumSet<TKlvPropertyAttribute, 3>;

class TKlvPropertyEditor {
public:
    virtual ~TKlvPropertyEditor() = default;

    // The property name the registration applies to (empty: any name) and the declared type name
    // it applies to (empty: any type).
    QString PropertyName;
    QString ObjectClass;

    // petEditButton with rpaDialog, else petCombobox with rpaValueList, else petEditbox.
    TKlvPropertyEditorType EditorType() const { return GetEditorType(); }
    virtual TKlvPropertyEditorType GetEditorType() const;
    // Clears `values` and fills it with the choices of the list; with rpaSortList a sortable
    // string list (TStringList) is made sorted. The base lists nothing.
    virtual void GetValues(TStrings& values, const TPropInfo& prop) const;
    // The dialog edit of the "..." button; writes through inspector.Modify when it has one. The
    // base does nothing.
    virtual void Edit(TfrmKlvOI* inspector, TPersistent& instance, const TPropInfo& prop);
    virtual TKlvPropertyAttributes GetAttributes() const { return {}; }
    // The value as display text; empty when the editor has no PropertyName.
    virtual QString GetStrValue(const TPersistent& instance, const TPropInfo& prop) const;
    virtual Variant GetValue(const TPersistent&, const TPropInfo&) const { return {}; }
    virtual void SetValue(TPersistent&, const TPropInfo&, const Variant&) {}
};

// An editor registered for every property of one type kind.
class TKlvKindPropertyEditor : public TKlvPropertyEditor {
public:
    TTypeKind TypeKind = TTypeKind::tkUnknown;
};

// A class reference for editors: the class name and a factory of instances.
struct TKlvPropertyEditorClass {
    QString ClassName;
    std::function<std::unique_ptr<TKlvPropertyEditor>()> Create;
};

template <class E>
TKlvPropertyEditorClass PropertyEditorClass(const QString& className) {
    return {className, [] { return std::make_unique<E>(); }};
}

// Replaces a registration of the same editor class, object class and property name by a new
// editor instance; nothing when the editor class has no name.
void RegisterKlvPropertyEditor(const QString& objectClass, const QString& propertyName,
                               const TKlvPropertyEditorClass& editorClass);
// The same for a kind editor; EInvalidCast when the class makes no TKlvKindPropertyEditor.
void RegisterKlvKindPropertyEditor(const QString& objectClass, const QString& propertyName,
                                   const TKlvPropertyEditorClass& editorClass, TTypeKind kind);
// Frees every registration whose editor class name, object class and property name are exactly
// these.
void UnRegisterKlvPropertyEditor(const QString& objectClass, const QString& propertyName,
                                 const QString& editorClassName);
// The editor of a property, nullptr when none applies: first the class and name registrations
// from the last to the first (a set object class must equal the type name, ignoring case; the
// property name must be empty or equal, ignoring case), then the kind registrations in the same
// order.
TKlvPropertyEditor* GetKlvPropertyEditor(const TPersistent* instance, const TPropInfo* prop);

}  // namespace klv
