/*
 * Turns a dataset definition into an SQL statement and a database binding, and reads one back from
 * a dataset. DefinitionProblem, ApplyDefinition and CreateDataset share the same split, made by
 * IsConnection and HasOwnConnection: a connection of the application, a server connection of the
 * dataset's own, or an SQLite file. A change to that split must be made in all of them, or a
 * definition that passes the check is bound differently from what was checked. The check has to
 * come before applying or creating.
 */
#include "dialogs/DatasetDialogData.h"

#include "platform/data/QtSqlDataSet.h"
#include "platform/data/SQLiteQuery.h"

#include <QFileInfo>
#include <QSqlDatabase>

namespace klv {

namespace {

// Asks whether a connection was added under this name; it does not open it.
bool IsConnection(const QString& name) { return !name.isEmpty() && QSqlDatabase::contains(name); }

// A Qt SQL dataset that opens its own server connection (driver, host, user, password).
bool HasOwnConnection(const TCustomQuery* dataset) {
    // A null dataset gives a null cast result and so false, which lets DefinitionProblem pass
    // nullptr for a new dataset.
    auto* sql = dynamic_cast<const TQtSqlDataSet*>(dataset);
    return sql && sql->ConnectionName().isEmpty() && !sql->DriverName().isEmpty() &&
           sql->DriverName() != QLatin1String("QSQLITE");
}

}  // namespace

QString QuotedIdentifier(const QString& name) {
    QString inner = name;
    // For example, a"b becomes "a""b".
    inner.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + inner + QLatin1Char('"');
}

QString DatasetStatement(const TDatasetDefinition& definition) {
    const bool table = definition.Kind == TDatasetSourceKind::dkTable;
    const QString source = table ? definition.TableName.trimmed() : definition.SQL.trimmed();
    if (source.isEmpty()) return {};
    const QString statement =
        table ? QStringLiteral("SELECT * FROM ") + QuotedIdentifier(source) : source;
    const QString filter = definition.Filter.trimmed();
    if (filter.isEmpty()) return statement;
    // Both texts go into one arg call, which replaces the markers in a single pass. With chained
    // calls, a %2 inside the user's SQL, as in LIKE '%2', would be taken for a marker. Table
    // Orders with filter Total > 5 gives SELECT * FROM (SELECT * FROM "Orders") WHERE Total > 5.
    return QStringLiteral("SELECT * FROM (%1) WHERE %2").arg(statement, filter);
}

TDatasetDefinition DefinitionOf(const TCustomQuery& dataset) {
    TDatasetDefinition d;
    d.Name = dataset.Name();
    d.DatabaseName = dataset.DatabaseName();
    if (auto* sql = dynamic_cast<const TQtSqlDataSet*>(&dataset);
        sql && !sql->ConnectionName().isEmpty())
        d.DatabaseName = sql->ConnectionName();
    // Kind and Filter keep their defaults: a dataset made from a table or with a filter comes back
    // as the finished statement in SQL. Applying it unchanged yields the same statement, while a
    // new filter wraps it once more.
    d.SQL = dataset.SQL();
    return d;
}

QStringList KnownConnections() {
    QStringList names = QSqlDatabase::connectionNames();
    // The private connections datasets open for themselves are theirs, not the application's.
    names.removeIf([](const QString& n) { return n.startsWith(QLatin1String("klv_dataset_")); });
    names.sort();
    return names;
}

QStringList DatabaseTables(const QString& databaseName) {
    QStringList tables;
    if (IsConnection(databaseName)) {
        // Passing true opens the connection if it is not open yet, so listing may contact the
        // server.
        tables = QSqlDatabase::database(databaseName, true).tables(QSql::AllTables);
    } else if (QFileInfo(databaseName).isFile()) {
        // Reached for an existing file only, so a half-typed name lists nothing.
        TSQLiteQuery query;
        query.SetDatabaseName(databaseName);
        query.SetSQL(QStringLiteral(
            "SELECT name FROM sqlite_master WHERE type IN ('table', 'view') AND name NOT LIKE "
            "'sqlite_%'"));
        try {
            for (query.Open(); !query.Eof(); query.Next())
                tables << query.Fields().Fields(0)->AsString();
        } catch (const std::exception&) {
            tables.clear();  // not an SQLite database: there is nothing to list
        }
    }
    tables.sort(Qt::CaseInsensitive);
    return tables;
}

QString DefinitionProblem(const TDatasetDefinition& definition, const TCustomQuery* dataset) {
    // The first problem found is the one reported, in the order name, statement, database.
    if (definition.Name.trimmed().isEmpty()) return QStringLiteral("The dataset needs a name.");
    if (DatasetStatement(definition).isEmpty())
        return definition.Kind == TDatasetSourceKind::dkTable
                   ? QStringLiteral("Choose the table the dataset reads.")
                   : QStringLiteral("Type the SQL statement the dataset runs.");
    const QString& database = definition.DatabaseName;
    // Comes before the file test because the name of a server database is no file on this machine.
    if (HasOwnConnection(dataset) && !database.isEmpty()) return {};
    if (IsConnection(database)) {
        // A connection name can be set on a TQtSqlDataSet alone; other query classes take a file.
        if (dataset && !dynamic_cast<const TQtSqlDataSet*>(dataset))
            return QStringLiteral("This dataset reads SQLite database files only.");
        return {};
    }
    if (QFileInfo(database).isFile()) return {};
    return QStringLiteral(
               "'%1' is neither a database connection of the application nor a "
               "database file.")
        .arg(database);
}

void ApplyDefinition(const TDatasetDefinition& definition, TCustomQuery& dataset) {
    dataset.Close();
    // The name goes before database and statement: if SetName throws, those two still hold their
    // old values, though the dataset is already closed.
    if (dataset.Name() != definition.Name.trimmed()) dataset.SetName(definition.Name.trimmed());
    if (auto* sql = dynamic_cast<TQtSqlDataSet*>(&dataset)) {
        if (IsConnection(definition.DatabaseName)) {
            sql->SetConnectionName(definition.DatabaseName);
        } else if (HasOwnConnection(sql)) {
            // Driver and server settings stay as they are; the text names another database on that
            // server.
            sql->SetDatabaseName(definition.DatabaseName);
        } else {
            // Clearing the connection name detaches the dataset from an application connection it
            // used before, so that the driver and file set next describe its database.
            sql->SetConnectionName(QString());
            sql->SetDriverName(QStringLiteral("QSQLITE"));
            sql->SetDatabaseName(definition.DatabaseName);
        }
    } else {
        dataset.SetDatabaseName(definition.DatabaseName);
    }
    dataset.SetSQL(DatasetStatement(definition));
}

TCustomQuery* CreateDataset(const TDatasetDefinition& definition, TComponent* owner) {
    // The pointer owns the dataset until the end, so an exception from SetName destroys the
    // unfinished object.
    std::unique_ptr<TCustomQuery> dataset;
    if (IsConnection(definition.DatabaseName)) {
        auto sql = std::make_unique<TQtSqlDataSet>(owner);
        // Set through the derived type, since the pointer it moves into next is of the base class.
        sql->SetConnectionName(definition.DatabaseName);
        dataset = std::move(sql);
    } else {
        dataset = std::make_unique<TSQLiteQuery>(owner);
        dataset->SetDatabaseName(definition.DatabaseName);
    }
    dataset->SetName(definition.Name.trimmed());
    dataset->SetSQL(DatasetStatement(definition));
    return dataset.release();
}

}  // namespace klv
