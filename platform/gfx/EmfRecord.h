#pragma once
// TEmfRecord: a read-only view of one enhanced-metafile record, with bounds-checked
// little-endian field access. Every read outside the record raises EMetafileError naming the
// record's file offset and type, so a reader never touches bytes it was not given.
//
// TEmfRecordBuilder: the writing counterpart, appending little-endian fields to one record and
// filling in its size (padded to 4 bytes) when it ends. The record is either its own byte array
// (Take) or written straight onto the end of a file being built (End), which saves a writer an
// allocation and a copy per record.

#include "platform/gfx/MetafileError.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QtEndian>
#include <cstdint>
#include <span>

namespace klv {

class TEmfRecord {
public:
    // `bytes` is the whole record (type and size included); `offset` its position in the file.
    TEmfRecord(QByteArrayView bytes, int64_t offset);

    uint32_t Type() const { return FType; }
    uint32_t Size() const { return static_cast<uint32_t>(FBytes.size()); }
    int64_t Offset() const { return FOffset; }
    QByteArrayView Bytes() const { return FBytes; }

    uint8_t U8(uint32_t at) const;
    uint16_t U16(uint32_t at) const;
    int16_t I16(uint32_t at) const { return static_cast<int16_t>(U16(at)); }
    // Inline: the walkers read nearly every field through it.
    uint32_t U32(uint32_t at) const {
        if (uint64_t(at) + 4 > uint64_t(FBytes.size())) FailOutside(at, 4);
        return qFromLittleEndian<uint32_t>(FBytes.data() + at);
    }
    int32_t I32(uint32_t at) const { return static_cast<int32_t>(U32(at)); }
    float F32(uint32_t at) const;
    QPoint PointL(uint32_t at) const { return {I32(at), I32(at + 4)}; }
    // A RECTL (left, top, right, bottom; both edges inclusive as the format stores them).
    QRect RectL(uint32_t at) const;
    // `length` bytes from `at`; `at` and `length` come from the record itself, so both are
    // checked against the record before use.
    QByteArrayView Span(uint64_t at, uint64_t length) const;
    // `count` UTF-16 code units from `at`.
    QString Utf16(uint64_t at, uint64_t count) const;

    [[noreturn]] void Fail(const QString& what) const;

private:
    [[noreturn]] void FailOutside(uint64_t at, uint64_t length) const;

    QByteArrayView FBytes;
    int64_t FOffset;
    uint32_t FType;
};

class TEmfRecordBuilder {
public:
    // A record of its own. expectedSize: the record's size if known, so that room for it is made
    // once.
    explicit TEmfRecordBuilder(uint32_t type, qsizetype expectedSize = 64);
    // A record appended to `file`, which must outlive the builder and be left alone until End()
    // (the builder keeps room past the record there).
    TEmfRecordBuilder(QByteArray& file, uint32_t type, qsizetype expectedSize = 64);
    TEmfRecordBuilder(TEmfRecordBuilder&&) = default;
    TEmfRecordBuilder(const TEmfRecordBuilder&) = delete;
    TEmfRecordBuilder& operator=(const TEmfRecordBuilder&) = delete;

    TEmfRecordBuilder& U8(uint8_t v);
    TEmfRecordBuilder& U16(uint16_t v);
    TEmfRecordBuilder& I16(int16_t v) { return U16(static_cast<uint16_t>(v)); }
    TEmfRecordBuilder& U32(uint32_t v) {
        qToLittleEndian(v, Grow(4));
        return *this;
    }
    TEmfRecordBuilder& I32(int32_t v) { return U32(static_cast<uint32_t>(v)); }
    TEmfRecordBuilder& F32(float v);
    TEmfRecordBuilder& PointL(QPoint p) { return I32(p.x()).I32(p.y()); }
    // Writes left, top, right, bottom of an inclusive rectangle.
    TEmfRecordBuilder& RectL(const QRect& r);
    // count 32-bit values: those of `values`, then zeros once it runs out.
    TEmfRecordBuilder& I32s(std::span<const int> values, uint32_t count);
    TEmfRecordBuilder& Bytes(QByteArrayView bytes);
    TEmfRecordBuilder& Utf16(const QString& text);
    TEmfRecordBuilder& PadTo4();
    // Overwrites a 32-bit field written earlier (offsets that are known only later).
    void PatchU32(uint32_t at, uint32_t v);
    // Offset from the record's start of the next field.
    uint32_t Position() const { return static_cast<uint32_t>(FEnd - FStart); }

    // Pads the record to 4 bytes, fills in its size field and gives back the room not used.
    void End();
    // The finished record of its own (End included).
    QByteArray Take();

private:
    QByteArray& Out() { return FFile ? *FFile : FOwn; }
    // Appends count bytes to be written through the pointer. Fields are written into room made
    // ahead, so most fields cost no call into the byte array.
    char* Grow(qsizetype count) {
        if (FEnd + count > FRoomEnd) MakeRoom(count);
        char* at = FData + FEnd;
        FEnd += count;
        return at;
    }
    void MakeRoom(qsizetype count);  // at least count bytes of room past FEnd

    QByteArray FOwn;
    QByteArray* FFile = nullptr;  // the file appended to; null for a record of its own
    qsizetype FStart = 0;         // the record's offset in Out()
    qsizetype FEnd = 0;           // offset in Out() past the bytes written
    qsizetype FRoomEnd = 0;       // Out().size(): the bytes from FEnd on are room, cut by End()
    char* FData = nullptr;        // Out().data()
};

}  // namespace klv
