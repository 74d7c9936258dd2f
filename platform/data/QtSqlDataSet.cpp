/*
 * Runs a statement through Qt SQL and hands its rows one at a time to a record store. Opening
 * settles on a connection, either the application's or a private one, then prepares, binds and
 * executes the query and creates fields from the result's columns. Each fetch stores one row,
 * converting Qt values to integers, floats, texts or blobs. Closing releases the query before the
 * private connection it runs on. The connection setters close the dataset first, so an open query
 * never runs under changed settings.
 */
#include "platform/data/QtSqlDataSet.h"

#include "platform/data/IsoDateTime.h"
#include "platform/data/QueryInterrupt.h"

#include <QDateTime>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QVariant>

#include <array>
#include <atomic>

namespace klv {

namespace {

// QSQLITE hands out its connection: its statements can then be stopped while they run.
void WatchSQLiteDriver(const QSqlDatabase& db) {
    // The variant holds a pointer to the connection, so its data is a pointer to that pointer.
    // Comparing the type name first keeps the cast away from the handles of other drivers.
    const QVariant handle = db.driver()->handle();
    if (handle.isValid() && qstrcmp(handle.typeName(), "sqlite3*") == 0)
        if (sqlite3* connection = *static_cast<sqlite3* const*>(handle.constData()))
            WatchForInterrupt(connection);
}

// Driver columns that report no length.
constexpr int DefaultStringSize = 255;

struct TQtType {
    int MetaType;
    TFieldType DataType;
};

// Types without an entry, QString among them, become ftString through the fallback in QtFieldType.
constexpr std::array<TQtType, 14> QtTypes{{
    {QMetaType::Bool, TFieldType::ftBoolean},
    {QMetaType::Short, TFieldType::ftSmallint},
    {QMetaType::UShort, TFieldType::ftWord},
    {QMetaType::Int, TFieldType::ftInteger},
    {QMetaType::UInt, TFieldType::ftLongWord},
    {QMetaType::LongLong, TFieldType::ftLargeint},
    {QMetaType::ULongLong, TFieldType::ftLargeint},
    {QMetaType::Double, TFieldType::ftFloat},
    {QMetaType::Float, TFieldType::ftSingle},
    {QMetaType::QDate, TFieldType::ftDate},
    {QMetaType::QTime, TFieldType::ftTime},
    {QMetaType::QDateTime, TFieldType::ftDateTime},
    {QMetaType::QByteArray, TFieldType::ftBlob},
    {QMetaType::QUuid, TFieldType::ftGuid},
}};

// Qt's connection names are shared by the whole process, so each private connection needs its own
// number. It is atomic so that datasets opened on different threads cannot draw the same one.
std::atomic<int> ConnectionCounter{0};

// Converts a parameter value for binding: empty and null both become an invalid QVariant, which
// binds as SQL NULL, integers widen to 64 bits, currency goes as a double, and dates go as their
// text.
QVariant ToQVariant(const Variant& value) {
    switch (value.VarType()) {
    case TVarType::varEmpty:
    case TVarType::varNull: return QVariant();
    case TVarType::varBoolean: return QVariant(value.AsBoolean());
    case TVarType::varSmallint:
    case TVarType::varInteger:
    case TVarType::varInt64: return QVariant(static_cast<qlonglong>(value.AsInt64()));
    case TVarType::varDouble:
    case TVarType::varCurrency: return QVariant(value.AsDouble());
    case TVarType::varDate:
    case TVarType::varString: return QVariant(value.AsString());
    }
    return QVariant();
}

// Fills in whichever half is missing. Day 0 is 1899-12-30, so a time alone gives just the
// fraction, 06:00 being 0.25, and a date alone means midnight.
TDateTime FromQDateTime(const QDate& date, const QTime& time) {
    const QDate d = date.isValid() ? date : QDate(1899, 12, 30);
    const QTime t = time.isValid() ? time : QTime(0, 0);
    return EncodeIsoDateTime(d.year(), d.month(), d.day(), t.hour(), t.minute(), t.second(),
                             t.msec());
}

void StoreValue(TRecordStore& store, const QVariant& value) {
    // Tested first because a null QVariant can still carry a type, and would then convert to 0 or
    // empty text.
    if (value.isNull()) {
        store.AddNull();
        return;
    }
    // The value's own type decides, not the field's, since SQLite may return different types
    // within one column.
    switch (value.typeId()) {
    case QMetaType::Bool:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong: store.AddInteger(value.toLongLong()); break;
    case QMetaType::Double:
    case QMetaType::Float: store.AddFloat(value.toDouble()); break;
    case QMetaType::QDate: store.AddFloat(FromQDateTime(value.toDate(), QTime())); break;
    case QMetaType::QTime: store.AddFloat(FromQDateTime(QDate(), value.toTime())); break;
    case QMetaType::QDateTime: {
        // Date and time are taken as the value shows them, without converting between time zones.
        const QDateTime dt = value.toDateTime();
        store.AddFloat(FromQDateTime(dt.date(), dt.time()));
        break;
    }
    case QMetaType::QByteArray: {
        // The local array keeps the bytes alive while the store copies them from the view.
        const QByteArray bytes = value.toByteArray();
        store.AddBlob(std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())));
        break;
    }
    // Strings, GUIDs and types not listed above are kept as text.
    default: store.AddText(value.toString()); break;
    }
}

}  // namespace

TFieldType QtFieldType(int metaTypeId) {
    for (const TQtType& entry : QtTypes)
        if (entry.MetaType == metaTypeId) return entry.DataType;
    return TFieldType::ftString;
}

TQtSqlDataSet::TQtSqlDataSet(TComponent* owner) : TCustomQuery(owner) {}

// Closing here lets InternalClose of this class run while its members still exist. The definition
// also belongs in this file because QSqlQuery is only forward-declared in the header.
TQtSqlDataSet::~TQtSqlDataSet() { CloseOnDestroy(); }

#define KLV_CLOSING_SETTER(Setter, Member, Type) \
    void TQtSqlDataSet::Setter(Type value) {     \
        Close();                                 \
        Member = value;                          \
    }
KLV_CLOSING_SETTER(SetConnectionName, FConnectionName, const QString&)
KLV_CLOSING_SETTER(SetDriverName, FDriverName, const QString&)
KLV_CLOSING_SETTER(SetHostName, FHostName, const QString&)
KLV_CLOSING_SETTER(SetPort, FPort, int)
KLV_CLOSING_SETTER(SetUserName, FUserName, const QString&)
KLV_CLOSING_SETTER(SetPassword, FPassword, const QString&)
KLV_CLOSING_SETTER(SetConnectOptions, FConnectOptions, const QString&)
#undef KLV_CLOSING_SETTER

QString TQtSqlDataSet::OpenConnection() {
    // A connection name takes precedence over the driver settings. FOwnConnection stays empty on
    // this path, which is how InternalClose knows to leave the application's connection alone.
    if (!FConnectionName.isEmpty()) {
        if (!QSqlDatabase::contains(FConnectionName))
            throw EDatabaseError(
                QStringLiteral("Database connection '%1' not found").arg(FConnectionName));
        // The second argument opens the connection if the application has only configured it.
        QSqlDatabase db = QSqlDatabase::database(FConnectionName, true);
        if (!db.isOpen())
            throw EDatabaseError(QStringLiteral("Cannot open database connection '%1': %2")
                                     .arg(FConnectionName, db.lastError().text()));
        return FConnectionName;
    }
    if (!QSqlDatabase::isDriverAvailable(FDriverName))
        throw EDatabaseError(QStringLiteral("SQL driver '%1' is not available").arg(FDriverName));
    // SQLite would create a missing file; a report reads existing data only.
    const QString& database = DatabaseName();
    if (FDriverName == QLatin1String("QSQLITE") && database != QLatin1String(":memory:") &&
        !QFileInfo(database).isFile())
        throw EDatabaseError(
            QStringLiteral("Cannot open database '%1': file not found").arg(database));
    // The name is recorded before open() is tried, so that InternalClose can also remove a
    // connection that failed to open.
    FOwnConnection = QStringLiteral("klv_dataset_%1").arg(ConnectionCounter.fetch_add(1));
    QSqlDatabase db = QSqlDatabase::addDatabase(FDriverName, FOwnConnection);
    db.setDatabaseName(database);
    db.setHostName(FHostName);
    db.setPort(FPort);
    db.setUserName(FUserName);
    db.setPassword(FPassword);
    db.setConnectOptions(FConnectOptions);
    if (!db.open())
        throw EDatabaseError(
            QStringLiteral("Cannot open database '%1': %2").arg(database, db.lastError().text()));
    return FOwnConnection;
}

void TQtSqlDataSet::InternalOpen() {
    CheckSQL();
    // OpenConnection has already opened it, so the lookup is told not to try again.
    const QSqlDatabase db = QSqlDatabase::database(OpenConnection(), false);
    WatchSQLiteDriver(db);
    FQuery = std::make_unique<QSqlQuery>(db);
    // Must precede prepare and exec to take effect. The record store keeps the rows, so the driver
    // need not cache them for moving backwards.
    FQuery->setForwardOnly(true);
    if (!FQuery->prepare(SQL()))
        throw EDatabaseError(QStringLiteral("SQL error: %1").arg(FQuery->lastError().text()));
    // Parameter names are held without the colon, which Qt's placeholders need back.
    for (int i = 0; i < Params().Count(); ++i)
        FQuery->bindValue(QLatin1Char(':') + Params().Items(i).Name(),
                          ToQVariant(Params().Items(i).Value()));
    if (!FQuery->exec()) {
        // An interrupted statement also fails in exec, so this check comes first to report EAbort
        // rather than an SQL error.
        CheckQueryInterrupted();
        throw EDatabaseError(QStringLiteral("SQL error: %1").arg(FQuery->lastError().text()));
    }
    // Comes after exec, when the result's columns are known.
    CreateFields();
}

void TQtSqlDataSet::CreateFields() {
    const QSqlRecord record = FQuery->record();
    for (int i = 0; i < record.count(); ++i) {
        const QSqlField field = record.field(i);
        const TFieldType type = QtFieldType(field.metaType().id());
        // Only string fields get a size: a reported length of 40 is used as it is, while 0 or -1
        // gives 255.
        int size = 0;
        if (FieldFamily(type) == TFieldFamily::String)
            size = field.length() > 0 ? field.length() : DefaultStringSize;
        CreateField(field.name(), type, size);
    }
}

bool TQtSqlDataSet::FetchRow(TRecordStore& store) {
    CheckQueryInterrupted();
    if (!FQuery->next()) {
        // next() returns false at the end of the rows and on failure alike. An interruption is
        // ruled out first, then a driver error, and only then does false mean the end.
        CheckQueryInterrupted();
        if (FQuery->lastError().isValid())
            throw EDatabaseError(QStringLiteral("SQL error: %1").arg(FQuery->lastError().text()));
        return false;
    }
    store.BeginRow();
    // Values are read by position, the order in which CreateFields made the fields.
    for (int i = 0; i < store.ColumnCount(); ++i) StoreValue(store, FQuery->value(i));
    store.EndRow();
    return true;
}

void TQtSqlDataSet::InternalClose() {
    // The query must go first, since Qt cannot cleanly remove a connection that a query still
    // uses.
    FQuery.reset();
    if (!FOwnConnection.isEmpty()) {
        // The temporary handle is gone by the end of this statement, so none from here is left
        // when the connection is removed.
        QSqlDatabase::database(FOwnConnection, false).close();
        QSqlDatabase::removeDatabase(FOwnConnection);
        // With the name cleared, a repeated close does nothing and the next open draws a new one.
        FOwnConnection.clear();
    }
}

}  // namespace klv
