#pragma once
// Message boxes as windows: a QMessageBox with the request's kind, text and buttons in their
// order, the default button focused. The caption is the application's name when none is given.

#include "platform/ui/MessageBox.h"

class QMessageBox;

namespace klv {

class TWidgetMessageBox : public IMessageBox {
public:
    TModalResult MessageDlg(const TMessageRequest& request) override;

    // The box of a request, not shown; each button carries its answer in the property
    // "klvModalResult". For tests and for callers that show it themselves.
    static QMessageBox* Build(const TMessageRequest& request);
};

}  // namespace klv
