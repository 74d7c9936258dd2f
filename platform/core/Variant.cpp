/*
 * Converts, compares and calculates with tagged values. The conversions switch on the stored type,
 * and comparison and arithmetic are built on top of them: Arithmetic settles Null and
 * concatenation, picks a common operand class, converts both sides to it and computes there. The
 * tag decides which union member may be read, while text is kept outside the union. Overloads
 * without settings pass the default ones, and so do Compare and the operators. Failed conversions
 * end in three throw helpers, which separate a type that cannot convert, unreadable text and a
 * value out of range.
 */
#include "platform/core/Variant.h"

#include "platform/core/DateTime.h"
#include "platform/core/FormatSettings.h"
#include "platform/core/NumberFormat.h"

#include <cmath>
#include <limits>

namespace klv {

namespace {

// Indexed by the numeric value of TVarType, so the order must follow the enum, and a type added
// there needs its name at the same position here.
constexpr const char* kTypeNames[] = {"Empty", "Null",   "Boolean",  "Smallint", "Integer",
                                      "Int64", "Double", "Currency", "Date",     "String"};

// Being noreturn, it can end a switch case without a break or return; if it could return, control
// would fall into the next case.
[[noreturn]] void ThrowCast(TVarType from, TVarType to) {
    throw EVariantError(QStringLiteral("Could not convert variant of type (%1) into type (%2)")
                            .arg(VarTypeName(from), VarTypeName(to)));
}

// Text that does not read as the target type: same message, but the conversion class, because
// the fault lies in the data, not in the program.
[[noreturn]] void ThrowTextCast(TVarType to) {
    throw EConvertError(QStringLiteral("Could not convert variant of type (%1) into type (%2)")
                            .arg(VarTypeName(TVarType::varString), VarTypeName(to)));
}

// For a value that was read but lies outside the target. A number that IntegerValue reads from
// text also ends here when it is too large, and so raises EVariantError rather than EConvertError.
[[noreturn]] void ThrowOverflow(TVarType from, TVarType to) {
    throw EVariantError(
        QStringLiteral("Arithmetic overflow converting variant of type (%1) into type (%2)")
            .arg(VarTypeName(from), VarTypeName(to)));
}

bool IsIntegerType(TVarType t) {
    return t == TVarType::varSmallint || t == TVarType::varInteger || t == TVarType::varInt64;
}

// Rounds to the nearest integer, ties to even, as the platform does for float-to-integer.
int64_t RoundToInt64(double value, TVarType from, TVarType target) {
    // nearbyint follows the current rounding mode; under the default one 2.5 gives 2 and 3.5 gives
    // 4.
    const double rounded = std::nearbyint(value);
    // Written as a negated less-than so that NaN, which fails the comparison, ends as overflow too
    // instead of reaching the cast.
    if (!(std::fabs(rounded) < 9223372036854775808.0)) ThrowOverflow(from, target);
    return static_cast<int64_t>(rounded);
}

// Rounds a scaled currency in integer arithmetic, so large amounts keep digits that a double would
// lose. Division truncates toward zero, and twice the remainder against 10000 tells whether the
// fraction is below, at or above a half. 25000 (2.5) is a tie on the even quotient 2 and stays 2;
// 35000 is a tie on 3 and becomes 4.
int64_t CurrencyToInt64(int64_t scaled) {
    int64_t quotient = scaled / 10000;
    const int64_t remainder = scaled % 10000;
    const int64_t twice = 2 * (remainder < 0 ? -remainder : remainder);
    // The direction comes from the remainder because the quotient may be 0 and carry no sign:
    // -7000 (-0.7) has quotient 0 and remainder -7000, and gives -1.
    if (twice > 10000 || (twice == 10000 && quotient % 2 != 0)) quotient += remainder < 0 ? -1 : 1;
    return quotient;
}

// Integer type just wide enough for a value, never narrower than `at_least`.
TVarType IntegerTypeFor(int64_t value, TVarType atLeast) {
    // 40000 with a Smallint minimum fails this test and becomes Integer at the next; 5 with an
    // Int64 minimum is turned away by both and stays Int64.
    if (atLeast == TVarType::varSmallint && value >= INT16_MIN && value <= INT16_MAX)
        return TVarType::varSmallint;
    if (atLeast != TVarType::varInt64 && value >= INT32_MIN && value <= INT32_MAX)
        return TVarType::varInteger;
    return TVarType::varInt64;
}

// The casts narrow without a check, so the value must already fit the type. IntegerTypeFor ensures
// that for arithmetic, and IntegerValue for AsType.
Variant MakeInteger(int64_t value, TVarType type) {
    switch (type) {
    case TVarType::varSmallint: return Variant(static_cast<int16_t>(value));
    case TVarType::varInteger: return Variant(static_cast<int32_t>(value));
    default: return Variant(value);
    }
}

// Relies on the enum listing Smallint, Integer and Int64 in rising width.
TVarType Wider(TVarType a, TVarType b) { return static_cast<int>(a) > static_cast<int>(b) ? a : b; }

// With NaN on either side the three tests all fail, and the vrNotEqual that remains makes ==, <,
// <=, > and >= false.
template <typename T>
TVariantRelationship Relate(T a, T b) {
    if (a < b) return TVariantRelationship::vrLessThan;
    if (b < a) return TVariantRelationship::vrGreaterThan;
    if (a == b) return TVariantRelationship::vrEqual;
    return TVariantRelationship::vrNotEqual;  // NaN
}

// Operand class in arithmetic: Boolean and unassigned count as integers (-1/0 and 0), text as
// a double.
enum class TArith { Integer, Currency, Double, Date };

// Null would land in the default case as an integer, so Arithmetic has to return for Null before
// it asks for a class.
TArith ArithClass(const Variant& v) {
    switch (v.VarType()) {
    case TVarType::varCurrency: return TArith::Currency;
    case TVarType::varDouble:
    case TVarType::varString: return TArith::Double;
    case TVarType::varDate: return TArith::Date;
    default: return TArith::Integer;
    }
}

// Boolean and unassigned rank as Integer, so Smallint 1 + True gives the Integer 0, not a
// Smallint.
TVarType IntegerRank(const Variant& v) {
    return IsIntegerType(v.VarType()) ? v.VarType() : TVarType::varInteger;
}

enum class TOp { Add, Subtract, Multiply, Divide };

// Computes in 64 bits whatever the operand types and chooses the result type afterwards: Smallint
// 30000 + 30000 is 60000 and comes back as Integer. Divide must not arrive here, because the
// default case multiplies; Arithmetic deals with it earlier.
Variant IntegerArithmetic(TOp op, int64_t a, int64_t b, TVarType rank) {
    int64_t result = 0;
    bool overflow = false;
    switch (op) {
    case TOp::Add: overflow = __builtin_add_overflow(a, b, &result); break;
    case TOp::Subtract: overflow = __builtin_sub_overflow(a, b, &result); break;
    default: overflow = __builtin_mul_overflow(a, b, &result); break;
    }
    // The wrapped result is dropped and the operation repeated in double, so a sum beyond Int64
    // becomes an approximate Double instead of an error.
    if (overflow) {
        const double x = static_cast<double>(a);
        const double y = static_cast<double>(b);
        return Variant(op == TOp::Add ? x + y : op == TOp::Subtract ? x - y : x * y);
    }
    return MakeInteger(result, IntegerTypeFor(result, rank));
}

double DoubleArithmetic(TOp op, double a, double b) {
    switch (op) {
    case TOp::Add: return a + b;
    case TOp::Subtract: return a - b;
    case TOp::Multiply: return a * b;
    case TOp::Divide: break;
    }
    // Tested explicitly because floating-point division by zero would otherwise yield an infinity
    // or NaN; -0.0 matches as well.
    if (b == 0) throw EVariantError(QStringLiteral("Division by zero"));
    return a / b;
}

Variant CurrencyFrom(double value) {
    TCurrency c;
    if (!TryFloatToCurr(value, c)) ThrowOverflow(TVarType::varDouble, TVarType::varCurrency);
    return Variant(c);
}

// The order of the tests sets the precedence: Null, concatenation, division, then Date over Double
// over Currency over Integer. Currency + Double, for example, has to be caught by the Double
// branch before the currency branch sees it.
Variant Arithmetic(TOp op, const Variant& a, const Variant& b) {
    if (a.IsNull() || b.IsNull()) return Variant::Null();
    // Holds when at least one side is text and the other is text or unassigned. "2" + 3 fails it
    // and is added as doubles to 5; unassigned + unassigned fails it too and gives the Integer 0.
    if (op == TOp::Add && (a.IsString() || b.IsString()) && (a.IsString() || a.IsEmpty()) &&
        (b.IsString() || b.IsEmpty()))
        return Variant(a.AsString() + b.AsString());
    const TArith ca = ArithClass(a);
    const TArith cb = ArithClass(b);
    // Placed before the class branches, so Integer 6 / 3 is the Double 2 and the branches below
    // need not handle Divide.
    if (op == TOp::Divide) return Variant(DoubleArithmetic(op, a.AsDouble(), b.AsDouble()));
    if (ca == TArith::Date || cb == TArith::Date) {
        const double r = DoubleArithmetic(op, a.AsDouble(), b.AsDouble());
        // Inside this branch equal classes mean two dates. Adding gives a date whatever the other
        // side is, subtracting gives one when just one side is a date, and multiplying gives a
        // Double.
        const bool dateResult = op == TOp::Add || (op == TOp::Subtract && !(ca == cb));
        return dateResult ? Variant::FromDateTime(r) : Variant(r);
    }
    if (ca == TArith::Double || cb == TArith::Double)
        return Variant(DoubleArithmetic(op, a.AsDouble(), b.AsDouble()));
    if (ca == TArith::Currency || cb == TArith::Currency) {
        // An integer factor leaves the scale as it is, so the scaled value is multiplied directly:
        // 1.5 x 3 is 15000 x 3 = 45000, which is 4.5.
        if (op == TOp::Multiply && (ca == TArith::Integer || cb == TArith::Integer)) {
            const int64_t scaled =
                ca == TArith::Currency ? a.AsCurrency().Scaled : b.AsCurrency().Scaled;
            const int64_t factor = ca == TArith::Currency ? b.AsInt64() : a.AsInt64();
            TCurrency c;
            if (!__builtin_mul_overflow(scaled, factor, &c.Scaled)) return Variant(c);
            ThrowOverflow(TVarType::varInt64, TVarType::varCurrency);
        }
        // Multiplying two scaled values would apply the factor 10000 twice, so the product is
        // formed from the unscaled doubles and rounded back to four decimals.
        if (op == TOp::Multiply)
            return CurrencyFrom(a.AsCurrency().ToDouble() * b.AsCurrency().ToDouble());
        // AsCurrency scales an integer operand first, so 2 + 0.5 adds 20000 and 5000. An integer
        // too large to scale raises there already.
        const int64_t x = a.AsCurrency().Scaled;
        const int64_t y = b.AsCurrency().Scaled;
        TCurrency c;
        const bool overflow = op == TOp::Add ? __builtin_add_overflow(x, y, &c.Scaled)
                                             : __builtin_sub_overflow(x, y, &c.Scaled);
        // Currency has no wider type to move to here, so overflow raises, unlike in
        // IntegerArithmetic.
        if (overflow) ThrowOverflow(TVarType::varCurrency, TVarType::varCurrency);
        return Variant(c);
    }
    return IntegerArithmetic(op, a.AsInt64(), b.AsInt64(), Wider(IntegerRank(a), IntegerRank(b)));
}

}  // namespace

// The bounds check covers a number cast to TVarType that has no entry in the table.
QString VarTypeName(TVarType type) {
    const int index = static_cast<int>(type);
    return index >= 0 && index < static_cast<int>(std::size(kTypeNames))
               ? QLatin1String(kTypeNames[index])
               : QStringLiteral("Unknown");
}

Variant::Variant(bool value) : FType(TVarType::varBoolean) { FValue.b = value; }
// Integer types are widened into the same 64-bit member, which lets the default cases of the
// conversions read it without asking for the width.
Variant::Variant(int16_t value) : FType(TVarType::varSmallint) { FValue.i = value; }
Variant::Variant(int32_t value) : FType(TVarType::varInteger) { FValue.i = value; }
Variant::Variant(int64_t value) : FType(TVarType::varInt64) { FValue.i = value; }
Variant::Variant(uint32_t value) : Variant(static_cast<int64_t>(value)) {}
Variant::Variant(uint64_t value) {
    if (value <= static_cast<uint64_t>(INT64_MAX)) {
        FType = TVarType::varInt64;
        FValue.i = static_cast<int64_t>(value);
    } else {
        FType = TVarType::varDouble;
        // A double holds 53 significant bits, so such a value may be rounded: the largest uint64
        // becomes 2^64.
        FValue.d = static_cast<double>(value);
    }
}
Variant::Variant(double value) : FType(TVarType::varDouble) { FValue.d = value; }
Variant::Variant(TCurrency value) : FType(TVarType::varCurrency) { FValue.cur = value.Scaled; }
Variant::Variant(const QString& value) : FType(TVarType::varString), FString(value) {}
Variant::Variant(const char* value) : Variant(QString::fromUtf8(value)) {}

Variant Variant::Null() {
    Variant v;
    v.FType = TVarType::varNull;
    return v;
}

// A date shares the d member with Double, so changing the tag of a Double is enough.
Variant Variant::FromDateTime(TDateTime value) {
    Variant v(value);
    v.FType = TVarType::varDate;
    return v;
}

bool Variant::IsNumeric() const {
    return IsIntegerType(FType) || FType == TVarType::varDouble || FType == TVarType::varCurrency;
}

bool Variant::IsOrdinal() const { return FType == TVarType::varBoolean || IsIntegerType(FType); }

bool Variant::IsFloat() const {
    return FType == TVarType::varDouble || FType == TVarType::varCurrency ||
           FType == TVarType::varDate;
}

bool Variant::AsBoolean() const { return AsBoolean(DefaultFormatSettings()); }

bool Variant::AsBoolean(const TFormatSettings& settings) const {
    switch (FType) {
    case TVarType::varEmpty: return false;
    case TVarType::varNull: ThrowCast(FType, TVarType::varBoolean);
    case TVarType::varBoolean: return FValue.b;
    case TVarType::varString: {
        const QString t = FString.trimmed();
        if (t.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0) return true;
        if (t.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0) return false;
        double number = 0;
        if (!TryStrToFloat(t, number, settings)) ThrowTextCast(TVarType::varBoolean);
        return number != 0;
    }
    case TVarType::varCurrency: return FValue.cur != 0;
    case TVarType::varDouble:
    case TVarType::varDate: return FValue.d != 0;
    default: return FValue.i != 0;
    }
}

// The cast loses nothing, because IntegerValue has already checked the Integer range.
int32_t Variant::AsInteger() const {
    return static_cast<int32_t>(IntegerValue(TVarType::varInteger, DefaultFormatSettings()));
}

int64_t Variant::AsInt64() const { return AsInt64(DefaultFormatSettings()); }

int64_t Variant::AsInt64(const TFormatSettings& settings) const {
    return IntegerValue(TVarType::varInt64, settings);
}

// Brings the source to int64 and checks the target range once at the end. A Double of 40000 asked
// for as Smallint therefore rounds without trouble and is refused by the final check. The early
// returns, 0 and -1, fit all three targets.
int64_t Variant::IntegerValue(TVarType target, const TFormatSettings& settings) const {
    int64_t value = 0;
    switch (FType) {
    case TVarType::varEmpty: return 0;
    case TVarType::varNull: ThrowCast(FType, target);
    case TVarType::varBoolean: return FValue.b ? -1 : 0;
    case TVarType::varDouble:
    case TVarType::varDate: value = RoundToInt64(FValue.d, FType, target); break;
    case TVarType::varCurrency: value = CurrencyToInt64(FValue.cur); break;
    case TVarType::varString: {
        // Integer text is read directly so that long numbers keep their digits: 9007199254740993
        // (2^53 + 1) has no exact double. Other text goes through the float reader and is then
        // rounded.
        if (TryStrToInt64(FString, value)) break;
        double number = 0;
        if (!TryStrToFloat(FString, number, settings)) ThrowTextCast(target);
        value = RoundToInt64(number, FType, target);
        break;
    }
    default: value = FValue.i; break;
    }
    const bool fits = target == TVarType::varSmallint  ? value >= INT16_MIN && value <= INT16_MAX
                      : target == TVarType::varInteger ? value >= INT32_MIN && value <= INT32_MAX
                                                       : true;
    if (!fits) ThrowOverflow(FType, target);
    return value;
}

double Variant::AsDouble() const { return AsDouble(DefaultFormatSettings()); }

double Variant::AsDouble(const TFormatSettings& settings) const {
    switch (FType) {
    case TVarType::varEmpty: return 0;
    case TVarType::varNull: ThrowCast(FType, TVarType::varDouble);
    case TVarType::varBoolean: return FValue.b ? -1 : 0;
    case TVarType::varDouble:
    case TVarType::varDate: return FValue.d;
    case TVarType::varCurrency: return TCurrency{FValue.cur}.ToDouble();
    case TVarType::varString: {
        double number = 0;
        if (!TryStrToFloat(FString, number, settings)) ThrowTextCast(TVarType::varDouble);
        return number;
    }
    // An Int64 beyond 2^53 may be rounded here, which is why Compare takes integers along a
    // separate path.
    default: return static_cast<double>(FValue.i);
    }
}

TCurrency Variant::AsCurrency() const { return AsCurrency(DefaultFormatSettings()); }

TCurrency Variant::AsCurrency(const TFormatSettings& settings) const {
    TCurrency c;
    switch (FType) {
    case TVarType::varEmpty: return c;
    case TVarType::varNull: ThrowCast(FType, TVarType::varCurrency);
    case TVarType::varCurrency: c.Scaled = FValue.cur; return c;
    case TVarType::varString:
        if (!TryStrToCurr(FString, c, settings)) ThrowTextCast(TVarType::varCurrency);
        return c;
    case TVarType::varDouble:
    case TVarType::varDate:
        if (!TryFloatToCurr(FValue.d, c)) ThrowOverflow(FType, TVarType::varCurrency);
        return c;
    default:
        // Reached by Boolean and the integer types, so True becomes -1.0000. The largest integer
        // that still fits after scaling is 922337203685477.
        if (__builtin_mul_overflow(AsInt64(settings), int64_t{10000}, &c.Scaled))
            ThrowOverflow(FType, TVarType::varCurrency);
        return c;
    }
}

TDateTime Variant::AsDateTime() const { return AsDateTime(DefaultFormatSettings()); }

TDateTime Variant::AsDateTime(const TFormatSettings& settings) const {
    switch (FType) {
    case TVarType::varNull:
    // Boolean has to be refused here, since AsDouble below would accept it and turn True into day
    // -1.
    case TVarType::varBoolean: ThrowCast(FType, TVarType::varDate);
    case TVarType::varString: {
        TDateTime value = 0;
        if (!TryStrToDateTime(FString, value, settings)) ThrowTextCast(TVarType::varDate);
        return value;
    }
    // Remaining types pass as a day count: unassigned is day 0, and the Integer 2 is 1 January
    // 1900.
    default: return AsDouble(settings);
    }
}

QString Variant::AsString() const { return AsString(DefaultFormatSettings()); }

QString Variant::AsString(const TFormatSettings& settings) const {
    switch (FType) {
    // Concatenation in Arithmetic depends on unassigned giving empty text.
    case TVarType::varEmpty:
    case TVarType::varNull: return {};
    case TVarType::varBoolean: return FValue.b ? QStringLiteral("True") : QStringLiteral("False");
    case TVarType::varDouble: return FloatToStr(FValue.d, settings);
    case TVarType::varCurrency: return CurrToStr(TCurrency{FValue.cur}, settings);
    case TVarType::varDate: return DateTimeToStr(FValue.d, settings);
    case TVarType::varString: return FString;
    // Integers are written as plain digits; the settings have no effect on them.
    default: return QString::number(FValue.i);
    }
}

Variant Variant::AsType(TVarType type) const { return AsType(type, DefaultFormatSettings()); }

Variant Variant::AsType(TVarType type, const TFormatSettings& settings) const {
    // Comes before the Null check below, so that Null asked for as Null returns a copy instead of
    // raising.
    if (type == FType) return *this;
    if (type == TVarType::varEmpty) return Variant();
    if (type == TVarType::varNull) return Null();
    // Needed ahead of the switch because AsString would quietly turn Null into empty text.
    if (FType == TVarType::varNull) ThrowCast(FType, type);
    switch (type) {
    case TVarType::varBoolean: return Variant(AsBoolean(settings));
    case TVarType::varSmallint:
    case TVarType::varInteger:
    case TVarType::varInt64: return MakeInteger(IntegerValue(type, settings), type);
    case TVarType::varDouble: return Variant(AsDouble(settings));
    case TVarType::varCurrency: return Variant(AsCurrency(settings));
    case TVarType::varDate: return FromDateTime(AsDateTime(settings));
    case TVarType::varString: return Variant(AsString(settings));
    default: ThrowCast(FType, type);
    }
}

TVariantRelationship Variant::Compare(const Variant& other) const {
    // Must come first, since the conversions further down raise on Null.
    if (IsEmptyOrNull() || other.IsEmptyOrNull()) {
        return FType == other.FType ? TVariantRelationship::vrEqual
                                    : TVariantRelationship::vrNotEqual;
    }
    if (IsString() && other.IsString()) {
        const int c = FString.compare(other.FString, Qt::CaseSensitive);
        return Relate(c, 0);
    }
    const TVarType a = FType;
    const TVarType b = other.FType;
    // Compared as bool, so False sorts below True, and the text "1" equals True. Against an
    // integer the ordinal path below applies instead: True counts as -1 there, sorts below 0 and
    // differs from 1.
    if (a == TVarType::varBoolean && (b == TVarType::varBoolean || b == TVarType::varString))
        return Relate(AsBoolean(), other.AsBoolean());
    if (b == TVarType::varBoolean && a == TVarType::varString)
        return Relate(AsBoolean(), other.AsBoolean());
    // Reads the text as a date; the general path at the end would try it as a plain number.
    if ((a == TVarType::varDate && b == TVarType::varString) ||
        (b == TVarType::varDate && a == TVarType::varString))
        return Relate(AsDateTime(), other.AsDateTime());
    const bool integers = (IsOrdinal() && other.IsOrdinal());
    // Compared as doubles, 2^53 and 2^53 + 1 would come out equal.
    if (integers) return Relate(AsInt64(), other.AsInt64());
    // Both sides carry the same scale, so the raw values order them without rounding.
    if (a == TVarType::varCurrency && b == TVarType::varCurrency)
        return Relate(FValue.cur, other.FValue.cur);
    // Takes the mixed cases left over, such as currency against an integer, or text against a
    // number.
    return Relate(AsDouble(), other.AsDouble());
}

bool Variant::operator==(const Variant& other) const {
    return Compare(other) == TVariantRelationship::vrEqual;
}
bool Variant::operator<(const Variant& other) const {
    return Compare(other) == TVariantRelationship::vrLessThan;
}
bool Variant::operator>(const Variant& other) const {
    return Compare(other) == TVariantRelationship::vrGreaterThan;
}
bool Variant::operator<=(const Variant& other) const {
    // Tests the two accepted results rather than negating >, because vrNotEqual from Null or NaN
    // would then count as true.
    const TVariantRelationship r = Compare(other);
    return r == TVariantRelationship::vrLessThan || r == TVariantRelationship::vrEqual;
}
bool Variant::operator>=(const Variant& other) const {
    const TVariantRelationship r = Compare(other);
    return r == TVariantRelationship::vrGreaterThan || r == TVariantRelationship::vrEqual;
}

Variant Variant::operator+(const Variant& other) const {
    return Arithmetic(TOp::Add, *this, other);
}
Variant Variant::operator-(const Variant& other) const {
    return Arithmetic(TOp::Subtract, *this, other);
}
Variant Variant::operator*(const Variant& other) const {
    return Arithmetic(TOp::Multiply, *this, other);
}
Variant Variant::operator/(const Variant& other) const {
    return Arithmetic(TOp::Divide, *this, other);
}

Variant Variant::operator-() const {
    if (IsNull()) return *this;
    // Subtracting from an Integer 0 applies the usual arithmetic rules: a negated Smallint becomes
    // Integer, True becomes 1, text becomes a Double, a date stays a date, and the lowest Int64
    // widens to Double.
    return Arithmetic(TOp::Subtract, Variant(int32_t{0}), *this);
}

}  // namespace klv
