#pragma once
// TfrmKlvOI: the object inspector, a tool window of the designer. A combo of the report's objects
// (the report, its bands and their controls, sorted), the "Properties" tab and a grid of the
// chosen object's published properties, sub-objects as an expandable tree. A value is edited in
// place (an edit, an edit with a "..." button for the property editor's dialog, a list, a colour
// list) and written straight into the object; OnBeforeChange runs before every write (the
// designer keeps its undo state there) and OnChanged after it (the designer repaints).

#include "designer/InspectorRows.h"

#include <QWidget>
#include <functional>
#include <vector>

class QComboBox;
class QLineEdit;
class QTabBar;
class QToolButton;

namespace klv {

class TComponent;
class TKalvento;
class TKlvDataManager;
class TKlvOIGrid;
class TKlvParameters;
class TKlvPropertyEditor;
class TKlvVariables;
class TKvColorsCombo;
class TInspectorWatch;

class TfrmKlvOI : public QWidget {
public:
    explicit TfrmKlvOI(QWidget* parent = nullptr);
    ~TfrmKlvOI() override;

    // What the expression editor offers; SetReport sets them from the report.
    int LangShift = 0;
    TKlvDataManager* DataManager = nullptr;
    const TKlvVariables* lstVariables = nullptr;
    const TKlvParameters* lstParameters = nullptr;

    // Shows `report`'s objects (not owned; nullptr: none) and inspects the report.
    void SetReport(TKalvento* report);
    TKalvento* Report() const { return FReport; }
    // Lists the report's objects again (after bands or controls came, went or were renamed) and
    // inspects the report.
    void OIRefresh();
    // Adds `root` and, through the child enumeration, everything below it to the combo.
    void AddComponent(TComponent* root);
    // Selects a listed component in the combo and inspects it; nothing for one not listed.
    void SelectComponent(TComponent* component);
    // Inspects any object, listed or not (nullptr: nothing).
    void Inspect(TPersistent* object);
    TPersistent* Inspected() const { return FRows.Inspected(); }
    // Reads the shown values again after the object changed elsewhere (the surface moved it).
    void RefreshValues();
    const TKlvOIRows& Rows() const { return FRows; }

    // Expands or collapses a row with children (a press on its name).
    void ToggleRow(int row);
    // Makes the row's value cell current, which places its in-place editor.
    void EditRow(int row);
    // The in-place editor shown over the current value cell, nullptr when none is.
    QWidget* ActiveEditor() const;
    // Writes a value text to the row's property (OnBeforeChange, write, OnChanged); a text that
    // does not convert raises before OnBeforeChange and leaves the property as it was.
    void ApplyText(int row, const QString& text);
    // Runs a write to the inspected objects between the two hooks and shows the new values.
    void Modify(const std::function<void()>& write);
    // The property editor's dialog of the current row (the "..." button).
    void EditWithDialog();

    std::function<void()> OnBeforeChange;
    std::function<void()> OnChanged;
    // The user chose another object in the combo.
    std::function<void(TPersistent* object)> OnObjectChosen;
    // The window was shown (true) or hidden (false), for the designer's toolbar button.
    std::function<void(bool visible)> OnVisibleChanged;

    QComboBox* cbOI = nullptr;
    QTabBar* tcOI = nullptr;
    TKlvOIGrid* sgOI = nullptr;
    QWidget* pnlInplaceEditor = nullptr;
    QLineEdit* edInplaceEditor = nullptr;
    QToolButton* btnInplaceEditor = nullptr;
    QComboBox* cbInplaceEditor = nullptr;
    TKvColorsCombo* cbColorEditor = nullptr;

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    friend class TInspectorWatch;
    void ComponentGone(TComponent* component);
    void Changed();
    void ShowRows();
    void PlaceEditor(int row);
    void CommitEdit();
    void HideEditors();
    void ApplyGuarded(const QString& text);
    TKlvPropertyEditor* RowEditor(int row) const;

    TKalvento* FReport = nullptr;
    TKlvOIRows FRows;
    int FEditRow = -1;        // row of the shown in-place editor
    bool FPlacing = false;    // the editors are being filled, not edited by the user
    TInspectorWatch* FWatch;  // destruction notices of the listed and reached components
    std::vector<TComponent*> FRowComponents;  // components the rows reach through links
    TPersistent* FPending = nullptr;          // to inspect again once a linked component went
};

}  // namespace klv
