#pragma once
// Values of the binary component stream, their byte codec, and TFiler (defined properties).
//
// Each property value in a component stream starts with a value-type byte (TValueType):
//
//   vaInt8/16/32/64   signed little-endian integer of 1, 2, 4, 8 bytes
//   vaExtended        10-byte x87 extended float; vaDouble 8 bytes; vaSingle 4 bytes;
//   vaDate            8-byte double (days since 1899-12-30); vaCurrency int64 (value x 10000)
//   vaString          length byte + 8-bit text; vaLString uint32 length + 8-bit text
//   vaWString         uint32 count of UTF-16 units + UTF-16LE text; vaUTF8String uint32 + UTF-8
//   vaIdent           length byte + identifier (enumeration members, component references)
//   vaFalse, vaTrue, vaNil, vaNull   no payload
//   vaBinary          uint32 length + bytes
//   vaSet             identifiers (length byte + text) ended by an empty one (a 0 byte)
//   vaList            values ended by a 0 byte
//   vaCollection      items ended by a 0 byte; an item is an optional integer value (its order),
//                     vaList, then name + value pairs ended by a 0 byte
//
// Encoding choices of the writer: an integer takes the smallest of vaInt8/16/32/64 that holds it;
// text of ASCII characters only is vaString (<= 255 bytes) or vaLString, any other text is
// vaWString, so no 8-bit code page is involved. The reader decodes 8-bit text as Latin-1.

#include "platform/core/ByteCursor.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

namespace klv {

enum class TValueType : uint8_t {
    vaNull,
    vaList,
    vaInt8,
    vaInt16,
    vaInt32,
    vaExtended,
    vaString,
    vaIdent,
    vaFalse,
    vaTrue,
    vaBinary,
    vaSet,
    vaLString,
    vaNil,
    vaCollection,
    vaSingle,
    vaCurrency,
    vaDate,
    vaWString,
    vaInt64,
    vaUTF8String,
    vaDouble
};

QString ValueTypeName(TValueType type);  // "vaInt8", ...; "value type N" for unknown bytes

struct TStreamProperty;
struct TStreamItem;

// One decoded (or to-be-encoded) value. Only the members of its Type are meaningful.
struct TStreamValue {
    TValueType Type = TValueType::vaNil;
    int64_t Int = 0;                 // vaInt*, vaCurrency (scaled by 10000), collection item order
    double Float = 0.0;              // vaExtended, vaSingle, vaDouble, vaDate
    QString Text;                    // strings and vaIdent
    QByteArray Bytes;                // vaBinary
    QStringList Elements;            // vaSet
    std::vector<TStreamValue> List;  // vaList
    std::vector<TStreamItem> Items;  // vaCollection
    qsizetype Offset = -1;           // where the reader found the value-type byte

    static TStreamValue Integer(int64_t value);  // smallest vaInt* that holds the value
    static TStreamValue String(const QString& value);
    static TStreamValue Ident(const QString& value);
    static TStreamValue Boolean(bool value);
    static TStreamValue Extended(double value);
    static TStreamValue Single(double value);
    static TStreamValue Double(double value);
    static TStreamValue Date(double value);
    static TStreamValue Currency(int64_t scaled);
    static TStreamValue Binary(const QByteArray& value);
    static TStreamValue Set(const QStringList& elements);
    static TStreamValue Nil();

    bool IsInteger() const;
    bool IsString() const;
    bool IsFloat() const;    // floats, dates and currency
    double AsFloat() const;  // floats, currency, integers
};

struct TStreamProperty {
    QString Name;  // dotted for nested objects: "Font.Name"
    TStreamValue Value;
    qsizetype Offset = -1;  // of the name's length byte
};

struct TStreamItem {  // one collection item
    bool HasOrder = false;
    int64_t Order = 0;
    std::vector<TStreamProperty> Properties;
};

// x87 80-bit extended <-> double (little-endian: 8 bytes significand, 2 bytes sign+exponent).
std::array<uint8_t, 10> DoubleToExtended(double value);
double ExtendedToDouble(const uint8_t bytes[10]);

// Byte codec of values and name + value lists.
void EncodeValue(QByteArray& out, const TStreamValue& value);
void EncodeShortString(QByteArray& out, const QByteArray& latin1);  // EWriteError above 255 bytes
void EncodeProperties(QByteArray& out, const std::vector<TStreamProperty>& properties);  // + end 0
// `depth`: nesting levels already used; EReadError past `maxDepth`.
TStreamValue ParseValue(TByteCursor& cursor, int depth, int maxDepth);
QString ParseShortString(TByteCursor& cursor);
std::vector<TStreamProperty> ParseProperties(TByteCursor& cursor, int depth,
                                             int maxDepth);  // to end 0

// Defined properties: a class registers extra stream values in TPersistent::DefineProperties.
// The writer calls `write` when `hasData` is true; the reader calls `read` with the value stored
// under `name`. An exception from `read` becomes the reader's EReadError for that property.
class TFiler {
public:
    virtual ~TFiler() = default;
    using ValueReader = std::function<void(const TStreamValue&)>;
    using ValueWriter = std::function<TStreamValue()>;
    virtual void DefineProperty(const QString& name, ValueReader read, ValueWriter write,
                                bool hasData) = 0;
    // A vaBinary value (pictures, blobs); the reader rejects any other value type.
    void DefineBinaryProperty(const QString& name, std::function<void(const QByteArray&)> read,
                              std::function<QByteArray()> write, bool hasData);
};

}  // namespace klv
