#pragma once
// Window commands run from the event loop: an exception must not cross it, so it is shown as an
// error box through the message-box service instead.

#include <functional>

namespace klv {

void RunGuarded(const std::function<void()>& command);

}  // namespace klv
