#pragma once
// A message box without a window: it hands the message to a sink and answers with the default
// button (mrOk when the request has no buttons; the first button when the default index is
// outside the list). The default sink writes "caption: text" to stderr, so that a batch run
// still tells its user what the message said.

#include "platform/ui/MessageBox.h"

#include <functional>

namespace klv {

class THeadlessMessageBox : public IMessageBox {
public:
    using TSink = std::function<void(const TMessageRequest&)>;

    explicit THeadlessMessageBox(TSink sink = WriteToStderr);

    TModalResult MessageDlg(const TMessageRequest& request) override;

    // The answer without asking anyone (see above).
    static TModalResult DefaultAnswer(const TMessageRequest& request);
    static void WriteToStderr(const TMessageRequest& request);

private:
    TSink FSink;
};

}  // namespace klv
