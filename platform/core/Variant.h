#pragma once
// Variant: a tagged value with the semantics of the component library's variants.
//
// Unassigned (varEmpty) and Null (varNull) are distinct: Null propagates through arithmetic and
// makes comparisons false, unassigned converts to 0 / "" / false. Strings convert to numbers with
// the default format settings (see FormatSettings.h) unless settings are passed.
//
// Conversion rules:
//   Boolean -> number: True is -1, False 0; number -> Boolean: anything but 0 is True;
//   text -> Boolean: "True"/"False" in any case, or a number.
//   float, date or currency -> integer: rounded to the nearest, ties to even; out of the target's
//   range raises EVariantError "Arithmetic overflow converting variant of type (X) into type (Y)".
//   float -> currency: rounded to four decimals. Values -> text: FloatToStr, CurrToStr,
//   DateTimeToStr, "True"/"False".
//   Null converts to nothing but Null (AsString alone gives ""); Boolean does not convert to Date.
//   Both raise EVariantError "Could not convert variant of type (X) into type (Y)". Text that does
//   not read as the target raises the same message as EConvertError: the data is at fault.
//
// Arithmetic: Null with anything is Null; unassigned and Boolean count as integers; text counts
// as a double, except that text + text (or + unassigned) concatenates. Integers stay in the wider
// operand type and widen on overflow (Smallint -> Integer -> Int64 -> Double); currency with
// integers or currency stays exact currency; anything with a double is a double; "/" always
// gives a double (EVariantError "Division by zero" for a zero divisor); date +/- number is a date,
// date - date a double.
#include "platform/core/Exception.h"
#include "platform/core/ValueTypes.h"

#include <QString>
#include <cstdint>

namespace klv {

class TFormatSettings;

enum class TVarType {
    varEmpty,
    varNull,
    varBoolean,
    varSmallint,
    varInteger,
    varInt64,
    varDouble,
    varCurrency,
    varDate,
    varString
};

enum class TVariantRelationship { vrEqual, vrLessThan, vrGreaterThan, vrNotEqual };

class Variant {
public:
    Variant() = default;  // unassigned
    Variant(bool value);
    Variant(int16_t value);
    Variant(int32_t value);
    Variant(int64_t value);
    Variant(uint32_t value);  // Int64 (there is no unsigned variant type)
    Variant(uint64_t value);  // Int64, or Double above the Int64 range
    Variant(double value);
    Variant(TCurrency value);
    Variant(const QString& value);
    Variant(const char* value);

    static Variant Null();
    static Variant FromDateTime(TDateTime value);

    TVarType VarType() const { return FType; }
    bool IsEmpty() const { return FType == TVarType::varEmpty; }
    bool IsNull() const { return FType == TVarType::varNull; }
    bool IsEmptyOrNull() const { return IsEmpty() || IsNull(); }
    bool IsNumeric() const;  // Boolean excluded; integer, float, currency
    bool IsOrdinal() const;  // Boolean and integer types
    bool IsFloat() const;    // double, currency, date
    bool IsString() const { return FType == TVarType::varString; }

    // Conversions (Null raises EVariantError; unassigned gives the zero value).
    bool AsBoolean() const;
    int32_t AsInteger() const;
    int64_t AsInt64() const;
    double AsDouble() const;
    TCurrency AsCurrency() const;
    TDateTime AsDateTime() const;
    QString AsString() const;  // Null gives ""
    QString AsString(const TFormatSettings& settings) const;
    double AsDouble(const TFormatSettings& settings) const;
    TDateTime AsDateTime(const TFormatSettings& settings) const;
    bool AsBoolean(const TFormatSettings& settings) const;
    int64_t AsInt64(const TFormatSettings& settings) const;
    TCurrency AsCurrency(const TFormatSettings& settings) const;

    // Converted copy of another type (VarAsType). Null converts only to Null; unassigned gives
    // the zero value of the type.
    Variant AsType(TVarType type) const;
    Variant AsType(TVarType type, const TFormatSettings& settings) const;

    // Comparison as the platform compares variants: numbers numerically (integers exactly),
    // strings by character code (case-sensitive), a string against a number, date or Boolean by
    // converting the string (EConvertError when it does not read); Null or unassigned make the
    // result vrNotEqual unless both sides are the same of the two (Null = Null is vrEqual).
    // Operators: == is vrEqual, < > <= >= need an ordered result, so all are false against Null.
    TVariantRelationship Compare(const Variant& other) const;
    bool operator==(const Variant& other) const;
    bool operator!=(const Variant& other) const { return !(*this == other); }
    bool operator<(const Variant& other) const;
    bool operator>(const Variant& other) const;
    bool operator<=(const Variant& other) const;
    bool operator>=(const Variant& other) const;

    // Arithmetic with Null propagation; string + string concatenates.
    Variant operator+(const Variant& other) const;
    Variant operator-(const Variant& other) const;
    Variant operator*(const Variant& other) const;
    Variant operator/(const Variant& other) const;
    Variant operator-() const;

private:
    // Integer value checked against the range of `target` (Smallint, Integer or Int64).
    int64_t IntegerValue(TVarType target, const TFormatSettings& settings) const;

    TVarType FType = TVarType::varEmpty;
    union {
        bool b;
        int64_t i;
        double d;
        int64_t cur;
    } FValue{};
    QString FString;
};

QString VarTypeName(TVarType type);

}  // namespace klv
