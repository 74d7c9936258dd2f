// Canvas text measurement realizes fonts through Qt's GUI platform (offscreen under test), which
// needs a QGuiApplication for the whole test program.
#include <QGuiApplication>

#include <gtest/gtest.h>

namespace {

class GuiApplicationEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        if (!QCoreApplication::instance())
            FApp = new QGuiApplication(FArgc, FArgv);
    }
    void TearDown() override {
        delete FApp;
        FApp = nullptr;
    }

private:
    int FArgc = 1;
    char FName[16] = "expr_tests";
    char* FArgv[2] = {FName, nullptr};
    QGuiApplication* FApp = nullptr;
};

const auto* const kEnvironment = ::testing::AddGlobalTestEnvironment(new GuiApplicationEnvironment);

}  // namespace
