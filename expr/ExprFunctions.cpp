/*
 * Computes the built-in functions of expressions and finds them by name. A table entry's Eval
 * pointer receives the evaluator and the call node, and the function fetches its arguments through
 * the evaluator, so one it does not read is not evaluated. COUNT(*) has an entry of its own
 * outside the table. Arguments outside a function's domain and overflowing results are raised as
 * EExprEvalError. The only state that changes is the random generator, of which each thread has
 * its own.
 */
#include "expr/ExprFunctions.h"

#include "expr/ExprEvaluator.h"
#include "expr/ExprNode.h"
#include "expr/ExprValue.h"
#include "platform/core/DateTime.h"
#include "platform/core/NumberFormat.h"

#include <cmath>
#include <limits>
#include <random>

namespace klv {

namespace {

using TEval = TExprEvaluator;
using TNode = TExprNode;

// Created and seeded at a thread's first use, so no lock is needed and threads do not disturb each
// other's sequence.
std::mt19937_64& RandomGenerator() {
    thread_local std::mt19937_64 generator{std::random_device{}()};
    return generator;
}

[[noreturn]] void InvalidArgument(const char* function, double x) {
    // The number is written with a decimal point whatever the locale, so the message text stays
    // the same everywhere.
    throw EExprEvalError(QStringLiteral("Invalid argument to %1: %2")
                             .arg(QLatin1String(function), FloatToStr(x, ExprDotSettings())));
}

double Finite(double value, const char* function) {
    // Catches NaN as well as infinity: the sine of an infinity is NaN and ends here.
    if (!std::isfinite(value))
        throw EExprEvalError(
            QStringLiteral("Floating point overflow in %1").arg(QLatin1String(function)));
    return value;
}

// Gives the narrower variant type where it fits: 2147483647 becomes a 32-bit value, 2147483648 a
// 64-bit one.
Variant IntegerValue(int64_t value) {
    if (value >= INT32_MIN && value <= INT32_MAX) return Variant(static_cast<int32_t>(value));
    return Variant(value);
}

Variant RoundedInteger(double value, const char* function) {
    // In the default rounding mode ties go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
    const double rounded = std::nearbyint(value);
    // The bound is 2 to the power 63, the first double too large for int64_t; casting it would be
    // undefined. The negated test also refuses NaN, for which every comparison is false.
    if (!(std::fabs(rounded) < 9223372036854775808.0)) InvalidArgument(function, value);
    return IntegerValue(static_cast<int64_t>(rounded));
}

// Upper or lower case of the Latin letters only.
QString LatinCase(QString text, bool upper) {
    for (QChar& c : text) {
        const char16_t u = c.unicode();
        // The two cases of a Latin letter lie 32 apart ("a" is 97, "A" is 65). Letters such as "é"
        // stay as they are.
        if (upper && u >= u'a' && u <= u'z')
            c = QChar(char16_t(u - 32));
        else if (!upper && u >= u'A' && u <= u'Z')
            c = QChar(char16_t(u + 32));
    }
    return text;
}

// Strips every character up to code 32, so tabs and line ends go along with spaces, while a
// no-break space (160) stays. The test of begin against end keeps a text of blanks within bounds
// and makes it empty.
QString TrimControl(const QString& text, bool left, bool right) {
    qsizetype begin = 0;
    qsizetype end = text.size();
    if (left)
        while (begin < end && text[begin].unicode() <= 32) ++begin;
    if (right)
        while (end > begin && text[end - 1].unicode() <= 32) --end;
    return text.mid(begin, end - begin);
}

Variant Sum(TEval& e, const TNode& n) {
    // Starts from the first argument and not from 0, so a single argument comes back unchanged. A
    // call without arguments raises in Arg.
    Variant total = e.Arg(n, 0);
    for (int i = 1; i < static_cast<int>(n.FArgs.size()); ++i) total = total + e.Arg(n, i);
    return total;
}

Variant Average(TEval& e, const TNode& n) {
    // Divides by the number of arguments written, nulls included. It cannot be 0 here, since Sum
    // has raised by then.
    return Sum(e, n) / Variant(static_cast<int32_t>(n.FArgs.size()));
}

// MIN keeps an argument when the running value is null or greater; MAX when it is less. Null is
// less than everything, so a null argument wins MIN only until a later value replaces it.
template <bool Max>
Variant Extreme(TEval& e, const TNode& n) {
    // MIN(5, NULL, 7) gives 7: null is less than 5 and takes over, then 7 replaces the null. MAX
    // of the same arguments keeps 5 past the null and ends at 7 too.
    Variant running = Variant::Null();
    for (int i = 0; i < static_cast<int>(n.FArgs.size()); ++i) {
        Variant value = e.Arg(n, i);
        const TExprOrder order = ExprCompare(running, value);
        if (Max ? order == TExprOrder::Less : (running.IsNull() || order == TExprOrder::Greater))
            running = std::move(value);
    }
    return running;
}

Variant Substring(TEval& e, const TNode& n) {
    const QString text = e.TextArg(n, 0);
    int64_t start = e.IntegerArg(n, 1);
    const int64_t count = e.IntegerArg(n, 2);
    // Moving the start does not shorten the count: start -1 with count 2 on "abcd" gives "ab".
    if (start < 1) start = 1;
    if (count < 1 || start > text.size()) return Variant(QString());
    // The count is capped at the text's length before the cast, so a huge one cannot be cut to a
    // wrong value where qsizetype is 32 bits wide.
    return Variant(text.mid(static_cast<qsizetype>(start - 1),
                            static_cast<qsizetype>(std::min<int64_t>(count, text.size()))));
}

Variant Iif(TEval& e, const TNode& n) {
    // Only the chosen branch is evaluated, so IIF(A <> 0, 10 / A, 0) does not divide when A is 0.
    return ExprToBoolean(e.Arg(n, 0), e.Settings()) ? e.Arg(n, 1) : e.Arg(n, 2);
}

// The order matters to DatePart: the date parts come first, and each group of three follows the
// order in which its decoder returns them.
enum class TDatePart { Year, Month, Day, Hour, Minute, Second };

template <TDatePart Part>
Variant DatePart(TEval& e, const TNode& n) {
    const double value = e.NumberArg(n, 0);
    int a = 0, b = 0, c = 0, msec = 0;
    if (Part <= TDatePart::Day) {
        DecodeDate(value, a, b, c);
    } else {
        DecodeTime(value, a, b, c, msec);
    }
    // Month is 1 and takes b from DecodeDate; Minute is 4, and 4 % 3 = 1 takes b from DecodeTime.
    const int part = static_cast<int>(Part) % 3;
    return Variant(static_cast<int32_t>(part == 0 ? a : part == 1 ? b : c));
}

// Makes a function with the table's Eval signature out of a plain double function. The function is
// a template argument because a plain function pointer can carry no captured state.
template <double (*F)(double)>
Variant Math(TEval& e, const TNode& n) {
    return Variant(F(e.NumberArg(n, 0)));
}

double Ln(double x) {
    // Written as a negation so that NaN is refused too; the root and arc functions below test the
    // same way.
    if (!(x > 0)) InvalidArgument("LN", x);
    return std::log(x);
}
double Log10(double x) {
    if (!(x > 0)) InvalidArgument("LOG", x);
    return std::log10(x);
}
double Sqrt(double x) {
    if (!(x >= 0)) InvalidArgument("SQRT", x);
    return std::sqrt(x);
}
double ArcSin(double x) {
    if (!(std::fabs(x) <= 1)) InvalidArgument("ARCSIN", x);
    return std::asin(x);
}
double ArcCos(double x) {
    if (!(std::fabs(x) <= 1)) InvalidArgument("ARCCOS", x);
    return std::acos(x);
}
double Sin(double x) { return Finite(std::sin(x), "SIN"); }
double Cos(double x) { return Finite(std::cos(x), "COS"); }
double Tan(double x) { return Finite(std::sin(x) / std::cos(x), "TAN"); }
double ArcTan(double x) { return std::atan(x); }
double Exp(double x) { return Finite(std::exp(x), "EXP"); }
double Sqr(double x) { return Finite(x * x, "SQR"); }
double Abs(double x) { return std::fabs(x); }
// Keeps the sign: -1.25 gives -0.25. TIME uses it to take the time of day from a date number, as
// DATE uses Trunc to take the day.
double Frac(double x) { return x - std::trunc(x); }
double Trunc(double x) { return std::trunc(x); }

// Integer exponents by repeated squaring; others through exp and ln, so a negative base with a
// fractional exponent fails like LN does.
double Power(double base, double exponent) {
    // Tested before the base, so 0 to the power 0 is 1 and not a division by zero.
    if (exponent == 0) return 1;
    if (base == 0) {
        if (exponent > 0) return 0;
        throw EExprEvalError(QStringLiteral("Division by zero"));
    }
    // Whole exponents beyond this limit go through exp and ln below, where a negative base is
    // refused.
    if (exponent == std::trunc(exponent) && std::fabs(exponent) <= 2147483647.0) {
        int64_t remaining = static_cast<int64_t>(std::fabs(exponent));
        double factor = base;
        double result = 1;
        // Throughout, result times factor to the power remaining equals base to the power
        // |exponent|. For 2 to the power 10, factor becomes 4 with 5 remaining and result 4; then
        // factor grows to 256 with 1 remaining, and result is 4 * 256 = 1024.
        while (remaining > 0) {
            while (remaining % 2 == 0) {
                factor *= factor;
                remaining /= 2;
            }
            result *= factor;
            --remaining;
        }
        // Inverting last makes 2 to the power -2000 end as 0: the product overflows to infinity,
        // and 1 / infinity is finite.
        return Finite(exponent < 0 ? 1 / result : result, "POWER");
    }
    if (base < 0) InvalidArgument("POWER", base);
    return Finite(std::exp(exponent * std::log(base)), "POWER");
}

Variant PowerOf(TEval& e, const TNode& n) {
    // Read in a statement of its own because C++ leaves the evaluation order of call arguments
    // open, and the base is to be evaluated first.
    const double base = e.NumberArg(n, 0);
    return Variant(Power(base, e.NumberArg(n, 1)));
}

Variant IntDiv(TEval& e, const TNode& n) {
    const Variant a = e.Arg(n, 0);
    const Variant b = e.Arg(n, 1);
    if (a.IsNull() || b.IsNull()) return Variant::Null();
    const int64_t dividend = a.AsInt64(e.Settings());
    const int64_t divisor = b.AsInt64(e.Settings());
    if (divisor == 0) throw EExprEvalError(QStringLiteral("Division by zero"));
    // The quotient would be 2 to the power 63, one more than int64_t holds, and the division would
    // be undefined.
    if (divisor == -1 && dividend == std::numeric_limits<int64_t>::min())
        throw EExprEvalError(QStringLiteral("Integer overflow in DIV"));
    // Rounds toward zero: -7 by 2 gives -3.
    return IntegerValue(dividend / divisor);
}

Variant Random(TEval& e, const TNode& n) {
    const int64_t range = e.IntegerArg(n, 0);
    // The distribution needs a lower bound no greater than the upper one. Both bounds are
    // inclusive, so a range of 5 yields 0 to 4.
    if (range <= 0) return Variant(int32_t{0});
    std::uniform_int_distribution<int64_t> distribution(0, range - 1);
    return IntegerValue(distribution(RandomGenerator()));
}

Variant Ord(TEval& e, const TNode& n) {
    const QString text = e.TextArg(n, 0);
    if (text.isEmpty()) throw EExprEvalError(QStringLiteral("ORD of an empty text"));
    // The code is that of the first UTF-16 unit; a character stored as a surrogate pair gives its
    // first half.
    return Variant(static_cast<int32_t>(text[0].unicode()));
}

Variant Chr(TEval& e, const TNode& n) {
    const int64_t code = e.IntegerArg(n, 0);
    // The range is that of one UTF-16 unit. An unconvertible argument arrives from IntegerArg as 0
    // and passes.
    if (code < 0 || code > 0xFFFF) InvalidArgument("CHR", static_cast<double>(code));
    return Variant(QString(QChar(static_cast<char16_t>(code))));
}

Variant FloatToText(TEval& e, const TNode& n) {
    // As in IntegerArg, errors of the argument's own expression raise; null and unconvertible
    // values are written as 0.
    const Variant value = e.Arg(n, 0);
    double number = 0;
    if (!value.IsNull()) {
        try {
            number = value.AsDouble(e.Settings());
        } catch (const Exception&) {
            number = 0;  // an unconvertible argument reads as 0
        }
    }
    return Variant(FloatToStr(number, e.Settings()));
}

using R = TFuncResultRule;
constexpr int kString = ExprType::String;
constexpr int kInt = ExprType::Int32;
constexpr int kFloat = ExprType::Float;

// clang-format off
const TExprFunction kFunctions[] = {
    {"UPPER", kString, R::Fixed, false, false,
     [](TEval& e, const TNode& n) { return Variant(LatinCase(e.TextArg(n, 0), true)); }},
    {"LOWER", kString, R::Fixed, false, false,
     [](TEval& e, const TNode& n) { return Variant(LatinCase(e.TextArg(n, 0), false)); }},
    {"SUBSTRING", kString, R::Fixed, false, false, Substring},
    {"IIF", 0, R::SecondArg, false, false, Iif},
    {"TRIM", kString, R::Fixed, false, false,
     [](TEval& e, const TNode& n) { return Variant(TrimControl(e.TextArg(n, 0), true, true)); }},
    {"TRIMLEFT", kString, R::Fixed, false, false,
     [](TEval& e, const TNode& n) { return Variant(TrimControl(e.TextArg(n, 0), true, false)); }},
    {"TRIMRIGHT", kString, R::Fixed, false, false,
     [](TEval& e, const TNode& n) { return Variant(TrimControl(e.TextArg(n, 0), false, true)); }},
    {"YEAR", kInt, R::Fixed, false, false, DatePart<TDatePart::Year>},
    {"MONTH", kInt, R::Fixed, false, false, DatePart<TDatePart::Month>},
    {"DAY", kInt, R::Fixed, false, false, DatePart<TDatePart::Day>},
    {"HOUR", kInt, R::Fixed, false, false, DatePart<TDatePart::Hour>},
    {"MINUTE", kInt, R::Fixed, false, false, DatePart<TDatePart::Minute>},
    {"SECOND", kInt, R::Fixed, false, false, DatePart<TDatePart::Second>},
    {"GETDATE", ExprType::DateTime, R::Fixed, true, true,
     [](TEval&, const TNode&) { return Variant::FromDateTime(Now()); }},
    {"DATE", ExprType::Date, R::Fixed, false, false, Math<Trunc>},
    {"STRTODATE", ExprType::Date, R::Fixed, false, false,
     [](TEval& e, const TNode& n) {
         // The text is read by the evaluator's settings, so the same text may give another date
         // under another date order.
         return Variant::FromDateTime(StrToDate(e.TextArg(n, 0), e.Settings()));
     }},
    {"TIME", ExprType::Time, R::Fixed, false, false, Math<Frac>},
    {"SUM", kFloat, R::Fixed, false, false, Sum},
    {"MIN", 0, R::FirstArg, false, false, Extreme<false>},
    {"MAX", 0, R::FirstArg, false, false, Extreme<true>},
    {"AVG", kFloat, R::Fixed, false, false, Average},
    {"COUNT", kInt, R::Fixed, false, false,
     [](TEval&, const TNode& n) { return Variant(static_cast<int32_t>(n.FArgs.size())); }},
    {"SIN", kFloat, R::Fixed, false, false, Math<Sin>},
    {"ARCSIN", kFloat, R::Fixed, false, false, Math<ArcSin>},
    {"COS", kFloat, R::Fixed, false, false, Math<Cos>},
    {"ARCCOS", kFloat, R::Fixed, false, false, Math<ArcCos>},
    {"TAN", kFloat, R::Fixed, false, false, Math<Tan>},
    {"ARCTAN", kFloat, R::Fixed, false, false, Math<ArcTan>},
    {"EXP", kFloat, R::Fixed, false, false, Math<Exp>},
    {"FRAC", kFloat, R::Fixed, false, false, Math<Frac>},
    {"INT", kInt, R::Fixed, false, false, Math<Trunc>},
    {"ROUND", kInt, R::Fixed, false, false,
     [](TEval& e, const TNode& n) { return RoundedInteger(e.NumberArg(n, 0), "ROUND"); }},
    {"DIV", kInt, R::Fixed, false, false, IntDiv},
    {"LN", kFloat, R::Fixed, false, false, Math<Ln>},
    {"LOG", kFloat, R::Fixed, false, false, Math<Log10>},
    {"SQR", kFloat, R::Fixed, false, false, Math<Sqr>},
    {"SQRT", kFloat, R::Fixed, false, false, Math<Sqrt>},
    {"ABS", kFloat, R::Fixed, false, false, Math<Abs>},
    {"POWER", kFloat, R::Fixed, false, false, PowerOf},
    {"RANDOM", kFloat, R::Fixed, false, false, Random},
    {"ORD", kFloat, R::Fixed, false, false, Ord},
    {"CHR", kString, R::Fixed, false, false, Chr},
    {"STRTOINT", kInt, R::Fixed, false, false,
     [](TEval& e, const TNode& n) { return Variant(StrToInt(e.TextArg(n, 0))); }},
    {"STRTOFLOAT", kFloat, R::Fixed, false, false,
     [](TEval& e, const TNode& n) { return Variant(StrToFloat(e.TextArg(n, 0), e.Settings())); }},
    {"INTTOSTR", kString, R::Fixed, false, false,
     [](TEval& e, const TNode& n) { return Variant(IntToStr(e.IntegerArg(n, 0))); }},
    {"DATETOSTR", kString, R::Fixed, false, false,
     [](TEval& e, const TNode& n) { return Variant(DateToStr(e.NumberArg(n, 0), e.Settings())); }},
    {"FLOATTOSTR", kString, R::Fixed, false, false, FloatToText},
};
// clang-format on

const TExprFunction kCountStar = {
    "COUNT(*)", kInt, R::Fixed, true, true, [](TEval&, const TNode&) { return Variant::Null(); }};

}  // namespace

// The pointer leads into a constant table and stays valid for the life of the program, so a node
// can keep it.
const TExprFunction* FindExprFunction(const QString& name) {
    for (const TExprFunction& function : kFunctions)
        if (name.compare(QLatin1String(function.Name), Qt::CaseInsensitive) == 0) return &function;
    return nullptr;
}

// Its Eval gives null and not a number.
const TExprFunction& CountStarFunction() { return kCountStar; }

// Equal seeds repeat a sequence only with the same standard library, because the standard leaves
// the distribution's algorithm open.
void SetExprRandomSeed(uint64_t seed) { RandomGenerator().seed(seed); }

}  // namespace klv
