/*
 * Checks how number, date and currency formats are chosen from the locale variables of the
 * environment or from a name given by the user. ProcessFormatSettings asks a lookup function for
 * each variable, so the cases bring their own environment and leave that of the process alone.
 */
#include "apps/kalvento/CommandLine.h"
#include "apps/kalvento/ProcessLocale.h"

#include <gtest/gtest.h>
#include <QMap>

namespace klv::cli {
namespace {

// LC_ALL goes before the variable of a category, and that before LANG: with LC_ALL=en_GB.UTF-8 and
// LC_TIME=de_DE.UTF-8 the date is still dd/MM/yyyy. C, POSIX and an empty environment give the
// same defaults.
TEST(ProcessLocale, EachCategoryFollowsItsVariableAfterLcAll) {
    struct TCase {
        QMap<QString, QString> Environment;
        QChar Decimal;
        QString ShortDate;
        QString Currency;
    };
    // clang-format off
    const TCase cases[] = {
        {{}, '.', "M/d/yyyy", "$"},
        {{{"LANG", "C.UTF-8"}}, '.', "M/d/yyyy", "$"},
        {{{"LANG", "de_DE.UTF-8"}}, ',', "dd.MM.yy", "€"},
        {{{"LANG", "C"}, {"LC_TIME", "de_DE.UTF-8"}}, '.', "dd.MM.yy", "$"},
        {{{"LANG", "C"}, {"LC_NUMERIC", "de_DE.UTF-8"}}, ',', "M/d/yyyy", "$"},
        {{{"LANG", "C"}, {"LC_MONETARY", "en_GB"}}, '.', "M/d/yyyy", "£"},
        {{{"LC_ALL", "en_GB.UTF-8"}, {"LC_TIME", "de_DE.UTF-8"}, {"LANG", "de_DE"}}, '.', "dd/MM/yyyy", "£"},
        {{{"LC_ALL", "POSIX"}, {"LANG", "de_DE"}}, '.', "M/d/yyyy", "$"},
    };
    // clang-format on
    for (const TCase& c : cases) {
        // A variable missing from the map yields an empty string.
        const TFormatSettings s =
            ProcessFormatSettings([&](const char* name) { return c.Environment.value(name); });
        const QString what = QStringList(c.Environment.keys()).join(' ') + " " +
                             QStringList(c.Environment.values()).join(' ');
        EXPECT_EQ(s.DecimalSeparator, c.Decimal) << what.toStdString();
        // "/" in the pattern stands for the date separator, so it is replaced before comparing.
        EXPECT_EQ(QString(s.ShortDateFormat).replace('/', s.DateSeparator), c.ShortDate)
            << what.toStdString();
        EXPECT_EQ(s.CurrencyString, c.Currency) << what.toStdString();
    }
}

TEST(ProcessLocale, TheLocaleOptionTakesKnownNamesOnly) {
    EXPECT_EQ(NamedFormatSettings("de_DE").DecimalSeparator, ',');
    EXPECT_EQ(NamedFormatSettings("de_DE.UTF-8").DateSeparator, '.');
    EXPECT_EQ(NamedFormatSettings("C").ShortDateFormat, "M/d/yyyy");
    // An unknown name is an error and does not fall back to the defaults.
    EXPECT_THROW(NamedFormatSettings("xx_YY"), EUsageError);
}

}  // namespace
}  // namespace klv::cli
