#pragma once
// TQtSqlDataSet: runs one SQL statement through any Qt SQL driver (QPSQL, QMYSQL, QODBC,
// QSQLITE, ...) and reads its rows lazily, with the navigation of every dataset.
//
// Either ConnectionName names a QSqlDatabase connection the application has set up, or the
// dataset opens a private connection from DriverName, DatabaseName, HostName, Port, UserName,
// Password and ConnectOptions, and removes it on Close. Field types come from the driver's
// column types. ":name" parameters are bound from Params.

#include "platform/data/CustomQuery.h"

#include <QMetaType>
#include <QString>
#include <memory>

class QSqlQuery;

namespace klv {

class TQtSqlDataSet : public TCustomQuery {
public:
    explicit TQtSqlDataSet(TComponent* owner = nullptr);
    ~TQtSqlDataSet() override;

    // Setters close the dataset. DatabaseName, SQL and Params: see TCustomQuery.
    const QString& ConnectionName() const { return FConnectionName; }
    void SetConnectionName(const QString& name);
    const QString& DriverName() const { return FDriverName; }
    void SetDriverName(const QString& name);
    const QString& HostName() const { return FHostName; }
    void SetHostName(const QString& name);
    int Port() const { return FPort; }  // -1: the driver's default
    void SetPort(int port);
    const QString& UserName() const { return FUserName; }
    void SetUserName(const QString& name);
    // Kept in memory only, never written anywhere by the dataset.
    const QString& Password() const { return FPassword; }
    void SetPassword(const QString& password);
    const QString& ConnectOptions() const { return FConnectOptions; }
    void SetConnectOptions(const QString& options);

protected:
    void InternalOpen() override;
    bool FetchRow(TRecordStore& store) override;
    void InternalClose() override;

private:
    QString OpenConnection();  // the connection name to use
    void CreateFields();

    QString FConnectionName;
    QString FDriverName;
    QString FHostName;
    int FPort = -1;
    QString FUserName;
    QString FPassword;
    QString FConnectOptions;
    QString FOwnConnection;  // name of the private connection while open
    std::unique_ptr<QSqlQuery> FQuery;
};

// Field type for a Qt column type (QMetaType id).
TFieldType QtFieldType(int metaTypeId);

}  // namespace klv
