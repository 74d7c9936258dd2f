/*
 * Opening does much of the work here: it connects, compiles the SQL, binds the parameters, makes
 * the first step and only then creates the fields, in that order, since each stage uses what the
 * one before left in FDb, FStmt or FFirstStep. Rows are then pulled one at a time into the record
 * store, starting with the row that opening already stepped to. FColumnRead, filled with the
 * fields, carries over which columns hold dates. Failures surface as exceptions, with SQLite's own
 * message added where the connection has one.
 */
#include "platform/data/SQLiteQuery.h"

#include "platform/data/IsoDateTime.h"
#include "platform/data/QueryInterrupt.h"

#include <sqlite3.h>
#include <QFileInfo>
#include <QRegularExpression>

#include <array>

namespace klv {

namespace {

// Columns declared as text without a length.
constexpr int DefaultStringSize = 255;

struct TDeclaredType {
    const char* Contains;  // upper-case fragment of the declared type
    TFieldType DataType;
};

// First match wins: more specific fragments come before those they contain ("DATETIME" before
// "DATE" and "TIME", "BIGINT" before "INT"), then SQLite's affinity rules.
constexpr std::array<TDeclaredType, 22> DeclaredTypes{{
    {"DATETIME", TFieldType::ftDateTime}, {"TIMESTAMP", TFieldType::ftDateTime},
    {"DATE", TFieldType::ftDate},         {"TIME", TFieldType::ftTime},
    {"BOOL", TFieldType::ftBoolean},      {"BIGINT", TFieldType::ftLargeint},
    {"INT8", TFieldType::ftLargeint},     {"SMALLINT", TFieldType::ftSmallint},
    {"TINYINT", TFieldType::ftSmallint},  {"INT", TFieldType::ftInteger},
    {"MONEY", TFieldType::ftCurrency},    {"CURRENCY", TFieldType::ftCurrency},
    {"CHAR", TFieldType::ftString},       {"CLOB", TFieldType::ftMemo},
    {"TEXT", TFieldType::ftString},       {"GUID", TFieldType::ftGuid},
    {"UUID", TFieldType::ftGuid},         {"BLOB", TFieldType::ftBlob},
    {"REAL", TFieldType::ftFloat},        {"FLOA", TFieldType::ftFloat},
    {"DOUB", TFieldType::ftFloat},        {"NUM", TFieldType::ftFloat},  // NUMERIC; DECIMAL below
}};

// SQLITE_NULL lands in the default too, so an expression whose first value is NULL becomes a
// string column.
TFieldType StorageClassType(int storageClass) {
    switch (storageClass) {
    case SQLITE_INTEGER: return TFieldType::ftLargeint;
    case SQLITE_FLOAT: return TFieldType::ftFloat;
    case SQLITE_BLOB: return TFieldType::ftBlob;
    default: return TFieldType::ftString;
    }
}

}  // namespace

TSQLiteColumnType SQLiteFieldType(const QString& declaredType, int storageClass) {
    const QString upper = declaredType.trimmed().toUpper();
    if (upper.isEmpty()) {
        const TFieldType type = StorageClassType(storageClass);
        return {type, type == TFieldType::ftString ? DefaultStringSize : 0};
    }
    TFieldType type = TFieldType::ftFloat;  // NUMERIC affinity: DECIMAL and anything unknown
    // The fragment may stand anywhere in the declaration: "UNSIGNED BIG INT" has no "BIGINT" and
    // so falls through to "INT", giving ftInteger, while "DECIMAL(10,2)" matches nothing and stays
    // ftFloat.
    for (const TDeclaredType& entry : DeclaredTypes) {
        if (upper.contains(QLatin1String(entry.Contains))) {
            type = entry.DataType;
            break;
        }
    }
    int size = 0;
    if (type == TFieldType::ftString) {
        static const QRegularExpression length(QStringLiteral("\\(\\s*(\\d+)"));
        const QRegularExpressionMatch match = length.match(upper);
        size = match.hasMatch() ? match.captured(1).toInt() : DefaultStringSize;
        // toInt gives 0 for a number too large for an int, so "VARCHAR(99999999999)" ends at 255,
        // just like "VARCHAR(0)".
        if (size <= 0) size = DefaultStringSize;
    } else if (type == TFieldType::ftGuid) {
        // A GUID as text with its braces: 32 hex digits, 4 hyphens and 2 braces.
        size = 38;
    }
    return {type, size};
}

TSQLiteQuery::TSQLiteQuery(TComponent* owner) : TCustomQuery(owner) {}

// Closing has to start in this destructor: once the base destructor runs, a virtual call no longer
// reaches this class's InternalClose.
TSQLiteQuery::~TSQLiteQuery() { CloseOnDestroy(); }

// sqlite3_errmsg describes the latest call on the connection, so call this straight after the one
// that failed, before another SQLite call replaces the message.
void TSQLiteQuery::Fail(const QString& what) const {
    const QString detail = FDb ? QString::fromUtf8(sqlite3_errmsg(FDb)) : QString();
    throw EDatabaseError(detail.isEmpty() ? what : what + QStringLiteral(": ") + detail);
}

void TSQLiteQuery::InternalOpen() {
    const QString& database = DatabaseName();
    if (database.isEmpty()) throw EDatabaseError(QStringLiteral("No database file name given"));
    // Without SQLITE_OPEN_CREATE the open below would fail for a missing file anyway; testing
    // first gives a clearer message. ":memory:" names no file and skips the test.
    if (database != QLatin1String(":memory:") && !QFileInfo(database).isFile())
        throw EDatabaseError(
            QStringLiteral("Cannot open database '%1': file not found").arg(database));
    CheckSQL();
    const QByteArray path = database.toUtf8();
    // A query's connection is its own and used by one thread at a time: no per-call mutex.
    if (sqlite3_open_v2(path.constData(), &FDb, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX,
                        nullptr) != SQLITE_OK)
        Fail(QStringLiteral("Cannot open database '%1'").arg(database));
    // A lock held by another connection is retried for up to 5 seconds before a call gives up with
    // SQLITE_BUSY.
    sqlite3_busy_timeout(FDb, 5000);
    WatchForInterrupt(FDb);
    Prepare();
    BindParams();
    // The step comes before the fields because a column without a declared type is typed by its
    // first value. A statement that returns no rows, such as an UPDATE, therefore runs to its end
    // during opening.
    FFirstStep = Step();
    CreateFields();
}

void TSQLiteQuery::Prepare() {
    const QByteArray sql = SQL().toUtf8();
    const char* tail = nullptr;
    if (sqlite3_prepare_v2(FDb, sql.constData(), static_cast<int>(sql.size()), &FStmt, &tail) !=
        SQLITE_OK)
        Fail(QStringLiteral("SQL error"));
    // Blank or comment-only text compiles without an error but yields no statement.
    if (!FStmt) throw EDatabaseError(QStringLiteral("No SQL statement given"));
    // Whatever follows the statement may only be blanks, semicolons and comments.
    sqlite3_stmt* next = nullptr;
    // The tail points into sql, whose terminating zero ends the text for length -1. After "SELECT
    // 1; SELECT 2" it compiles the second SELECT and next is set; after "SELECT 1; -- done" next
    // stays null.
    const int rc = sqlite3_prepare_v2(FDb, tail, -1, &next, nullptr);
    // Finalizing before the test frees the extra statement on the throwing path as well; a null
    // one is a no-op.
    sqlite3_finalize(next);
    if (rc != SQLITE_OK || next)
        throw EDatabaseError(QStringLiteral("A query runs one SQL statement only"));
}

void TSQLiteQuery::BindParams() {
    const int count = sqlite3_bind_parameter_count(FStmt);
    // SQLite numbers parameters from 1, and a name used twice shares one index, so ":id" appearing
    // in two places is bound once.
    for (int i = 1; i <= count; ++i) {
        const char* rawName = sqlite3_bind_parameter_name(FStmt, i);
        const QString name = rawName ? QString::fromUtf8(rawName) : QStringLiteral("?%1").arg(i);
        // Names arrive with their prefix, and only the colon form is looked up: ":id" finds the
        // parameter "id", while "@id", "$id" and a plain "?" end in the exception below.
        const TParam* param =
            name.startsWith(QLatin1Char(':')) ? Params().FindParam(name.mid(1)) : nullptr;
        if (!param) throw EDatabaseError(QStringLiteral("Parameter '%1' not found").arg(name));
        const Variant& value = param->Value();
        int rc = SQLITE_OK;
        switch (value.VarType()) {
        case TVarType::varEmpty:
        case TVarType::varNull: rc = sqlite3_bind_null(FStmt, i); break;
        case TVarType::varBoolean:
        case TVarType::varSmallint:
        case TVarType::varInteger:
        case TVarType::varInt64: rc = sqlite3_bind_int64(FStmt, i, value.AsInt64()); break;
        case TVarType::varDouble:
        case TVarType::varCurrency: rc = sqlite3_bind_double(FStmt, i, value.AsDouble()); break;
        case TVarType::varDate:
        case TVarType::varString: {
            // Dates bind as the variant's text; SQL compares dates as ISO text, so a caller who
            // needs that passes the ISO string itself.
            const QByteArray text = value.AsString().toUtf8();
            // SQLITE_TRANSIENT makes SQLite copy the bytes, which is needed because text is
            // destroyed at the end of this case, before the statement is stepped.
            rc = sqlite3_bind_text(FStmt, i, text.constData(), static_cast<int>(text.size()),
                                   SQLITE_TRANSIENT);
            break;
        }
        }
        if (rc != SQLITE_OK) Fail(QStringLiteral("Cannot bind parameter '%1'").arg(name));
    }
}

int TSQLiteQuery::Step() {
    const int rc = sqlite3_step(FStmt);
    // Gives an interrupted query the chance to raise its own error. If the call returns, the next
    // line still reports a failure, so callers only see SQLITE_ROW or SQLITE_DONE.
    if (rc == SQLITE_INTERRUPT) CheckQueryInterrupted();
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) Fail(QStringLiteral("SQL error"));
    return rc;
}

void TSQLiteQuery::CreateFields() {
    const int columns = sqlite3_column_count(FStmt);
    // One entry per result column; FetchRow takes its column count from this vector, so it must
    // stay in step with the fields created below.
    FColumnRead.assign(static_cast<size_t>(columns), TColumnRead::AsStored);
    for (int i = 0; i < columns; ++i) {
        const char* declared = sqlite3_column_decltype(FStmt, i);
        // A column's type may only be asked while the statement stands on a row, so an empty
        // result passes SQLITE_NULL instead, which makes undeclared columns strings.
        const int storage = FFirstStep == SQLITE_ROW ? sqlite3_column_type(FStmt, i) : SQLITE_NULL;
        const TSQLiteColumnType type = SQLiteFieldType(QString::fromUtf8(declared), storage);
        CreateField(QString::fromUtf8(sqlite3_column_name(FStmt, i)), type.DataType, type.Size);
        const TFieldFamily family = FieldFamily(type.DataType);
        if (family == TFieldFamily::Date || family == TFieldFamily::Time ||
            family == TFieldFamily::DateTime)
            FColumnRead[static_cast<size_t>(i)] = TColumnRead::DateTime;
    }
}

bool TSQLiteQuery::FetchRow(TRecordStore& store) {
    // Zero means no step is pending, which works because SQLITE_ROW and SQLITE_DONE are both
    // nonzero. The first call uses up the step made while opening, later calls step themselves.
    // After a false result the caller must stop, as a further step would start the statement
    // again.
    const int rc = FFirstStep ? FFirstStep : Step();
    FFirstStep = 0;
    if (rc != SQLITE_ROW) return false;
    const int columns = static_cast<int>(FColumnRead.size());
    store.BeginRow();
    for (int i = 0; i < columns; ++i) {
        // One value handle per cell: every sqlite3_column_* call pays the statement's checks.
        sqlite3_value* value = sqlite3_column_value(FStmt, i);
        const bool dateTime = FColumnRead[static_cast<size_t>(i)] == TColumnRead::DateTime;
        // The type is asked per cell, not per column, because SQLite lets one column hold values
        // of different types.
        switch (sqlite3_value_type(value)) {
        case SQLITE_INTEGER:
            if (dateTime)
                store.AddFloat(DateTimeFromUnixTime(sqlite3_value_int64(value)));
            else
                store.AddInteger(sqlite3_value_int64(value));
            break;
        case SQLITE_FLOAT:
            store.AddFloat(dateTime ? DateTimeFromJulianDay(sqlite3_value_double(value))
                                    : sqlite3_value_double(value));
            break;
        case SQLITE_TEXT: {
            // The text is fetched before its length: sqlite3_value_text may convert the value to
            // UTF-8, and sqlite3_value_bytes then counts the converted bytes.
            const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(value));
            const std::string_view view(text, static_cast<size_t>(sqlite3_value_bytes(value)));
            TDateTime date;
            // Text in a date column that does not parse as ISO 8601 is kept as text, so the row is
            // still delivered.
            if (dateTime && ParseIsoDateTime(view, date))
                store.AddFloat(date);
            else
                store.AddText(view);
            break;
        }
        case SQLITE_BLOB: {
            // SQLite returns a null pointer for a zero-length BLOB; with a length of 0 that forms
            // a valid empty view, distinct from the NULL case below.
            const auto* bytes = static_cast<const char*>(sqlite3_value_blob(value));
            store.AddBlob(std::string_view(bytes, static_cast<size_t>(sqlite3_value_bytes(value))));
            break;
        }
        default: store.AddNull(); break;
        }
    }
    store.EndRow();
    return true;
}

// The statement goes before the connection it belongs to. Both SQLite calls accept null, so this
// also suits an open that stopped halfway, and clearing FFirstStep keeps an old step result out of
// the next opening.
void TSQLiteQuery::InternalClose() {
    sqlite3_finalize(FStmt);
    FStmt = nullptr;
    sqlite3_close_v2(FDb);
    FDb = nullptr;
    FFirstStep = 0;
    FColumnRead.clear();
}

}  // namespace klv
