/*
 * Checks the mapping between language ids, two-letter codes and locales, and the detection of the
 * system language. The first test goes from id to code and back, the second from a given locale to
 * an id, and the third reads the id from the system locale while ScopedSystemLocale replaces it.
 * That locale is shared state, so the third test also checks that it is restored.
 */
#include "resources/Language.h"

#include <gtest/gtest.h>

namespace klv {
namespace {

TEST(Language, ShiftIsTheOrdinalInTableOrder) {
    // A row's position is its expected shift, for example 3 for German. The loop indexes this
    // array up to KlvLanguageCount, so a new language needs its row here, at its ordinal.
    const std::pair<TKlvLangID, const char*> order[] = {
        {TKlvLangID::lnEnglish, "en"},   {TKlvLangID::lnRussian, "ru"},
        {TKlvLangID::lnUkrainian, "uk"}, {TKlvLangID::lnGerman, "de"},
        {TKlvLangID::lnFrench, "fr"},    {TKlvLangID::lnSpanish, "es"},
        {TKlvLangID::lnSwedish, "sv"},   {TKlvLangID::lnCzech, "cs"},
        {TKlvLangID::lnDutch, "nl"},
    };
    for (int shift = 0; shift < KlvLanguageCount; ++shift) {
        EXPECT_EQ(int(order[shift].first), shift);
        EXPECT_EQ(LanguageCode(order[shift].first), QLatin1StringView(order[shift].second));
        EXPECT_EQ(LangIDFromCode(QString::fromLatin1(order[shift].second)), order[shift].first);
    }
    // An unknown code gives an empty optional, whereas LangIDForLocale turns an unknown locale
    // such as pl_PL into English.
    EXPECT_FALSE(LangIDFromCode(u"pl").has_value());
}

TEST(Language, LocaleSelectsItsTableAndOthersGiveEnglish) {
    // clang-format off
    const std::pair<const char*, TKlvLangID> cases[] = {
        {"cs_CZ", TKlvLangID::lnCzech},   {"de_DE", TKlvLangID::lnGerman},    {"de_AT", TKlvLangID::lnGerman},
        {"fr_CA", TKlvLangID::lnFrench},  {"nl_BE", TKlvLangID::lnDutch},     {"ru_RU", TKlvLangID::lnRussian},
        {"sv_SE", TKlvLangID::lnSwedish}, {"uk_UA", TKlvLangID::lnUkrainian},
        {"es_ES", TKlvLangID::lnEnglish},  // Spanish is chosen explicitly only
        {"es_MX", TKlvLangID::lnEnglish},  {"en_GB", TKlvLangID::lnEnglish},  {"pl_PL", TKlvLangID::lnEnglish},
        {"C", TKlvLangID::lnEnglish},
    };
    // clang-format on
    for (const auto& [name, expected] : cases)
        EXPECT_EQ(LangIDForLocale(QLocale(QLatin1StringView(name))), expected) << name;
}

TEST(Language, DetectionFollowsTheSetSystemLocaleEveryCall) {
    const QLocale before = SystemLocale();
    {
        ScopedSystemLocale german(QLocale(QLocale::German, QLocale::Germany));
        EXPECT_EQ(SystemLangID(), TKlvLangID::lnGerman);
        {
            ScopedSystemLocale spanish(QLocale(QLocale::Spanish, QLocale::Spain));
            EXPECT_EQ(SystemLangID(), TKlvLangID::lnEnglish);
        }
        // Closing the inner scope must bring back the German override, not the real system locale.
        EXPECT_EQ(SystemLangID(), TKlvLangID::lnGerman);
    }
    EXPECT_EQ(SystemLocale(), before);
    EXPECT_EQ(SystemLocale(), QLocale::system());
}

}  // namespace
}  // namespace klv
