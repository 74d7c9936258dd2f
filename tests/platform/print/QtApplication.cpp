// Printer tests need a QGuiApplication: Qt answers printer and font questions through the GUI
// platform plugin (offscreen under test).
#include <QGuiApplication>
#include <gtest/gtest.h>

namespace {

class QtApplicationEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        if (!QCoreApplication::instance()) FApp = new QGuiApplication(FArgc, FArgv);
    }
    void TearDown() override {
        delete FApp;
        FApp = nullptr;
    }

private:
    int FArgc = 1;
    char FName[16] = "print_tests";
    char* FArgv[2] = {FName, nullptr};
    QGuiApplication* FApp = nullptr;
};

const auto* const kEnvironment = ::testing::AddGlobalTestEnvironment(new QtApplicationEnvironment);

}  // namespace
