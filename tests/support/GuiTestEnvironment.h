#pragma once
// One QGuiApplication for a whole test program: Qt answers font, glyph and printer questions
// through its GUI platform plugin (offscreen under test). A test folder registers it once, in one
// of its files:
//
//     const bool kGuiRegistered = klv::test::RegisterGuiTestEnvironment();
//
// The application is made before the first test and deleted after the last one; a program that
// already has an application keeps its own.

#include <gtest/gtest.h>
#include <QGuiApplication>

namespace klv::test {

class TGuiTestEnvironment : public ::testing::Environment {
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
    char FName[16] = "klv_tests";
    char* FArgv[2] = {FName, nullptr};
    QGuiApplication* FApp = nullptr;
};

// Registers the environment with GoogleTest (which owns it); the result only gives the static
// initializer something to hold.
inline bool RegisterGuiTestEnvironment() {
    ::testing::AddGlobalTestEnvironment(new TGuiTestEnvironment);
    return true;
}

}  // namespace klv::test
