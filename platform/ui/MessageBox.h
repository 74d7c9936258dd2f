#pragma once
// Message boxes: a text, a kind and a set of buttons; the answer is the button pressed.

#include "platform/ui/ModalResult.h"

#include <QString>
#include <vector>

namespace klv {

enum class TMsgDlgType { mtWarning, mtError, mtInformation, mtConfirmation, mtCustom };

enum class TMsgDlgBtn {
    mbYes,
    mbNo,
    mbOK,
    mbCancel,
    mbAbort,
    mbRetry,
    mbIgnore,
    mbAll,
    mbNoToAll,
    mbYesToAll
};

// The answer a button gives.
TModalResult ModalResultOf(TMsgDlgBtn button);

struct TMessageRequest {
    QString Caption;  // empty: the application's name
    QString Text;
    TMsgDlgType Type = TMsgDlgType::mtInformation;
    std::vector<TMsgDlgBtn> Buttons{TMsgDlgBtn::mbOK};  // in the order shown; empty counts as OK
    int DefaultButton = 0;                              // index into Buttons
};

class IMessageBox {
public:
    virtual ~IMessageBox() = default;
    virtual TModalResult MessageDlg(const TMessageRequest& request) = 0;
};

}  // namespace klv
