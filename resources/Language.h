#pragma once
// The languages of the message tables and the choice of a language from the system locale.

#include <QLocale>
#include <QString>
#include <optional>

namespace klv {

// The ordinal is the language shift of every message lookup (see GetString). Adding a language
// takes a member at the end, its row in Language.cpp and its table resources/messages/<code>.txt.
enum class TKlvLangID {
    lnEnglish,
    lnRussian,
    lnUkrainian,
    lnGerman,
    lnFrench,
    lnSpanish,
    lnSwedish,
    lnCzech,
    lnDutch
};
inline constexpr int KlvLanguageCount = 9;

// ISO 639-1 code of a language ("en", "ru", ...): the base name of its table file.
QString LanguageCode(TKlvLangID language);
std::optional<TKlvLangID> LangIDFromCode(QStringView code);

// The language a locale's primary language selects: Czech, German, French, Dutch, Russian,
// Swedish and Ukrainian select their own tables; every other language, Spanish included, selects
// English (the Spanish table is only used when chosen explicitly).
TKlvLangID LangIDForLocale(const QLocale& locale);

// The system locale: QLocale::system(), unless a ScopedSystemLocale is in effect.
QLocale SystemLocale();
// LangIDForLocale(SystemLocale()), evaluated afresh at every call.
TKlvLangID SystemLangID();

// Makes SystemLocale() return a given locale for the lifetime of the object (tests, or a host
// that wants its texts in a language other than the desktop's). Scopes nest; process-wide.
class ScopedSystemLocale {
public:
    explicit ScopedSystemLocale(const QLocale& locale);
    ~ScopedSystemLocale();
    ScopedSystemLocale(const ScopedSystemLocale&) = delete;
    ScopedSystemLocale& operator=(const ScopedSystemLocale&) = delete;

private:
    std::optional<QLocale> FPrevious;
};

}  // namespace klv
