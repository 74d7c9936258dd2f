#include "platform/core/FormatSettings.h"

#include <QLocale>
#include <QRegularExpression>

#include <atomic>
#include <mutex>

namespace klv {

TFormatSettings::TFormatSettings()
    : ShortMonthNames{"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                      "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"},
      LongMonthNames{"January", "February", "March",     "April",   "May",      "June",
                     "July",    "August",   "September", "October", "November", "December"},
      ShortDayNames{"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"},
      LongDayNames{"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"} {}

namespace {

// Qt date/time patterns use 'm' for minutes, 'M' for months, 'H' for the 24-hour clock, "AP"/"ap"
// for the day half and single quotes for literals. Our pattern language reads letters without
// regard to case, takes "m" after an hour as minutes, "ampm" for the locale's day-half strings,
// "/" and ":" as the locale separators, and double-quoted literals.
QString ConvertQtPattern(const QString& pattern, QChar dateSeparator, QChar timeSeparator) {
    QString out;
    for (qsizetype i = 0; i < pattern.size();) {
        const QChar c = pattern[i];
        qsizetype run = 1;
        while (i + run < pattern.size() && pattern[i + run] == c) ++run;
        if (c == '\'') {
            if (run >= 2 && run % 2 == 0) {  // '' is a literal quote
                out += QString(run / 2, '\'');
                i += run;
                continue;
            }
            QString literal;
            qsizetype j = i + 1;
            for (; j < pattern.size(); ++j) {
                if (pattern[j] == '\'') {
                    if (j + 1 < pattern.size() && pattern[j + 1] == '\'') {
                        literal += '\'';
                        ++j;
                        continue;
                    }
                    break;
                }
                literal += pattern[j];
            }
            if (!literal.isEmpty()) out += '"' + literal + '"';
            i = j + 1;
            continue;
        }
        if (c == 'm') {
            out += QString(run, 'n');
        } else if (c == 'H') {
            out += QString(run, 'h');
        } else if (c == 'A' || c == 'a') {  // "AP", "ap", "A" and "a" all show the day half
            out += QStringLiteral("AMPM");
            run = i + 1 < pattern.size() && pattern[i + 1].toLower() == 'p' ? 2 : 1;
        } else if (c == 't') {
            // Time zone: not part of our patterns. Drop it and a blank before it.
            if (out.endsWith(' ')) out.chop(1);
        } else if (c == dateSeparator && !c.isLetterOrNumber() && !c.isSpace()) {
            out += QString(run, '/');
        } else if (c == timeSeparator && !c.isLetterOrNumber() && !c.isSpace()) {
            out += QString(run, ':');
        } else {
            out += QString(run, c);
        }
        i += run;
    }
    return out;
}

// First character of a pattern that is neither a pattern letter nor a quote.
QChar FirstSeparator(const QString& pattern, QChar fallback) {
    bool quoted = false;
    for (const QChar c : pattern) {
        if (c == '\'') {
            quoted = !quoted;
        } else if (!quoted && !c.isLetterOrNumber() && !c.isSpace()) {
            return c;
        }
    }
    return fallback;
}

// Reduces a currency rendering to a layout key: symbol -> "$", number -> "1", any blank -> " ".
QString CurrencyLayout(const QLocale& locale, double value) {
    const QString symbol = locale.currencySymbol();
    QString text = locale.toCurrencyString(value, symbol, 0);
    if (!symbol.isEmpty()) text.replace(symbol, QStringLiteral("$"));
    text.replace(locale.negativeSign(), QStringLiteral("-"));
    text.replace(QRegularExpression(QStringLiteral("\\d+")), QStringLiteral("1"));
    for (QChar& c : text) {
        if (c.isSpace()) c = ' ';
    }
    return text;
}

// Positive and negative currency layouts, indexed by CurrencyFormat and NegCurrFormat.
constexpr const char* kPositiveCurrency[] = {"$1", "1$", "$ 1", "1 $"};
constexpr const char* kNegativeCurrency[] = {"($1)", "-$1",  "$-1",   "$1-",  "(1$)", "-1$",
                                             "1-$",  "1$-",  "-1 $",  "-$ 1", "1 $-", "$ 1-",
                                             "$ -1", "1- $", "($ 1)", "(1 $)"};

int LayoutIndex(const QString& layout, const char* const* table, int count, int fallback) {
    for (int i = 0; i < count; ++i) {
        if (layout == QLatin1String(table[i])) return i;
    }
    return fallback;
}

int CurrencyDigits(const QLocale& locale) {
    const QString text = locale.toCurrencyString(1.0);
    const qsizetype point = text.indexOf(locale.decimalPoint());
    if (point < 0) return 0;
    int digits = 0;
    for (qsizetype i = point + 1; i < text.size() && text[i].isDigit(); ++i) ++digits;
    return digits;
}

TFormatSettings FromQLocale(const QLocale& locale) {
    TFormatSettings s;
    s.DecimalSeparator = locale.decimalPoint().isEmpty() ? QChar('.') : locale.decimalPoint()[0];
    s.ThousandSeparator =
        locale.groupSeparator().isEmpty() ? QChar(',') : locale.groupSeparator()[0];
    s.ListSeparator = s.DecimalSeparator == ',' ? QChar(';') : QChar(',');
    s.CurrencyString = locale.currencySymbol();
    const int positive = LayoutIndex(CurrencyLayout(locale, 1.0), kPositiveCurrency, 4, 0);
    s.CurrencyFormat = positive;
    // Unknown negative layouts fall back to a minus sign in front of the positive layout.
    constexpr int kMinusInFront[] = {1, 5, 9, 8};
    s.NegCurrFormat =
        LayoutIndex(CurrencyLayout(locale, -1.0), kNegativeCurrency, 16, kMinusInFront[positive]);
    s.CurrencyDecimals = CurrencyDigits(locale);

    const QString qtShortDate = locale.dateFormat(QLocale::ShortFormat);
    const QString qtShortTime = locale.timeFormat(QLocale::ShortFormat);
    s.DateSeparator = FirstSeparator(qtShortDate, '/');
    s.TimeSeparator = FirstSeparator(qtShortTime, ':');
    s.ShortDateFormat = ConvertQtPattern(qtShortDate, s.DateSeparator, s.TimeSeparator);
    s.LongDateFormat = ConvertQtPattern(locale.dateFormat(QLocale::LongFormat), QChar(), QChar());
    s.ShortTimeFormat = ConvertQtPattern(qtShortTime, s.DateSeparator, s.TimeSeparator);
    s.LongTimeFormat =
        ConvertQtPattern(locale.timeFormat(QLocale::LongFormat), s.DateSeparator, s.TimeSeparator)
            .trimmed();
    s.TimeAMString = locale.amText();
    s.TimePMString = locale.pmText();
    for (int m = 0; m < 12; ++m) {
        s.ShortMonthNames[m] = locale.monthName(m + 1, QLocale::ShortFormat);
        s.LongMonthNames[m] = locale.monthName(m + 1, QLocale::LongFormat);
    }
    for (int d = 0; d < 7; ++d) {
        const int qtDay = d == 0 ? 7 : d;  // Qt counts Monday = 1 .. Sunday = 7
        s.ShortDayNames[d] = locale.dayName(qtDay, QLocale::ShortFormat);
        s.LongDayNames[d] = locale.dayName(qtDay, QLocale::LongFormat);
    }
    return s;
}

QString FillLayout(const char* layout, const QString& amount, const QString& symbol) {
    QString out;
    for (const char* c = layout; *c != 0; ++c) {
        if (*c == '$')
            out += symbol;
        else if (*c == '1')
            out += amount;
        else
            out += QLatin1Char(*c);
    }
    return out;
}

struct DefaultStore {
    std::once_flag init;
    std::atomic<uint64_t> generation{0};
    TFormatSettings settings;
};

DefaultStore& Store() {
    static DefaultStore store;
    return store;
}

}  // namespace

TFormatSettings TFormatSettings::FromLocale(const QString& localeName) {
    return FromQLocale(QLocale(localeName));
}

TFormatSettings TFormatSettings::FromSystem() {
    // The C (POSIX) locale of servers and build machines has no date order of its own worth
    // having ("d MMM yyyy" cannot be read back); use the documented English defaults there.
    const QLocale system = QLocale::system();
    return system.language() == QLocale::C ? TFormatSettings() : FromQLocale(system);
}

QString CurrencyText(const QString& amount, bool negative, const TFormatSettings& settings) {
    if (negative) {
        const int index =
            settings.NegCurrFormat >= 0 && settings.NegCurrFormat < 16 ? settings.NegCurrFormat : 1;
        return FillLayout(kNegativeCurrency[index], amount, settings.CurrencyString);
    }
    const int index =
        settings.CurrencyFormat >= 0 && settings.CurrencyFormat < 4 ? settings.CurrencyFormat : 0;
    return FillLayout(kPositiveCurrency[index], amount, settings.CurrencyString);
}

namespace detail {

std::atomic<const TFormatSettings*> gDefaultFormatSettings{nullptr};

const TFormatSettings& FillDefaultFormatSettings() {
    DefaultStore& store = Store();
    std::call_once(store.init, [&store] { store.settings = TFormatSettings::FromSystem(); });
    gDefaultFormatSettings.store(&store.settings, std::memory_order_release);
    return store.settings;
}

}  // namespace detail

void SetDefaultFormatSettings(const TFormatSettings& settings) {
    DefaultStore& store = Store();
    std::call_once(store.init, [] {});
    store.settings = settings;
    detail::gDefaultFormatSettings.store(&store.settings, std::memory_order_release);
    store.generation.fetch_add(1, std::memory_order_release);
}

uint64_t DefaultFormatSettingsGeneration() {
    return Store().generation.load(std::memory_order_acquire);
}

}  // namespace klv
