#pragma once
// Answers the next modal dialog from the event loop: `act` runs on it once it is up (to edit
// its controls), then it is accepted or rejected.

#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <functional>

namespace klv::test {

template <class Dialog = QDialog>
void AnswerNextDialog(bool accept, std::function<void(Dialog&)> act = {}) {
    auto attempt = std::make_shared<std::function<void()>>();
    *attempt = [=] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog) {
            QTimer::singleShot(10, *attempt);
            return;
        }
        if (act) act(*static_cast<Dialog*>(dialog));
        accept ? dialog->accept() : dialog->reject();
    };
    QTimer::singleShot(0, *attempt);
}

}  // namespace klv::test
