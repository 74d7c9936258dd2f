/*
 * Builds the exception's message from the fault, byte offset and record name, and also stores
 * offset and record separately for handlers.
 */
#include "platform/gfx/MetafileError.h"

#include "platform/gfx/EmfRecords.h"

namespace klv {

namespace {

QString Describe(const QString& what, int64_t offset, uint32_t recordType) {
    // Type 0 means no record could be blamed, so the text says "metafile".
    const QString record = recordType ? EmfRecordName(recordType) : QStringLiteral("metafile");
    return QStringLiteral("Invalid metafile: %1 at offset %2 (%3).")
        .arg(what)
        .arg(offset)
        .arg(record);
}

}  // namespace

EMetafileError::EMetafileError(const QString& what, int64_t offset, uint32_t recordType)
    : EReadError(Describe(what, offset, recordType)), FOffset(offset), FRecordType(recordType) {
    SetOffset(offset);
    if (recordType) SetRecord(EmfRecordName(recordType));
}

}  // namespace klv
