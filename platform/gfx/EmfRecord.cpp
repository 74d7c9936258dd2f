/*
 * Gives bounds-checked little-endian access to one metafile record and builds new ones. On the
 * reading side the field getters go through Span, so a bad offset ends in an EMetafileError
 * carrying the record's offset and type. The builder writes type and a zero size first, appends
 * fields through Grow, and fills in the size in End. It works either in its own buffer, handed
 * over by Take, or at the end of a caller's file, where End must run before the file is used or
 * extended.
 */
#include "platform/gfx/EmfRecord.h"

#include "platform/core/ByteCursor.h"

#include <algorithm>
#include <cstring>

namespace klv {

TEmfRecord::TEmfRecord(QByteArrayView bytes, int64_t offset)
    : FBytes(bytes), FOffset(offset), FType(0) {
    // Thrown directly with type 0, because FType has not been read yet and Fail would report it.
    if (bytes.size() < 8)
        throw EMetafileError(QStringLiteral("record shorter than 8 bytes"), offset, 0);
    FType = TByteCursor(bytes).ReadU32();
}

void TEmfRecord::FailOutside(uint64_t at, uint64_t length) const {
    Fail(QStringLiteral("field of %1 bytes at record byte %2 lies outside the %3-byte record")
             .arg(length)
             .arg(at)
             .arg(Size()));
}

QByteArrayView TEmfRecord::Span(uint64_t at, uint64_t length) const {
    const uint64_t size = Size();
    // Subtracting instead of adding at + length avoids wrap-around, and at <= size keeps the
    // subtraction valid. In a 20-byte record, 8 bytes at 16 fail since 8 > 4, while an empty span
    // at 20 passes.
    if (at > size || length > size - at) FailOutside(at, length);
    return FBytes.sliced(static_cast<qsizetype>(at), static_cast<qsizetype>(length));
}

// Span() has checked the field against the record, so the cursor's own checks never fire; it
// does the little-endian decoding.
uint8_t TEmfRecord::U8(uint32_t at) const { return TByteCursor(Span(at, 1)).ReadU8(); }
uint16_t TEmfRecord::U16(uint32_t at) const { return TByteCursor(Span(at, 2)).ReadU16(); }
float TEmfRecord::F32(uint32_t at) const { return TByteCursor(Span(at, 4)).ReadSingle(); }

QRect TEmfRecord::RectL(uint32_t at) const {
    // Both corners are inclusive, so the empty rectangle (0, 0, -1, -1) survives reading and the
    // builder's RectL unchanged.
    return QRect(QPoint(I32(at), I32(at + 4)), QPoint(I32(at + 8), I32(at + 12)));
}

QString TEmfRecord::Utf16(uint64_t at, uint64_t count) const {
    // This coarse limit keeps count * 2 from overflowing; Span then makes the exact check before
    // the string is allocated.
    if (count > Size())
        Fail(QStringLiteral("text of %1 characters does not fit the record").arg(count));
    TByteCursor cursor(Span(at, count * 2));
    QString text(static_cast<qsizetype>(count), Qt::Uninitialized);
    for (QChar& c : text) c = QChar(cursor.ReadU16());
    return text;
}

void TEmfRecord::Fail(const QString& what) const { throw EMetafileError(what, FOffset, FType); }

TEmfRecordBuilder::TEmfRecordBuilder(uint32_t type, qsizetype expectedSize) {
    MakeRoom(std::max<qsizetype>(expectedSize, 8));
    U32(type);
    U32(0);  // size, filled in by End()
}

TEmfRecordBuilder::TEmfRecordBuilder(QByteArray& file, uint32_t type, qsizetype expectedSize)
    : FFile(&file), FStart(file.size()), FEnd(file.size()) {
    MakeRoom(std::max<qsizetype>(expectedSize, 8));
    U32(type);
    U32(0);  // size, filled in by End()
}

// Grows by at least the record's present length: a 64-byte record asking for 4 more gets 64. The
// resize may move the buffer, so FData is fetched again.
void TEmfRecordBuilder::MakeRoom(qsizetype count) {
    QByteArray& out = Out();
    out.resize(
        FEnd +
        std::max(count, FEnd - FStart));  // the record's size again: few resizes for large records
    FRoomEnd = out.size();
    FData = out.data();
}

TEmfRecordBuilder& TEmfRecordBuilder::U8(uint8_t v) {
    *Grow(1) = static_cast<char>(v);
    return *this;
}

TEmfRecordBuilder& TEmfRecordBuilder::U16(uint16_t v) {
    qToLittleEndian(v, Grow(2));
    return *this;
}

// Writes exactly count values: missing ones become zeros and surplus ones are dropped. Three
// values with count 5 give 12 bytes of data and 8 of zeros.
TEmfRecordBuilder& TEmfRecordBuilder::I32s(std::span<const int> values, uint32_t count) {
    char* out = Grow(qsizetype(count) * 4);
    const size_t given = std::min<size_t>(values.size(), count);
    if (given > 0)
        qToLittleEndian<int32_t>(values.data(), qsizetype(given), out);  // data() may be null
    std::memset(out + 4 * given, 0, 4 * (count - given));
    return *this;
}

TEmfRecordBuilder& TEmfRecordBuilder::F32(float v) {
    uint32_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    return U32(bits);
}

TEmfRecordBuilder& TEmfRecordBuilder::RectL(const QRect& r) {
    return I32(r.left()).I32(r.top()).I32(r.right()).I32(r.bottom());
}

TEmfRecordBuilder& TEmfRecordBuilder::Bytes(QByteArrayView bytes) {
    if (!bytes.isEmpty()) std::memcpy(Grow(bytes.size()), bytes.data(), size_t(bytes.size()));
    return *this;
}

// Writes neither a length nor a terminating NUL; callers add what their record needs.
TEmfRecordBuilder& TEmfRecordBuilder::Utf16(const QString& text) {
    qToLittleEndian<uint16_t>(text.utf16(), text.size(), Grow(text.size() * 2));
    return *this;
}

TEmfRecordBuilder& TEmfRecordBuilder::PadTo4() {
    // A record of 7 bytes has rest 3 and gets one zero byte; one that is already aligned gets
    // none.
    if (const qsizetype rest = Position() % 4) std::memset(Grow(4 - rest), 0, size_t(4 - rest));
    return *this;
}

// The offset counts from the start of the record, not of the file, and must lie in bytes already
// written.
void TEmfRecordBuilder::PatchU32(uint32_t at, uint32_t v) {
    qToLittleEndian(v, FData + FStart + at);
}

void TEmfRecordBuilder::End() {
    // Padding comes first so that the stored size includes it. The resize then cuts off the spare
    // room MakeRoom left behind the record.
    PadTo4();
    PatchU32(4, Position());
    Out().resize(FEnd);
    FRoomEnd = FEnd;
    FData = Out().data();
}

QByteArray TEmfRecordBuilder::Take() {
    End();
    return std::move(FOwn);
}

}  // namespace klv
