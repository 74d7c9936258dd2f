#pragma once
// The start-up and shutdown of a windowed program: the report classes, barcodes and export
// filters of the engine, and the windows' services (progress dialog, message boxes, parameter
// prompt, print and export setup) for the life of the object. A QApplication must exist first.

#include "apps/kalvento/Jobs.h"

#include <optional>

namespace klv::desktop {

class TDesktopScope {
public:
    TDesktopScope();
    TDesktopScope(const TDesktopScope&) = delete;
    TDesktopScope& operator=(const TDesktopScope&) = delete;

private:
    std::optional<cli::TEngineScope> FEngine;
};

}  // namespace klv::desktop
