#pragma once
// Stopping queries that run: a program that lets its user stop work (Ctrl-C) installs a check,
// and SQL datasets ask it while they work. SQLite statements ask it while they run (a progress
// handler every few thousand virtual-machine steps), also those run through Qt's QSQLITE driver;
// every SQL dataset asks it before each row it reads. Once the check answers true, the query
// fails with EAbort "interrupted". Other Qt SQL drivers give no way into a running statement:
// there the query stops at its first row.

struct sqlite3;

namespace klv {

// Async-signal-safe in spirit: it should only read a flag.
using TInterruptCheck = bool (*)();

// nullptr (the default): nothing interrupts queries.
void SetQueryInterruptCheck(TInterruptCheck check);
bool QueryInterrupted();
// EAbort "interrupted" when QueryInterrupted().
void CheckQueryInterrupted();
// Makes the statements of an SQLite connection ask the check while they run.
void WatchForInterrupt(sqlite3* db);

}  // namespace klv
