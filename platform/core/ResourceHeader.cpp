/*
 * Writes and reads the header that precedes component data. The writer appends the fields to a
 * byte array and returns where the size sits, so a caller can append the data and then hand that
 * offset to PatchResourceSize. The reader takes the fields in the same order and leaves the cursor
 * on the first data byte.
 */
#include "platform/core/ResourceHeader.h"

#include <QtEndian>

namespace klv {

namespace {
constexpr qsizetype kMaxNameBytes = 255;
}

qsizetype WriteResourceHeader(QByteArray& out, const QString& name, uint32_t dataSize) {
    const QByteArray bytes = name.toUpper().toLatin1();
    // The reader ends a name at the first 0 byte and accepts at most 255 bytes, so a name it could
    // not read back is refused before anything is appended.
    if (bytes.size() > kMaxNameBytes || bytes.contains('\0'))
        throw EWriteError(QStringLiteral("Invalid resource name %1").arg(name));
    out.append(static_cast<char>(0xFF));
    out.append(static_cast<char>(RT_RCDATA & 0xFF));
    out.append(static_cast<char>(RT_RCDATA >> 8));
    out.append(bytes);
    out.append('\0');
    out.append(static_cast<char>(kResourceFlags & 0xFF));
    out.append(static_cast<char>(kResourceFlags >> 8));
    const qsizetype sizeOffset = out.size();
    out.append(4, '\0');
    PatchResourceSize(out, sizeOffset, dataSize);
    return sizeOffset;
}

void PatchResourceSize(QByteArray& out, qsizetype sizeOffset, uint32_t dataSize) {
    qToLittleEndian<uint32_t>(dataSize, out.data() + sizeOffset);
}

TResourceHeader ReadResourceHeader(TByteCursor& cursor) {
    TResourceHeader header;
    const qsizetype start = cursor.Offset();
    if (cursor.ReadU8() != 0xFF) cursor.FailAt(QStringLiteral("Invalid resource header"), start);
    header.Type = cursor.ReadU16();
    if (header.Type != RT_RCDATA)
        cursor.FailAt(QStringLiteral("Resource type %1 is not RT_RCDATA").arg(header.Type),
                      start + 1);
    if (cursor.PeekU8() == 0xFF) {
        cursor.ReadU8();
        header.NameId = cursor.ReadU16();
    } else {
        QByteArray name;
        for (uint8_t c = cursor.ReadU8(); c != 0; c = cursor.ReadU8()) {
            // Tested before the append: 255 bytes followed by the 0 pass, a 256th name byte fails.
            if (name.size() == kMaxNameBytes)
                cursor.Fail(QStringLiteral("Resource name longer than 255 bytes"));
            name.append(static_cast<char>(c));
        }
        header.Name = QString::fromLatin1(name);
    }
    header.Flags = cursor.ReadU16();
    const qsizetype sizeAt = cursor.Offset();
    header.DataSize = cursor.ReadU32();
    // Remaining is taken after the size field, so it counts data bytes only: a size of 100 with 60
    // left fails, reported at the size field's offset.
    if (header.DataSize > static_cast<uint64_t>(cursor.Remaining()))
        cursor.FailAt(QStringLiteral("Resource size %1 exceeds the %2 bytes left")
                          .arg(header.DataSize)
                          .arg(cursor.Remaining()),
                      sizeAt);
    return header;
}

}  // namespace klv
