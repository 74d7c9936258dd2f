#pragma once
// The process-wide progress dialog of generation, printing and export, driven through five free
// functions. The dialog itself comes from the user-interface services (UiServices().Progress):
// a window in the desktop application, a callback or a terminal bar headless. At most one
// exists; creating a new one destroys the old one. All calls from the user-interface thread.

#include "platform/ui/ModalResult.h"

#include <QString>
#include <functional>

namespace klv {

class IProgressDialog;

// Creates the dialog, hidden until the first update or modal call. The progress bar shows only
// when min or max is not 0. On failure: message 2050 "Can't create a process dialog!" in an
// error box, and false; the updates below then do nothing.
bool CreateProgressDlg(int langShift, const QString& caption, const QString& status,
                       const QString& cancelCaption, int min, int max, int position);
// False without a dialog; otherwise shows it when hidden, sets status and position and lets
// pending events run.
bool UpdateProgressDlg(const QString& status, int position);
// Cancel pressed (or the dialog closed); false without a dialog.
bool ProgressCanceled();
// Shows the dialog modally and runs `callBack` once it is shown, exactly once; the dialog
// closes when it returns. mrCancel when Cancel was pressed by then. Without a dialog the call
// back runs directly (mrNone). Exceptions of the call back propagate.
TModalResult ShowModalCallBack(const std::function<void()>& callBack);
// False without a dialog; otherwise closes and frees it (errors count as false).
bool DestroyProgressDlg();

// The current dialog, nullptr when none exists (tests, and the modal call's own use).
IProgressDialog* CurrentProgressDlg();

}  // namespace klv
