/*
 * Keeps a process-wide list of editor factories keyed by control class name and runs the modal
 * form that a factory makes. EditKlvControl finds the entry, lets the factory build the form and
 * calls Execute, which drives the virtual hooks around exec. Registrations have to be made before
 * a control of that class is edited.
 */
#include "dialogs/ControlEditor.h"

#include "model/KlvBand.h"
#include "model/KlvControl.h"

#include <memory>
#include <vector>

namespace klv {

namespace {

struct TKlvRegisterEditor {
    QString ControlClassName;
    QString EditorClassName;
    TKlvEditorFactory Factory;
};

// The list is built on first use, so registrations made during static initialization of other
// files find it ready.
std::vector<TKlvRegisterEditor>& Registry() {
    static std::vector<TKlvRegisterEditor> registry;
    return registry;
}

}  // namespace

bool TKlvBaseEditor::Execute(bool showPrevForm, TKlvControl* control) {
    if (!showPrevForm || !control) return false;
    if (dynamic_cast<TKlvBand*>(control) && !IsBandEditor()) return false;
    // FKlvControl is set first because the hooks take no argument and can reach the control
    // through it alone.
    FKlvControl = control;
    BeforeEditProperties();
    FillStringsFromRes();
    const bool ok = exec() == QDialog::Accepted;
    if (ok) AfterEditProperties();
    return ok;
}

void RegisterKlvEditor(const QString& controlClassName, const QString& editorClassName,
                       TKlvEditorFactory factory) {
    if (controlClassName.isEmpty()) return;
    // Removing the old entry first keeps at most one entry per class.
    UnRegisterKlvEditor(controlClassName);
    Registry().push_back({controlClassName, editorClassName, std::move(factory)});
}

void UnRegisterKlvEditor(const QString& controlClassName) {
    auto& registry = Registry();
    std::erase_if(registry, [&](const TKlvRegisterEditor& e) {
        return e.ControlClassName == controlClassName;
    });
}

QString KlvEditorClassName(const QString& controlClassName) {
    for (const TKlvRegisterEditor& e : Registry())
        if (e.ControlClassName == controlClassName) return e.EditorClassName;
    return {};
}

bool EditKlvControl(TKlvControl* control) {
    if (!control) return false;
    const QString name = control->ClassName();
    const auto& registry = Registry();
    for (auto it = registry.rbegin(); it != registry.rend(); ++it) {
        if (it->ControlClassName != name) continue;
        // The factory hands over ownership: the form is deleted on leaving this block, so it must
        // come from new.
        const std::unique_ptr<TKlvBaseEditor> editor(it->Factory());
        if (!editor) return false;
        const bool ok = editor->Execute(true, control);
        if (ok) control->Invalidate();
        return ok;
    }
    return false;
}

}  // namespace klv
