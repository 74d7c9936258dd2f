/*
 * Translates between a display format string, made of codes such as "@ND2 ", and the separate
 * choices a format dialog can show. Read starts from Defaults, picks the kind by its leading code
 * and lets the reader for that kind override just the choices whose codes are present. Write does
 * the reverse with the writer for the kind. Readers and writers depend on the same conventions: a
 * blank ends each code except the mask, and list choices are stored as indexes, so a change to one
 * side needs the same change on the other.
 */
#include "dialogs/FormatChoices.h"

#include "expr/DisplayFormat.h"

#include <optional>

namespace klv {

namespace {

// The codes of one format string; a code's parameter runs from after it to the next blank.
class TCodes {
public:
    // Keeps a reference to the string, not a copy, so the string must outlive this object.
    explicit TCodes(const QString& format) : FFormat(format) {}
    // A plain substring search. Callers include the closing blank to tell a flag from longer
    // codes: "@T " does not match "@TL " or "@T24 ".
    bool Has(const char* code) const { return FFormat.contains(QLatin1String(code)); }
    std::optional<QString> Param(const char* code) const {
        const qsizetype at = FFormat.indexOf(QLatin1String(code));
        if (at < 0) return std::nullopt;
        // The added 1 makes the position count from 1: for "@ND2 " at index 0 it is 0 + 3 + 1 = 4,
        // the place of the "2". The first occurrence of the code is the one used.
        return GetNextSpace(FFormat, int(at + qstrlen(code) + 1));
    }
    // A one-character parameter; none when the code is followed by a blank (a flag, not a value).
    std::optional<QChar> Char(const char* code) const {
        const std::optional<QString> p = Param(code);
        if (!p || p->front() == QLatin1Char(' ')) return std::nullopt;
        return p->front();
    }
    // A list index below count, if the parameter is one.
    std::optional<int> Index(const char* code, int count) const {
        const std::optional<QString> p = Param(code);
        bool ok = false;
        const int n = p ? p->toInt(&ok) : -1;
        // Text that is not a number and numbers outside the list both count as absent, so the
        // caller's default stays: "@ND12 " with a count of 10 gives none.
        if (!ok || n < 0 || n >= count) return std::nullopt;
        return n;
    }
    void Read(const char* code, int count, int& into) const {
        if (const auto n = Index(code, count)) into = *n;
    }
    void Read(const char* code, QChar& into) const {
        if (const auto c = Char(code)) into = *c;
    }

private:
    const QString& FFormat;
};

void ReadCharacter(const TCodes& codes, const QString& format, TFormatChoices& c) {
    // The numbers are indexes into kCases in WriteCharacter. If several case codes are present,
    // the first one tested wins.
    if (codes.Has("@U "))
        c.CaseChoice = 1;
    else if (codes.Has("@L "))
        c.CaseChoice = 2;
    else if (codes.Has("@P "))
        c.CaseChoice = 3;
    c.Trim = codes.Has("@T ");
    // The mask is written last and may hold blanks: it is the rest of the string.
    if (const qsizetype at = format.indexOf(QLatin1String("@M")); at >= 0)
        c.Mask = format.mid(at + 2);
}

// Each detail code found clears NumberDefault or CurrencyDefault, which makes WriteNumber write
// the details out again instead of leaving them to the settings.
void ReadNumber(const TCodes& codes, const TFormatSettings& settings, TFormatChoices& c) {
    if (const auto n = codes.Index("@ND", 10)) {
        c.Decimals = *n;
        c.NumberDefault = false;
    }
    if (const auto n = codes.Index("@NN", 4)) {
        c.Negatives = *n;
        c.NumberDefault = false;
    }
    // "@NS" has two uses: followed by a character it sets the decimal separator, followed by a
    // blank it is the flag for scientific notation read below. Char returns none for the flag.
    if (const auto sep = codes.Char("@NS")) {
        c.DecimalSeparator = *sep;
        c.NumberDefault = false;
    }
    if (const auto sep = codes.Char("@NT")) {
        c.Thousands = true;
        c.ThousandSeparator = *sep;
        c.NumberDefault = false;
    }
    if (const auto step = codes.Param("@NR")) {
        // RoundByItems is written with points, so the separator of the settings is turned into one
        // first: with a comma, "0,01" becomes "0.01", index 5. A step not in the list keeps the
        // default index but still clears NumberDefault.
        const int index = RoundByItems().indexOf(
            QString(*step).replace(settings.DecimalSeparator, QLatin1Char('.')));
        if (index >= 0) c.RoundBy = index;
        c.NumberDefault = false;
    }
    c.BlankZero = codes.Has("@NB ");
    c.LeadingZeros = codes.Has("@NL ");
    c.Scientific = codes.Has("@NS ");
    c.CurrencySign = codes.Has("@CT ");
    // The currency details count only together with the currency sign; without it they keep their
    // defaults.
    if (!c.CurrencySign) return;
    // A lone blank means that no symbol follows the code, and the symbol of the settings stays.
    if (const auto symbol = codes.Param("@CS"); symbol && *symbol != QLatin1String(" ")) {
        c.CurrencySymbol = *symbol;
        c.CurrencyDefault = false;
    }
    if (const auto n = codes.Index("@CP", 4)) {
        c.CurrencyPosition = *n;
        c.CurrencyDefault = false;
    }
    if (const auto n = codes.Index("@CN", 16)) {
        c.NegCurrencyPosition = *n;
        c.CurrencyDefault = false;
    }
}

void ReadDateTime(const TCodes& codes, TFormatChoices& c) {
    if (codes.Has("@DL "))
        c.DateType = TDateTimeType::Long;
    else if (codes.Has("@DS "))
        c.DateType = TDateTimeType::Short;
    else if (codes.Has("@DR"))
        c.DateType = TDateTimeType::Custom;
    else
        c.DateType = TDateTimeType::None;
    // These run for every date type; where a code is missing, the default stays in place.
    codes.Read("@DR", c.DateSeparator);
    codes.Read("@DO", 6, c.DateOrder);
    codes.Read("@DD", 3, c.Day);
    codes.Read("@DM", 5, c.Month);
    codes.Read("@DY", 3, c.Year);
    codes.Read("@DW", 3, c.DayOfWeek);
    // Read without Char, which would reject a blank, so a blank can be the separator here.
    if (const auto p = codes.Param("@DV")) c.DayOfWeekSeparator = p->front();
    // "@T " switches the time part on; without it the type is None, whatever other time codes are
    // present.
    if (!codes.Has("@T "))
        c.TimeType = TDateTimeType::None;
    else if (codes.Has("@TL "))
        c.TimeType = TDateTimeType::Long;
    else if (codes.Has("@TS "))
        c.TimeType = TDateTimeType::Short;
    else
        c.TimeType = TDateTimeType::Custom;
    if (codes.Has("@T12 "))
        c.Hour24 = false;
    else if (codes.Has("@T24 "))
        c.Hour24 = true;
    codes.Read("@TD", c.TimeSeparator);
    if (const auto p = codes.Param("@TA"); p && *p != QLatin1String(" ")) c.AmString = *p;
    if (const auto p = codes.Param("@TP"); p && *p != QLatin1String(" ")) c.PmString = *p;
    codes.Read("@TI", 2, c.AmPmPosition);
    codes.Read("@TH", 3, c.Hour);
    codes.Read("@TM", 3, c.Minute);
    // "@TS " with a blank is the flag for the short time and "@TS1 " a seconds choice. For the
    // flag the parameter is not a number, so Second keeps its default.
    codes.Read("@TS", 3, c.Second);
}

// The closing blank is required: Param reads up to it, and without it the next code would run into
// the value. Code("@ND", 2) gives "@ND2 ".
QString Code(const char* code, const QString& value) {
    return QLatin1String(code) + value + QLatin1Char(' ');
}
QString Code(const char* code, int value) { return Code(code, QString::number(value)); }
QString Code(const char* code, QChar value) { return Code(code, QString(value)); }

QString WriteCharacter(const TFormatChoices& c) {
    // CaseChoice indexes this array directly and must be from 0 to 3.
    static const char* const kCases[] = {"", "@U ", "@L ", "@P "};
    QString f = QStringLiteral("@C ") + QLatin1String(kCases[c.CaseChoice]);
    if (c.Trim) f += QLatin1String("@T ");
    // The mask has to come last and gets no closing blank, since ReadCharacter takes everything
    // after "@M" as the mask. Upper case, trimming and the mask 000 give "@C @U @T @M000".
    if (!c.Mask.isEmpty()) f += QLatin1String("@M") + c.Mask;
    return f;
}

QString WriteNumber(const TFormatChoices& c) {
    QString f = QStringLiteral("@N ");
    // The details are written as a group: after reading "@N @ND2 ", the negative style, separator
    // and rounding step are written too, with their default values. Thousands separation is turned
    // off by leaving out "@NT".
    if (!c.NumberDefault) {
        f += Code("@ND", c.Decimals) + Code("@NN", c.Negatives) + Code("@NS", c.DecimalSeparator);
        if (c.Thousands) f += Code("@NT", c.ThousandSeparator);
        // An index outside the list falls back to a step of 1.
        f += Code("@NR", RoundByItems().value(c.RoundBy, QStringLiteral("1")));
    }
    if (c.BlankZero) f += QLatin1String("@NB ");
    if (c.LeadingZeros) f += QLatin1String("@NL ");
    // Must follow the decimal separator above. Param finds the first "@NS", so with the flag in
    // front Char would see its blank and miss the separator.
    if (c.Scientific) f += QLatin1String("@NS ");
    if (c.CurrencySign) {
        f += QLatin1String("@CT ");
        if (!c.CurrencyDefault)
            f += Code("@CS", c.CurrencySymbol) + Code("@CP", c.CurrencyPosition) +
                 Code("@CN", c.NegCurrencyPosition);
    }
    return f;
}

// Date and time are independent parts: a short date with a short time gives "@D @DS @T @TS ", a
// time alone starts with "@T ". If both are None the result is empty, which Read takes as plain
// defaults.
QString WriteDateTime(const TFormatChoices& c) {
    QString f;
    if (c.DateType != TDateTimeType::None) {
        f = QStringLiteral("@D ");
        if (c.DateType == TDateTimeType::Long)
            f += QLatin1String("@DL ");
        else if (c.DateType == TDateTimeType::Short)
            f += QLatin1String("@DS ");
        else
            f += Code("@DR", c.DateSeparator) + Code("@DO", c.DateOrder) + Code("@DD", c.Day) +
                 Code("@DM", c.Month) + Code("@DY", c.Year) + Code("@DW", c.DayOfWeek) +
                 Code("@DV", c.DayOfWeekSeparator);
    }
    if (c.TimeType != TDateTimeType::None) {
        f += QLatin1String("@T ");
        if (c.TimeType == TDateTimeType::Long)
            f += QLatin1String("@TL ");
        else if (c.TimeType == TDateTimeType::Short)
            f += QLatin1String("@TS ");
        else
            f += QLatin1String(c.Hour24 ? "@T24 " : "@T12 ") + Code("@TD", c.TimeSeparator) +
                 Code("@TA", c.AmString) + Code("@TP", c.PmString) + Code("@TI", c.AmPmPosition) +
                 Code("@TH", c.Hour) + Code("@TM", c.Minute) + Code("@TS", c.Second);
    }
    return f;
}

}  // namespace

// RoundBy is an index into this list, so reordering or inserting items changes the meaning of
// stored indexes and of the default.
const QStringList& RoundByItems() {
    static const QStringList items{"0.0000001", "0.000001", "0.00001", "0.0001", "0.001",
                                   "0.01",      "0.1",      "1",       "10",     "100",
                                   "1000",      "10000",    "100000",  "1000000"};
    return items;
}

TFormatChoices TFormatChoices::Defaults(const TFormatSettings& settings) {
    TFormatChoices c;
    c.Decimals = GetIDigits(settings);
    c.DecimalSeparator = settings.DecimalSeparator;
    c.ThousandSeparator = settings.ThousandSeparator;
    c.CurrencySymbol = settings.CurrencyString;
    // Clamped to the same ranges ReadNumber accepts, 4 and 16 entries, so that the settings cannot
    // give an index outside the lists.
    c.CurrencyPosition = std::clamp(settings.CurrencyFormat, 0, 3);
    c.NegCurrencyPosition = std::clamp(settings.NegCurrFormat, 0, 15);
    c.DateSeparator = settings.DateSeparator;
    c.TimeSeparator = settings.TimeSeparator;
    c.AmString = settings.TimeAMString;
    c.PmString = settings.TimePMString;
    return c;
}

TFormatChoices TFormatChoices::Read(const QString& format, const TFormatSettings& settings) {
    TFormatChoices c = Defaults(settings);
    if (format.isEmpty()) return c;
    const TCodes codes(format);
    // Character is tested first because its mask is free text: "@C @M@N " is a character format
    // although it contains "@N ".
    if (codes.Has("@C ")) {
        c.Kind = TFormatKind::Character;
        ReadCharacter(codes, format, c);
    } else if (codes.Has("@N ")) {
        c.Kind = TFormatKind::Number;
        ReadNumber(codes, settings, c);
    } else {
        // There is no test for a date or time code: any other non-empty string is read as date and
        // time, and without matching codes both types become None.
        c.Kind = TFormatKind::DateTime;
        ReadDateTime(codes, c);
    }
    return c;
}

QString TFormatChoices::Write() const {
    switch (Kind) {
    case TFormatKind::Character: return WriteCharacter(*this);
    case TFormatKind::Number: return WriteNumber(*this);
    case TFormatKind::DateTime: return WriteDateTime(*this);
    }
    return {};
}

}  // namespace klv
