#include "platform/core/NumberFormat.h"

#include "platform/core/Exception.h"
#include "platform/core/PatternQuotes.h"

#include <QVarLengthArray>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <iterator>
#include <limits>
#include <optional>

namespace klv {

namespace {

// A rounded magnitude: value = 0.Digits x 10^Exponent, Digits without trailing zeros, empty for 0.
// The digits live inline: a double's text as std::to_chars writes it has at most 39 of them.
struct TDecimal {
    static constexpr int kCapacity = 40;
    char Digits[kCapacity] = {};
    int Count = 0;
    int Exponent = 0;
    bool IsZero() const { return Count == 0; }
    // Digit at 0-based position `index` of the expansion, '0' outside the stored digits.
    char At(int index) const { return index >= 0 && index < Count ? Digits[index] : '0'; }
    bool IsOne() const { return Count == 1 && Digits[0] == '1'; }
    void DropTrailingZeros() {
        while (Count > 0 && Digits[Count - 1] == '0') --Count;
    }
};

// Reads "1.2345e+03" (std::to_chars's scientific text of a magnitude) into a TDecimal.
TDecimal ParseScientific(const char* begin, const char* end) {
    if (begin == end || *begin == '0') return {};
    TDecimal d;
    const char* p = begin;
    d.Digits[d.Count++] = *p++;
    if (p != end && *p == '.') {
        for (++p; p != end && *p != 'e' && d.Count < TDecimal::kCapacity; ++p)
            d.Digits[d.Count++] = *p;
    }
    int exponent = 0;
    bool negative = false;
    if (p != end && *p == 'e') {
        ++p;
        negative = p != end && *p == '-';
        if (p != end && (*p == '-' || *p == '+')) ++p;
        for (; p != end; ++p) exponent = exponent * 10 + (*p - '0');
    }
    d.DropTrailingZeros();
    d.Exponent = 1 + (negative ? -exponent : exponent);
    return d;
}

// The magnitude in scientific notation with `fractionDigits` digits after the point (-1: the
// shortest text that reads back as the value).
TDecimal ScientificDigits(double magnitude, int fractionDigits) {
    char buffer[64];
    const auto r = fractionDigits < 0
                       ? std::to_chars(buffer, buffer + sizeof buffer, magnitude,
                                       std::chars_format::scientific)
                       : std::to_chars(buffer, buffer + sizeof buffer, magnitude,
                                       std::chars_format::scientific, fractionDigits);
    return ParseScientific(buffer, r.ptr);
}

// The digits to keep of a value whose decimal exponent is `exponent`.
int DigitsToKeep(int precision, int decimals, int exponent) {
    return decimals >= 0 ? std::min(precision, exponent + decimals) : precision;
}

// The digits rounded half up to `keep` of them; with none kept, 0 or the next power of ten.
TDecimal RoundDigits(const TDecimal& digits, int keep) {
    if (keep < 0) return {};
    TDecimal d;
    d.Exponent = digits.Exponent;
    d.Count = keep;
    for (int i = 0; i < keep; ++i) d.Digits[i] = digits.At(i);
    if (digits.At(keep) >= '5') {
        int i = keep - 1;
        for (; i >= 0 && d.Digits[i] == '9'; --i) d.Digits[i] = '0';
        if (i >= 0) {
            ++d.Digits[i];
        } else {
            // All nines (or nothing kept): the value rounds up to the next power of ten.
            d.Digits[0] = '1';
            d.Count = 1;
            ++d.Exponent;
        }
    }
    d.DropTrailingZeros();
    if (d.IsZero()) return {};
    return d;
}

// The magnitude rounded from its exact binary value: the 39 digits read carry more than 20 guard
// digits past any rounding position, more than enough to tell a true tie from a near one.
TDecimal RoundExact(double magnitude, int precision, int decimals) {
    const TDecimal exact = ScientificDigits(magnitude, 38);
    return RoundDigits(exact, DigitsToKeep(precision, decimals, exact.Exponent));
}

// The magnitude (a normal double) rounded, from its shortest text. The shortest text that reads
// back as the value rounds as the value does: the midpoint between two results of `keep` digits
// has keep + 1 digits; were it strictly between the value and its shortest text, it would read
// back as the value too and be the shortest text (a shorter one, or an equally long one nearer
// the value). So the shortest text falls on the value's side of every midpoint, unless it is the
// midpoint itself: keep + 1 digits, the last a 5, which takes the exact path, as a tie may. A
// power of ten also takes the exact path: the value may lie just below it, in the decade before.
TDecimal RoundShortest(double magnitude, const TDecimal& shortest, int precision, int decimals) {
    if (!shortest.IsOne()) {
        const int keep = DigitsToKeep(precision, decimals, shortest.Exponent);
        const bool midpoint =
            keep >= 0 && shortest.Count == keep + 1 && shortest.Digits[keep] == '5';
        if (!midpoint) return shortest.Count <= keep ? shortest : RoundDigits(shortest, keep);
    }
    return RoundExact(magnitude, precision, decimals);
}

// |value| rounded to `precision` significant digits and, when decimals >= 0, to that many
// decimals as well (whichever keeps fewer digits). Ties round away from zero, judged on the exact
// binary value. Subnormal values, whose binary unit is coarser, are rounded exactly.
TDecimal RoundDecimal(double value, int precision, int decimals) {
    const double magnitude = std::fabs(value);
    if (magnitude == 0) return {};
    precision = std::clamp(precision, 1, kMaxFloatPrecision);
    if (magnitude < std::numeric_limits<double>::min())
        return RoundExact(magnitude, precision, decimals);
    return RoundShortest(magnitude, ScientificDigits(magnitude, -1), precision, decimals);
}

// Text built in place, for the bounded output of the number writers: one allocation at the end.
class TTextBuilder {
public:
    void Add(QChar c) { FChars.push_back(c.unicode()); }
    void Add(char c) { FChars.push_back(static_cast<char16_t>(c)); }
    void Add(const QString& text) {
        for (const QChar c : text) Add(c);
    }
    // The decimal digits of a non-negative number, at least minDigits of them.
    void AddNumber(int number, int minDigits) {
        char digits[16];
        const auto r = std::to_chars(digits, digits + sizeof digits, number);
        for (int n = static_cast<int>(r.ptr - digits); n < minDigits; ++n) Add('0');
        for (const char* p = digits; p != r.ptr; ++p) Add(*p);
    }
    QString Take() const {
        return QString(reinterpret_cast<const QChar*>(FChars.data()), FChars.size());
    }

private:
    QVarLengthArray<char16_t, 64> FChars;
};

// Integer digits with optional grouping: "1,234", "0" for a value below one.
void AddIntegerText(TTextBuilder& out, const TDecimal& d, bool thousands, QChar separator) {
    if (d.Exponent <= 0) {
        out.Add('0');
        return;
    }
    for (int i = 0; i < d.Exponent; ++i) {
        out.Add(d.At(i));
        const int remaining = d.Exponent - i - 1;
        if (thousands && remaining > 0 && remaining % 3 == 0) out.Add(separator);
    }
}

void AddFixedText(TTextBuilder& out, const TDecimal& d, int decimals, bool thousands,
                  const TFormatSettings& s) {
    AddIntegerText(out, d, thousands, s.ThousandSeparator);
    if (decimals > 0) {
        out.Add(s.DecimalSeparator);
        for (int j = 0; j < decimals; ++j) out.Add(d.At(d.Exponent + j));
    }
}

// "d.dddE+xx": `mantissaDigits` digits (0 = only those stored), sign of the exponent always or
// only when negative.
void AddScientificText(TTextBuilder& out, const TDecimal& d, int mantissaDigits, int expDigits,
                       bool alwaysSign, const TFormatSettings& s) {
    const int count = std::max(mantissaDigits, std::max(1, d.Count));
    out.Add(d.At(0));
    if (count > 1) {
        out.Add(s.DecimalSeparator);
        for (int i = 1; i < count; ++i) out.Add(d.At(i));
    }
    const int exponent = d.IsZero() ? 0 : d.Exponent - 1;
    out.Add('E');
    if (exponent < 0)
        out.Add('-');
    else if (alwaysSign)
        out.Add('+');
    out.AddNumber(std::abs(exponent), std::clamp(expDigits, 0, 4));
}

void AddSign(TTextBuilder& out, bool negative) {
    if (negative) out.Add('-');
}

QString Signed(const QString& text, bool negative) { return negative ? '-' + text : text; }

std::optional<QString> SpecialValue(double value) {
    if (std::isnan(value)) return QStringLiteral("NAN");
    if (std::isinf(value)) return value < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
    return std::nullopt;
}

// ----- FormatFloat sections -----------------------------------------------------------------

// Up to three sections "positive;negative;zero", kept inline.
struct TSections {
    std::array<QString, 3> Items;
    size_t Count = 1;
    size_t size() const { return Count; }
    const QString& operator[](size_t index) const { return Items[index]; }
};

TSections SplitSections(const QString& pattern) {
    TSections sections;
    if (!pattern.contains(QLatin1Char(';'))) {
        sections.Items[0] = pattern;
        return sections;
    }
    TPatternQuotes quotes;
    for (const QChar c : pattern) {
        if (quotes.Next(c) == TPatternQuotes::TKind::Pattern && c == ';' && sections.Count < 3)
            ++sections.Count;
        else
            sections.Items[sections.Count - 1] += c;
    }
    return sections;
}

bool IsExponentAt(const QString& section, qsizetype i) {
    return (section[i] == 'E' || section[i] == 'e') && i + 1 < section.size() &&
           (section[i + 1] == '+' || section[i + 1] == '-');
}

// What a section asks for, found in one scan.
struct TSectionLayout {
    int IntPlaceholders = 0;
    int ForcedInt = 0;  // integer digits always shown (from the first '0' on)
    int DecPlaceholders = 0;
    int ForcedDec = 0;  // decimals always shown (up to the last '0')
    bool Thousands = false;
    bool Scientific = false;
};

TSectionLayout ScanSection(const QString& section) {
    TSectionLayout layout;
    int firstZero = -1;
    bool point = false;
    TPatternQuotes quotes;
    for (qsizetype i = 0; i < section.size(); ++i) {
        const QChar c = section[i];
        if (quotes.Next(c) != TPatternQuotes::TKind::Pattern) continue;
        if (c == '0' || c == '#') {
            if (point) {
                ++layout.DecPlaceholders;
                if (c == '0') layout.ForcedDec = layout.DecPlaceholders;
            } else {
                if (c == '0' && firstZero < 0) firstZero = layout.IntPlaceholders;
                ++layout.IntPlaceholders;
            }
        } else if (c == '.') {
            point = true;
        } else if (c == ',') {
            layout.Thousands = true;
        } else if (!layout.Scientific && IsExponentAt(section, i)) {
            layout.Scientific = true;
            for (i += 2; i < section.size() && section[i] == '0';) ++i;
            --i;
        }
    }
    layout.ForcedInt = firstZero < 0 ? 0 : layout.IntPlaceholders - firstZero;
    return layout;
}

// Digits to place: integer part, fraction part and (scientific) the exponent.
using TDigitText = QVarLengthArray<char, 32>;

struct TSectionDigits {
    TDigitText Int;
    TDigitText Frac;
    int Exponent = 0;
    bool Zero = true;
};

TSectionDigits SectionDigits(double magnitude, const TSectionLayout& layout) {
    TSectionDigits out;
    TDecimal d;
    int intDigits = 0;
    if (layout.Scientific) {
        const int significant = std::max(1, layout.IntPlaceholders + layout.DecPlaceholders);
        d = RoundDecimal(magnitude, significant, -1);
        intDigits = layout.IntPlaceholders;
        out.Exponent = d.IsZero() ? 0 : d.Exponent - intDigits;
    } else {
        d = RoundDecimal(magnitude, kMaxFloatPrecision, layout.DecPlaceholders);
        intDigits = std::max(0, d.Exponent);
    }
    int first = 0;  // a fixed layout drops leading zeros, then fills to the forced digits
    if (!layout.Scientific) {
        while (first < intDigits && d.At(first) == '0') ++first;
    }
    for (int k = intDigits - first; k < layout.ForcedInt; ++k) out.Int.push_back('0');
    for (int i = first; i < intDigits; ++i) out.Int.push_back(d.At(i));
    for (int j = 0; j < layout.DecPlaceholders; ++j) out.Frac.push_back(d.At(intDigits + j));
    while (out.Frac.size() > layout.ForcedDec && out.Frac.back() == '0') out.Frac.pop_back();
    out.Zero = d.IsZero();
    return out;
}

// The section with the digits placed, after a minus sign when `minus`.
QString ApplySection(const QString& section, const TSectionLayout& layout,
                     const TSectionDigits& digits, bool minus, const TFormatSettings& s) {
    const qsizetype intCount = digits.Int.size();
    const qsizetype offset = intCount - layout.IntPlaceholders;
    TTextBuilder out;
    AddSign(out, minus);
    auto emitIntDigit = [&](qsizetype index) {
        out.Add(digits.Int[index]);
        const qsizetype remaining = intCount - index - 1;
        if (layout.Thousands && !layout.Scientific && remaining > 0 && remaining % 3 == 0)
            out.Add(s.ThousandSeparator);
    };
    int intSeen = 0;
    int decSeen = 0;
    bool point = false;
    bool exponentDone = false;
    TPatternQuotes quotes;
    for (qsizetype i = 0; i < section.size(); ++i) {
        const QChar c = section[i];
        const TPatternQuotes::TKind kind = quotes.Next(c);
        if (kind == TPatternQuotes::TKind::Literal) {
            out.Add(c);
        } else if (kind == TPatternQuotes::TKind::Quote) {
            // Opens or closes a literal; shows nothing itself.
        } else if ((c == '0' || c == '#') && !point) {
            if (intSeen == 0) {
                for (qsizetype k = 0; k < offset; ++k) emitIntDigit(k);
            }
            const qsizetype index = intSeen + offset;
            if (index >= 0) emitIntDigit(index);
            ++intSeen;
        } else if (c == '0' || c == '#') {
            if (decSeen < digits.Frac.size()) out.Add(digits.Frac[decSeen]);
            ++decSeen;
        } else if (c == '.') {
            if (!point && layout.IntPlaceholders == 0) {
                for (qsizetype k = 0; k < intCount; ++k) emitIntDigit(k);
            }
            if (!point && !digits.Frac.isEmpty()) out.Add(s.DecimalSeparator);
            point = true;
        } else if (c == ',') {
            // Only switches grouping on.
        } else if (!exponentDone && IsExponentAt(section, i)) {
            exponentDone = true;
            out.Add(c);
            if (digits.Exponent < 0)
                out.Add('-');
            else if (section[i + 1] == '+')
                out.Add('+');
            int minDigits = 0;
            for (i += 2; i < section.size() && section[i] == '0'; ++i) ++minDigits;
            --i;
            out.AddNumber(std::abs(digits.Exponent), std::min(minDigits, 4));
        } else {
            out.Add(c);
        }
    }
    return out.Take();
}

bool AsciiDigit(QChar c) { return c >= '0' && c <= '9'; }

// Value of a hexadecimal digit, -1 for any other character.
int DigitValue(QChar c) {
    if (AsciiDigit(c)) return c.unicode() - '0';
    const char16_t lower = QChar(c).toLower().unicode();
    return lower >= 'a' && lower <= 'f' ? lower - 'a' + 10 : -1;
}

// FloatToStr of a value with few decimals (prices, quantities, rates), written directly. The value
// qualifies when it is the double nearest to m / 10^k for an integer m below 10^15 and k <= 4:
// the decimal m x 10^-k then lies within half a binary unit of the value, and no other decimal of
// at most 15 significant digits does (their spacing exceeds a binary unit), so it is the value
// rounded to 15 digits, shown in fixed notation since 10^-4 <= value < 10^15. Empty otherwise.
std::optional<QString> FewDecimalsText(double value, QChar separator) {
    constexpr double PowersOfTen[] = {1, 10, 100, 1000, 10000};
    constexpr double Limit = 1e15;
    const double magnitude = std::fabs(value);
    if (!(magnitude > 0) || magnitude >= Limit)
        return std::nullopt;  // zero, NaN, infinities and large values take the general path
    for (int k = 0; k < static_cast<int>(std::size(PowersOfTen)); ++k) {
        const double scaled = magnitude * PowersOfTen[k];
        if (scaled >= Limit) break;
        const auto m = static_cast<uint64_t>(scaled);
        if (static_cast<double>(m) != scaled ||
            static_cast<double>(m) / PowersOfTen[k] != magnitude)
            continue;
        char16_t text[24];
        int n = 0;
        if (std::signbit(value)) text[n++] = u'-';
        const auto unit = static_cast<uint64_t>(PowersOfTen[k]);
        char digits[20];
        const auto integer = std::to_chars(digits, digits + sizeof digits, m / unit);
        for (const char* p = digits; p != integer.ptr; ++p) text[n++] = static_cast<char16_t>(*p);
        uint64_t fraction = m % unit;
        int decimals = k;
        while (decimals > 0 && fraction % 10 == 0) fraction /= 10, --decimals;
        if (decimals > 0) {
            text[n++] = separator.unicode();
            for (int i = decimals - 1; i >= 0; --i, fraction /= 10)
                text[n + i] = static_cast<char16_t>(u'0' + fraction % 10);
            n += decimals;
        }
        return QString(reinterpret_cast<const QChar*>(text), n);
    }
    return std::nullopt;
}

}  // namespace

QString FloatToStrF(double value, TFloatFormat format, int precision, int digits,
                    const TFormatSettings& settings) {
    if (const auto special = SpecialValue(value)) return *special;
    precision = std::clamp(precision, 1, kMaxFloatPrecision);
    const bool negative = std::signbit(value);
    switch (format) {
    case TFloatFormat::ffGeneral: {
        const TDecimal d = RoundDecimal(value, precision, -1);
        if (d.IsZero()) return QStringLiteral("0");
        TTextBuilder out;
        AddSign(out, negative);
        if (d.Exponent > precision || d.Exponent < -3)
            AddScientificText(out, d, 0, digits, false, settings);
        else
            AddFixedText(out, d, std::max(0, d.Count - d.Exponent), false, settings);
        return out.Take();
    }
    case TFloatFormat::ffExponent: {
        const TDecimal d = RoundDecimal(value, precision, -1);
        TTextBuilder out;
        AddSign(out, negative && !d.IsZero());
        AddScientificText(out, d, precision, digits, true, settings);
        return out.Take();
    }
    case TFloatFormat::ffFixed:
    case TFloatFormat::ffNumber:
    case TFloatFormat::ffCurrency: {
        const int decimals = std::clamp(digits, 0, 18);
        const TDecimal d = RoundDecimal(value, precision, decimals);
        if (d.Exponent > precision)
            return FloatToStrF(value, TFloatFormat::ffExponent, precision, 3, settings);
        const bool showSign = negative && !d.IsZero();
        const bool thousands = format != TFloatFormat::ffFixed;
        TTextBuilder out;
        if (format == TFloatFormat::ffCurrency) {
            AddFixedText(out, d, decimals, thousands, settings);
            return CurrencyText(out.Take(), showSign, settings);
        }
        AddSign(out, showSign);
        AddFixedText(out, d, decimals, thousands, settings);
        return out.Take();
    }
    }
    return {};
}

QString FloatToStr(double value, const TFormatSettings& settings) {
    if (std::optional<QString> text = FewDecimalsText(value, settings.DecimalSeparator))
        return *std::move(text);
    return FloatToStrF(value, TFloatFormat::ffGeneral, kMaxFloatPrecision, 0, settings);
}

double FloatTextValue(double value, const TFormatSettings& settings) {
    if (!std::isfinite(value)) return 0;
    // A separator that reads as part of a number (a digit, a sign, an exponent letter) makes the
    // text read otherwise; those, zero and values near the ends of the range (where rounding may
    // leave it) go through the text itself.
    const char16_t separator = settings.DecimalSeparator.unicode();
    const bool plainSeparator = !(separator >= u'0' && separator <= u'9') && separator != u'+' &&
                                separator != u'-' && separator != u'e' && separator != u'E';
    const double magnitude = std::fabs(value);
    if (!plainSeparator || !(magnitude > 1e-300 && magnitude < 1e300))
        return StrToFloatDef(FloatToStr(value, settings), 0, settings);
    const TDecimal shortest = ScientificDigits(magnitude, -1);
    if (shortest.Count <= kMaxFloatPrecision) return value;
    // The 15 digits the text shows, read as the text's reader reads them.
    const TDecimal d = RoundShortest(magnitude, shortest, kMaxFloatPrecision, -1);
    char text[64];
    char* p = text;
    *p++ = '0';
    *p++ = '.';
    for (int i = 0; i < d.Count; ++i) *p++ = d.Digits[i];
    *p++ = 'e';
    p = std::to_chars(p, text + sizeof text, d.Exponent).ptr;
    double read = 0;
    std::from_chars(text, p, read);
    return std::signbit(value) ? -read : read;
}

QString FormatFloat(const QString& pattern, double value, const TFormatSettings& settings) {
    if (pattern.isEmpty()) return FloatToStr(value, settings);
    if (const auto special = SpecialValue(value)) return *special;
    const TSections sections = SplitSections(pattern);
    auto pick = [&sections](size_t index) -> const QString* {
        return index < sections.size() && !sections[index].isEmpty() ? &sections[index] : nullptr;
    };
    const size_t index = value > 0 ? 0 : value < 0 ? 1 : 2;
    const QString* own = pick(index);
    const QString& section = own ? *own : sections[0];
    const bool minus = value < 0 && !own;
    const TSectionLayout layout = ScanSection(section);
    const TSectionDigits digits = SectionDigits(std::fabs(value), layout);
    if (index != 2 && digits.Zero) {
        const QString* zero = pick(2);
        const QString& zeroSection = zero ? *zero : sections[0];
        const TSectionLayout zeroLayout = ScanSection(zeroSection);
        return ApplySection(zeroSection, zeroLayout, SectionDigits(0.0, zeroLayout), false,
                            settings);
    }
    return ApplySection(section, layout, digits, minus, settings);
}

QString FormatCurr(const QString& pattern, TCurrency value, const TFormatSettings& settings) {
    return FormatFloat(pattern, value.ToDouble(), settings);
}

QString CurrToStr(TCurrency value, const TFormatSettings& settings) {
    const bool negative = value.Scaled < 0;
    const uint64_t magnitude =
        negative ? 0 - static_cast<uint64_t>(value.Scaled) : static_cast<uint64_t>(value.Scaled);
    QString text = QString::number(magnitude / 10000);
    QString fraction = QString::number(magnitude % 10000).rightJustified(4, '0');
    while (fraction.endsWith('0')) fraction.chop(1);
    if (!fraction.isEmpty()) text += settings.DecimalSeparator + fraction;
    return Signed(text, negative);
}

bool TryStrToFloat(const QString& text, double& value, const TFormatSettings& settings) {
    const QStringView t = QStringView(text).trimmed();
    // The accepted characters, in the C form std::from_chars reads; long texts spill to the heap.
    QVarLengthArray<char, 64> chars;
    qsizetype i = 0;
    const qsizetype n = t.size();
    if (i < n && (t[i] == '+' || t[i] == '-')) {
        if (t[i] == '-') chars.push_back('-');
        ++i;
    }
    int mantissaDigits = 0;
    auto digitsRun = [&](int& counter) {
        for (; i < n && AsciiDigit(t[i]); ++i, ++counter)
            chars.push_back(static_cast<char>(t[i].unicode()));
    };
    digitsRun(mantissaDigits);
    if (i < n && t[i] == settings.DecimalSeparator) {
        chars.push_back('.');
        ++i;
        digitsRun(mantissaDigits);
    }
    if (mantissaDigits == 0) return false;
    if (i < n && (t[i] == 'e' || t[i] == 'E')) {
        chars.push_back('e');
        ++i;
        if (i < n && (t[i] == '+' || t[i] == '-')) {
            if (t[i] == '-') chars.push_back('-');
            ++i;
        }
        int exponentDigits = 0;
        digitsRun(exponentDigits);
        if (exponentDigits == 0) return false;
    }
    if (i != n) return false;
    double parsed = 0;
    const char* end = chars.data() + chars.size();
    const auto r = std::from_chars(chars.data(), end, parsed);
    if (r.ec != std::errc() || r.ptr != end) return false;
    value = parsed;
    return true;
}

double StrToFloat(const QString& text, const TFormatSettings& settings) {
    double value = 0;
    if (!TryStrToFloat(text, value, settings))
        throw EConvertError(QStringLiteral("'%1' is not a valid floating point value").arg(text));
    return value;
}

double StrToFloatDef(const QString& text, double defaultValue, const TFormatSettings& settings) {
    double value = 0;
    return TryStrToFloat(text, value, settings) ? value : defaultValue;
}

bool TryStrToCurr(const QString& text, TCurrency& value, const TFormatSettings& settings) {
    double number = 0;
    return TryStrToFloat(text, number, settings) && TryFloatToCurr(number, value);
}

TCurrency StrToCurr(const QString& text, const TFormatSettings& settings) {
    TCurrency value;
    if (!TryStrToCurr(text, value, settings))
        throw EConvertError(QStringLiteral("'%1' is not a valid floating point value").arg(text));
    return value;
}

bool TryStrToInt64(const QString& text, int64_t& value) {
    const QString t = text.trimmed();
    qsizetype i = 0;
    const qsizetype n = t.size();
    bool negative = false;
    if (i < n && (t[i] == '+' || t[i] == '-')) negative = t[i++] == '-';
    int base = 10;
    if (i < n && t[i] == '$') {
        base = 16;
        ++i;
    } else if (i + 1 < n && t[i] == '0' && (t[i + 1] == 'x' || t[i + 1] == 'X')) {
        base = 16;
        i += 2;
    }
    if (i == n) return false;
    uint64_t magnitude = 0;
    constexpr uint64_t kLimit = static_cast<uint64_t>(std::numeric_limits<int64_t>::max()) + 1;
    for (; i < n; ++i) {
        const int digit = DigitValue(t[i]);
        if (digit < 0 || digit >= base) return false;
        if (magnitude > (kLimit - static_cast<uint64_t>(digit)) / static_cast<uint64_t>(base))
            return false;
        magnitude = magnitude * static_cast<uint64_t>(base) + static_cast<uint64_t>(digit);
    }
    if (!negative && magnitude == kLimit) return false;
    value = negative ? static_cast<int64_t>(0 - magnitude) : static_cast<int64_t>(magnitude);
    return true;
}

bool TryStrToInt(const QString& text, int32_t& value) {
    int64_t wide = 0;
    if (!TryStrToInt64(text, wide) || wide < std::numeric_limits<int32_t>::min() ||
        wide > std::numeric_limits<int32_t>::max())
        return false;
    value = static_cast<int32_t>(wide);
    return true;
}

int64_t StrToInt64(const QString& text) {
    int64_t value = 0;
    if (!TryStrToInt64(text, value))
        throw EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(text));
    return value;
}

int32_t StrToInt(const QString& text) {
    int32_t value = 0;
    if (!TryStrToInt(text, value))
        throw EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(text));
    return value;
}

int32_t StrToIntDef(const QString& text, int32_t defaultValue) {
    int32_t value = 0;
    return TryStrToInt(text, value) ? value : defaultValue;
}

QString IntToStr(int64_t value) { return QString::number(value); }

QString IntToHex(int64_t value, int digits) {
    return QString::number(static_cast<uint64_t>(value), 16).toUpper().rightJustified(digits, '0');
}

}  // namespace klv
