#pragma once
// TApplication: the process-wide owner of top-level components, and the start-up/shutdown
// sequence of the modules.
//
// Top-level components (report holders, data modules, the shared data manager) are created with
// &Application() as owner; code that needs "all components of the application" (the dataset list
// of a data manager at run time) walks Application().Components(i).
//
// Modules add their hooks with AddModule in layer order (core, gfx, ..., model, widgets);
// Initialize runs the start-up hooks once, in that order (where modules register their
// streamable classes and fill their registries); Finalize first frees the owned components and
// then runs the shutdown hooks in reverse order (unregistering). Modules are added explicitly by
// the library's init function, not by static initialisers, whose order across files is undefined.

#include "platform/core/Component.h"

#include <functional>
#include <vector>

namespace klv {

class TApplication : public TComponent {
public:
    TApplication();
    ~TApplication() override;

    // Adds a module; when the application is already initialised its start-up runs at once.
    // EInvalidOperation for a name added before.
    void AddModule(const QString& name, std::function<void()> startup,
                   std::function<void()> shutdown);
    bool HasModule(const QString& name) const;
    // Runs the start-up hooks not yet run, in the order added. A hook that raises stops the
    // sequence; the modules started so far stay started (Finalize shuts them down).
    void Initialize();
    // Frees the owned components, then runs the shutdown hooks of the started modules in reverse
    // order; the modules stay added, so Initialize may start them again.
    void Finalize();
    bool Initialized() const { return FInitialized; }

private:
    struct TModule {
        QString Name;
        std::function<void()> Startup;
        std::function<void()> Shutdown;
        bool Started = false;
    };
    std::vector<TModule> FModules;
    bool FInitialized = false;
};

// The application object (created on first use, destroyed at process exit).
TApplication& Application();

}  // namespace klv
