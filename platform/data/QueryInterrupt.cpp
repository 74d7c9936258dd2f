#include "platform/data/QueryInterrupt.h"

#include "platform/core/Exception.h"

#include <sqlite3.h>

#include <atomic>

namespace klv {

namespace {

std::atomic<TInterruptCheck> GCheck{nullptr};

// Virtual-machine steps between two looks at the check: a look costs a few nanoseconds, and
// SQLite runs some ten million steps a second, so a statement stops within a millisecond.
constexpr int kStepsBetweenChecks = 4096;

int OnSQLiteProgress(void*) { return QueryInterrupted() ? 1 : 0; }

}  // namespace

void SetQueryInterruptCheck(TInterruptCheck check) { GCheck.store(check); }

bool QueryInterrupted() {
    const TInterruptCheck check = GCheck.load(std::memory_order_relaxed);
    return check && check();
}

void CheckQueryInterrupted() {
    if (QueryInterrupted()) throw EAbort(QStringLiteral("interrupted"));
}

void WatchForInterrupt(sqlite3* db) {
    sqlite3_progress_handler(db, kStepsBetweenChecks, OnSQLiteProgress, nullptr);
}

}  // namespace klv
