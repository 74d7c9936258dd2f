/*
 * Expands placeholders in a text with values from a list of variants. Both Format overloads build
 * a temporary TFormatter, whose Run copies plain text and calls Placeholder at each percent sign
 * that is not doubled. Placeholder parses the parts in order, takes the argument, has Convert turn
 * it into text and pads the result. FPos and FArg are shared by these steps, so the order of the
 * calls decides which argument serves which purpose. Errors are thrown as EConvertError, and no
 * partial text is returned.
 */
#include "platform/core/Format.h"

#include "platform/core/NumberFormat.h"

#include <optional>
#include <span>

namespace klv {

namespace {

// Widths and precisions beyond this are refused rather than allocated.
constexpr int kMaxCount = 100000;

// Refers to the format, arguments and settings without owning them, so it must not outlive the
// Format call that creates it.
class TFormatter {
public:
    TFormatter(const QString& format, std::span<const Variant> args, const TFormatSettings& s)
        : FFormat(format), FArgs(args), FSettings(s) {}

    QString Run() {
        QString out;
        while (FPos < FFormat.size()) {
            const QChar c = FFormat[FPos++];
            if (c != '%') {
                out += c;
            } else if (Peek() == '%') {
                ++FPos;
                out += '%';
            } else {
                out += Placeholder();
            }
        }
        return out;
    }

private:
    // Past the end this yields a null character, which is neither a digit nor any of the signs
    // tested for, so the parsing steps need no bounds checks of their own.
    QChar Peek() const { return FPos < FFormat.size() ? FFormat[FPos] : QChar(); }

    [[noreturn]] void Invalid() const {
        throw EConvertError(
            QStringLiteral("Format '%1' invalid or incompatible with argument").arg(FFormat));
    }

    // An explicit index is checked here, when the argument is taken, and not where it is set.
    const Variant& NextArg() {
        if (FArg >= FArgs.size())
            throw EConvertError(QStringLiteral("No argument for format '%1'").arg(FFormat));
        return FArgs[FArg++];
    }

    static bool IsInteger(const Variant& v) {
        return v.VarType() == TVarType::varSmallint || v.VarType() == TVarType::varInteger ||
               v.VarType() == TVarType::varInt64;
    }

    // A number or "*" (the next argument, which must be an integer); nullopt when neither.
    std::optional<int> Count() {
        if (Peek() == '*') {
            ++FPos;
            const Variant& v = NextArg();
            if (!IsInteger(v) || v.AsInt64() > kMaxCount) Invalid();
            return v.AsInteger();
        }
        if (!Peek().isDigit()) return std::nullopt;
        int value = 0;
        while (Peek().isDigit()) {
            value = value * 10 + Peek().digitValue();
            // Checked after each digit, so value is at most 100000 before the next multiplication
            // and cannot overflow an int.
            if (value > kMaxCount) Invalid();
            ++FPos;
        }
        return value;
    }

    QString Placeholder() {
        // A leading number is an index or a width, and only the character after it tells which:
        // "%2:d" takes argument 2, "%2d" pads to 2.
        std::optional<int> first = Count();
        if (first && Peek() == ':') {
            ++FPos;
            if (*first < 0) Invalid();
            // NextArg counts on from here, so in "%1:s %s" the second placeholder takes argument
            // 2.
            FArg = static_cast<size_t>(*first);
            first.reset();
        }
        bool left = false;
        if (!first && Peek() == '-') {
            left = true;
            ++FPos;
        }
        // A number read above that was not an index is the width already; Count runs again only
        // after an index, a minus sign or no number.
        const std::optional<int> width = first ? first : Count();
        std::optional<int> precision;
        if (Peek() == '.') {
            ++FPos;
            // A point without digits means precision 0, so "%.f" shows no decimals.
            precision = Count().value_or(0);
        }
        if (FPos >= FFormat.size()) Invalid();
        const QChar type = FFormat[FPos++].toLower();
        // By now any "*" has taken its argument, so for "%*.*f" the arguments are width, precision
        // and then the value.
        const QString text = Convert(type, NextArg(), precision);
        const int w = width.value_or(0);
        return left ? text.leftJustified(w, ' ') : text.rightJustified(w, ' ');
    }

    QString Integer(const Variant& v, char type, std::optional<int> precision) const {
        if (!IsInteger(v)) Invalid();
        const int64_t value = v.AsInt64();
        QString digits;
        bool negative = false;
        if (type == 'd') {
            negative = value < 0;
            // Negating as unsigned is defined even for the smallest int64, whose magnitude does
            // not fit in int64_t.
            digits = QString::number(negative ? 0 - static_cast<uint64_t>(value)
                                              : static_cast<uint64_t>(value));
        } else {
            // 32-bit and narrower values show as their 32-bit pattern, as the platform's do.
            const uint64_t pattern = v.VarType() == TVarType::varInt64
                                         ? static_cast<uint64_t>(value)
                                         : static_cast<uint32_t>(value);
            digits = QString::number(pattern, type == 'x' ? 16 : 10).toUpper();
        }
        // Zeros are added before the sign, which does not count as a digit: -5 with "%.3d" gives
        // "-005".
        digits = digits.rightJustified(precision.value_or(0), '0');
        return negative ? '-' + digits : digits;
    }

    QString Float(const Variant& v, char type, std::optional<int> precision) const {
        if (!v.IsNumeric() && v.VarType() != TVarType::varDate) Invalid();
        const double value = v.AsDouble();
        switch (type) {
        // For e and g the precision goes into the significant digits argument; f, n and m pass
        // kMaxFloatPrecision there and use the precision as the number of decimals.
        case 'e':
            return FloatToStrF(value, TFloatFormat::ffExponent, precision.value_or(15), 3,
                               FSettings);
        case 'g':
            return FloatToStrF(value, TFloatFormat::ffGeneral, precision.value_or(15), 0,
                               FSettings);
        case 'f':
            return FloatToStrF(value, TFloatFormat::ffFixed, kMaxFloatPrecision,
                               precision.value_or(2), FSettings);
        case 'n':
            return FloatToStrF(value, TFloatFormat::ffNumber, kMaxFloatPrecision,
                               precision.value_or(2), FSettings);
        // Only m arrives here, because Convert passes no other letters than e, f, g, n and m.
        default:
            return FloatToStrF(value, TFloatFormat::ffCurrency, kMaxFloatPrecision,
                               precision.value_or(FSettings.CurrencyDecimals), FSettings);
        }
    }

    QString Convert(QChar type, const Variant& v, std::optional<int> precision) const {
        switch (type.unicode()) {
        case 'd':
        case 'u':
        case 'x': return Integer(v, static_cast<char>(type.unicode()), precision);
        case 'e':
        case 'f':
        case 'g':
        case 'n':
        case 'm': return Float(v, static_cast<char>(type.unicode()), precision);
        case 's': {
            // Precision cuts the text while width only pads it: "%5.3s" of "abcdef" gives two
            // blanks and "abc".
            const QString text = v.AsString(FSettings);
            return precision ? text.left(*precision) : text;
        }
        default: Invalid();
        }
    }

    const QString& FFormat;
    std::span<const Variant> FArgs;
    const TFormatSettings& FSettings;
    qsizetype FPos = 0;
    size_t FArg = 0;
};

}  // namespace

QString Format(const QString& format, std::initializer_list<Variant> args,
               const TFormatSettings& settings) {
    // The span points into the caller's list, which lives until the call returns.
    return TFormatter(format, std::span<const Variant>(args.begin(), args.size()), settings).Run();
}

QString Format(const QString& format, const std::vector<Variant>& args,
               const TFormatSettings& settings) {
    return TFormatter(format, args, settings).Run();
}

}  // namespace klv
