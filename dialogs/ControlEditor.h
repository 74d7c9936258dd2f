#pragma once
// The property dialogs of report controls: the base editor form and the registry that maps a
// control class name to the editor that edits it. Lookup is by the control's exact class name;
// a later registration for a class replaces the earlier one.

#include <QDialog>
#include <functional>

namespace klv {

class TKlvControl;

class TKlvBaseEditor : public QDialog {
public:
    explicit TKlvBaseEditor(QWidget* parent = nullptr) : QDialog(parent) {}

    TKlvControl* FKlvControl = nullptr;  // not owned
    int LangShift = 0;

    virtual bool IsBandEditor() const { return false; }
    virtual void FillStringsFromRes() {}
    virtual void BeforeEditProperties() {}
    virtual void AfterEditProperties() {}

    // False without showing anything when showPrevForm is false, or for a band when this is no
    // band editor. Otherwise: before editing, the texts, the modal form, and after editing only
    // when it closed with OK; the result is whether it did.
    bool Execute(bool showPrevForm, TKlvControl* control);
};

using TKlvEditorFactory = std::function<TKlvBaseEditor*()>;

// Does nothing for an empty class name; replaces an earlier editor of the class.
void RegisterKlvEditor(const QString& controlClassName, const QString& editorClassName,
                       TKlvEditorFactory factory);
// Removes every entry of the class.
void UnRegisterKlvEditor(const QString& controlClassName);
// The editor class registered for the class; empty when none is.
QString KlvEditorClassName(const QString& controlClassName);
// Runs the control's editor; false when there is no control or no editor of its class. A
// control changed by OK is repainted.
bool EditKlvControl(TKlvControl* control);

}  // namespace klv
