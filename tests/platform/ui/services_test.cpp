/*
 * Checks that the process-wide set of UI services stays complete: installing a partly filled set
 * gets its gaps filled, and the set it replaces is returned for restoring.
 */
#include "platform/ui/UiServices.h"

#include "platform/ui/HeadlessMessageBox.h"

#include <gtest/gtest.h>

namespace klv {
namespace {

TEST(UiServices, EveryServiceIsSetAndMissingOnesFallBackToHeadless) {
    const TUiServices initial = UiServices();
    EXPECT_TRUE(initial.Progress && initial.MessageBox && initial.ParameterPrompt &&
                initial.PrintSetup && initial.ExportSetup);

    auto box = std::make_shared<THeadlessMessageBox>(THeadlessMessageBox::TSink());
    TUiServices mine;
    mine.MessageBox = box;
    const TUiServices previous = SetUiServices(mine);
    EXPECT_EQ(previous.MessageBox, initial.MessageBox);

    const TUiServices current = UiServices();
    EXPECT_EQ(current.MessageBox, box);
    EXPECT_TRUE(current.Progress && current.ParameterPrompt && current.PrintSetup &&
                current.ExportSetup);

    // The set is shared by the whole process, so the old one goes back for later tests.
    SetUiServices(previous);
    EXPECT_EQ(UiServices().MessageBox, initial.MessageBox);
}

}  // namespace
}  // namespace klv
