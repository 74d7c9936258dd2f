/*
 * Keeps a recency list of page drawings and swaps the oldest to a scratch file. Use is the way in:
 * it reads the drawing back if needed, moves the page to the front, corrects the byte count and
 * then evicts from the back. A page is listed only while its drawing counts as resident, and
 * FResidentBytes is the sum of the listed pages' FCountedSize.
 */
#include "model/PageSpill.h"

#include "model/PageInfo.h"
#include "platform/core/Exception.h"
#include "platform/core/FileIO.h"

#include <QDir>
#include <QHash>

namespace klv {

void TPageSpill::SetBudget(int64_t bytes) {
    FBudget = std::max<int64_t>(0, bytes);
    Evict();
}

void TPageSpill::Use(const TPageInfo& page) {
    if (page.FSpilled.InFile) ReadBack(page);
    if (page.FInRecent) {
        FRecent.splice(FRecent.begin(), FRecent, page.FRecent);
    } else {
        FRecent.push_front(&page);
        page.FRecent = FRecent.begin();
        page.FInRecent = true;
    }
    const qsizetype size = page.FData.Data().size();
    // Only the difference is added: a page counted at 100 bytes that has grown to 300 adds 200.
    FResidentBytes += size - page.FCountedSize;
    page.FCountedSize = size;
    // The page just used is at the front, and Evict leaves at least kAlwaysResident entries, so it
    // stays in memory.
    Evict();
}

void TPageSpill::Forget(const TPageInfo& page) {
    // An evicted page is already off the list and uncounted; a second subtraction would spoil the
    // total.
    if (!page.FInRecent) return;
    FRecent.erase(page.FRecent);
    page.FInRecent = false;
    FResidentBytes -= page.FCountedSize;
    page.FCountedSize = 0;
}

// Leaves the pages' own list and file marks as they are, so no page may still refer to this spill.
void TPageSpill::Reset() {
    FRecent.clear();
    FResidentBytes = 0;
    FFileEnd = 0;
    FFile.reset();
}

void TPageSpill::Evict() {
    // The counted sizes may be stale (a page recorded since it was last used) but are exact
    // again at its next use; the oldest drawings go first.
    while (FResidentBytes > FBudget && FRecent.size() > size_t(kAlwaysResident)) {
        const TPageInfo& page = *FRecent.back();
        FRecent.pop_back();
        page.FInRecent = false;
        FResidentBytes -= page.FCountedSize;
        page.FCountedSize = 0;
        if (!page.FData.Empty()) WriteOut(page);
    }
}

void TPageSpill::WriteOut(const TPageInfo& page) {
    const QByteArray& bytes = page.FData.Data();
    const size_t hash = qHash(bytes);
    TPageInfo::TSpilled& spilled = page.FSpilled;
    // An unchanged drawing keeps its earlier copy in the file; a changed one is appended at the
    // end, and its old bytes stay there unused.
    if (spilled.Offset < 0 || spilled.Size != bytes.size() || spilled.Hash != hash) {
        QTemporaryFile& file = File();
        if (!file.seek(FFileEnd) || file.write(bytes) != bytes.size())
            throw EWriteError(
                QStringLiteral("Cannot move a page out of memory into %1: %2")
                    .arg(QDir::toNativeSeparators(file.fileName()), file.errorString()));
        spilled.Offset = FFileEnd;
        spilled.Size = bytes.size();
        spilled.Hash = hash;
        FFileEnd += bytes.size();
    }
    // Reached only after a good write: if it throws, the drawing is still in memory.
    spilled.InFile = true;
    page.FData.Clear();
}

void TPageSpill::ReadBack(const TPageInfo& page) {
    TPageInfo::TSpilled& spilled = page.FSpilled;
    QTemporaryFile& file = File();
    QByteArray bytes;
    if (file.seek(spilled.Offset)) bytes = file.read(spilled.Size);
    // Checked before FData and InFile change, so after a failure the page still counts as moved
    // out.
    if (bytes.size() != spilled.Size || qHash(bytes) != spilled.Hash)
        throw EStreamError(QStringLiteral("Cannot read a page back from %1: %2")
                               .arg(QDir::toNativeSeparators(file.fileName()), file.errorString()));
    page.FData.SetData(std::move(bytes));
    spilled.InFile = false;
}

QTemporaryFile& TPageSpill::File() {
    if (!FFile)
        FFile = OpenScratchFile(QStringLiteral("kalvento-pages"),
                                QStringLiteral("pages out of memory"));
    return *FFile;
}

}  // namespace klv
