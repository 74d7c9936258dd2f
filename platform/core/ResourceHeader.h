#pragma once
// The 16-bit resource header in front of a component stream:
//
//   0xFF, uint16 type        the type as an ordinal; component streams use RT_RCDATA (10)
//   name                     8-bit text ended by a 0 byte (the class name in upper case),
//                            or 0xFF + uint16 for an ordinal name
//   uint16 flags             0x1030 (movable, pure, discardable)
//   uint32 size              bytes of data that follow

#include "platform/core/ByteCursor.h"

#include <QByteArray>
#include <QString>
#include <cstdint>

namespace klv {

constexpr uint16_t RT_RCDATA = 10;
constexpr uint16_t kResourceFlags = 0x1030;

struct TResourceHeader {
    uint16_t Type = RT_RCDATA;
    QString Name;         // empty for an ordinal name
    uint16_t NameId = 0;  // the ordinal name, when Name is empty
    uint16_t Flags = kResourceFlags;
    uint32_t DataSize = 0;
};

// Appends a header for `dataSize` bytes named `name` (written in upper case, Latin-1); returns the
// offset of the size field so that a writer can patch it once the data is written.
qsizetype WriteResourceHeader(QByteArray& out, const QString& name, uint32_t dataSize = 0);
void PatchResourceSize(QByteArray& out, qsizetype sizeOffset, uint32_t dataSize);

// Reads a header; EReadError unless it is an RT_RCDATA header whose data fits what remains.
TResourceHeader ReadResourceHeader(TByteCursor& cursor);

}  // namespace klv
