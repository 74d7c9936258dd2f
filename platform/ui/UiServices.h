#pragma once
// The process's implementations of the interactive services. Headless ones serve until the
// windowed application registers its own at start-up; a test may put in its own and put the
// previous ones back.
//
// The headless progress draws a terminal progress bar when stderr is a terminal and reports
// nowhere otherwise; the headless message box writes to stderr and answers the default button;
// the prompt and the setups answer OK with the values they have; the open-file dialog cancels.

#include "platform/ui/MessageBox.h"
#include "platform/ui/OpenFileDialog.h"
#include "platform/ui/ParameterPrompt.h"
#include "platform/ui/PrintSetup.h"
#include "platform/ui/ProgressDialog.h"

#include <memory>

namespace klv {

struct TUiServices {
    std::shared_ptr<IProgressService> Progress;
    std::shared_ptr<IMessageBox> MessageBox;
    std::shared_ptr<IParameterPrompt> ParameterPrompt;
    std::shared_ptr<IPrintSetup> PrintSetup;
    std::shared_ptr<IExportSetup> ExportSetup;
    std::shared_ptr<IOpenFileDialog> OpenFile;
};

TUiServices HeadlessUiServices();

// A copy of the current services, every member set. Safe from any thread; a caller keeps its
// services alive while it uses them even when they are replaced meanwhile.
TUiServices UiServices();

// Replaces the services; members left null take the headless default. Returns the previous ones.
TUiServices SetUiServices(TUiServices services);

}  // namespace klv
