/*
 * Each request goes to the sink first and is then answered from the request alone, so the sink
 * sees the message but cannot influence the result.
 */
#include "platform/ui/HeadlessMessageBox.h"

#include <QCoreApplication>

#include <cstdio>

namespace klv {

THeadlessMessageBox::THeadlessMessageBox(TSink sink) : FSink(std::move(sink)) {}

TModalResult THeadlessMessageBox::MessageDlg(const TMessageRequest& request) {
    if (FSink) FSink(request);
    return DefaultAnswer(request);
}

TModalResult THeadlessMessageBox::DefaultAnswer(const TMessageRequest& request) {
    if (request.Buttons.empty()) return TModalResult::mrOk;
    // The sign is tested first because the cast to size_t turns -1 into a huge number. With two
    // buttons, both -1 and 2 fall back to button 0.
    const bool inside =
        request.DefaultButton >= 0 && size_t(request.DefaultButton) < request.Buttons.size();
    return ModalResultOf(request.Buttons[inside ? size_t(request.DefaultButton) : 0]);
}

void THeadlessMessageBox::WriteToStderr(const TMessageRequest& request) {
    QString caption = request.Caption;
    if (caption.isEmpty() && QCoreApplication::instance())
        caption = QCoreApplication::applicationName();
    const QString line =
        caption.isEmpty() ? request.Text : caption + QStringLiteral(": ") + request.Text;
    // The text is written by its length, so a null character inside it does not cut it short.
    const QByteArray bytes = line.toUtf8() + '\n';
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stderr);
}

}  // namespace klv
