#include "expr/DisplayFormat.h"

#include "expr/EditMask.h"
#include "platform/core/DateTime.h"
#include "platform/core/Exception.h"
#include "platform/core/NumberFormat.h"
#include "platform/gfx/Canvas.h"

#include <array>
#include <cmath>
#include <optional>

namespace klv {

namespace {

// The text as a float with the settings' decimal separator, or nothing.
std::optional<double> ReadFloat(const QString& text, const TFormatSettings& settings) {
    double value = 0;
    if (!TryStrToFloat(text, value, settings))
        return std::nullopt;
    return value;
}

// GetNextSpace as a view into the text.
QStringView NextSpaceView(const QString& text, int position) {
    static constexpr char16_t kBlank[] = u" ";
    const qsizetype from = std::max(position, 1) - 1;
    if (from >= text.size())
        return QStringView(kBlank, 1);
    qsizetype to = text.indexOf(QLatin1Char(' '), from);
    if (to < 0)
        to = text.size();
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
        if (at < 0)
            return std::nullopt;
        return NextSpaceView(FFormat, static_cast<int>(at + text.size() + 1));
    }

    // The first character of the parameter (a blank when the code is followed by one).
    std::optional<QChar> CharParam(const char* code) const {
        const std::optional<QStringView> p = Param(code);
        if (!p)
            return std::nullopt;
        return p->front();
    }

    // An integer choice in [0, count): absentValue without the code, invalidValue when its
    // parameter does not read as an integer or is none of the choices.
    int Choice(const char* code, int count, int absentValue, int invalidValue) const {
        const std::optional<QStringView> p = Param(code);
        if (!p)
            return absentValue;
        bool ok = false;
        const int n = p->toInt(&ok);
        return ok && n >= 0 && n < count ? n : invalidValue;
    }

    // A parameter that must read as an integer; EConvertError otherwise.
    std::optional<int> IntParam(const char* code) const {
        const std::optional<QStringView> p = Param(code);
        if (!p)
            return std::nullopt;
        bool ok = false;
        const int n = p->toInt(&ok);
        if (!ok)
            throw EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(*p));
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
        if (!FCopy)
            FCopy = *FBase;
        return *FCopy;
    }

private:
    const TFormatSettings* FBase;
    std::optional<TFormatSettings> FCopy;
};

QString TrimControlChars(const QString& text) {
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && text[first].unicode() <= 32)
        ++first;
    while (last > first && text[last - 1].unicode() <= 32)
        --last;
    return text.mid(first, last - first);
}

QString CharacterFormat(const QString& value, const QString& format, const TFormatSettings& settings) {
    const TFormatCodes codes(format);
    QString result = value;
    if (codes.Has("@U "))
        result = result.toUpper();
    else if (codes.Has("@L "))
        result = result.toLower();
    else if (codes.Has("@P "))
        result = Proper(result);
    if (codes.Has("@T "))
        result = TrimControlChars(result);
    const qsizetype mask = format.indexOf(QLatin1String("@M"));
    if (mask >= 0)
        result = FormatMaskText(format.mid(mask + 2), result, settings);
    return result;
}

// Decimals beyond this are not a display format but a mistake; they would only build huge text.
constexpr int kMaxDecimals = 99;

QString NumberFormat(const QString& value, QString format, int digits, const TFormatSettings& base) {
    const double x = StrToFloatDef(value, 0, base);
    const qsizetype blankZero = format.indexOf(QLatin1String("@NB "));
    if (blankZero >= 0) {
        if (x == 0)
            return value;
        format.remove(blankZero, 4);
    }
    // The locale's digits setting, reduced to one digit, unless "@ND" gives the decimals.
    int decimals = GetIDigits(base);
    if (format == QLatin1String("@N "))
        return FloatToStrF(x, TFloatFormat::ffNumber, kMaxFloatPrecision, 2, base);
    if (format == QLatin1String("@N @CT "))
        return FloatToStrF(x, TFloatFormat::ffCurrency, kMaxFloatPrecision, decimals, base);

    const TFormatCodes codes(format);
    TCallSettings call(base);
    if (const std::optional<int> given = codes.IntParam("@ND")) {
        if (*given < 0 || *given > kMaxDecimals)
            throw EConvertError(QStringLiteral("Decimals out of range: %1").arg(*given));
        decimals = *given;
    }
    QString pattern = QStringLiteral("0");
    if (decimals > 0)
        pattern += QLatin1Char('.') + QString(decimals, QLatin1Char('0'));
    if (const std::optional<QChar> sep = codes.CharParam("@NS"); sep && *sep != QLatin1Char(' '))
        call.Edit().DecimalSeparator = *sep;
    if (const std::optional<QChar> sep = codes.CharParam("@NT")) {
        call.Edit().ThousandSeparator = *sep;
        pattern.prepend(QLatin1Char(','));
    }
    if (format.contains(QLatin1String("NS ")))
        pattern += QLatin1String("E+0");

    const TFormatSettings& settings = call.Get();
    double step = 1;
    if (const std::optional<QStringView> p = codes.Param("@NR"))
        step = StrToFloatDef(p->toString().replace(QLatin1Char('.'), settings.DecimalSeparator), 1, settings);
    if (step == 0)
        throw EConvertError(QStringLiteral("Rounding step is zero"));
    const double rounded = std::nearbyint(x / step) * step;  // default rounding: ties to even
    if (!std::isfinite(rounded))
        throw EConvertError(QStringLiteral("Number out of range"));
    QString result = FormatFloat(pattern, rounded, settings);

    if (digits > 0 && format.contains(QLatin1String("@NL"))) {
        if (result.startsWith(QLatin1Char('-')))
            result = QLatin1Char('-') + AddLeadingZeros(result.mid(1), digits);
        else
            result = AddLeadingZeros(result, digits);
    }
    if (codes.Has("@CT ")) {
        const std::optional<QStringView> given = codes.Param("@CS");
        const QString symbol = given ? given->toString() : settings.CurrencyString;
        const std::optional<int> position = codes.IntParam("@CP");
        switch (position.value_or(settings.CurrencyFormat)) {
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
    {kDay, kMonth, kYear}, {kDay, kYear, kMonth}, {kMonth, kDay, kYear},
    {kMonth, kYear, kDay}, {kYear, kMonth, kDay}, {kYear, kDay, kMonth},
}};

// The non-empty parts joined by the separator character of the pattern language.
template <std::size_t N>
QString JoinParts(const std::array<QString, N>& parts, QChar separator) {
    QString result;
    for (const QString& part : parts) {
        if (part.isEmpty())
            continue;
        if (!result.isEmpty())
            result += separator;
        result += part;
    }
    return result;
}

// Quoted literal text of a date-time pattern; a double quote is quoted with single quotes.
QString QuotedLiteral(QChar c) {
    const QChar quote = c == QLatin1Char('"') ? QLatin1Char('\'') : QLatin1Char('"');
    return QString(quote) + c + quote;
}

QString DatePattern(const TFormatCodes& codes, TCallSettings& settings) {
    if (codes.Has("@DL "))
        return QStringLiteral("dddddd");
    if (codes.Has("@DS "))
        return QStringLiteral("ddddd");
    if (const std::optional<QChar> sep = codes.CharParam("@DR"))
        settings.Edit().DateSeparator = *sep;
    const std::array<QString, 3> parts{
        QLatin1String(kDayParts[codes.Choice("@DD", 3, 1, 1)]),
        QLatin1String(kMonthParts[codes.Choice("@DM", 5, 1, 1)]),
        QLatin1String(kYearParts[codes.Choice("@DY", 3, 1, 1)]),
    };
    const std::array<int, 3>& order = kDateOrders[codes.Choice("@DO", 6, 0, 0)];
    QString pattern = JoinParts(std::array<QString, 3>{parts[order[0]], parts[order[1]], parts[order[2]]},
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

TTimePattern TimePattern(const TFormatCodes& codes, TCallSettings& settings) {
    if (codes.Has("@TL "))
        return {QStringLiteral("tt")};
    if (codes.Has("@TS "))
        return {QStringLiteral("t")};
    if (const std::optional<QChar> sep = codes.CharParam("@TD"))
        settings.Edit().TimeSeparator = *sep;
    if (const std::optional<QStringView> am = codes.Param("@TA"))
        settings.Edit().TimeAMString = am->toString();
    if (const std::optional<QStringView> pm = codes.Param("@TP"))
        settings.Edit().TimePMString = pm->toString();
    TTimePattern time{JoinParts(std::array<QString, 3>{QLatin1String(kHourParts[codes.Choice("@TH", 3, 1, 1)]),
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

QString DateTimeFormat(const QString& value, const QString& format, const TFormatSettings& base) {
    const TFormatCodes codes(format);
    TCallSettings call(base);
    QString pattern;
    if (codes.Has("@D "))
        pattern = DatePattern(codes, call);
    TTimePattern time;
    if (codes.Has("@T ")) {
        if (!pattern.isEmpty())
            pattern += QLatin1Char(' ');
        time = TimePattern(codes, call);
        if (!time.AmPmInFront)
            pattern += time.Pattern;
    }
    if (value.isEmpty())
        return value;
    const TFormatSettings& settings = call.Get();
    const std::optional<double> dateTime = ReadFloat(value, settings);
    if (!dateTime)
        return value;
    if (!time.AmPmInFront)
        return FormatDateTime(pattern, *dateTime, settings);
    // The pattern language puts an hour on the 12-hour clock only when an AM/PM token follows it,
    // so the time after the AM/PM string is written with a trailing token that shows nothing.
    TFormatSettings silentDayHalf = settings;
    silentDayHalf.TimeAMString.clear();
    silentDayHalf.TimePMString.clear();
    return FormatDateTime(pattern + QLatin1String("ampm "), *dateTime, settings) +
           FormatDateTime(time.Pattern + QLatin1String("ampm"), *dateTime, silentDayHalf);
}

}  // namespace

QString GetTextByFormat(const QString& value, const QString& format, int digits,
                        const TFormatSettings& settings) {
    try {
        if (format.contains(QLatin1String("@C ")))
            return CharacterFormat(value, format, settings);
        if (format.contains(QLatin1String("@N ")))
            return NumberFormat(value, format, digits, settings);
        if (format.contains(QLatin1String("@D ")) || format.contains(QLatin1String("@T ")))
            return DateTimeFormat(value, format, settings);
    } catch (const Exception&) {
        // A format that does not apply to the value shows the value as it is.
    }
    return value;
}

bool FormatReadsDigits(const QString& format) {
    // "@NB " is taken out of the format before "@NL" is looked for, which may join an "@NL".
    return format.contains(QLatin1String("@NL")) || format.contains(QLatin1String("@NB "));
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
    if (digitWidth <= 0)
        return 0;
    return static_cast<int>(std::lround(static_cast<double>(width) / digitWidth));
}

QString GetNextSpace(const QString& text, int position) { return NextSpaceView(text, position).toString(); }

QString AddLeadingZeros(const QString& text, int width) {
    return text.rightJustified(width, QLatin1Char('0'));
}

int GetIDigits(const TFormatSettings& settings) {
    int digits = settings.NumberDecimals;
    if (digits <= 0)
        return 0;
    while (digits >= 10)
        digits /= 10;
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
