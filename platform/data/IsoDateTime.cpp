#include "platform/data/IsoDateTime.h"

#include <QDate>

namespace klv {

namespace {

// Julian day number of 1899-12-30, day 0 of TDateTime.
constexpr int64_t JulianDayOfDateTimeZero = 2415019;

// Bounds-checked reader over the text.
class TCursor {
public:
    explicit TCursor(std::string_view text) : FText(text) {}
    bool AtEnd() const { return FPos >= FText.size(); }
    bool Digits(int count, int& value) {
        value = 0;
        for (int i = 0; i < count; ++i) {
            if (AtEnd() || FText[FPos] < '0' || FText[FPos] > '9') return false;
            value = value * 10 + (FText[FPos++] - '0');
        }
        return true;
    }
    bool Skip(char c) {
        if (AtEnd() || FText[FPos] != c) return false;
        ++FPos;
        return true;
    }
    bool SkipOneOf(char a, char b) { return Skip(a) || Skip(b); }
    int Fraction()  // digits after '.', as milliseconds
    {
        int msec = 0, scale = 100;
        while (!AtEnd() && FText[FPos] >= '0' && FText[FPos] <= '9') {
            msec += (FText[FPos++] - '0') * scale;
            scale /= 10;
        }
        return msec;
    }

private:
    std::string_view FText;
    size_t FPos = 0;
};

bool ParseTime(TCursor& in, int& hour, int& minute, int& second, int& msec) {
    second = msec = 0;
    if (!in.Digits(2, hour) || !in.Skip(':') || !in.Digits(2, minute)) return false;
    if (in.Skip(':')) {
        if (!in.Digits(2, second)) return false;
        if (in.Skip('.')) msec = in.Fraction();
    }
    in.Skip('Z');
    return in.AtEnd() && hour < 24 && minute < 60 && second < 60;
}

// Days from 1899-12-30 to a date of the proleptic Gregorian calendar in a year from 1 on,
// counted in eras of 400 years from 0000-03-01 (the count QDate keeps, without building one:
// this runs for every date a dataset reads).
int64_t DaysFromDateTimeZero(int year, int month, int day) {
    const int y = year - (month <= 2 ? 1 : 0);  // years from March, so leap days end them
    const int era = y / 400;
    const int yearOfEra = y - era * 400;
    const int dayOfYear = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;
    const int dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    constexpr int64_t DateTimeZeroFromEraStart = 693899;  // 0000-03-01 to 1899-12-30
    return int64_t(era) * 146097 + dayOfEra - DateTimeZeroFromEraStart;
}

}  // namespace

TDateTime EncodeIsoDateTime(int year, int month, int day, int hour, int minute, int second,
                            int msec) {
    const double days = static_cast<double>(year >= 1 ? DaysFromDateTimeZero(year, month, day)
                                                      : QDate(year, month, day).toJulianDay() -
                                                            JulianDayOfDateTimeZero);
    const double time = (hour * 3600000.0 + minute * 60000.0 + second * 1000.0 + msec) / 86400000.0;
    // Before day 0 the platform keeps the time as a positive fraction of a negative day.
    return days >= 0 ? days + time : days - time;
}

bool ParseIsoDateTime(std::string_view text, TDateTime& value) {
    int hour = 0, minute = 0, second = 0, msec = 0;
    if (text.size() >= 3 && text[2] == ':') {
        TCursor in(text);
        if (!ParseTime(in, hour, minute, second, msec)) return false;
        value = EncodeIsoDateTime(1899, 12, 30, hour, minute, second, msec);
        return true;
    }
    TCursor in(text);
    int year, month, day;
    if (!in.Digits(4, year) || !in.Skip('-') || !in.Digits(2, month) || !in.Skip('-') ||
        !in.Digits(2, day) || !QDate::isValid(year, month, day))
        return false;
    if (!in.AtEnd() && (!in.SkipOneOf(' ', 'T') || !ParseTime(in, hour, minute, second, msec)))
        return false;
    value = EncodeIsoDateTime(year, month, day, hour, minute, second, msec);
    return true;
}

TDateTime DateTimeFromJulianDay(double julianDay) {
    // Julian days start at noon; TDateTime days at midnight.
    return julianDay - static_cast<double>(JulianDayOfDateTimeZero) + 0.5;
}

TDateTime DateTimeFromUnixTime(int64_t seconds) {
    constexpr double UnixEpoch = 25569.0;  // 1970-01-01
    return UnixEpoch + static_cast<double>(seconds) / 86400.0;
}

}  // namespace klv
