/*
 * Each setter closes first, so InternalClose and the close events still see the old database name,
 * SQL and parameters.
 */
#include "platform/data/CustomQuery.h"

namespace klv {

void TCustomQuery::SetDatabaseName(const QString& name) {
    Close();
    FDatabaseName = name;
}

void TCustomQuery::SetSQL(const QString& sql) {
    Close();
    FSQL = sql;
    FParams.ParseSQL(sql);
}

void TCustomQuery::CheckSQL() const {
    if (FSQL.trimmed().isEmpty()) throw EDatabaseError(QStringLiteral("No SQL statement given"));
}

}  // namespace klv
