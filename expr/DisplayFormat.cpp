#include "expr/DisplayFormat.h"

#include "expr/EditMask.h"
#include "platform/core/Caches.h"
#include "platform/core/DateTime.h"
#include "platform/core/Exception.h"
#include "platform/core/NumberFormat.h"
#include "platform/gfx/Canvas.h"

#include <array>
#include <cmath>
#include <optional>
#include <unordered_map>

namespace klv {

namespace {

// The text as a float with the settings' decimal separator, or nothing.
std::optional<double> ReadFloat(const QString& text, const TFormatSettings& settings) {
    double value = 0;
    if (!TryStrToFloat(text, value, settings)) return std::nullopt;
    return value;
}

// GetNextSpace as a view into the text.
QStringView NextSpaceView(const QString& text, int position) {
    static constexpr char16_t kBlank[] = u" ";
    const qsizetype from = std::max(position, 1) - 1;
    if (from >= text.size()) return QStringView(kBlank, 1);
    qsizetype to = text.indexOf(QLatin1Char(' '), from);
    if (to < 0) to = text.size();
    return to == from ? QStringView(kBlank, 1) : QStringView(text).mid(from, to - from);
}

// Read access to the codes of one format string.
class TFormatCodes {
public:
    explicit TFormatCodes(const QString& format) : FFormat(format) {}

    bool Has(const char* code) const { return FFormat.contains(QLatin1String(code)); }

    // The parameter of the first occurrence of the code (GetNextSpace after it), if present.
    std::optional<QStringView> Param(const char* code) const {
        const QLatin1String text(code);
        const qsizetype at = FFormat.indexOf(text);
        if (at < 0) return std::nullopt;
        return NextSpaceView(FFormat, static_cast<int>(at + text.size() + 1));
    }

    // The first character of the parameter (a blank when the code is followed by one).
    std::optional<QChar> CharParam(const char* code) const {
        const std::optional<QStringView> p = Param(code);
        if (!p) return std::nullopt;
        return p->front();
    }

    // An integer choice in [0, count): absentValue without the code, invalidValue when its
    // parameter does not read as an integer or is none of the choices.
    int Choice(const char* code, int count, int absentValue, int invalidValue) const {
        const std::optional<QStringView> p = Param(code);
        if (!p) return absentValue;
        bool ok = false;
        const int n = p->toInt(&ok);
        return ok && n >= 0 && n < count ? n : invalidValue;
    }

    // A parameter that must read as an integer; EConvertError otherwise.
    std::optional<int> IntParam(const char* code) const {
        const std::optional<QStringView> p = Param(code);
        if (!p) return std::nullopt;
        bool ok = false;
        const int n = p->toInt(&ok);
        if (!ok) throw EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(*p));
        return n;
    }

private:
    const QString& FFormat;
};

// The settings of one call: the caller's own until a code overrides one of them, then a copy.
// Copying the settings (some forty strings) on every call would cost more than most formats.
class TCallSettings {
public:
    explicit TCallSettings(const TFormatSettings& base) : FBase(&base) {}

    const TFormatSettings& Get() const { return FCopy ? *FCopy : *FBase; }

    TFormatSettings& Edit() {
        if (!FCopy) FCopy = *FBase;
        return *FCopy;
    }

private:
    const TFormatSettings* FBase;
    std::optional<TFormatSettings> FCopy;
};

// The settings a format's codes override, applied to a copy of the caller's for one call.
struct TSettingOverrides {
    std::optional<QChar> DecimalSeparator;
    std::optional<QChar> ThousandSeparator;
    std::optional<QChar> DateSeparator;
    std::optional<QChar> TimeSeparator;
    std::optional<QString> TimeAMString;
    std::optional<QString> TimePMString;

    void ApplyTo(TCallSettings& call) const {
        if (DecimalSeparator) call.Edit().DecimalSeparator = *DecimalSeparator;
        if (ThousandSeparator) call.Edit().ThousandSeparator = *ThousandSeparator;
        if (DateSeparator) call.Edit().DateSeparator = *DateSeparator;
        if (TimeSeparator) call.Edit().TimeSeparator = *TimeSeparator;
        if (TimeAMString) call.Edit().TimeAMString = *TimeAMString;
        if (TimePMString) call.Edit().TimePMString = *TimePMString;
    }
};

QString TrimControlChars(const QString& text) {
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && text[first].unicode() <= 32) ++first;
    while (last > first && text[last - 1].unicode() <= 32) --last;
    return text.mid(first, last - first);
}

QString CharacterFormat(const QString& value, const QString& format,
                        const TFormatSettings& settings) {
    const TFormatCodes codes(format);
    QString result = value;
    if (codes.Has("@U "))
        result = result.toUpper();
    else if (codes.Has("@L "))
        result = result.toLower();
    else if (codes.Has("@P "))
        result = Proper(result);
    if (codes.Has("@T ")) result = TrimControlChars(result);
    const qsizetype mask = format.indexOf(QLatin1String("@M"));
    if (mask >= 0) result = FormatMaskText(format.mid(mask + 2), result, settings);
    return result;
}

// Decimals beyond this are not a display format but a mistake; they would only build huge text.
constexpr int kMaxDecimals = 99;

// What a number format's codes ask for, read once; NumberFormat applies them in order.
struct TNumberCodes {
    bool BlankZero = false;      // "@NB ": zero shows as the value; the codes are read without it
    bool PlainNumber = false;    // nothing but "@N "
    bool PlainCurrency = false;  // nothing but "@N @CT "
    bool DecimalsInvalid = false;
    std::optional<int> Decimals;            // "@ND"
    std::optional<QString> Pattern;         // FormatFloat's pattern, when "@ND" fixes the decimals
    TSettingOverrides Overrides;            // "@NS", "@NT"
    bool Grouped = false;                   // "@NT"
    bool Scientific = false;                // "NS "
    std::optional<QString> RoundingStep;    // "@NR", as written
    bool LeadingZeros = false;              // "@NL"
    bool Currency = false;                  // "@CT "
    std::optional<QString> CurrencySymbol;  // "@CS"
    bool PositionInvalid = false;
    std::optional<int> CurrencyPosition;  // "@CP"
};

// FormatFloat's pattern: the decimals, grouping and exponent the codes ask for.
QString NumberPattern(const TNumberCodes& codes, int decimals) {
    QString pattern;
    if (codes.Grouped) pattern += QLatin1Char(',');
    pattern += QLatin1Char('0');
    if (decimals > 0) pattern += QLatin1Char('.') + QString(decimals, QLatin1Char('0'));
    if (codes.Scientific) pattern += QLatin1String("E+0");
    return pattern;
}

TNumberCodes ReadNumberCodes(QString format) {
    TNumberCodes n;
    const qsizetype blankZero = format.indexOf(QLatin1String("@NB "));
    if (blankZero >= 0) {
        n.BlankZero = true;
        format.remove(blankZero, 4);
    }
    n.PlainNumber = format == QLatin1String("@N ");
    n.PlainCurrency = format == QLatin1String("@N @CT ");
    const TFormatCodes codes(format);
    try {
        n.Decimals = codes.IntParam("@ND");
        n.DecimalsInvalid = n.Decimals && (*n.Decimals < 0 || *n.Decimals > kMaxDecimals);
    } catch (const EConvertError&) {
        n.DecimalsInvalid = true;
    }
    if (const std::optional<QChar> sep = codes.CharParam("@NS"); sep && *sep != QLatin1Char(' '))
        n.Overrides.DecimalSeparator = *sep;
    if (const std::optional<QChar> sep = codes.CharParam("@NT")) {
        n.Overrides.ThousandSeparator = *sep;
        n.Grouped = true;
    }
    n.Scientific = format.contains(QLatin1String("NS "));
    if (n.Decimals && !n.DecimalsInvalid) n.Pattern = NumberPattern(n, *n.Decimals);
    if (const std::optional<QStringView> p = codes.Param("@NR")) n.RoundingStep = p->toString();
    n.LeadingZeros = format.contains(QLatin1String("@NL"));
    n.Currency = codes.Has("@CT ");
    if (const std::optional<QStringView> p = codes.Param("@CS")) n.CurrencySymbol = p->toString();
    try {
        n.CurrencyPosition = codes.IntParam("@CP");
    } catch (const EConvertError&) {
        n.PositionInvalid = true;
    }
    return n;
}

QString NumberFormat(const QString& value, const TNumberCodes& codes,
                     const std::function<int()>& digits, const TFormatSettings& base) {
    const double x = StrToFloatDef(value, 0, base);
    if (codes.BlankZero && x == 0) return value;
    // The locale's digits setting, reduced to one digit, unless "@ND" gives the decimals.
    const int localeDecimals = GetIDigits(base);
    if (codes.PlainNumber)
        return FloatToStrF(x, TFloatFormat::ffNumber, kMaxFloatPrecision, 2, base);
    if (codes.PlainCurrency)
        return FloatToStrF(x, TFloatFormat::ffCurrency, kMaxFloatPrecision, localeDecimals, base);
    if (codes.DecimalsInvalid)
        throw EConvertError(
            QStringLiteral("Decimals are no integer from 0 to %1").arg(kMaxDecimals));
    TCallSettings call(base);
    codes.Overrides.ApplyTo(call);
    const TFormatSettings& settings = call.Get();
    double step = 1;
    if (codes.RoundingStep)
        step = StrToFloatDef(
            QString(*codes.RoundingStep).replace(QLatin1Char('.'), settings.DecimalSeparator), 1,
            settings);
    if (step == 0) throw EConvertError(QStringLiteral("Rounding step is zero"));
    const double rounded = std::nearbyint(x / step) * step;  // default rounding: ties to even
    if (!std::isfinite(rounded)) throw EConvertError(QStringLiteral("Number out of range"));
    QString result = FormatFloat(
        codes.Pattern ? *codes.Pattern : NumberPattern(codes, localeDecimals), rounded, settings);

    if (const int width = codes.LeadingZeros ? digits() : 0; width > 0) {
        if (result.startsWith(QLatin1Char('-')))
            result = QLatin1Char('-') + AddLeadingZeros(result.mid(1), width);
        else
            result = AddLeadingZeros(result, width);
    }
    if (codes.Currency) {
        const QString& symbol =
            codes.CurrencySymbol ? *codes.CurrencySymbol : settings.CurrencyString;
        if (codes.PositionInvalid)
            throw EConvertError(QStringLiteral("Currency position is no integer"));
        switch (codes.CurrencyPosition.value_or(settings.CurrencyFormat)) {
        case 0: result = symbol + result; break;
        case 1: result = result + symbol; break;
        case 2: result = symbol + QLatin1Char(' ') + result; break;
        case 3: result = result + QLatin1Char(' ') + symbol; break;
        default: break;  // not a position the dialog writes: the number alone
        }
    }
    return result;
}

// Parts of a custom date or time pattern, indexed by the code's choice; the last is "omitted".
const std::array<const char*, 3> kDayParts{"d", "dd", ""};
const std::array<const char*, 5> kMonthParts{"m", "mm", "mmm", "mmmm", ""};
const std::array<const char*, 3> kYearParts{"yy", "yyyy", ""};
const std::array<const char*, 3> kWeekdayParts{"ddd", "dddd", ""};
const std::array<const char*, 3> kHourParts{"h", "hh", ""};
const std::array<const char*, 3> kMinuteParts{"n", "nn", ""};
const std::array<const char*, 3> kSecondParts{"s", "ss", ""};

enum { kDay, kMonth, kYear };
// "@DO" orders: day month year, day year month, month day year, month year day, year month day,
// year day month.
const std::array<std::array<int, 3>, 6> kDateOrders{{
    {kDay, kMonth, kYear},
    {kDay, kYear, kMonth},
    {kMonth, kDay, kYear},
    {kMonth, kYear, kDay},
    {kYear, kMonth, kDay},
    {kYear, kDay, kMonth},
}};

// The non-empty parts joined by the separator character of the pattern language.
template <std::size_t N>
QString JoinParts(const std::array<QString, N>& parts, QChar separator) {
    QString result;
    for (const QString& part : parts) {
        if (part.isEmpty()) continue;
        if (!result.isEmpty()) result += separator;
        result += part;
    }
    return result;
}

// Quoted literal text of a date-time pattern; a double quote is quoted with single quotes.
QString QuotedLiteral(QChar c) {
    const QChar quote = c == QLatin1Char('"') ? QLatin1Char('\'') : QLatin1Char('"');
    return QString(quote) + c + quote;
}

QString DatePattern(const TFormatCodes& codes, TSettingOverrides& overrides) {
    if (codes.Has("@DL ")) return QStringLiteral("dddddd");
    if (codes.Has("@DS ")) return QStringLiteral("ddddd");
    if (const std::optional<QChar> sep = codes.CharParam("@DR")) overrides.DateSeparator = *sep;
    const std::array<QString, 3> parts{
        QLatin1String(kDayParts[codes.Choice("@DD", 3, 1, 1)]),
        QLatin1String(kMonthParts[codes.Choice("@DM", 5, 1, 1)]),
        QLatin1String(kYearParts[codes.Choice("@DY", 3, 1, 1)]),
    };
    const std::array<int, 3>& order = kDateOrders[codes.Choice("@DO", 6, 0, 0)];
    QString pattern =
        JoinParts(std::array<QString, 3>{parts[order[0]], parts[order[1]], parts[order[2]]},
                  QLatin1Char('/'));
    const QString weekday = QLatin1String(kWeekdayParts[codes.Choice("@DW", 3, 2, 1)]);
    if (!weekday.isEmpty())
        pattern.prepend(weekday + QuotedLiteral(codes.CharParam("@DV").value_or(QLatin1Char(' '))));
    return pattern;
}

// The custom time pattern, and whether "@T12" puts the AM/PM string in front of it ("@TI" 0).
struct TTimePattern {
    QString Pattern;
    bool AmPmInFront = false;
};

TTimePattern TimePattern(const TFormatCodes& codes, TSettingOverrides& overrides) {
    if (codes.Has("@TL ")) return {QStringLiteral("tt")};
    if (codes.Has("@TS ")) return {QStringLiteral("t")};
    if (const std::optional<QChar> sep = codes.CharParam("@TD")) overrides.TimeSeparator = *sep;
    if (const std::optional<QStringView> am = codes.Param("@TA"))
        overrides.TimeAMString = am->toString();
    if (const std::optional<QStringView> pm = codes.Param("@TP"))
        overrides.TimePMString = pm->toString();
    TTimePattern time{
        JoinParts(std::array<QString, 3>{QLatin1String(kHourParts[codes.Choice("@TH", 3, 1, 1)]),
                                         QLatin1String(kMinuteParts[codes.Choice("@TM", 3, 1, 1)]),
                                         QLatin1String(kSecondParts[codes.Choice("@TS", 3, 1, 1)])},
                  QLatin1Char(':'))};
    if (codes.Has("@T12")) {
        if (codes.Choice("@TI", 2, 1, 1) == 0)
            time.AmPmInFront = true;
        else
            time.Pattern += QLatin1String(" ampm");
    }
    return time;
}

// What a date and time format's codes ask for, read once.
struct TDateTimeCodes {
    QString Pattern;  // FormatDateTime's pattern; without the time when the AM/PM string leads
    TTimePattern Time;
    TSettingOverrides Overrides;
};

TDateTimeCodes ReadDateTimeCodes(const QString& format) {
    const TFormatCodes codes(format);
    TDateTimeCodes d;
    if (codes.Has("@D ")) d.Pattern = DatePattern(codes, d.Overrides);
    if (codes.Has("@T ")) {
        if (!d.Pattern.isEmpty()) d.Pattern += QLatin1Char(' ');
        d.Time = TimePattern(codes, d.Overrides);
        if (!d.Time.AmPmInFront) d.Pattern += d.Time.Pattern;
    }
    return d;
}

QString DateTimeFormat(const QString& value, const TDateTimeCodes& codes,
                       const TFormatSettings& base) {
    if (value.isEmpty()) return value;
    TCallSettings call(base);
    codes.Overrides.ApplyTo(call);
    const TFormatSettings& settings = call.Get();
    const std::optional<double> dateTime = ReadFloat(value, settings);
    if (!dateTime) return value;
    if (!codes.Time.AmPmInFront) return FormatDateTime(codes.Pattern, *dateTime, settings);
    // The pattern language puts an hour on the 12-hour clock only when an AM/PM token follows it,
    // so the time after the AM/PM string is written with a trailing token that shows nothing.
    TFormatSettings silentDayHalf = settings;
    silentDayHalf.TimeAMString.clear();
    silentDayHalf.TimePMString.clear();
    return FormatDateTime(codes.Pattern + QLatin1String("ampm "), *dateTime, settings) +
           FormatDateTime(codes.Time.Pattern + QLatin1String("ampm"), *dateTime, silentDayHalf);
}

// A format string's kind and codes, read once per thread and kept: reports show the same few
// formats on every record.
struct TReadFormat {
    enum class TKind { Character, Number, DateTime, None };
    TKind Kind = TKind::None;
    TNumberCodes Number;
    TDateTimeCodes DateTime;
};

TReadFormat ReadFormat(const QString& format) {
    TReadFormat read;
    if (format.contains(QLatin1String("@C "))) {
        read.Kind = TReadFormat::TKind::Character;
    } else if (format.contains(QLatin1String("@N "))) {
        read.Kind = TReadFormat::TKind::Number;
        read.Number = ReadNumberCodes(format);
    } else if (format.contains(QLatin1String("@D ")) || format.contains(QLatin1String("@T "))) {
        read.Kind = TReadFormat::TKind::DateTime;
        read.DateTime = ReadDateTimeCodes(format);
    }
    return read;
}

constexpr size_t kMaxReadFormats = 256;  // past this the kept formats are dropped and read anew

const TReadFormat& KeptFormat(const QString& format) {
    thread_local std::unordered_map<QString, TReadFormat> kept;
    if (const auto it = kept.find(format); it != kept.end()) return it->second;
    if (kept.size() >= kMaxReadFormats) kept.clear();
    return kept.emplace(format, ReadFormat(format)).first->second;
}

}  // namespace

QString GetTextByFormat(const QString& value, const QString& format, int digits,
                        const TFormatSettings& settings) {
    return GetTextByFormat(
        value, format, [digits] { return digits; }, settings);
}

QString GetTextByFormat(const QString& value, const QString& format,
                        const std::function<int()>& digits, const TFormatSettings& settings) {
    if (format.isEmpty()) return value;
    try {
        std::optional<TReadFormat> fresh;
        const TReadFormat& read =
            CachesEnabled() ? KeptFormat(format) : fresh.emplace(ReadFormat(format));
        switch (read.Kind) {
        case TReadFormat::TKind::Character: return CharacterFormat(value, format, settings);
        case TReadFormat::TKind::Number: return NumberFormat(value, read.Number, digits, settings);
        case TReadFormat::TKind::DateTime: return DateTimeFormat(value, read.DateTime, settings);
        case TReadFormat::TKind::None: break;
        }
    } catch (const Exception&) {
        // A format that does not apply to the value shows the value as it is.
    }
    return value;
}

QString GetValueStr(const Variant& value, const QString& format, const TFormatSettings& settings) {
    if (!format.isEmpty()) {
        switch (value.VarType()) {
        case TVarType::varInteger:
        case TVarType::varDouble:
        case TVarType::varCurrency:
        case TVarType::varDate: return FloatToStr(value.AsDouble(), settings);
        default: break;
        }
    }
    return value.AsString(settings);
}

int GetCharWidth(const TCanvas& canvas, int width) {
    return CharsInWidth(width, canvas.TextWidth(QStringLiteral("0")));
}

int CharsInWidth(int width, int digitWidth) {
    if (digitWidth <= 0) return 0;
    return static_cast<int>(std::lround(static_cast<double>(width) / digitWidth));
}

QString GetNextSpace(const QString& text, int position) {
    return NextSpaceView(text, position).toString();
}

QString AddLeadingZeros(const QString& text, int width) {
    return text.rightJustified(width, QLatin1Char('0'));
}

int GetIDigits(const TFormatSettings& settings) {
    int digits = settings.NumberDecimals;
    if (digits <= 0) return 0;
    while (digits >= 10) digits /= 10;
    return digits;
}

QString Proper(const QString& text) {
    QString result = text;
    for (qsizetype i = 0; i < result.size(); ++i) {
        const bool startsWord = i == 0 || result[i - 1] == QLatin1Char(' ');
        result[i] = startsWord ? result[i].toUpper() : result[i].toLower();
    }
    return result;
}

QString ReplaceChr(const QString& text, QChar oldChar, QChar newChar) {
    QString result = text;
    result.replace(oldChar, newChar);
    return result;
}

}  // namespace klv
