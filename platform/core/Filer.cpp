/*
 * Converts component stream values to and from bytes: one type byte, then a payload whose form
 * depends on that type. The factory functions choose a type and fill the member that goes with it;
 * EncodeValue appends the bytes to a buffer and ParseValue rebuilds a value from a cursor. The two
 * switches mirror each other, so a payload changed in one must be changed in the other. Lists,
 * sets, collections and property lists carry no count and end with a 0 byte. Parsing also passes a
 * nesting depth down the recursion, so that deeply nested input is refused before it exhausts the
 * stack.
 */
#include "platform/core/Filer.h"

#include <QtEndian>
#include <bit>
#include <cmath>
#include <limits>

namespace klv {

namespace {

// Indexed by the numeric value of TValueType, so the order must match the enum; a new type goes at
// the same position in both.
constexpr std::array<const char*, 22> kValueTypeNames = {
    "vaNull",    "vaList",  "vaInt8",       "vaInt16",  "vaInt32",    "vaExtended",
    "vaString",  "vaIdent", "vaFalse",      "vaTrue",   "vaBinary",   "vaSet",
    "vaLString", "vaNil",   "vaCollection", "vaSingle", "vaCurrency", "vaDate",
    "vaWString", "vaInt64", "vaUTF8String", "vaDouble"};

// T fixes the payload width, so EncodeValue names it explicitly. Put<int16_t> of 300 appends 2C 01
// on any host.
template <class T>
void Put(QByteArray& out, T value) {
    const T le = qToLittleEndian(value);
    out.append(reinterpret_cast<const char*>(&le), sizeof(T));
}

void PutType(QByteArray& out, TValueType type) { out.append(static_cast<char>(type)); }

// Surrogate halves lie above 0x7F, so characters outside the basic plane fail the test as well.
// Empty text passes.
bool IsAscii(const QString& text) {
    for (QChar c : text)
        if (c.unicode() > 0x7F) return false;
    return true;
}

// The limit is the signed maximum, 2147483647, although the field is unsigned. A larger size
// raises EWriteError instead of being cut to its low 32 bits, which would make the prefix disagree
// with the data.
uint32_t Length32(qsizetype size) {
    if (size > std::numeric_limits<int32_t>::max())
        throw EWriteError(QStringLiteral("Value too large for a stream"));
    return static_cast<uint32_t>(size);
}

// Returns a view that owns nothing; the callers decode or copy it at once.
QByteArrayView ReadCounted32(TByteCursor& cursor, qsizetype unitSize) {
    const uint32_t count = cursor.ReadU32();
    // Dividing the remaining size avoids multiplying an unchecked count. With 10 bytes left and a
    // unitSize of 2, a count of 6 exceeds 5, so Require is asked for 12 bytes before a caller
    // sizes a buffer from the count.
    if (count > static_cast<uint64_t>(cursor.Remaining()) / static_cast<uint64_t>(unitSize))
        cursor.Require(static_cast<qsizetype>(count) * unitSize);
    return cursor.ReadBytes(static_cast<qsizetype>(count) * unitSize);
}

// A depth equal to maxDepth is still accepted. ParseValue and ParseProperties call this before
// reading, so the recursion ends even if the input keeps opening lists.
void CheckDepth(const TByteCursor& cursor, int depth, int maxDepth) {
    if (depth > maxDepth)
        cursor.Fail(QStringLiteral("Nesting deeper than %1 levels").arg(maxDepth));
}

// The order is optional, so the first byte is only peeked at: ParseValue needs to find it again as
// its type byte. Without an order HasOrder stays false, and EncodeValue then writes none.
TStreamItem ParseItem(TByteCursor& cursor, int depth, int maxDepth) {
    TStreamItem item;
    const auto first = static_cast<TValueType>(cursor.PeekU8());
    if (first == TValueType::vaInt8 || first == TValueType::vaInt16 ||
        first == TValueType::vaInt32) {
        item.HasOrder = true;
        item.Order = ParseValue(cursor, depth, maxDepth).Int;
    }
    // Taken before the read, so that the error points at the wrong byte and not at the one after
    // it.
    const qsizetype at = cursor.Offset();
    if (cursor.ReadU8() != static_cast<uint8_t>(TValueType::vaList))
        cursor.FailAt(QStringLiteral("Collection item does not start with vaList"), at);
    item.Properties = ParseProperties(cursor, depth + 1, maxDepth);
    return item;
}

}  // namespace

// The type may come straight from a stream byte, so the index is tested before the table is used:
// 21 gives "vaDouble", 22 gives "value type 22".
QString ValueTypeName(TValueType type) {
    const auto index = static_cast<size_t>(type);
    if (index < kValueTypeNames.size()) return QString::fromLatin1(kValueTypeNames[index]);
    return QStringLiteral("value type %1").arg(index);
}

// ---- TStreamValue ----

TStreamValue TStreamValue::Integer(int64_t value) {
    TStreamValue v;
    v.Int = value;
    // Tested from narrow to wide, so the first match is the smallest type: 127 is vaInt8, 128
    // vaInt16, 40000 vaInt32 and 3000000000 vaInt64. EncodeValue casts Int to the width of Type
    // without a check and depends on the two agreeing.
    if (value >= INT8_MIN && value <= INT8_MAX)
        v.Type = TValueType::vaInt8;
    else if (value >= INT16_MIN && value <= INT16_MAX)
        v.Type = TValueType::vaInt16;
    else if (value >= INT32_MIN && value <= INT32_MAX)
        v.Type = TValueType::vaInt32;
    else
        v.Type = TValueType::vaInt64;
    return v;
}

TStreamValue TStreamValue::String(const QString& value) {
    TStreamValue v;
    v.Text = value;
    // Each UTF-16 unit of ASCII text becomes one byte, so size() is also the encoded length: 255
    // letters fit the length byte of vaString, 256 need vaLString. One accented letter turns the
    // whole text into vaWString.
    if (!IsAscii(value))
        v.Type = TValueType::vaWString;
    else
        v.Type = value.size() <= 255 ? TValueType::vaString : TValueType::vaLString;
    return v;
}

namespace {
TStreamValue Typed(TValueType type) {
    TStreamValue v;
    v.Type = type;
    return v;
}
// Keeps the full double for each type; vaSingle is narrowed only when it is encoded.
TStreamValue FloatValue(TValueType type, double value) {
    TStreamValue v = Typed(type);
    v.Float = value;
    return v;
}
}  // namespace

TStreamValue TStreamValue::Ident(const QString& value) {
    TStreamValue v = Typed(TValueType::vaIdent);
    v.Text = value;
    return v;
}

TStreamValue TStreamValue::Boolean(bool value) {
    return Typed(value ? TValueType::vaTrue : TValueType::vaFalse);
}
TStreamValue TStreamValue::Extended(double value) {
    return FloatValue(TValueType::vaExtended, value);
}
TStreamValue TStreamValue::Single(double value) { return FloatValue(TValueType::vaSingle, value); }
TStreamValue TStreamValue::Double(double value) { return FloatValue(TValueType::vaDouble, value); }
TStreamValue TStreamValue::Date(double value) { return FloatValue(TValueType::vaDate, value); }

// Expects the amount already multiplied by 10000 and does no scaling: 1.25 is passed as 12500.
TStreamValue TStreamValue::Currency(int64_t scaled) {
    TStreamValue v = Typed(TValueType::vaCurrency);
    v.Int = scaled;
    return v;
}

TStreamValue TStreamValue::Binary(const QByteArray& value) {
    TStreamValue v = Typed(TValueType::vaBinary);
    v.Bytes = value;
    return v;
}

TStreamValue TStreamValue::Set(const QStringList& elements) {
    TStreamValue v = Typed(TValueType::vaSet);
    v.Elements = elements;
    return v;
}

// Relies on Type being vaNil by default.
TStreamValue TStreamValue::Nil() { return TStreamValue(); }

bool TStreamValue::IsInteger() const {
    return Type == TValueType::vaInt8 || Type == TValueType::vaInt16 ||
           Type == TValueType::vaInt32 || Type == TValueType::vaInt64;
}

bool TStreamValue::IsString() const {
    return Type == TValueType::vaString || Type == TValueType::vaLString ||
           Type == TValueType::vaWString || Type == TValueType::vaUTF8String;
}

// Includes vaCurrency, whose number is in Int and not in Float, so read the value through AsFloat.
bool TStreamValue::IsFloat() const {
    return Type == TValueType::vaExtended || Type == TValueType::vaSingle ||
           Type == TValueType::vaDouble || Type == TValueType::vaDate ||
           Type == TValueType::vaCurrency;
}

double TStreamValue::AsFloat() const {
    // An Int of 12345 gives 1.2345. Types without a number fall through to Float, which is 0
    // unless it was set.
    if (Type == TValueType::vaCurrency) return static_cast<double>(Int) / 10000.0;
    if (IsInteger()) return static_cast<double>(Int);
    return Float;
}

// ---- extended floats ----

std::array<uint8_t, 10> DoubleToExtended(double value) {
    // A double has 11 exponent bits with bias 1023 and 52 fraction bits; extended has 15 exponent
    // bits with bias 16383 and a 64-bit significand, so finite values convert exactly. For 1.0 the
    // exponent is 1023 and the fraction 0, which gives biased 0x3FFF and significand
    // 0x8000000000000000.
    const auto bits = std::bit_cast<uint64_t>(value);
    const uint16_t sign = static_cast<uint16_t>((bits >> 63) << 15);
    const int exponent = static_cast<int>((bits >> 52) & 0x7FF);
    const uint64_t fraction = bits & ((uint64_t{1} << 52) - 1);
    uint64_t significand = 0;
    int biased = 0;
    if (exponent == 0x7FF) {  // infinity, NaN
        biased = 0x7FFF;
        // A zero fraction remains infinity; any other remains NaN, with its payload bits kept.
        significand = (uint64_t{1} << 63) | (fraction << 11);
    } else if (exponent != 0) {
        biased = exponent - 1023 + 16383;
        // Bit 63 is the leading 1 that a double only implies and extended stores. Shifting by 11
        // puts the 52 fraction bits directly below it.
        significand = (uint64_t{1} << 63) | (fraction << 11);
    } else if (fraction != 0) {  // subnormal double: normal in extended
        // A subnormal is fraction * 2^-1074 without an implied 1, so its highest set bit is moved
        // up to bit 63 and the exponent set to match. For fraction 1, top is 0 and biased is
        // 15309. Zero enters none of the branches and keeps both parts 0.
        const int top = 63 - std::countl_zero(fraction);
        significand = fraction << (63 - top);
        biased = top - 1074 + 16383;
    }
    std::array<uint8_t, 10> out{};
    for (int i = 0; i < 8; ++i)
        out[static_cast<size_t>(i)] = static_cast<uint8_t>(significand >> (8 * i));
    const uint16_t top16 = static_cast<uint16_t>(sign | biased);
    out[8] = static_cast<uint8_t>(top16 & 0xFF);
    out[9] = static_cast<uint8_t>(top16 >> 8);
    return out;
}

// Needs ten readable bytes. Extended has 64 significant bits against 53, so the result may be
// rounded, and a magnitude too large for a double becomes infinity. The significand is taken as an
// integer, so 63 comes off the exponent along with the bias: 1.0 is 2^63 scaled by 2^-63.
double ExtendedToDouble(const uint8_t bytes[10]) {
    uint64_t significand = 0;
    for (int i = 7; i >= 0; --i) significand = (significand << 8) | bytes[i];
    const uint16_t top16 = static_cast<uint16_t>(bytes[8] | (bytes[9] << 8));
    const bool negative = (top16 & 0x8000) != 0;
    const int biased = top16 & 0x7FFF;
    double magnitude;
    // The left shift drops the stored leading 1, so the fraction bits alone decide between
    // infinity and NaN.
    if (biased == 0x7FFF)
        magnitude = (significand << 1) == 0 ? std::numeric_limits<double>::infinity()
                                            : std::numeric_limits<double>::quiet_NaN();
    else
        magnitude = std::ldexp(static_cast<double>(significand), biased - 16383 - 63);
    // Applying the sign last also preserves negative zero.
    return negative ? -magnitude : magnitude;
}

// ---- encoding ----

void EncodeShortString(QByteArray& out, const QByteArray& latin1) {
    // A longer text would wrap the length byte, and the reader would take the rest of the text for
    // the next value.
    if (latin1.size() > 255)
        throw EWriteError(QStringLiteral("Name or identifier longer than 255 bytes: %1")
                              .arg(QString::fromLatin1(latin1.left(40))));
    out.append(static_cast<char>(latin1.size()));
    out.append(latin1);
}

void EncodeProperties(QByteArray& out, const std::vector<TStreamProperty>& properties) {
    for (const TStreamProperty& p : properties) {
        EncodeShortString(out, p.Name.toLatin1());
        EncodeValue(out, p.Value);
    }
    // Stands where the next name's length byte would be, so a property with an empty name would
    // read as the end of the list.
    out.append('\0');
}

// Type alone decides which members are written; the others are ignored even when filled.
void EncodeValue(QByteArray& out, const TStreamValue& v) {
    PutType(out, v.Type);
    switch (v.Type) {
    case TValueType::vaNull:
    case TValueType::vaFalse:
    case TValueType::vaTrue:
    case TValueType::vaNil: break;
    case TValueType::vaList:
        // Each element opens with its own type byte, which the reader compares with the closing 0.
        // vaNull is 0 too, so it cannot be a list element.
        for (const TStreamValue& item : v.List) EncodeValue(out, item);
        out.append('\0');
        break;
    case TValueType::vaInt8: Put<int8_t>(out, static_cast<int8_t>(v.Int)); break;
    case TValueType::vaInt16: Put<int16_t>(out, static_cast<int16_t>(v.Int)); break;
    case TValueType::vaInt32: Put<int32_t>(out, static_cast<int32_t>(v.Int)); break;
    case TValueType::vaInt64:
    case TValueType::vaCurrency: Put<int64_t>(out, v.Int); break;
    case TValueType::vaExtended: {
        const auto bytes = DoubleToExtended(v.Float);
        out.append(reinterpret_cast<const char*>(bytes.data()), 10);
        break;
    }
    case TValueType::vaSingle:
        // Narrowing rounds: 0.1 is read back as about 0.1000000015.
        Put<uint32_t>(out, std::bit_cast<uint32_t>(static_cast<float>(v.Float)));
        break;
    case TValueType::vaDate:
    case TValueType::vaDouble: Put<uint64_t>(out, std::bit_cast<uint64_t>(v.Float)); break;
    case TValueType::vaString:
    case TValueType::vaIdent: EncodeShortString(out, v.Text.toLatin1()); break;
    case TValueType::vaLString: {
        const QByteArray bytes = v.Text.toLatin1();
        Put<uint32_t>(out, Length32(bytes.size()));
        out.append(bytes);
        break;
    }
    case TValueType::vaWString:
        // Counts UTF-16 units, not bytes: a character outside the basic plane counts as 2 and
        // takes 4 bytes.
        Put<uint32_t>(out, Length32(v.Text.size()));
        for (QChar c : v.Text) Put<uint16_t>(out, c.unicode());
        break;
    case TValueType::vaUTF8String: {
        // Converted first because the prefix counts UTF-8 bytes, which can outnumber the units in
        // Text.
        const QByteArray bytes = v.Text.toUtf8();
        Put<uint32_t>(out, Length32(bytes.size()));
        out.append(bytes);
        break;
    }
    case TValueType::vaBinary:
        Put<uint32_t>(out, Length32(v.Bytes.size()));
        out.append(v.Bytes);
        break;
    case TValueType::vaSet:
        for (const QString& e : v.Elements) EncodeShortString(out, e.toLatin1());
        out.append('\0');
        break;
    case TValueType::vaCollection:
        for (const TStreamItem& item : v.Items) {
            // HasOrder decides, not the number, so an order of 0 is still written.
            if (item.HasOrder) EncodeValue(out, TStreamValue::Integer(item.Order));
            PutType(out, TValueType::vaList);
            EncodeProperties(out, item.Properties);
        }
        out.append('\0');
        break;
    }
}

// ---- parsing ----

QString ParseShortString(TByteCursor& cursor) {
    const uint8_t length = cursor.ReadU8();
    return QString::fromLatin1(cursor.ReadBytes(length));
}

std::vector<TStreamProperty> ParseProperties(TByteCursor& cursor, int depth, int maxDepth) {
    CheckDepth(cursor, depth, maxDepth);
    std::vector<TStreamProperty> result;
    // The peeked byte is the next name's length, left in place for ParseShortString; 0 means there
    // is no further name.
    while (cursor.PeekU8() != 0) {
        TStreamProperty p;
        p.Offset = cursor.Offset();
        p.Name = ParseShortString(cursor);
        p.Value = ParseValue(cursor, depth + 1, maxDepth);
        result.push_back(std::move(p));
    }
    // Consumes the end marker, which the loop only peeked at.
    cursor.ReadU8();
    return result;
}

// Leaves the cursor just behind the value, where the calling loops expect the next element or the
// closing 0.
TStreamValue ParseValue(TByteCursor& cursor, int depth, int maxDepth) {
    CheckDepth(cursor, depth, maxDepth);
    TStreamValue v;
    v.Offset = cursor.Offset();
    const uint8_t typeByte = cursor.ReadU8();
    v.Type = static_cast<TValueType>(typeByte);
    switch (v.Type) {
    // vaNull is absent here and so ends in the default branch as an invalid type.
    case TValueType::vaFalse:
    case TValueType::vaTrue:
    case TValueType::vaNil: break;
    case TValueType::vaList:
        while (cursor.PeekU8() != 0) v.List.push_back(ParseValue(cursor, depth + 1, maxDepth));
        cursor.ReadU8();
        break;
    case TValueType::vaInt8: v.Int = cursor.ReadI8(); break;
    case TValueType::vaInt16: v.Int = cursor.ReadI16(); break;
    case TValueType::vaInt32: v.Int = cursor.ReadI32(); break;
    case TValueType::vaInt64:
    case TValueType::vaCurrency: v.Int = cursor.ReadI64(); break;
    case TValueType::vaExtended: {
        QByteArrayView bytes = cursor.ReadBytes(10);
        v.Float = ExtendedToDouble(reinterpret_cast<const uint8_t*>(bytes.data()));
        break;
    }
    case TValueType::vaSingle: v.Float = cursor.ReadSingle(); break;
    case TValueType::vaDate:
    case TValueType::vaDouble: v.Float = cursor.ReadDouble(); break;
    case TValueType::vaString:
    case TValueType::vaIdent: v.Text = ParseShortString(cursor); break;
    case TValueType::vaLString: v.Text = QString::fromLatin1(ReadCounted32(cursor, 1)); break;
    case TValueType::vaUTF8String: v.Text = QString::fromUtf8(ReadCounted32(cursor, 1)); break;
    case TValueType::vaWString: {
        QByteArrayView bytes = ReadCounted32(cursor, 2);
        v.Text.resize(bytes.size() / 2);
        // Decoding from a pointer needs no alignment, so the text may start at an odd address.
        for (qsizetype i = 0; i < v.Text.size(); ++i)
            v.Text[i] = QChar(qFromLittleEndian<uint16_t>(bytes.data() + 2 * i));
        break;
    }
    case TValueType::vaBinary: v.Bytes = ReadCounted32(cursor, 1).toByteArray(); break;
    case TValueType::vaSet:
        // The empty identifier that ends the set is consumed by the loop itself, so no ReadU8
        // follows as it does for vaList.
        for (QString e = ParseShortString(cursor); !e.isEmpty(); e = ParseShortString(cursor))
            v.Elements.push_back(e);
        break;
    case TValueType::vaCollection:
        // Applies the limit to an empty collection too, for which ParseItem never runs. For a
        // collection at depth 1, items are at 2, their property lists at 3 and the property values
        // at 4.
        CheckDepth(cursor, depth + 1, maxDepth);
        while (cursor.PeekU8() != 0) v.Items.push_back(ParseItem(cursor, depth + 1, maxDepth));
        cursor.ReadU8();
        break;
    // Uses the saved offset because the cursor has already passed the type byte.
    default: cursor.FailAt(QStringLiteral("Invalid value type %1").arg(typeByte), v.Offset);
    }
    return v;
}

// ---- TFiler ----

void TFiler::DefineBinaryProperty(const QString& name, std::function<void(const QByteArray&)> read,
                                  std::function<QByteArray()> write, bool hasData) {
    // Adapts the byte callbacks to the TStreamValue callbacks of DefineProperty. Nothing is read
    // or written here: the data is built only when the filer calls the wrapped writer.
    DefineProperty(
        name,
        [name, read = std::move(read)](const TStreamValue& value) {
            // Without this test a value of another type would reach `read` as empty bytes, since
            // only vaBinary fills Bytes.
            if (value.Type != TValueType::vaBinary)
                throw EReadError(QStringLiteral("Invalid property value (%1 instead of vaBinary)")
                                     .arg(ValueTypeName(value.Type)));
            read(value.Bytes);
        },
        [write = std::move(write)] { return TStreamValue::Binary(write()); }, hasData);
}

}  // namespace klv
