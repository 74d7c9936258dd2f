#pragma once
// Runs a command that opens a modal window, and closes that window once it shows, so that a test
// reaches what the command does after it. `inspect` sees the window before it closes.
#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <functional>

namespace klv::test {

// True when a modal window opened while `command` ran.
inline bool RunClosingModals(const std::function<void()>& command,
                             const std::function<void(QWidget*)>& inspect = {}) {
    bool opened = false;
    QTimer closer;
    closer.setInterval(50);
    QObject::connect(&closer, &QTimer::timeout, [&] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            opened = true;
            if (inspect) inspect(modal);
            modal->close();
        }
    });
    closer.start();
    command();
    return opened;
}

}  // namespace klv::test
