#include "model/KlvProcess.h"

#include "platform/core/Exception.h"
#include "platform/ui/ProgressDialog.h"
#include "platform/ui/UiServices.h"
#include "resources/MessageIds.h"
#include "resources/Messages.h"

#include <memory>

namespace klv {

namespace {

// The one dialog of the process, with the service that made it (kept alive while the dialog
// lives, even when the services are replaced meanwhile).
struct TProcessDialog {
    std::shared_ptr<IProgressService> Service;
    std::unique_ptr<IProgressDialog> Dialog;
};

TProcessDialog& Current() {
    static TProcessDialog current;
    return current;
}

void ReportCannotCreate(int langShift) {
    try {
        TMessageRequest request;
        request.Text = GetString(langShift, msg::CannotCreateProcessDialog);
        request.Type = TMsgDlgType::mtError;
        request.Buttons = {TMsgDlgBtn::mbOK};
        UiServices().MessageBox->MessageDlg(request);
    } catch (const std::exception&) {
        // The error box is the report of a failure already; a failing box has nobody to tell.
    }
}

}  // namespace

bool CreateProgressDlg(int langShift, const QString& caption, const QString& status,
                       const QString& cancelCaption, int min, int max, int position) {
    DestroyProgressDlg();
    TProgressSetup setup;
    setup.LangShift = langShift;
    setup.Caption = caption;
    setup.Status = status;
    setup.CancelCaption = cancelCaption;
    setup.Min = min;
    setup.Max = max;
    setup.Position = position;
    try {
        std::shared_ptr<IProgressService> service = UiServices().Progress;
        std::unique_ptr<IProgressDialog> dialog = service->Create(setup);
        if (!dialog) throw Exception(QStringLiteral("no dialog"));
        Current().Service = std::move(service);
        Current().Dialog = std::move(dialog);
        return true;
    } catch (const std::exception&) {
        ReportCannotCreate(langShift);
        return false;
    }
}

bool UpdateProgressDlg(const QString& status, int position) {
    IProgressDialog* dialog = CurrentProgressDlg();
    if (!dialog) return false;
    dialog->Update(status, position);
    return true;
}

bool ProgressCanceled() {
    IProgressDialog* dialog = CurrentProgressDlg();
    return dialog && dialog->CancelPressed();
}

TModalResult ShowModalCallBack(const std::function<void()>& callBack) {
    IProgressDialog* dialog = CurrentProgressDlg();
    if (!dialog) {
        if (callBack) callBack();
        return TModalResult::mrNone;
    }
    return dialog->ShowModalCallBack(callBack);
}

bool DestroyProgressDlg() {
    TProcessDialog& current = Current();
    if (!current.Dialog) return false;
    // Closing a dialog cannot fail here: the dialogs' destructors do not throw.
    current.Dialog.reset();
    current.Service.reset();
    return true;
}

IProgressDialog* CurrentProgressDlg() { return Current().Dialog.get(); }

}  // namespace klv
