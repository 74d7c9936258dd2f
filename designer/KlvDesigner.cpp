/*
 * Connects a report to the modal designer window and keeps a list of selected controls beside the
 * controls' own selected flags. SetReport registers for the report's destruction; Notification
 * then drops the report and the list together, which lets Execute and SelectElements rely on a
 * plain null test. Edits of the list end in Changed, which calls OnSelectedChange if a handler is
 * set.
 */
#include "designer/KlvDesigner.h"

#include "designer/ReportDesignerWindow.h"
#include "model/Kalvento.h"
#include "model/KlvBand.h"

#include <algorithm>

namespace klv {

TKlvDesigner::TKlvDesigner(TComponent* owner) : TComponent(owner) {}

// The report is not owned, so this withdraws the free notification and leaves the report alive.
TKlvDesigner::~TKlvDesigner() { SetReport(nullptr); }

void TKlvDesigner::SetReport(TKalvento* report) {
    if (FReport == report) return;
    if (FReport) RemoveFreeNotification(FReport);
    FReport = report;
    if (FReport) FreeNotification(FReport);
}

void TKlvDesigner::Notification(TComponent* component, TOperation operation) {
    TComponent::Notification(component, operation);
    if (operation == TOperation::opRemove && component == FReport) {
        FReport = nullptr;
        // Cleared directly and not through ClearSelected, so no OnSelectedChange handler runs
        // while the report is being destroyed.
        FSelected.clear();
    }
}

void TKlvDesigner::Execute() {
    if (!FReport) return;
    FReport->ReportState = TKalventoState::rsDesign;
    TfrmReportDesigner window(*this);
    if (FOptions.AutoSaveOptions) window.LoadLayout();
    if (FOptions.ShowExplorer) window.ShowExplorer(true);
    if (FOptions.ShowInspector) window.ShowInspector(true);
    window.exec();
    if (FOptions.AutoSaveOptions) window.SaveLayout();
    // Tested again because the report may have been destroyed while the window was open;
    // Notification has then set FReport to null.
    if (FReport) FReport->ReportState = TKalventoState::rsNone;
}

void TKlvDesigner::Changed() {
    if (OnSelectedChange) OnSelectedChange(this);
}

void TKlvDesigner::ClearSelected() {
    FSelected.clear();
    Changed();
}

void TKlvDesigner::AddSelected(TKlvControl* control) {
    if (std::find(FSelected.begin(), FSelected.end(), control) != FSelected.end()) return;
    FSelected.push_back(control);
    Changed();
}

void TKlvDesigner::DeleteSelected(TKlvControl* control) {
    const auto it = std::find(FSelected.rbegin(), FSelected.rend(), control);
    if (it == FSelected.rend()) return;
    // A reverse iterator's base() lies one element further on, hence the step first: with {a, b,
    // c} and b found, it.base() is c and std::next(it).base() is b.
    FSelected.erase(std::next(it).base());
    Changed();
}

void TKlvDesigner::ToggleSelected(TKlvControl* control) {
    const auto it = std::find(FSelected.begin(), FSelected.end(), control);
    if (it == FSelected.end())
        FSelected.push_back(control);
    else
        FSelected.erase(it);
    Changed();
}

void TKlvDesigner::SelectElements(TKlvSelectMode mode) {
    if (!FReport) return;
    for (TKlvBand* band : FReport->Bands()) {
        band->SetSelected(false);
        for (TKlvControl* control : band->Objects()) {
            switch (mode) {
            case TKlvSelectMode::kvSelect:
                control->SetSelected(true);
                AddSelected(control);
                break;
            case TKlvSelectMode::kvUnSelect:
                control->SetSelected(false);
                DeleteSelected(control);
                break;
            case TKlvSelectMode::kvRevert:
                // The flag and the list entry are flipped independently, so they agree afterwards
                // only if they agreed before.
                control->SetSelected(!control->Selected());
                ToggleSelected(control);
                break;
            case TKlvSelectMode::kvBandUnSelect: break;
            }
        }
    }
}

TKlvControl* TKlvDesigner::GetSelected(int index) const {
    return index >= 0 && index < int(FSelected.size()) ? FSelected[index] : nullptr;
}

void DesignReport(TKalvento* report) {
    TKlvDesigner designer;
    designer.SetReport(report);
    designer.Options().AutoSaveOptions = true;
    designer.Execute();
}

}  // namespace klv
