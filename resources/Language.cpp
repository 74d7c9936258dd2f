/*
 * Translates between language ids, two-letter codes and Qt locales through one table, and supplies
 * the system locale, which a scoped object can replace for a while. The override is shared by the
 * whole process, so every access to it takes the mutex.
 */
#include "resources/Language.h"

#include <array>
#include <mutex>

namespace klv {
namespace {

struct LanguageInfo {
    TKlvLangID Id;
    const char* Code;
    QLocale::Language
        Locale;  // the locale language that selects it; AnyLanguage: never chosen by locale
};

// In TKlvLangID order.
constexpr std::array<LanguageInfo, KlvLanguageCount> kLanguages = {{
    {TKlvLangID::lnEnglish, "en", QLocale::English},
    {TKlvLangID::lnRussian, "ru", QLocale::Russian},
    {TKlvLangID::lnUkrainian, "uk", QLocale::Ukrainian},
    {TKlvLangID::lnGerman, "de", QLocale::German},
    {TKlvLangID::lnFrench, "fr", QLocale::French},
    {TKlvLangID::lnSpanish, "es", QLocale::AnyLanguage},
    {TKlvLangID::lnSwedish, "sv", QLocale::Swedish},
    {TKlvLangID::lnCzech, "cs", QLocale::Czech},
    {TKlvLangID::lnDutch, "nl", QLocale::Dutch},
}};

std::mutex gLocaleMutex;
std::optional<QLocale> gLocaleOverride;

}  // namespace

// Indexes the table directly by the id, which is why the rows must follow the enum's order.
QString LanguageCode(TKlvLangID language) {
    return QString::fromLatin1(kLanguages[std::size_t(language)].Code);
}

// The comparison is case-sensitive: "de" is found, "DE" is not.
std::optional<TKlvLangID> LangIDFromCode(QStringView code) {
    for (const LanguageInfo& info : kLanguages)
        if (code == QLatin1StringView(info.Code)) return info.Id;
    return std::nullopt;
}

// Only the language counts, not the country: de_AT gives German. A Spanish locale gives English,
// because its row is marked AnyLanguage.
TKlvLangID LangIDForLocale(const QLocale& locale) {
    for (const LanguageInfo& info : kLanguages)
        if (info.Locale != QLocale::AnyLanguage && info.Locale == locale.language()) return info.Id;
    return TKlvLangID::lnEnglish;
}

QLocale SystemLocale() {
    std::lock_guard lock(gLocaleMutex);
    return gLocaleOverride.value_or(QLocale::system());
}

TKlvLangID SystemLangID() { return LangIDForLocale(SystemLocale()); }

// Saves the override it replaces, so scopes can nest; they must end in reverse order to restore
// the right one.
ScopedSystemLocale::ScopedSystemLocale(const QLocale& locale) {
    std::lock_guard lock(gLocaleMutex);
    FPrevious = gLocaleOverride;
    gLocaleOverride = locale;
}

ScopedSystemLocale::~ScopedSystemLocale() {
    std::lock_guard lock(gLocaleMutex);
    gLocaleOverride = FPrevious;
}

}  // namespace klv
