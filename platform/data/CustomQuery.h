#pragma once
// TCustomQuery: what the SQL datasets share: a database name, one SQL statement and its ":name"
// parameters. Changing any of them closes the dataset.

#include "platform/data/DataSet.h"
#include "platform/data/Params.h"

namespace klv {

class TCustomQuery : public TDataSet {
public:
    using TDataSet::TDataSet;

    // A file for SQLite; whatever the driver calls its database for other servers.
    const QString& DatabaseName() const { return FDatabaseName; }
    void SetDatabaseName(const QString& name);
    const QString& SQL() const { return FSQL; }
    // Re-reads the parameters, keeping the values of names that stay.
    void SetSQL(const QString& sql);
    TParams& Params() { return FParams; }
    const TParams& Params() const { return FParams; }
    TParam& ParamByName(const QString& name) { return FParams.ParamByName(name); }

protected:
    // EDatabaseError "No SQL statement given" when the SQL text is blank.
    void CheckSQL() const;

private:
    QString FDatabaseName;
    QString FSQL;
    TParams FParams;
};

}  // namespace klv
