#pragma once
// TMetafileEnumerator: walks the records of an enhanced metafile in file order.
//
// Every record is checked before anyone sees it: size at least 8 and at least the minimum of its
// type, a multiple of 4, inside the file (and inside the header's nBytes), and an object index
// inside the handle table for the records that name one. A failure raises EMetafileError naming
// the record's offset and type; records before it have been handed out already.
//
// Object and state records are played onto the reference device and the handle table *before*
// the callback sees them, so at an EMR_SELECTOBJECT the device already reports the new object.
// Playing a record a second time is harmless (create and select overwrite, delete of an empty
// slot does nothing).

#include "platform/gfx/EmfHeader.h"
#include "platform/gfx/EmfRecord.h"
#include "platform/gfx/ReferenceDevice.h"

#include <QByteArrayView>
#include <functional>

namespace klv {

class TMetafile;

// Return false to stop the enumeration.
using TEmfEnumProc =
    std::function<bool(const TEmfRecord& record, THandleTable& table, TReferenceDevice& device)>;

class TMetafileEnumerator {
public:
    // Reads the header of `emf` (EMetafileError when it is not an enhanced metafile). The bytes
    // must outlive the enumerator.
    explicit TMetafileEnumerator(QByteArrayView emf);

    const TEmfHeader& Header() const { return FHeader; }

    // Resets `device`, then calls proc for each record, header and EOF included. Returns false
    // when proc stopped the walk.
    bool Enumerate(TReferenceDevice& device, const TEmfEnumProc& proc) const;

private:
    void CheckObjectIndex(const TEmfRecord& record) const;

    QByteArrayView FData;
    TEmfHeader FHeader;
};

// Enumerates a metafile's records; an empty metafile has none.
bool EnumerateMetafile(const TMetafile& metafile, TReferenceDevice& device,
                       const TEmfEnumProc& proc);

// Walks every record of `emf` with a fresh reference device; EMetafileError on the first fault.
void ValidateMetafile(QByteArrayView emf);

}  // namespace klv
