#pragma once
// The scripted export of the windowed programs (--export FILE): every stored page written to
// FILE in the format its extension names (.qdx keeps the prepared report).

#include "apps/kalvento/OutputFormat.h"

#include <QString>

namespace klv {
class TKvPrintBaseComponent;
}

namespace klv::desktop {

// The format `fileName`'s extension names; EUsageError when it names none. Asked before any
// work, so that a wrong name fails at once.
cli::TOutputFormat ExportFormatOf(const QString& fileName);

// Exception when there are no pages or the writing fails.
void ExportAllPages(TKvPrintBaseComponent& component, const QString& fileName,
                    const cli::TOutputFormat& format);

}  // namespace klv::desktop
