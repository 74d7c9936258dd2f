#pragma once
// Start-up of kalvento_widgets. A host that links the library calls AddWidgetsModule() before
// Application().Initialize(): when the process runs a QApplication, start-up replaces the
// headless user-interface services with the windows (progress dialog, message box, parameter
// prompt, print and export setup); without one (a batch job, a server, QCoreApplication or
// QGuiApplication only) the headless services stay. Shutdown puts the previous services back.

#include "platform/ui/UiServices.h"

namespace klv {

// The windowed services.
TUiServices WidgetUiServices();

void RegisterWidgetUiServices();
void UnRegisterWidgetUiServices();

// Adds the "widgets" module to the application; a second call does nothing.
void AddWidgetsModule();

}  // namespace klv
