#pragma once
// How a modal dialog or message box closed, with the platform's member names.

namespace klv {

enum class TModalResult {
    mrNone,
    mrOk,
    mrCancel,
    mrAbort,
    mrRetry,
    mrIgnore,
    mrYes,
    mrNo,
    mrAll,
    mrNoToAll,
    mrYesToAll
};

}  // namespace klv
