#pragma once
// TPageSpill: keeps the recorded drawings of a page store within a memory budget. The drawings
// used most recently stay in memory; when they pass the budget, the least recently used ones
// move to a private temporary file and are read back when a page's Data() is asked for again
// (preview, export, save), which may in turn move others out. A drawing written once and read
// back unchanged is dropped again without a second write. The few most recently used drawings
// always stay, so that a caller may hold two or three pages' metafiles at a time.

#include <QTemporaryFile>

#include <cstdint>
#include <list>
#include <memory>

namespace klv {

class TPageInfo;

class TPageSpill {
public:
    static constexpr int64_t kDefaultBudget = int64_t(64) << 20;
    static constexpr int kAlwaysResident = 4;

    TPageSpill() = default;
    TPageSpill(const TPageSpill&) = delete;
    TPageSpill& operator=(const TPageSpill&) = delete;

    int64_t Budget() const { return FBudget; }
    void SetBudget(int64_t bytes);
    int64_t ResidentBytes() const { return FResidentBytes; }
    int64_t FileBytes() const { return FFileEnd; }

    // The page's drawing is in use: read it back if it is in the file, count its size (which
    // may have changed since the page was last seen) and move out older drawings over the budget.
    void Use(const TPageInfo& page);
    // The page leaves the store.
    void Forget(const TPageInfo& page);
    // Every page has left the store: the file starts over.
    void Reset();

private:
    void Evict();
    void WriteOut(const TPageInfo& page);
    void ReadBack(const TPageInfo& page);
    QTemporaryFile& File();

    int64_t FBudget = kDefaultBudget;
    int64_t FResidentBytes = 0;
    int64_t FFileEnd = 0;
    std::list<const TPageInfo*> FRecent;  // resident drawings, most recently used first
    std::unique_ptr<QTemporaryFile> FFile;
};

}  // namespace klv
