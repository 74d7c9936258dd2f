#include "resources/Messages.h"

#include "resources/Language.h"
#include "resources/MessageIds.h"
#include "resources/MessageTable.h"
#include "resources/SysData.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <ostream>

// Readable QString values in failure messages.
inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

namespace klv {
namespace {

constexpr int kEnglish = 0;
constexpr int kGerman = int(TKlvLangID::lnGerman);

// Every message number that has a text in the language of shift.
QList<int> NumbersOf(int shift) {
    QList<int> numbers;
    for (int n = MessageTable::MinNumber; n <= MessageTable::MaxNumber; ++n)
        if (!LoadResString(MessageResourceId(shift, n)).isEmpty()) numbers.append(n);
    return numbers;
}

// printf-style placeholders of a text in order (%d, %s, %5.2f, %0:s ...); "%%" is no placeholder.
QStringList Placeholders(const QString& text) {
    static const QRegularExpression re(
        QStringLiteral("%%|%(?:\\d+:)?-?\\d*(?:\\.\\d+)?[dsuefgnmpx]"),
        QRegularExpression::CaseInsensitiveOption);
    QStringList found;
    for (const QRegularExpressionMatch& m : re.globalMatch(text))
        if (m.captured() != QLatin1StringView("%%")) found.append(m.captured().toLower());
    return found;
}

// Number of accelerator marks: a single "&" (a doubled "&&" is a literal ampersand).
int Accelerators(const QString& text) {
    int count = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] != u'&') continue;
        if (i + 1 < text.size() && text[i + 1] == u'&')
            ++i;
        else
            ++count;
    }
    return count;
}

TEST(Messages, CompiledTablesHaveNoProblemsAndCoverEveryLanguage) {
    for (const MessageFileProblem& p : MessageFileProblems())
        ADD_FAILURE() << p.File.toStdString() << ".txt line " << p.Line << ": "
                      << p.Reason.toStdString();
    for (int shift = 0; shift < KlvLanguageCount; ++shift)
        EXPECT_FALSE(NumbersOf(shift).isEmpty())
            << "no table for " << LanguageCode(TKlvLangID(shift)).toStdString();
}

TEST(Messages, TextsLieAtTheirResourceNumbers) {
    EXPECT_EQ(LoadResString(12054), QStringLiteral("Preparing..."));
    EXPECT_EQ(LoadResString(11103), QStringLiteral("&OK"));
    EXPECT_EQ(LoadResString(12164), QStringLiteral("Kalvento generated"));
    // German "Preparing..." lies 3 x 2000 above the English one.
    EXPECT_FALSE(LoadResString(12054 + 3 * 2000).isEmpty());
    EXPECT_EQ(LoadResString(12054 + 3 * 2000), GetString(kGerman, 2054));
    EXPECT_TRUE(LoadResString(11000).isEmpty());
    for (int shift = 0; shift < KlvLanguageCount; ++shift)
        for (int n : NumbersOf(shift))
            ASSERT_EQ(GetString(shift, n), LoadResString(MessageResourceId(shift, n)))
                << shift << " " << n;
}

TEST(Messages, QuotedEnglishTextsAreExact) {
    // clang-format off
    const std::pair<int, const char*> cases[] = {
        {1013, "NewKlvControl"},
        {1049, "Band"},
        {1059, "ReportSummary"},
        {1094, "Display Name:"},
        {1790, "Report parameters"},
        {2050, "Can't create a process dialog!"},
        {2051, "Preparing page %d on the bar %d..."},
        {2052, "Printing page %d on the bar %d (copy #%d)..."},
        {2066, "First pass: "},
        {2076, "Property %s wasn't specified."},
        {2077, "Dataset is not active."},
        {1131, " Size "},
        {2161, "Enter page numbers and/or page ranges separated by commas. %sFor example, 1,3,5-12."},
    };
    // clang-format on
    for (const auto& [n, text] : cases)
        EXPECT_EQ(GetString(kEnglish, n), QString::fromUtf8(text)) << n;
}

TEST(Messages, MissingTranslationFallsBackToEnglish) {
    // The banner is English only; German lacks it and gets the English text.
    ASSERT_TRUE(LoadResString(MessageResourceId(kGerman, 1080)).isEmpty());
    EXPECT_EQ(GetString(kGerman, 1080), GetString(kEnglish, 1080));
    EXPECT_FALSE(GetString(kGerman, 1080).isEmpty());
    // A text the German table has is not replaced by English.
    EXPECT_NE(GetString(kGerman, 2054), GetString(kEnglish, 2054));
}

TEST(Messages, FailuresGiveAnEmptyText) {
    // clang-format off
    const std::pair<int, int> cases[] = {
        {0, 2999},     // no English text
        {3, 2999},     // nor a German one
        {0, 1000},     // below the table range
        {0, 3001},     // would read Russian 1001 through the numbering rule
        {-1, 3001},    // would read English 1001
        {KlvLanguageCount, 1001},
        {-5, 2054},
    };
    // clang-format on
    for (const auto& [shift, n] : cases)
        EXPECT_TRUE(GetString(shift, n).isEmpty()) << shift << " " << n;
}

TEST(Messages, SystemDataNamesAreTheExpressionNames) {
    const char* names[] = {"Date",     "Time",     "DateTime",    "Author",    "ReportTitle",
                           "Subject",  "Keywords", "PageNo",      "PageCount", "BarNo",
                           "BarCount", "ColumnNo", "ColumnCount", "DetailNo",  "BandLineNo"};
    for (int k = 0; k < KlvSysDataTypeCount; ++k)
        EXPECT_EQ(GetSysDataName(kEnglish, TKlvSysDataType(k)), QLatin1StringView(names[k]));
    EXPECT_EQ(GetSysDataName(kEnglish, TKlvSysDataType::sdPageNo), QStringLiteral("PageNo"));
    for (const char* format : arrSysDataFormat)
        EXPECT_TRUE(QLatin1StringView(format).endsWith(u' ')) << format;
}

TEST(Messages, TranslationsKeepPlaceholdersAndAccelerators) {
    for (int shift = 1; shift < KlvLanguageCount; ++shift) {
        const std::string language = LanguageCode(TKlvLangID(shift)).toStdString();
        for (int n : NumbersOf(shift)) {
            const QString english = LoadResString(MessageResourceId(kEnglish, n));
            const QString text = LoadResString(MessageResourceId(shift, n));
            if (english.isEmpty()) {
                ADD_FAILURE() << language << " " << n << " has no English original";
                continue;
            }
            EXPECT_EQ(Placeholders(text), Placeholders(english))
                << language << " " << n << ": " << text.toStdString();
            EXPECT_EQ(Accelerators(text), Accelerators(english))
                << language << " " << n << ": " << text.toStdString();
        }
    }
}

// The translated captions with accelerators that share one dialog must not share a key. (The
// English captions are the established texts and keep their clashes, such as "&Cancel" and
// "&Case Sensitive".)
TEST(Messages, TranslatedAcceleratorsAreUniqueWithinADialog) {
    // clang-format off
    const std::pair<const char*, QList<int>> dialogs[] = {
        {"designer options", {1103, 1104, 1571, 1572, 1581, 1582, 1583, 1584, 1585, 1586}},
        {"find text", {1103, 1104, 1841, 1843}},
        {"wizard before its last step", {2101, 2102, 1104}},
        {"wizard at its last step", {2101, 2102, 2103}},
        {"report settings", {1103, 1104, 1651}},
    };
    // clang-format on
    for (int shift = 1; shift < KlvLanguageCount; ++shift) {
        for (const auto& [dialog, numbers] : dialogs) {
            QMap<QChar, int> keys;
            for (int n : numbers) {
                const QString text = GetString(shift, n);
                const qsizetype at =
                    QString(text).replace(QStringLiteral("&&"), QStringLiteral("__")).indexOf(u'&');
                ASSERT_GE(at, 0) << shift << " " << n;
                const QChar key = text[at + 1].toLower();
                EXPECT_FALSE(keys.contains(key))
                    << LanguageCode(TKlvLangID(shift)).toStdString() << " " << dialog << ": " << n
                    << " and " << keys.value(key) << " share a key";
                keys.insert(key, n);
            }
        }
    }
}

// Every literal message number passed to GetString anywhere in the sources must have an
// English text, so that no caption or error message comes out empty.
TEST(Messages, EveryNumberTheSourcesAskForHasEnglishText) {
    const QDir root(QStringLiteral(KLV_TEST_DATA "/../.."));
    static const QRegularExpression call(
        QStringLiteral("GetString\\s*\\(\\s*[^,();]+,\\s*(\\d+)\\s*\\)"));
    int calls = 0;
    for (const QString& top : root.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        if (top == QLatin1StringView("tests") || top == QLatin1StringView("build")) continue;
        QDirIterator it(root.filePath(top), {QStringLiteral("*.cpp"), QStringLiteral("*.h")},
                        QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile file(it.next());
            ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
            const QString source = QString::fromUtf8(file.readAll());
            for (const QRegularExpressionMatch& m : call.globalMatch(source)) {
                ++calls;
                EXPECT_FALSE(GetString(kEnglish, m.captured(1).toInt()).isEmpty())
                    << file.fileName().toStdString() << " asks for message "
                    << m.captured(1).toStdString();
            }
        }
    }
    RecordProperty("GetStringCalls", calls);
}

// Every message the code names through resources/MessageIds.h has its own text in every language
// (English alone for the runs marked so), and no two rows claim the same number.
TEST(Messages, EveryNamedMessageHasTextInEveryLanguage) {
    QList<int> claimed;
    for (const msg::TMessageRun& run : msg::kRuns) {
        const int languages = run.Languages == msg::TLanguages::EnglishOnly ? 1 : KlvLanguageCount;
        for (int n = run.First; n < run.First + run.Count; ++n) {
            EXPECT_FALSE(claimed.contains(n)) << run.Name << " claims message " << n << " twice";
            claimed.append(n);
            for (int shift = 0; shift < languages; ++shift)
                EXPECT_FALSE(LoadResString(MessageResourceId(shift, n)).isEmpty())
                    << run.Name << ": message " << n << " has no text in "
                    << LanguageCode(TKlvLangID(shift)).toStdString();
        }
    }
}

}  // namespace
}  // namespace klv
