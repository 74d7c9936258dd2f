/*
 * Walks a metafile's bytes record by record, checking each before it is played onto the reference
 * device and passed to the callback. The constructor reads the header and fixes the end of the
 * walk, while Enumerate owns the loop and builds a fresh handle table for each run. A run ends at
 * the EOF record, at a callback returning false, or with an exception. ValidateMetafile is the
 * same walk with a callback that accepts everything.
 */
#include "platform/gfx/MetafileEnumerator.h"

#include "platform/gfx/EmfRecords.h"
#include "platform/gfx/Metafile.h"

#include "platform/core/ByteCursor.h"

namespace klv {

TMetafileEnumerator::TMetafileEnumerator(QByteArrayView emf)
    : FData(emf), FHeader(TEmfHeader::Read(emf)) {
    // Enumerate takes a view of exactly this many bytes, so the header's count must not exceed
    // what is present. Bytes beyond the count are ignored.
    if (FHeader.Bytes > static_cast<uint64_t>(emf.size()))
        throw EMetafileError(
            QStringLiteral("file is truncated: the header gives %1 bytes, %2 are present")
                .arg(FHeader.Bytes)
                .arg(emf.size()),
            0, EmfType(TEmfRecordType::EMR_HEADER));
}

void TMetafileEnumerator::CheckObjectIndex(const TEmfRecord& record) const {
    const TEmfRecordInfo* info = EmfRecordInfo(record.Type());
    if (!info || info->Role == TEmfObjectRole::orNone) return;
    // The index is the first field after the type and size. The size checks in Enumerate must have
    // run before this read.
    const uint32_t index = record.U32(8);
    const bool stock = (index & kEmfStockObjectFlag) != 0;
    if (stock && info->Role != TEmfObjectRole::orCreate)
        return;  // stock objects need no table entry; an undefined number selects nothing
    // Entry 0 cannot be created but may be selected or deleted. With 5 handles, a create record
    // may use 1 to 4 and the others 0 to 4. A create record with the stock flag also reaches this
    // range test.
    const uint32_t lowest = info->Role == TEmfObjectRole::orCreate ? 1 : 0;
    if (index < lowest || index >= FHeader.Handles)
        record.Fail(QStringLiteral("object index %1 outside the handle table of %2 entries")
                        .arg(index)
                        .arg(FHeader.Handles));
}

bool TMetafileEnumerator::Enumerate(TReferenceDevice& device, const TEmfEnumProc& proc) const {
    device.Reset();
    THandleTable table(FHeader.Handles);
    const uint64_t end = FHeader.Bytes;
    TByteCursor cursor(FData.first(static_cast<qsizetype>(end)));
    uint64_t offset = 0;
    while (offset < end) {
        const auto at = static_cast<int64_t>(offset);
        if (end - offset < 8)
            throw EMetafileError(
                QStringLiteral("%1 bytes left at the end, too few for a record").arg(end - offset),
                at, 0);
        cursor.Seek(at);
        const uint32_t type = cursor.ReadU32();
        const uint32_t size = cursor.ReadU32();
        if (offset > 0 && type == EmfType(TEmfRecordType::EMR_HEADER))
            throw EMetafileError(QStringLiteral("second header record"), at, type);
        // The minimum also guarantees progress: a size of 0 would leave the offset in place and
        // loop forever.
        if (size < EmfRecordMinSize(type))
            throw EMetafileError(QStringLiteral("record size %1 is below the minimum of %2")
                                     .arg(size)
                                     .arg(EmfRecordMinSize(type)),
                                 at, type);
        if (size % 4)
            throw EMetafileError(QStringLiteral("record size %1 is not a multiple of 4").arg(size),
                                 at, type);
        // Comparing with the remaining bytes avoids adding to the offset: at offset 100 of 120, a
        // size of 24 exceeds the 20 left.
        if (size > end - offset)
            throw EMetafileError(
                QStringLiteral("record of %1 bytes runs past the end of the file (%2 bytes)")
                    .arg(size)
                    .arg(end),
                at, type);
        const TEmfRecord record(FData.sliced(static_cast<qsizetype>(offset), size), at);
        CheckObjectIndex(record);
        device.Play(record, table);
        if (!proc(record, table, device)) return false;
        // The EOF record is still played and handed out before the walk stops; anything after it
        // is not examined.
        if (type == EmfType(TEmfRecordType::EMR_EOF)) return true;
        offset += size;
    }
    throw EMetafileError(QStringLiteral("no EMR_EOF record before the end of the file"),
                         static_cast<int64_t>(end), 0);
}

bool EnumerateMetafile(const TMetafile& metafile, TReferenceDevice& device,
                       const TEmfEnumProc& proc) {
    // An empty metafile has no header to read, so it counts as a complete walk. The device is not
    // reset in this case.
    if (metafile.Empty()) return true;
    return TMetafileEnumerator(metafile.Data()).Enumerate(device, proc);
}

void ValidateMetafile(QByteArrayView emf) {
    TReferenceDevice device;
    TMetafileEnumerator(emf).Enumerate(
        device, [](const TEmfRecord&, THandleTable&, TReferenceDevice&) { return true; });
}

}  // namespace klv
