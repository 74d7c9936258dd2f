// One QApplication for every widget test of the program (offscreen unless the test's
// environment says otherwise), made before the first test and deleted after the last.
#include <gtest/gtest.h>
#include <QApplication>

namespace {

class TWidgetTestEnvironment : public ::testing::Environment {
public:
    void SetUp() override { FApp = new QApplication(FArgc, FArgv); }
    void TearDown() override {
        delete FApp;
        FApp = nullptr;
    }

private:
    int FArgc = 1;
    char FName[16] = "klv_widgets";
    char* FArgv[2] = {FName, nullptr};
    QApplication* FApp = nullptr;
};

const bool kRegistered = (::testing::AddGlobalTestEnvironment(new TWidgetTestEnvironment), true);

}  // namespace
