#pragma once
// EMetafileError: a metafile that cannot be read. The message names the byte offset of the
// offending record and its type, so that a user or a bug report can point at the bytes.

#include "platform/core/Exception.h"

#include <cstdint>

namespace klv {

class EMetafileError : public EReadError {
public:
    // `what` says what is wrong ("record size 10 is not a multiple of 4").
    EMetafileError(const QString& what, int64_t offset, uint32_t recordType);

    int64_t Offset() const { return FOffset; }           // bytes from the start of the file
    uint32_t RecordType() const { return FRecordType; }  // 0 when no record could be read

private:
    int64_t FOffset;
    uint32_t FRecordType;
};

}  // namespace klv
