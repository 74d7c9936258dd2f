/*
 * Lets the tests write and read 32-bit little-endian fields whatever the byte order of the host,
 * and list the types of the records that enumeration visits, in that order.
 */
#pragma once
// Helpers of the metafile tests: hand-made little-endian bytes and record walks.

#include "platform/gfx/Metafile.h"
#include "platform/gfx/MetafileEnumerator.h"

#include <gtest/gtest.h>
#include <QtEndian>
#include <initializer_list>
#include <vector>

namespace klv::test {

// The cast keeps the low 32 bits, so -1 becomes FF FF FF FF.
inline QByteArray Le32(std::initializer_list<int64_t> values) {
    QByteArray bytes;
    for (int64_t v : values) {
        char b[4];
        qToLittleEndian(static_cast<uint32_t>(v), b);
        bytes.append(b, 4);
    }
    return bytes;
}

// Nothing checks the range: at + 4 must not pass the end of the bytes.
inline void PatchU32(QByteArray& bytes, qsizetype at, uint32_t value) {
    qToLittleEndian(value, bytes.data() + at);
}

inline uint32_t U32At(const QByteArray& bytes, qsizetype at) {
    return qFromLittleEndian<uint32_t>(bytes.constData() + at);
}

inline std::vector<uint32_t> RecordTypes(const TMetafile& metafile) {
    std::vector<uint32_t> types;
    TReferenceDevice device;
    EnumerateMetafile(metafile, device,
                      [&types](const TEmfRecord& r, THandleTable&, TReferenceDevice&) {
                          types.push_back(r.Type());
                          return true;
                      });
    return types;
}

}  // namespace klv::test
