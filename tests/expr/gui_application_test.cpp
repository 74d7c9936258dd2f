// Canvas text measurement realizes fonts through Qt's GUI platform (offscreen under test), which
// needs a QGuiApplication for the whole test program.
#include "tests/support/GuiTestEnvironment.h"

namespace {

const bool kGuiRegistered = klv::test::RegisterGuiTestEnvironment();

}  // namespace
