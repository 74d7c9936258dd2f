#include "apps/desktop/DesktopScope.h"

#include "preview/WidgetsModule.h"

namespace klv::desktop {

// The widgets module joins before the engine scope initializes the application's modules.
TDesktopScope::TDesktopScope() {
    AddWidgetsModule();
    FEngine.emplace();
}

}  // namespace klv::desktop
