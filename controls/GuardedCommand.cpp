#include "controls/GuardedCommand.h"

#include "platform/core/Exception.h"
#include "platform/ui/UiServices.h"

#include <QString>

namespace klv {

namespace {

QString ErrorText(const std::exception& error) {
    if (auto* e = dynamic_cast<const Exception*>(&error)) return e->Message();
    return QString::fromLocal8Bit(error.what());
}

}  // namespace

void RunGuarded(const std::function<void()>& command) {
    QString text;
    try {
        command();
        return;
    } catch (const std::exception& error) {
        text = ErrorText(error);
    } catch (...) {
        text = QStringLiteral("Unknown error");
    }
    try {
        TMessageRequest request;
        request.Text = text;
        request.Type = TMsgDlgType::mtError;
        UiServices().MessageBox->MessageDlg(request);
    } catch (...) {
        // The box itself failed: there is nobody left to tell; the window stays usable.
    }
}

}  // namespace klv
