#pragma once
// TKlvDesigner: the component through which a host opens the visual designer on a report. It
// owns the designer's options and keeps a selection list of its own over the report's controls.

#include "designer/DesignerOptions.h"
#include "model/KlvControl.h"
#include "platform/core/Component.h"

#include <functional>
#include <vector>

namespace klv {

class TKalvento;

class TKlvDesigner : public TComponent {
public:
    explicit TKlvDesigner(TComponent* owner = nullptr);
    ~TKlvDesigner() override;

    TKalvento* Report() const { return FReport; }
    // Not owned; cleared when the report is destroyed.
    void SetReport(TKalvento* report);
    TKlvDOptions& Options() { return FOptions; }
    void SetOptions(const TKlvDOptions& options) { FOptions = options; }
    // Where the settings store lives; empty is the user's configuration folder.
    QString ConfigRoot;

    // Opens the designer window modally on Report (nothing without one). With AutoSaveOptions
    // the settings are read from the store before and written after (as the option then stands).
    void Execute();

    // The component's own selection list; each change that alters it fires OnSelectedChange
    // (ToggleSelected always fires).
    void ClearSelected();
    void AddSelected(TKlvControl* control);
    void DeleteSelected(TKlvControl* control);
    void ToggleSelected(TKlvControl* control);
    // Every band unselected; each control selected, unselected or flipped with the list.
    void SelectElements(TKlvSelectMode mode);
    const std::vector<TKlvControl*>& SelectedList() const { return FSelected; }
    std::function<void(TKlvDesigner*)> OnSelectedChange;

protected:
    void Notification(TComponent* component, TOperation operation) override;
    TKlvControl* GetSelected(int index) const;

private:
    void Changed();

    TKalvento* FReport = nullptr;
    TKlvDOptions FOptions;
    std::vector<TKlvControl*> FSelected;
};

// Opens the designer on `report` with a temporary designer component whose options are read from
// and written to the settings store.
void DesignReport(TKalvento* report);

}  // namespace klv
