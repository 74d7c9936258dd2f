/*
 * Converts between day-number date-times and civil fields, formats them through a letter pattern
 * and parses them back from text. Formatting splits the value once into TParts, and a recursive
 * pattern walker then appends to one output string, expanding the settings' own formats as it
 * meets them. Parsing moves a TScanner over the text: the date or time scan advances the position,
 * Finished checks that only blanks remain, and the range checks are left to the TryEncode
 * functions. The throwing variants wrap the Try ones, so both accept the same input. No state is
 * kept between calls; the settings come in as a parameter, while the current date and time are
 * read from the system clock.
 */
#include "platform/core/DateTime.h"

#include "platform/core/PatternQuotes.h"

#include <QDateTime>

#include <charconv>
#include <cmath>
#include <optional>

namespace klv {

namespace {

constexpr int64_t kMSecsPerDay = 86400000;
// Day number of the Unix epoch on the TDateTime scale, where day 0 is 30 December 1899. It is
// added after DaysFromCivil and subtracted before CivilFromDays, which both count from 1970.
constexpr int64_t kUnixEpochDay = 25569;    // 1 January 1970
constexpr double kMinDateTime = -693593.0;  // 1 January 0001
constexpr double kMaxDateTime = 2958466.0;  // 1 January 10000 (exclusive)

// Proleptic Gregorian day count relative to 1 January 1970 (H. Hinnant's civil algorithms).
int64_t DaysFromCivil(int64_t y, int m, int d) {
    // Years are counted from March, so January and February belong to the year before and a leap
    // day falls at the year's end, where it shifts no later month.
    y -= m <= 2;
    // Division truncates toward zero, so negative years are moved down first to get the floor; yoe
    // then stays within 0..399.
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    // Day of the March-based year: the 153/5 factor reproduces the 31, 30, 31, 30, 31 rhythm of
    // the months. 1 March gives 0, and 1 January gives (153 * 10 + 2) / 5 = 306.
    const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // 146097 is the number of days in 400 years, and 719468 the days from 1 March of year 0 to 1
    // January 1970. For that last date: 4 * 146097 + 135080 - 719468 = 0.
    return era * 146097 + doe - 719468;
}

// Inverse of DaysFromCivil, going from the 400-year era down to the year, the March-based month
// and the day. For z = 0 the era is 4, the day of the era 135080, the year of the era 369 and the
// day of the year 306, which gives 1 January 1970.
void CivilFromDays(int64_t z, int& year, int& month, int& day) {
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t doe = z - era * 146097;
    // Takes the leap days out before dividing by 365; without these corrections the last days of
    // some years would land in the following year.
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    // January and February were counted with the preceding March-based year, so they get the year
    // back here.
    year = static_cast<int>(yoe + era * 400 + (month <= 2));
}

struct TParts {
    int Year = 0, Month = 0, Day = 0, Hour = 0, Minute = 0, Second = 0, MSec = 0;
    int DayOfWeek = 1;  // 1 = Sunday
    bool HasTime = false;
};

// Day number and milliseconds of the day, the time rounded to the millisecond.
void SplitValue(TDateTime value, int64_t& day, int64_t& msec) {
    // Written as a negated range test so that NaN, for which both comparisons are false, is
    // rejected too. It must come before the cast to an integer below.
    if (!(value >= kMinDateTime && value < kMaxDateTime))
        throw EConvertError(QStringLiteral("Date-time value %1 is out of range").arg(value));
    // trunc rather than floor, because the fraction of a negative value still counts forward from
    // midnight: -1.25 gives day -1 and 0.25 of a day, that is 21600000 ms or 06:00.
    const double whole = std::trunc(value);
    day = static_cast<int64_t>(whole);
    msec = std::llround(std::fabs(value - whole) * static_cast<double>(kMSecsPerDay));
    // The increment is right for negative days as well, since the day after -1 is 0. Without this
    // step the hour could come out as 24.
    if (msec >= kMSecsPerDay) {  // rounded up to the next midnight
        msec -= kMSecsPerDay;
        ++day;
    }
}

// Breaks a value into the fields the formatter and the Decode functions use. Throws EConvertError
// for a value SplitValue refuses.
TParts Decode(TDateTime value) {
    int64_t day = 0;
    int64_t msec = 0;
    SplitValue(value, day, msec);
    TParts p;
    CivilFromDays(day - kUnixEpochDay, p.Year, p.Month, p.Day);
    // Day 0 was a Saturday: (0 + 6) % 7 + 1 = 7. The second modulo brings the negative remainders
    // of days before 1899 back into 0..6.
    p.DayOfWeek = static_cast<int>(((day + 6) % 7 + 7) % 7) + 1;
    // Tested after rounding, so a time of less than half a millisecond counts as midnight and the
    // "c" format leaves it out.
    p.HasTime = msec != 0;
    p.Hour = static_cast<int>(msec / 3600000);
    p.Minute = static_cast<int>(msec / 60000 % 60);
    p.Second = static_cast<int>(msec / 1000 % 60);
    p.MSec = static_cast<int>(msec % 1000);
    return p;
}

// The decimal digits of the value, "0"-padded on the left to `width` characters.
void AppendNumber(QString& out, int value, int width) {
    // Sixteen characters hold any 32-bit int with its sign, so the to_chars result needs no check.
    // A number wider than `width` is written in full, not cut.
    char digits[16];
    const auto r = std::to_chars(digits, digits + sizeof digits, value);
    for (qsizetype n = r.ptr - digits; n < width; ++n) out += QLatin1Char('0');
    out += QLatin1String(digits, r.ptr - digits);
}

// Near the end of the text mid() returns a shorter piece, which then compares unequal, so callers
// need no bounds check of their own.
bool StartsWith(const QString& text, qsizetype at, QLatin1String word) {
    return QStringView(text).mid(at, word.size()).compare(word, Qt::CaseInsensitive) == 0;
}

// QChar::toUpper, without the Unicode tables for ASCII: patterns are nearly all ASCII.
QChar Upper(QChar c) {
    const char16_t u = c.unicode();
    if (u < 0x80) return QChar(u >= 'a' && u <= 'z' ? static_cast<char16_t>(u - 'a' + 'A') : u);
    return c.toUpper();
}

// Does the rest of the pattern (up to the next hour) ask for a 12-hour clock?
bool TwelveHourClockAhead(const QString& pattern, qsizetype from) {
    TPatternQuotes quotes;
    for (qsizetype i = from; i < pattern.size(); ++i) {
        const QChar c = pattern[i];
        if (quotes.Next(c) != TPatternQuotes::TKind::Pattern) continue;
        if (c == 'h' || c == 'H') {
            return false;
        } else if (c == 'a' || c == 'A') {
            return StartsWith(pattern, i, QLatin1String("am/pm")) ||
                   StartsWith(pattern, i, QLatin1String("a/p")) ||
                   StartsWith(pattern, i, QLatin1String("ampm"));
        }
    }
    return false;
}

// Nested formats (ddddd, c, t ...) are expanded to this depth, so that a format naming itself
// cannot recurse without end.
constexpr int kMaxNesting = 3;

// Walks the pattern run by run, a run being one letter repeated in either case. Nested formats
// call back with depth + 1 and the same decoded parts; each call has its own lastLetter, so an
// hour in an outer pattern does not turn an "m" of a nested one into minutes.
void AppendFormatted(QString& out, const QString& pattern, const TParts& p,
                     const TFormatSettings& s, int depth) {
    if (depth > kMaxNesting) return;
    // Last pattern letter handled. Literals and separators leave it alone, which is how the "mm"
    // in "hh:mm" still sees the hour before it and means minutes.
    QChar lastLetter;
    for (qsizetype i = 0; i < pattern.size();) {
        const QChar c = pattern[i];
        const QChar u = Upper(c);
        if (c == '\'' || c == '"') {
            const qsizetype close = pattern.indexOf(c, i + 1);
            // A quote that is never closed makes the rest of the pattern literal.
            const qsizetype end = close < 0 ? pattern.size() : close;
            out += QStringView(pattern).mid(i + 1, end - i - 1);
            i = end + 1;
            continue;
        }
        if (!c.isLetter()) {
            out += c == '/' ? s.DateSeparator : c == ':' ? s.TimeSeparator : c;
            ++i;
            continue;
        }
        qsizetype count = 1;
        while (i + count < pattern.size() && Upper(pattern[i + count]) == u) ++count;
        const qsizetype next = i + count;
        switch (u.unicode()) {
        case 'Y':
            if (count <= 2)
                AppendNumber(out, p.Year % 100, 2);
            else
                AppendNumber(out, p.Year, 4);
            break;
        case 'M':
            // Only one or two letters can mean minutes; "mmm" right after an hour is still a month
            // name.
            if (lastLetter == 'H' && count <= 2)
                AppendNumber(out, p.Minute, static_cast<int>(count));
            else if (count <= 2)
                AppendNumber(out, p.Month, static_cast<int>(count));
            else
                out += count == 3 ? s.ShortMonthNames[p.Month - 1] : s.LongMonthNames[p.Month - 1];
            break;
        case 'D':
            if (count <= 2)
                AppendNumber(out, p.Day, static_cast<int>(count));
            else if (count == 3)
                out += s.ShortDayNames[p.DayOfWeek - 1];
            else if (count == 4)
                out += s.LongDayNames[p.DayOfWeek - 1];
            else
                AppendFormatted(out, count == 5 ? s.ShortDateFormat : s.LongDateFormat, p, s,
                                depth + 1);
            break;
        case 'H': {
            const bool twelveHour = TwelveHourClockAhead(pattern, next);
            // On the 12-hour clock hours 0 and 12 both show as 12, and 13 shows as 1.
            const int hour = twelveHour ? (p.Hour % 12 == 0 ? 12 : p.Hour % 12) : p.Hour;
            AppendNumber(out, hour, count >= 2 ? 2 : 1);
            break;
        }
        case 'N': AppendNumber(out, p.Minute, count >= 2 ? 2 : 1); break;
        case 'S': AppendNumber(out, p.Second, count >= 2 ? 2 : 1); break;
        // One or two letters write the milliseconds unpadded, three or more pad them: 7 ms is "7"
        // with "z" and "007" with "zzz".
        case 'Z': AppendNumber(out, p.MSec, count <= 2 ? 1 : 3); break;
        case 'T':
            AppendFormatted(out, count == 1 ? s.ShortTimeFormat : s.LongTimeFormat, p, s,
                            depth + 1);
            break;
        case 'C':
            AppendFormatted(out, s.ShortDateFormat, p, s, depth + 1);
            if (p.HasTime) {
                out += ' ';
                AppendFormatted(out, s.LongTimeFormat, p, s, depth + 1);
            }
            break;
        // The markers mix several letters, so this case advances `i` by the marker's length and
        // skips the common step to `next`, which covers only the run of 'a'.
        case 'A': {
            const bool pm = p.Hour >= 12;
            if (StartsWith(pattern, i, QLatin1String("ampm"))) {
                out += pm ? s.TimePMString : s.TimeAMString;
                i += 4;
            } else if (StartsWith(pattern, i, QLatin1String("am/pm"))) {
                // Copies the chosen half from the pattern itself, which keeps its letter case:
                // "AM/PM" gives "PM", "am/pm" gives "pm".
                out += QStringView(pattern).mid(pm ? i + 3 : i, 2);
                i += 5;
            } else if (StartsWith(pattern, i, QLatin1String("a/p"))) {
                out += pattern[pm ? i + 2 : i];
                i += 3;
            } else {
                // An 'a' that starts no marker is copied alone, and the scan resumes at the very
                // next character.
                out += c;
                ++i;
            }
            lastLetter = u;
            continue;
        }
        default: out += QStringView(pattern).mid(i, count); break;
        }
        lastLetter = u;
        i = next;
    }
}

// ----- parsing ------------------------------------------------------------------------------

// Reading position over the text being parsed.
struct TScanner {
    // Held by reference, so the text must outlive the scanner.
    const QString& Text;
    qsizetype Pos = 0;

    void SkipBlanks() {
        while (Pos < Text.size() && Text[Pos].isSpace()) ++Pos;
    }
    bool AtEnd() const { return Pos >= Text.size(); }
    bool Take(QChar c) {
        if (Pos < Text.size() && Text[Pos] == c) {
            ++Pos;
            return true;
        }
        return false;
    }
    // Unsigned decimal number; `digits` receives how many digits it had.
    std::optional<int> Number(int& digits) {
        int value = 0;
        digits = 0;
        // Stopping at nine digits keeps the value within int. Further digits stay unread for
        // whatever the caller expects next.
        while (Pos < Text.size() && Text[Pos] >= '0' && Text[Pos] <= '9' && digits < 9) {
            value = value * 10 + (Text[Pos].unicode() - '0');
            ++Pos;
            ++digits;
        }
        if (digits == 0) return std::nullopt;
        return value;
    }
    bool TakeWord(const QString& word) {
        // An empty word would match everywhere, so a blank AM or PM string in the settings must
        // not count as found.
        if (word.isEmpty() ||
            QStringView(Text).mid(Pos, word.size()).compare(word, Qt::CaseInsensitive) != 0)
            return false;
        Pos += word.size();
        return true;
    }
};

enum class TDateOrder { MDY, DMY, YMD };

// The first day, month or year letter outside quotes decides the order: "dd/mm/yyyy" is DMY. A
// format with none of them falls back to MDY.
TDateOrder OrderOf(const QString& format) {
    TPatternQuotes quotes;
    for (const QChar c : format) {
        if (quotes.Next(c) != TPatternQuotes::TKind::Pattern) continue;
        const QChar u = c.toUpper();
        if (u == 'D') return TDateOrder::DMY;
        if (u == 'Y') return TDateOrder::YMD;
        if (u == 'M') return TDateOrder::MDY;
    }
    return TDateOrder::MDY;
}

int CurrentYear() { return QDate::currentDate().year(); }

// Reads two or three numbers from the current position and leaves what follows to the caller. A
// separator with no number after it fails, as does a single number; the latter is what lets
// TryStrToDateTime go on to read "10:30" as a time when ':' is not the date separator.
std::optional<TDateTime> ScanDate(TScanner& scan, const TFormatSettings& s) {
    scan.SkipBlanks();
    int values[3] = {0, 0, 0};
    int digits[3] = {0, 0, 0};
    int count = 0;
    for (; count < 3; ++count) {
        if (count > 0 && !scan.Take(s.DateSeparator)) break;
        const auto n = scan.Number(digits[count]);
        if (!n) return std::nullopt;
        values[count] = *n;
    }
    if (count < 2) return std::nullopt;
    int year = CurrentYear();
    // Starts at 4 so that the current year, used when none is given, skips the two-digit rule
    // below.
    int yearDigits = 4;
    int month = 0;
    int day = 0;
    const TDateOrder order = OrderOf(s.ShortDateFormat);
    // With two numbers YMD and MDY both mean month then day; only DMY puts the day first.
    if (count == 2) {
        month = order == TDateOrder::DMY ? values[1] : values[0];
        day = order == TDateOrder::DMY ? values[0] : values[1];
    } else {
        const int yi = order == TDateOrder::YMD ? 0 : 2;
        const int mi = order == TDateOrder::DMY ? 1 : order == TDateOrder::MDY ? 0 : 1;
        const int di = order == TDateOrder::DMY ? 0 : order == TDateOrder::MDY ? 1 : 2;
        year = values[yi];
        yearDigits = digits[yi];
        month = values[mi];
        day = values[di];
    }
    // Places a short year in the hundred years starting at `base`. With a current year of 2024 and
    // a window of 50, base is 1974: 80 becomes 1980, while 30 becomes 1930, lies before base and
    // moves to 2030. With a window of 0 the year just takes the current century. The digits typed
    // decide, so "0030" stays year 30.
    if (yearDigits <= 2) {
        const int base = CurrentYear() - s.TwoDigitYearCenturyWindow;
        year += base / 100 * 100;
        if (s.TwoDigitYearCenturyWindow > 0 && year < base) year += 100;
    }
    TDateTime value = 0;
    if (!TryEncodeDate(year, month, day, value)) return std::nullopt;
    return value;
}

// 0 none, 1 AM, 2 PM.
int ScanDayHalf(TScanner& scan, const TFormatSettings& s) {
    scan.SkipBlanks();
    // AM words sit at even indexes and PM words at odd ones, which the return below relies on. The
    // settings' strings come first, and "AM" and "PM" precede "A" and "P", since matching the
    // single letter first would leave an "M" unread.
    const QString words[] = {s.TimeAMString,       s.TimePMString,      QStringLiteral("AM"),
                             QStringLiteral("PM"), QStringLiteral("A"), QStringLiteral("P")};
    for (int w = 0; w < 6; ++w) {
        if (scan.TakeWord(words[w])) return w % 2 == 0 ? 1 : 2;
    }
    return 0;
}

// Reads a time from the current position, with the day half before or after it. Separators must
// follow their number directly, as no blanks are skipped between the parts.
std::optional<TDateTime> ScanTime(TScanner& scan, const TFormatSettings& s) {
    int half = ScanDayHalf(scan, s);
    scan.SkipBlanks();
    int digits = 0;
    const auto hour = scan.Number(digits);
    if (!hour) return std::nullopt;
    int minute = 0;
    int second = 0;
    int msec = 0;
    bool minutes = false;
    if (scan.Take(s.TimeSeparator)) {
        const auto m = scan.Number(digits);
        if (!m) return std::nullopt;
        minute = *m;
        minutes = true;
        if (scan.Take(s.TimeSeparator)) {
            const auto sec = scan.Number(digits);
            if (!sec) return std::nullopt;
            second = *sec;
            if (scan.Take(s.DecimalSeparator)) {
                const auto ms = scan.Number(digits);
                if (!ms || digits > 3) return std::nullopt;
                // The digits are a decimal fraction of a second, so ".5" is 500 ms and ".25" is
                // 250 ms. More than three digits are refused rather than rounded.
                msec = *ms * (digits == 1 ? 100 : digits == 2 ? 10 : 1);
            }
        }
    }
    // Looked for only if no half stood in front, so in "AM 5 PM" the second word stays unread and
    // the caller's Finished check fails.
    if (half == 0) half = ScanDayHalf(scan, s);
    // A bare number is too ambiguous to be a time: "5" fails, "5 PM" and "5:00" pass.
    if (!minutes && half == 0) return std::nullopt;
    int h = *hour;
    if (half != 0) {
        if (h < 1 || h > 12) return std::nullopt;
        // 12 AM becomes 0, 12 PM becomes 12 and 1 PM becomes 13.
        h = h % 12 + (half == 2 ? 12 : 0);
    }
    TDateTime value = 0;
    if (!TryEncodeTime(h, minute, second, msec, value)) return std::nullopt;
    return value;
}

bool Finished(TScanner& scan) {
    scan.SkipBlanks();
    return scan.AtEnd();
}

}  // namespace

bool IsLeapYear(int year) { return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0); }

int DaysInAMonth(int year, int month) {
    constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) return 0;
    return kDays[month - 1] + (month == 2 && IsLeapYear(year) ? 1 : 0);
}

bool TryEncodeDate(int year, int month, int day, TDateTime& value) {
    // The month needs no test of its own: DaysInAMonth gives 0 for a bad one, and then no day
    // passes. On failure `value` is left untouched.
    if (year < 1 || year > 9999 || day < 1 || day > DaysInAMonth(year, month)) return false;
    value = static_cast<double>(DaysFromCivil(year, month, day) + kUnixEpochDay);
    return true;
}

// Gives a fraction of a day, at least 0 and below 1: 18:00 is 64800000 / 86400000 = 0.75. 24:00
// and a 60th second are refused, and `value` is then left as it was.
bool TryEncodeTime(int hour, int minute, int second, int msec, TDateTime& value) {
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 ||
        msec < 0 || msec > 999)
        return false;
    const int64_t total = ((hour * 60LL + minute) * 60 + second) * 1000 + msec;
    value = static_cast<double>(total) / static_cast<double>(kMSecsPerDay);
    return true;
}

TDateTime EncodeDate(int year, int month, int day) {
    TDateTime value = 0;
    if (!TryEncodeDate(year, month, day, value))
        throw EConvertError(QStringLiteral("Invalid argument to date encode"));
    return value;
}

TDateTime EncodeTime(int hour, int minute, int second, int msec) {
    TDateTime value = 0;
    if (!TryEncodeTime(hour, minute, second, msec, value))
        throw EConvertError(QStringLiteral("Invalid argument to time encode"));
    return value;
}

// Expects a whole day number and a time below 1. For a negative day the time is subtracted, as the
// fraction counts away from zero: day -1 at 06:00 is -1.25, whereas a sum of -0.75 would read as
// day 0 at 18:00.
TDateTime ComposeDateTime(TDateTime date, TDateTime time) {
    return date < 0 ? date - time : date + time;
}

// Shares Decode with DecodeTime, so the two agree on rounding: a value less than half a
// millisecond before midnight yields the next date here and 00:00:00.000 there.
void DecodeDate(TDateTime value, int& year, int& month, int& day) {
    const TParts p = Decode(value);
    year = p.Year;
    month = p.Month;
    day = p.Day;
}

void DecodeTime(TDateTime value, int& hour, int& minute, int& second, int& msec) {
    const TParts p = Decode(value);
    hour = p.Hour;
    minute = p.Minute;
    second = p.Second;
    msec = p.MSec;
}

int DayOfWeek(TDateTime value) { return Decode(value).DayOfWeek; }

TDateTime Date() {
    const QDate today = QDate::currentDate();
    return EncodeDate(today.year(), today.month(), today.day());
}

TDateTime Time() {
    const QTime now = QTime::currentTime();
    return EncodeTime(now.hour(), now.minute(), now.second(), now.msec());
}

TDateTime Now() {
    // One clock reading supplies both halves; separate calls to Date and Time could straddle
    // midnight and be a day off.
    const QDateTime now = QDateTime::currentDateTime();
    const QDate d = now.date();
    const QTime t = now.time();
    return EncodeDate(d.year(), d.month(), d.day()) +
           EncodeTime(t.hour(), t.minute(), t.second(), t.msec());
}

// The value is decoded before anything is written, so one out of range throws EConvertError even
// if the pattern holds only literals.
QString FormatDateTime(const QString& pattern, TDateTime value, const TFormatSettings& settings) {
    QString out;
    out.reserve(32);
    AppendFormatted(out, pattern.isEmpty() ? QStringLiteral("c") : pattern, Decode(value), settings,
                    0);
    return out;
}

QString DateToStr(TDateTime value, const TFormatSettings& settings) {
    return FormatDateTime(QStringLiteral("ddddd"), value, settings);
}

QString TimeToStr(TDateTime value, const TFormatSettings& settings) {
    return FormatDateTime(QStringLiteral("tt"), value, settings);
}

QString DateTimeToStr(TDateTime value, const TFormatSettings& settings) {
    return FormatDateTime(QStringLiteral("c"), value, settings);
}

// Succeeds only if nothing but blanks follows the date; `value` is written on success alone.
bool TryStrToDate(const QString& text, TDateTime& value, const TFormatSettings& settings) {
    TScanner scan{text};
    const auto date = ScanDate(scan, settings);
    if (!date || !Finished(scan)) return false;
    value = *date;
    return true;
}

bool TryStrToTime(const QString& text, TDateTime& value, const TFormatSettings& settings) {
    TScanner scan{text};
    const auto time = ScanTime(scan, settings);
    if (!time || !Finished(scan)) return false;
    value = *time;
    return true;
}

// Tries a date first, then an optional time from where the date ended. Once a date has been read,
// a bad remainder is final; only text that does not start with a date is scanned again from the
// beginning as a time, giving a value on day 0.
bool TryStrToDateTime(const QString& text, TDateTime& value, const TFormatSettings& settings) {
    TScanner scan{text};
    if (const auto date = ScanDate(scan, settings)) {
        if (Finished(scan)) {
            value = *date;
            return true;
        }
        const auto time = ScanTime(scan, settings);
        if (!time || !Finished(scan)) return false;
        value = ComposeDateTime(*date, *time);
        return true;
    }
    return TryStrToTime(text, value, settings);
}

namespace {

// Turns a failed Try function into EConvertError with the text quoted, such as "'abc' is not a
// valid date". The settings are passed explicitly because default arguments are lost when a
// function is called through a pointer.
template <typename TryParse>
TDateTime ParseOrThrow(const QString& text, const TFormatSettings& settings, TryParse tryParse,
                       const char* what) {
    TDateTime value = 0;
    if (!tryParse(text, value, settings))
        throw EConvertError(
            QStringLiteral("'%1' is not a valid %2").arg(text, QLatin1String(what)));
    return value;
}

}  // namespace

TDateTime StrToDate(const QString& text, const TFormatSettings& settings) {
    return ParseOrThrow(text, settings, TryStrToDate, "date");
}

TDateTime StrToTime(const QString& text, const TFormatSettings& settings) {
    return ParseOrThrow(text, settings, TryStrToTime, "time");
}

TDateTime StrToDateTime(const QString& text, const TFormatSettings& settings) {
    return ParseOrThrow(text, settings, TryStrToDateTime, "date and time");
}

}  // namespace klv
