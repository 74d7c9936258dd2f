#pragma once
// The property dialogs of every report control class and of bands, registered with the editor
// registry at start-up (the widgets module) and removed at shutdown.

namespace klv {

void RegisterPropertyEditors();
void UnRegisterPropertyEditors();

}  // namespace klv
