/*
 * Bundles the windowed services and swaps them in at start-up, keeping the replaced set for
 * shutdown. The saved set also serves as the flag that the swap has happened, so registering and
 * unregistering can each be repeated without harm to it.
 */
#include "preview/WidgetsModule.h"

#include "controls/WidgetMessageBox.h"
#include "controls/WidgetOpenFile.h"
#include "controls/WidgetParameterPrompt.h"
#include "controls/WidgetProgress.h"
#include "dialogs/PropertyEditors.h"
#include "platform/core/Application.h"
#include "preview/PrintSetupDialog.h"

#include <QApplication>
#include <optional>

namespace klv {

namespace {

// The services that were in place before start-up, to put back at shutdown.
std::optional<TUiServices>& PreviousServices() {
    // Created on first use, so it does not depend on the initialization order of other files.
    static std::optional<TUiServices> previous;
    return previous;
}

}  // namespace

TUiServices WidgetUiServices() {
    TUiServices services;
    services.Progress = std::make_shared<TWidgetProgressService>();
    services.MessageBox = std::make_shared<TWidgetMessageBox>();
    services.ParameterPrompt = std::make_shared<TWidgetParameterPrompt>();
    services.PrintSetup = std::make_shared<TWidgetPrintSetup>();
    services.ExportSetup = std::make_shared<TWidgetExportSetup>();
    services.OpenFile = std::make_shared<TWidgetOpenFileDialog>();
    return services;
}

void RegisterWidgetUiServices() {
    // Done before the QApplication test, so the property editors are registered in processes
    // without windows too.
    RegisterPropertyEditors();
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return;
    // A second swap would save the windowed services as the previous ones and lose the originals.
    if (PreviousServices()) return;
    PreviousServices() = SetUiServices(WidgetUiServices());
}

void UnRegisterWidgetUiServices() {
    UnRegisterPropertyEditors();
    if (!PreviousServices()) return;
    SetUiServices(*PreviousServices());
    // Emptied so that a later start-up can swap again.
    PreviousServices().reset();
}

void AddWidgetsModule() {
    if (Application().HasModule(QStringLiteral("widgets"))) return;
    Application().AddModule(QStringLiteral("widgets"), RegisterWidgetUiServices,
                            UnRegisterWidgetUiServices);
}

}  // namespace klv
