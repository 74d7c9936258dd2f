/*
 * Turns locale names into one TFormatSettings. ProcessFormatSettings resolves three categories
 * separately: the numeric one is the base, and the currency and the date and time fields of the
 * other two are copied over it, so one result can mix three locales. Fields that neither copy
 * helper lists keep their LC_NUMERIC values. NamedFormatSettings uses a single name for everything
 * and checks that it is known.
 */
#include "apps/kalvento/ProcessLocale.h"

#include "apps/kalvento/CommandLine.h"

#include <QLocale>

namespace klv::cli {

namespace {

// "de_DE.UTF-8@euro" -> "de_DE": what QLocale takes.
QString LocaleName(const QString& value) {
    return value.section(u'.', 0, 0).section(u'@', 0, 0).trimmed();
}

// An empty name counts too, so unset variables lead to the default settings; C.UTF-8 arrives here
// already cut to C.
bool IsPortable(const QString& name) {
    return name.isEmpty() || name == QLatin1String("C") || name == QLatin1String("POSIX");
}

TFormatSettings SettingsOf(const QString& name) {
    return IsPortable(name) ? TFormatSettings() : TFormatSettings::FromLocale(name);
}

// The first variable with a non-empty value decides, so one set to nothing counts as unset. With
// LC_ALL empty and LC_TIME=en_GB.UTF-8, the date category becomes en_GB and LANG is not read.
QString CategoryLocale(const TEnvironment& environment, const char* category) {
    for (const char* variable : {"LC_ALL", category, "LANG"}) {
        const QString value = environment(variable);
        if (!value.isEmpty()) return LocaleName(value);
    }
    return QString();
}

void TakeCurrency(TFormatSettings& into, const TFormatSettings& from) {
    into.CurrencyString = from.CurrencyString;
    into.CurrencyFormat = from.CurrencyFormat;
    into.NegCurrFormat = from.NegCurrFormat;
    into.CurrencyDecimals = from.CurrencyDecimals;
}

void TakeDatesAndTimes(TFormatSettings& into, const TFormatSettings& from) {
    into.DateSeparator = from.DateSeparator;
    into.TimeSeparator = from.TimeSeparator;
    into.ShortDateFormat = from.ShortDateFormat;
    into.LongDateFormat = from.LongDateFormat;
    into.ShortTimeFormat = from.ShortTimeFormat;
    into.LongTimeFormat = from.LongTimeFormat;
    into.TimeAMString = from.TimeAMString;
    into.TimePMString = from.TimePMString;
    into.ShortMonthNames = from.ShortMonthNames;
    into.LongMonthNames = from.LongMonthNames;
    into.ShortDayNames = from.ShortDayNames;
    into.LongDayNames = from.LongDayNames;
}

}  // namespace

TFormatSettings ProcessFormatSettings(const TEnvironment& environment) {
    const TEnvironment read = environment ? environment : [](const char* variable) {
        return qEnvironmentVariable(variable);
    };
    TFormatSettings settings = SettingsOf(CategoryLocale(read, "LC_NUMERIC"));
    TakeCurrency(settings, SettingsOf(CategoryLocale(read, "LC_MONETARY")));
    TakeDatesAndTimes(settings, SettingsOf(CategoryLocale(read, "LC_TIME")));
    return settings;
}

TFormatSettings NamedFormatSettings(const QString& name) {
    const QString wanted = LocaleName(name);
    if (IsPortable(wanted)) return TFormatSettings();
    // QLocale falls back to the C locale for a name it does not recognise. C and POSIX have
    // returned above, so C here means an unknown name.
    if (QLocale(wanted).language() == QLocale::C)
        throw EUsageError(
            QStringLiteral("unknown locale '%1'; give a name such as de_DE or en_GB").arg(name));
    return TFormatSettings::FromLocale(wanted);
}

}  // namespace klv::cli
