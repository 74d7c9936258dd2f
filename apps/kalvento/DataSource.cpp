/*
 * Reads the text of a data source into a TDataSource and builds the matching dataset from it.
 * ParseDataSource chooses by the scheme before the first colon and checks the form alone, without
 * touching a file or a server. CreateDataSet comes second and is where a statement file and the
 * password are read.
 */
#include "apps/kalvento/DataSource.h"

#include "apps/kalvento/CommandLine.h"
#include "platform/core/FileIO.h"
#include "platform/data/CSVDataSet.h"
#include "platform/data/QtSqlDataSet.h"
#include "platform/data/SQLiteQuery.h"

#include <QRegularExpression>

namespace klv::cli {

namespace {

// Marked noreturn because the callers carry on as if the condition they tested had been ruled out.
[[noreturn]] void Fail(const QString& source, const QString& why) {
    throw EUsageError(QStringLiteral("data source '%1': %2").arg(source, why));
}

// PATH?KEY=VALUE: the part before the first "?" and the one query of the source.
struct TQuery {
    QString Before;
    QString Key;
    QString Value;
};

// "demo.db?table=Orders" with the keys sql and table gives Before "demo.db", Key "table" and Value
// "Orders". The first "?" ends the path, so the path cannot contain one, while later "?" and "="
// characters stay part of the value.
TQuery SplitQuery(const QString& source, const QString& rest, const QStringList& keys) {
    const qsizetype q = rest.indexOf(u'?');
    // With the keys sql and table the joined message reads "needs ?sql=... or ?table=...".
    if (q < 0)
        Fail(source, QStringLiteral("needs ?%1=...").arg(keys.join(QStringLiteral("=... or ?"))));
    TQuery query{rest.left(q), {}, {}};
    const QString tail = rest.mid(q + 1);
    for (const QString& key : keys)
        if (tail.startsWith(key + u'=')) {
            query.Key = key;
            query.Value = tail.mid(key.size() + 1);
        }
    // Keys are matched with their case, so "SQL=..." also ends here. The message shows only the
    // part before the first "=".
    if (query.Key.isEmpty())
        Fail(source, QStringLiteral("unknown query '%1'").arg(tail.section(u'=', 0, 0)));
    // Trimmed for the test only; the value itself is kept as typed.
    if (query.Value.trimmed().isEmpty())
        Fail(source, QStringLiteral("%1= is empty").arg(query.Key));
    if (query.Before.isEmpty()) Fail(source, QStringLiteral("no database given"));
    return query;
}

// //[USER@]HOST[:PORT]/NAME into the server fields of `data`.
void ParseServer(const QString& source, const QString& text, TDataSource& data) {
    // "//app@db:5432/sales" gives the user "app", the host "db", the port 5432 and the database
    // "sales". User and port are optional.
    static const QRegularExpression form(
        QStringLiteral("^//(?:([^@/]*)@)?([^:/@]+)(?::(\\d+))?/(.+)$"));
    const QRegularExpressionMatch m = form.match(text);
    if (!m.hasMatch())
        Fail(source, QStringLiteral("the server form is //[USER@]HOST[:PORT]/DATABASE"));
    if (m.captured(1).contains(u':'))
        Fail(source,
             QStringLiteral("a password does not belong in the command line; set %1 instead")
                 .arg(QLatin1String(kPasswordVariable)));
    data.User = m.captured(1);
    data.Host = m.captured(2);
    // Without a port the field keeps its -1, which CreateDataSet hands on as it is.
    if (m.hasCaptured(3) && !m.captured(3).isEmpty()) data.Port = m.captured(3).toInt();
    data.Path = m.captured(4);
}

// The statement of "sql=TEXT", or the file of "sql=@FILE".
void SetStatement(TDataSource& data, const QString& value) {
    // Only the file name is kept here; Statement reads the file when the dataset is created.
    if (value.startsWith(u'@'))
        data.SqlFile = value.mid(1);
    else
        data.Sql = value;
}

// The statement a source runs.
QString Statement(const TDataSource& source) {
    if (source.SqlFile.isEmpty()) return source.Sql;
    return QString::fromUtf8(ReadWholeFile(source.SqlFile));
}

}  // namespace

// The inner quotes are doubled before the outer ones are added, or those would be doubled too: a"b
// becomes "a""b".
QString QuoteSqlIdentifier(const QString& name) {
    QString quoted = name;
    quoted.replace(u'"', QStringLiteral("\"\""));
    return u'"' + quoted + u'"';
}

TDataSource ParseDataSource(const QString& source) {
    TDataSource data;
    // Without a colon left(-1) returns the whole text, so a bare "csv" is still recognised as the
    // scheme and then fails with "no file given".
    const qsizetype colon = source.indexOf(u':');
    const QString scheme = source.left(colon).toLower();
    const QString rest = colon < 0 ? QString() : source.mid(colon + 1);
    if (scheme == QLatin1String("sqlite")) {
        const TQuery query =
            SplitQuery(source, rest, {QStringLiteral("sql"), QStringLiteral("table")});
        data.Kind = TSourceKind::skSQLite;
        data.Path = query.Before;
        if (query.Key == QLatin1String("sql"))
            SetStatement(data, query.Value);
        else
            data.Sql = QStringLiteral("SELECT * FROM ") + QuoteSqlIdentifier(query.Value);
    } else if (scheme == QLatin1String("csv")) {
        // Everything after "csv:" is the path, including any "?" or further colon.
        if (rest.isEmpty()) Fail(source, QStringLiteral("no file given"));
        data.Kind = TSourceKind::skCSV;
        data.Path = rest;
    } else if (scheme == QLatin1String("qtsql")) {
        const qsizetype driverEnd = rest.indexOf(u':');
        if (driverEnd <= 0)
            Fail(source, QStringLiteral("the form is qtsql:DRIVER:DATABASE?sql=..."));
        data.Kind = TSourceKind::skQtSql;
        data.Driver = rest.left(driverEnd);
        const TQuery query = SplitQuery(source, rest.mid(driverEnd + 1), {QStringLiteral("sql")});
        SetStatement(data, query.Value);
        if (query.Before.startsWith(QLatin1String("//")))
            ParseServer(source, query.Before, data);
        else
            data.Path = query.Before;
    } else {
        Fail(source, QStringLiteral("unknown kind; use sqlite:, csv: or qtsql:"));
    }
    return data;
}

// The sqlite and qtsql branches may throw while reading the statement file, after the dataset has
// been given to its owner.
TDataSet* CreateDataSet(const TDataSource& source, const QString& name, TComponent* owner) {
    TDataSet* dataset = nullptr;
    switch (source.Kind) {
    case TSourceKind::skSQLite: {
        auto* query = new TSQLiteQuery(owner);
        query->SetDatabaseName(source.Path);
        query->SetSQL(Statement(source));
        dataset = query;
        break;
    }
    case TSourceKind::skCSV: {
        auto* csv = new TCSVDataSet(owner);
        csv->SetFileName(source.Path);
        dataset = csv;
        break;
    }
    case TSourceKind::skQtSql: {
        auto* query = new TQtSqlDataSet(owner);
        query->SetDriverName(source.Driver);
        query->SetDatabaseName(source.Path);
        query->SetHostName(source.Host);
        query->SetPort(source.Port);
        query->SetUserName(source.User);
        query->SetPassword(qEnvironmentVariable(kPasswordVariable));
        query->SetSQL(Statement(source));
        dataset = query;
        break;
    }
    }
    // A name that is no valid identifier leaves the component unnamed; BindData still shows the
    // name as typed in the caption.
    if (IsValidIdent(name)) dataset->SetName(name);
    return dataset;
}

}  // namespace klv::cli
