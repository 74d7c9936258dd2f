#pragma once
// The progress dialog of long work (generation, printing, export) as the engine calls it.
//
// A dialog is created hidden by IProgressService::Create; while it exists the rest of the
// application is disabled. The first Update or ShowModalCallBack shows it; destroying the object
// closes it and enables the application again. Everything happens on the thread that created it.

#include "platform/ui/ModalResult.h"

#include <QString>
#include <functional>
#include <memory>

namespace klv {

struct TProgressSetup {
    int LangShift = 0;  // language of the dialog's own texts
    QString Caption;
    QString Status;
    QString CancelCaption;
    int Min = 0;
    int Max = 0;
    int Position = 0;

    // The progress bar is shown only when the range is not 0..0.
    bool BarVisible() const { return Min != 0 || Max != 0; }
};

class IProgressDialog {
public:
    virtual ~IProgressDialog() = default;

    // Shows the dialog when it is hidden, sets status text and position, repaints and lets
    // pending events run.
    virtual void Update(const QString& status, int position) = 0;
    // True once the user pressed Cancel or closed the dialog; false after creation.
    virtual bool CancelPressed() const = 0;
    // Shows the dialog modally and runs `work` once it is shown, exactly once; returns when work
    // returns and the dialog is hidden again: mrCancel when Cancel was pressed by then, else mrOk.
    // An exception of work propagates after the dialog is hidden. Calling it again while work
    // runs raises EInvalidOperation.
    virtual TModalResult ShowModalCallBack(const std::function<void()>& work) = 0;
    virtual bool Visible() const = 0;
};

class IProgressService {
public:
    virtual ~IProgressService() = default;
    // A new hidden dialog. Raises an Exception when it cannot be created.
    virtual std::unique_ptr<IProgressDialog> Create(const TProgressSetup& setup) = 0;
};

}  // namespace klv
