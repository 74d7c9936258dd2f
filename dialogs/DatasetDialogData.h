#pragma once
// What the explorer's dataset dialog edits, apart from its widgets: an SQL dataset's name, the
// database it runs on, its statement (a whole table or a query) and a filter on its rows.
//
// A database is either a Qt SQL connection the application has set up (by its connection name)
// or an SQLite database file. The dialog runs the statement the user typed on that database and
// on no other: a new dataset is bound to exactly the chosen connection or file, and a name that
// is neither is refused rather than left to a driver's default connection or to a new empty file.
// Passwords are no part of the definition: a connection brings its own, and an SQL dataset keeps
// one in memory only.

#include <QString>
#include <QStringList>
#include <memory>

namespace klv {

class TComponent;
class TCustomQuery;

enum class TDatasetSourceKind { dkTable, dkQuery };

struct TDatasetDefinition {
    QString Name;          // the dataset's component name
    QString DatabaseName;  // a connection name of the application, or an SQLite file
    TDatasetSourceKind Kind = TDatasetSourceKind::dkQuery;
    QString TableName;
    QString SQL;
    QString Filter;  // an SQL condition on the statement's rows; empty: every row

    bool operator==(const TDatasetDefinition&) const = default;
};

// `name` as an SQL identifier in double quotes (inner quotes doubled), so a table name chosen from
// the list cannot change what the statement does.
QString QuotedIdentifier(const QString& name);

// The statement the dataset runs: every row of the table, or the query's text; a filter makes it
// the rows of that statement that satisfy the condition. Empty when there is nothing to run.
QString DatasetStatement(const TDatasetDefinition& definition);

// The definition an SQL dataset holds now: its name, database (its connection name when it uses
// one) and statement as a query.
TDatasetDefinition DefinitionOf(const TCustomQuery& dataset);

// The connection names the application has set up, sorted.
QStringList KnownConnections();

// The tables and views of a database (a connection or an SQLite file), sorted; empty when it
// cannot be read.
QStringList DatabaseTables(const QString& databaseName);

// Why the definition cannot be applied to `dataset` (nullptr: a new dataset), or empty when it
// can: it needs a name, a statement, and a database that is a known connection or an existing
// file (a dataset with a server connection of its own keeps naming its server database freely).
QString DefinitionProblem(const TDatasetDefinition& definition, const TCustomQuery* dataset);

// Writes the definition into `dataset` (closing it): name, database, statement. The caller
// checked DefinitionProblem first; errors of the component name propagate.
void ApplyDefinition(const TDatasetDefinition& definition, TCustomQuery& dataset);

// A new dataset for the definition, owned by `owner`: a Qt SQL dataset on the chosen connection,
// or an SQLite query on the chosen file.
TCustomQuery* CreateDataset(const TDatasetDefinition& definition, TComponent* owner);

}  // namespace klv
