// The whole test program runs inside one engine start-up (report classes and export filters
// registered) and one QGuiApplication, as the command line does.
#include "apps/kalvento/Jobs.h"

#include <gtest/gtest.h>
#include <QGuiApplication>
#include <memory>

namespace {

class CliEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        if (!QCoreApplication::instance()) FApp = std::make_unique<QGuiApplication>(FArgc, FArgv);
        FEngine = std::make_unique<klv::cli::TEngineScope>();
    }
    void TearDown() override {
        FEngine.reset();
        FApp.reset();
    }

private:
    int FArgc = 1;
    char FName[16] = "apps_tests";
    char* FArgv[2] = {FName, nullptr};
    std::unique_ptr<QGuiApplication> FApp;
    std::unique_ptr<klv::cli::TEngineScope> FEngine;
};

const auto* const kEnvironment = ::testing::AddGlobalTestEnvironment(new CliEnvironment);

}  // namespace
