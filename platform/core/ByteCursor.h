#pragma once
// TByteCursor: the bounds-checked, little-endian read cursor over a read-only byte span that every
// reader of outside input uses.
//
// Every read checks what remains first and raises EReadError naming the input and the offset,
// e.g. "Unexpected end of component stream at offset 12: 4 bytes needed, 2 left". The cursor
// does not own the bytes: the QByteArray (or other storage) must outlive it.
//
// Offsets are reported from the start of the outermost input: a sub-cursor (Sub) continues the
// numbering of its parent, so an error deep in an embedded record still names the file offset.

#include "platform/core/Exception.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QtEndian>
#include <bit>
#include <cstdint>
#include <cstring>

namespace klv {

class TByteCursor {
public:
    // `what`: the input's name for messages ("component stream", a file name).
    explicit TByteCursor(QByteArrayView data, QString what = QStringLiteral("data"),
                         qsizetype baseOffset = 0)
        : FData(data), FWhat(std::move(what)), FBase(baseOffset) {}
    // A temporary array would be gone before the first read.
    TByteCursor(QByteArray&&, QString = {}, qsizetype = 0) = delete;

    qsizetype Offset() const { return FBase + FPos; }  // absolute offset of the next byte
    qsizetype Position() const { return FPos; }        // relative to this cursor's start
    qsizetype Size() const { return FData.size(); }
    qsizetype Remaining() const { return FData.size() - FPos; }
    bool AtEnd() const { return FPos >= FData.size(); }
    const QString& What() const { return FWhat; }

    // Raises EReadError unless `count` bytes remain.
    void Require(qsizetype count) const {
        if (count < 0 || count > Remaining())
            Raise(QStringLiteral("Unexpected end of %1 at offset %2: %3 bytes needed, %4 left")
                      .arg(FWhat)
                      .arg(Offset())
                      .arg(count)
                      .arg(Remaining()),
                  Offset());
    }

    uint8_t PeekU8() const {
        Require(1);
        return static_cast<uint8_t>(FData[FPos]);
    }
    uint8_t ReadU8() { return Read<uint8_t>(); }
    int8_t ReadI8() { return Read<int8_t>(); }
    uint16_t ReadU16() { return Read<uint16_t>(); }
    int16_t ReadI16() { return Read<int16_t>(); }
    uint32_t ReadU32() { return Read<uint32_t>(); }
    int32_t ReadI32() { return Read<int32_t>(); }
    uint64_t ReadU64() { return Read<uint64_t>(); }
    int64_t ReadI64() { return Read<int64_t>(); }
    float ReadSingle() { return std::bit_cast<float>(Read<uint32_t>()); }
    double ReadDouble() { return std::bit_cast<double>(Read<uint64_t>()); }

    // The next `count` bytes, as a view into the input.
    QByteArrayView ReadBytes(qsizetype count) {
        Require(count);
        QByteArrayView result = FData.sliced(FPos, count);
        FPos += count;
        return result;
    }
    void Skip(qsizetype count) { ReadBytes(count); }
    // Moves to `position` (relative to this cursor's start); EReadError beyond the end.
    void Seek(qsizetype position) {
        if (position < 0 || position > FData.size())
            Raise(QStringLiteral("Offset %1 is outside the %2 (%3 bytes)")
                      .arg(FBase + position)
                      .arg(FWhat)
                      .arg(FData.size()),
                  FBase + position);
        FPos = position;
    }
    // A cursor over the next `count` bytes (this cursor moves past them).
    TByteCursor Sub(qsizetype count, const QString& what = {}) {
        const qsizetype start = Offset();
        QByteArrayView bytes = ReadBytes(count);
        return TByteCursor(bytes, what.isEmpty() ? FWhat : what, start);
    }

    // Raises EReadError "<message> in <what> at offset <offset>" (the offset of the next byte,
    // or `offset` when given), with File <what> and that Offset.
    [[noreturn]] void Fail(const QString& message) const { FailAt(message, Offset()); }
    [[noreturn]] void FailAt(const QString& message, qsizetype offset) const {
        Raise(QStringLiteral("%1 in %2 at offset %3").arg(message, FWhat).arg(offset), offset);
    }

private:
    [[noreturn]] void Raise(const QString& fullMessage, qsizetype offset) const {
        EReadError error(fullMessage);
        error.SetFile(FWhat);
        error.SetOffset(offset);
        throw error;
    }

    template <class T>
    T Read() {
        Require(static_cast<qsizetype>(sizeof(T)));
        T value;
        std::memcpy(&value, FData.data() + FPos, sizeof(T));
        FPos += static_cast<qsizetype>(sizeof(T));
        return qFromLittleEndian(value);
    }

    QByteArrayView FData;
    QString FWhat;
    qsizetype FBase = 0;
    qsizetype FPos = 0;
};

}  // namespace klv
