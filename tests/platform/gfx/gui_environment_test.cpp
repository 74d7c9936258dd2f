// Font measurement and raster drawing need the GUI platform (offscreen under test) for the whole
// test program.
#include "tests/support/GuiTestEnvironment.h"

namespace {

const bool kGuiRegistered = klv::test::RegisterGuiTestEnvironment();

}  // namespace
