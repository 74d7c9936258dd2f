// Printer tests need a QGuiApplication: Qt answers printer and font questions through the GUI
// platform plugin (offscreen under test).
#include "tests/support/GuiTestEnvironment.h"

namespace {

const bool kGuiRegistered = klv::test::RegisterGuiTestEnvironment();

}  // namespace
