// A process without a QApplication (here a QGuiApplication, as a batch job may run) keeps the
// headless services when the widgets module starts.
#include "platform/core/Application.h"
#include "platform/ui/HeadlessProgress.h"
#include "platform/ui/UiServices.h"
#include "preview/WidgetsModule.h"
#include "tests/support/GuiTestEnvironment.h"

namespace klv {
namespace {

const bool kGuiRegistered = test::RegisterGuiTestEnvironment();

TEST(WidgetsModule, WithoutAQApplicationTheHeadlessServicesStay) {
    AddWidgetsModule();
    AddWidgetsModule();  // a second call adds nothing
    Application().Initialize();
    EXPECT_NE(dynamic_cast<THeadlessProgressService*>(UiServices().Progress.get()), nullptr);
    Application().Finalize();
}

}  // namespace
}  // namespace klv
