/*
 * Keeps a process-wide list of property editors and picks the one that fits a property of an
 * inspected object. Registration drops an equal entry, makes an instance through the class's
 * factory, stamps it with its type and property name and appends it. The lookup walks the list
 * from the end, class and name registrations before kind registrations. The list owns the
 * instances, so a returned pointer lasts until that registration is removed or replaced.
 */
#include "designer/PropertyEditor.h"

#include "designer/InspectorRows.h"
#include "designer/PropertyEditors.h"
#include "platform/core/Strings.h"

#include <vector>

namespace klv {

namespace {

struct TRegistration {
    QString EditorClass;
    bool ByKind = false;
    std::unique_ptr<TKlvPropertyEditor> Editor;
};

bool SameRegistration(const TRegistration& r, const QString& objectClass,
                      const QString& propertyName, const QString& editorClass) {
    return r.EditorClass == editorClass && r.Editor->ObjectClass == objectClass &&
           r.Editor->PropertyName == propertyName;
}

// In registration order; the standard editors come first, added on first use.
std::vector<TRegistration>& Registry() {
    static std::vector<TRegistration> registry;
    static bool standardAdded = false;
    if (!standardAdded) {
        // Set before the call, because each standard registration comes back through Registry();
        // with the flag still false that would recurse without end.
        standardAdded = true;
        RegisterStandardPropertyEditors();
    }
    return registry;
}

void Register(const QString& objectClass, const QString& propertyName,
              const TKlvPropertyEditorClass& editorClass,
              const std::function<void(TKlvPropertyEditor&)>& prepare, bool byKind) {
    if (editorClass.ClassName.isEmpty()) return;
    // Dropping an equal entry first leaves a single one, which moves to the end and gains
    // precedence. The call also loads the standard editors, so they stand in the list before this
    // one.
    UnRegisterKlvPropertyEditor(objectClass, propertyName, editorClass.ClassName);
    std::unique_ptr<TKlvPropertyEditor> editor = editorClass.Create();
    editor->ObjectClass = objectClass;
    editor->PropertyName = propertyName;
    // Runs before the editor enters the list, so a prepare that throws adds nothing.
    if (prepare) prepare(*editor);
    Registry().push_back({editorClass.ClassName, byKind, std::move(editor)});
}

bool NameApplies(const TKlvPropertyEditor& editor, const TPropInfo& prop) {
    return editor.PropertyName.isEmpty() ||
           editor.PropertyName.compare(prop.Name, Qt::CaseInsensitive) == 0;
}

}  // namespace

TKlvPropertyEditorType TKlvPropertyEditor::GetEditorType() const {
    // The attributes are virtual, so a derived editor picks its type by overriding GetAttributes
    // alone.
    const TKlvPropertyAttributes attributes = GetAttributes();
    if (attributes.Contains(TKlvPropertyAttribute::rpaDialog))
        return TKlvPropertyEditorType::petEditButton;
    if (attributes.Contains(TKlvPropertyAttribute::rpaValueList))
        return TKlvPropertyEditorType::petCombobox;
    return TKlvPropertyEditorType::petEditbox;
}

void TKlvPropertyEditor::GetValues(TStrings& values, const TPropInfo&) const {
    values.Clear();
    if (!GetAttributes().Contains(TKlvPropertyAttribute::rpaSortList)) return;
    // Done while the list is still empty, so an override has to call this base before it adds its
    // names. A list that is no TStringList is left as it is.
    if (auto* list = dynamic_cast<TStringList*>(&values)) list->SetSorted(true);
}

void TKlvPropertyEditor::Edit(TfrmKlvOI*, TPersistent&, const TPropInfo&) {}

QString TKlvPropertyEditor::GetStrValue(const TPersistent& instance, const TPropInfo& prop) const {
    return PropertyName.isEmpty() ? QString() : PropertyValueText(instance, prop);
}

void RegisterKlvPropertyEditor(const QString& objectClass, const QString& propertyName,
                               const TKlvPropertyEditorClass& editorClass) {
    Register(objectClass, propertyName, editorClass, {}, false);
}

void RegisterKlvKindPropertyEditor(const QString& objectClass, const QString& propertyName,
                                   const TKlvPropertyEditorClass& editorClass, TTypeKind kind) {
    const auto setKind = [&](TKlvPropertyEditor& editor) {
        auto* kindEditor = dynamic_cast<TKlvKindPropertyEditor*>(&editor);
        if (!kindEditor)
            throw EInvalidCast(
                QStringLiteral("%1 is not a kind property editor").arg(editorClass.ClassName));
        kindEditor->TypeKind = kind;
    };
    Register(objectClass, propertyName, editorClass, setKind, true);
}

void UnRegisterKlvPropertyEditor(const QString& objectClass, const QString& propertyName,
                                 const QString& editorClassName) {
    std::erase_if(Registry(), [&](const TRegistration& r) {
        return SameRegistration(r, objectClass, propertyName, editorClassName);
    });
}

TKlvPropertyEditor* GetKlvPropertyEditor(const TPersistent* instance, const TPropInfo* prop) {
    if (!instance || !prop || prop->Name.isEmpty()) return nullptr;
    const std::vector<TRegistration>& registry = Registry();
    // Walking backwards lets the later entry win. With the standard editors alone, a TStrings
    // property named Expression gets the expression editor, as that was registered after the
    // TStrings one.
    for (auto r = registry.rbegin(); r != registry.rend(); ++r) {
        if (r->ByKind) continue;
        const TKlvPropertyEditor& editor = *r->Editor;
        if (!editor.ObjectClass.isEmpty() &&
            editor.ObjectClass.compare(prop->TypeName, Qt::CaseInsensitive) != 0)
            continue;
        if (NameApplies(editor, *prop)) return r->Editor.get();
    }
    for (auto r = registry.rbegin(); r != registry.rend(); ++r) {
        if (!r->ByKind) continue;
        // The cast holds because RegisterKlvKindPropertyEditor, which sets ByKind, throws for an
        // editor of another class before it is added.
        const auto& editor = static_cast<const TKlvKindPropertyEditor&>(*r->Editor);
        if (editor.TypeKind == prop->Kind && NameApplies(editor, *prop)) return r->Editor.get();
    }
    return nullptr;
}

}  // namespace klv
