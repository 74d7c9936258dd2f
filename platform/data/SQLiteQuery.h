#pragma once
// TSQLiteQuery: runs one SQL statement on an SQLite database file and reads its rows lazily.
//
// Open opens DatabaseName (which must exist; it is never created), prepares SQL, binds Params and
// reads rows one at a time as the cursor needs them. Field types come from the declared column
// types (see SQLiteFieldType); a column without one (an expression) takes the storage class of
// its first value. Date and time columns accept ISO 8601 text, Julian day numbers (REAL) and
// Unix seconds (INTEGER), SQLite's own conventions.

#include "platform/data/CustomQuery.h"

#include <QString>

struct sqlite3;
struct sqlite3_stmt;

namespace klv {

class TSQLiteQuery : public TCustomQuery {
public:
    explicit TSQLiteQuery(TComponent* owner = nullptr);
    ~TSQLiteQuery() override;

protected:
    void InternalOpen() override;
    bool FetchRow(TRecordStore& store) override;
    void InternalClose() override;

private:
    enum class TColumnRead : uint8_t { AsStored, DateTime };

    void Prepare();
    void BindParams();
    void CreateFields();
    int Step();  // sqlite3_step; EDatabaseError on failure
    [[noreturn]] void Fail(const QString& what) const;

    sqlite3* FDb = nullptr;
    sqlite3_stmt* FStmt = nullptr;
    int FFirstStep = 0;  // result of the step made while opening, not yet handed over
    std::vector<TColumnRead> FColumnRead;
};

// Field type and size for a declared SQLite column type ("VARCHAR(40)", "DECIMAL(10,2)",
// "DATETIME"); `storageClass` (SQLITE_INTEGER ...) decides when the declaration is empty.
struct TSQLiteColumnType {
    TFieldType DataType;
    int Size;
};
TSQLiteColumnType SQLiteFieldType(const QString& declaredType, int storageClass);

}  // namespace klv
