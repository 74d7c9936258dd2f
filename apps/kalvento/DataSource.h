#pragma once
// The --data sources of `kalvento render`:
//
//   sqlite:PATH?sql=SELECT ...      one statement on an SQLite file (never created)
//   sqlite:PATH?table=NAME          every row of a table (NAME quoted as an identifier)
//   csv:PATH                        a CSV file with a header line
//   qtsql:DRIVER:DATABASE?sql=...   any Qt SQL driver; DATABASE is the driver's database name,
//                                   or //[USER@]HOST[:PORT]/NAME for a server
//
// The SQL text is taken verbatim after "sql=": running it is the job; "sql=@FILE" reads it from
// FILE instead (long statements, or statements shared with other tools). A server password is read
// from the environment variable KALVENTO_DB_PASSWORD; one written into the command line is
// refused, since every user of the machine can read command lines.

#include "platform/core/Component.h"

#include <QString>

namespace klv {
class TDataSet;
}

namespace klv::cli {

enum class TSourceKind { skSQLite, skCSV, skQtSql };

struct TDataSource {
    TSourceKind Kind = TSourceKind::skSQLite;
    QString Path;     // sqlite and csv: the file; qtsql: the database name
    QString Sql;      // the statement (sqlite table sources get theirs built)
    QString SqlFile;  // "sql=@FILE": the file holding the statement, read by CreateDataSet
    QString Driver;   // qtsql
    QString Host;     // qtsql servers
    int Port = -1;    // -1: the driver's default
    QString User;
};

inline constexpr const char* kPasswordVariable = "KALVENTO_DB_PASSWORD";

// EUsageError naming the source when it has none of the forms.
TDataSource ParseDataSource(const QString& source);

// "name" quoted as an SQL identifier: in double quotes, inner quotes doubled.
QString QuoteSqlIdentifier(const QString& name);

// A dataset reading `source`, owned by `owner`, named after `name` when that is a valid
// component name; it is not opened. EFOpenError naming the SQL file when it cannot be read.
TDataSet* CreateDataSet(const TDataSource& source, const QString& name, TComponent* owner);

}  // namespace klv::cli
