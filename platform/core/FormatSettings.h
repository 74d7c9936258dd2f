#pragma once
// Locale settings for number, currency, date and time text, as the platform keeps them.
// Filled from the system locale at start-up; tests and callers may pass their own.

#include <QChar>
#include <QString>
#include <array>
#include <atomic>
#include <cstdint>

namespace klv {

class TFormatSettings {
public:
    QChar DecimalSeparator = '.';
    QChar ThousandSeparator = ',';
    QChar DateSeparator = '/';
    QChar TimeSeparator = ':';
    QChar ListSeparator = ',';
    QString CurrencyString = "$";
    int CurrencyFormat = 0;  // 0 "$1", 1 "1$", 2 "$ 1", 3 "1 $"
    int NegCurrFormat = 0;   // 0..15 as the platform numbers them
    int CurrencyDecimals = 2;
    int NumberDecimals = 2;  // fractional digits of plain numbers (the locale's digits setting)
    QString ShortDateFormat = "M/d/yyyy";
    QString LongDateFormat = "dddd, MMMM d, yyyy";
    QString ShortTimeFormat = "h:mm AMPM";
    QString LongTimeFormat = "h:mm:ss AMPM";
    QString TimeAMString = "AM";
    QString TimePMString = "PM";
    std::array<QString, 12> ShortMonthNames;
    std::array<QString, 12> LongMonthNames;
    std::array<QString, 7> ShortDayNames;  // Sunday first
    std::array<QString, 7> LongDayNames;
    // Two-digit years read as the year within this many years before the current one
    // (0: the current century).
    int TwoDigitYearCenturyWindow = 50;

    TFormatSettings();  // English (United States) values

    static TFormatSettings FromLocale(const QString& localeName);  // e.g. "de_DE"
    static TFormatSettings FromSystem();  // the C locale gives the English defaults
};

namespace detail {
// The filled default settings, null until first use: every default argument of the conversion
// functions reads them, so the read is one load in line.
extern std::atomic<const TFormatSettings*> gDefaultFormatSettings;
const TFormatSettings& FillDefaultFormatSettings();
}  // namespace detail

// Process-wide settings the conversion functions use when none are passed. Set once at start-up
// (or by a test); reading them is safe from any thread.
inline const TFormatSettings& DefaultFormatSettings() {
    if (const TFormatSettings* settings =
            detail::gDefaultFormatSettings.load(std::memory_order_acquire))
        return *settings;
    return detail::FillDefaultFormatSettings();
}
void SetDefaultFormatSettings(const TFormatSettings& settings);
// Counts the SetDefaultFormatSettings calls: a result computed from the default settings stays
// valid while the count is the same.
uint64_t DefaultFormatSettingsGeneration();

// Places a formatted amount (digits and separators, no sign) into the settings' currency layout:
// CurrencyFormat for positive amounts, NegCurrFormat for negative ones.
QString CurrencyText(const QString& amount, bool negative, const TFormatSettings& settings);

}  // namespace klv
