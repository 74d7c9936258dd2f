/*
 * Runs the modules' hooks over one list: forward to start, backward to shut down. Each entry's
 * Started flag decides what still has to run, so AddModule can serve a late module by calling
 * Initialize again, and Finalize passes over modules that did not start.
 */
#include "platform/core/Application.h"

#include <algorithm>

namespace klv {

TApplication::TApplication() : TComponent(nullptr) {}

TApplication::~TApplication() { Finalize(); }

void TApplication::AddModule(const QString& name, std::function<void()> startup,
                             std::function<void()> shutdown) {
    if (HasModule(name))
        throw EInvalidOperation(QStringLiteral("Module %1 is already added").arg(name));
    FModules.push_back(TModule{name, std::move(startup), std::move(shutdown), false});
    if (FInitialized) Initialize();
}

bool TApplication::HasModule(const QString& name) const {
    return std::any_of(FModules.begin(), FModules.end(),
                       [&](const TModule& m) { return m.Name == name; });
}

void TApplication::Initialize() {
    FInitialized = true;
    // By index, with a copy of the hook: a hook may add modules (and so move the list).
    for (size_t i = 0; i < FModules.size(); ++i) {
        if (FModules[i].Started) continue;
        const std::function<void()> startup = FModules[i].Startup;
        if (startup) startup();
        FModules[i].Started = true;
    }
}

void TApplication::Finalize() {
    // Components go while the modules are still started, so their destructors can use what the
    // start-up hooks set up.
    DestroyComponents();
    // The test comes before the decrement: three modules give i = 2, 1, 0, and an empty list never
    // enters the loop.
    for (size_t i = FModules.size(); i-- > 0;) {
        if (!FModules[i].Started) continue;
        // Cleared before the hook runs, so a hook that throws is not run again by a later
        // Finalize.
        FModules[i].Started = false;
        const std::function<void()> shutdown = FModules[i].Shutdown;
        if (shutdown) shutdown();
    }
    FInitialized = false;
}

TApplication& Application() {
    static TApplication application;
    return application;
}

}  // namespace klv
