// The PDF filter measures and embeds fonts, and the walker realizes them, through Qt's GUI
// platform (offscreen under test): one QGuiApplication for the whole test program.
#include "tests/support/GuiTestEnvironment.h"

namespace {

const bool kGuiRegistered = klv::test::RegisterGuiTestEnvironment();

}  // namespace
