#pragma once
// The number, currency, date and time settings a render uses where the report does not fix its
// own: the process locale, category by category as setlocale(3) reads the environment
// (LC_ALL, else LC_NUMERIC / LC_MONETARY / LC_TIME, else LANG), or the locale --locale names.
// The message language is a separate choice (--lang).

#include "platform/core/FormatSettings.h"

#include <QString>
#include <functional>

namespace klv::cli {

using TEnvironment = std::function<QString(const char* variable)>;

// The settings of the process locale; `environment` reads a variable (the process's own when
// none is given). The C and POSIX locales give the English defaults.
TFormatSettings ProcessFormatSettings(const TEnvironment& environment = {});

// The settings of a locale name such as de_DE or de_DE.UTF-8. EUsageError for a name that
// names no known language.
TFormatSettings NamedFormatSettings(const QString& name);

}  // namespace klv::cli
