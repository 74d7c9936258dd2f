#pragma once
// Builders shared by the data-access tests: small databases and the same table in every backend.

#include "platform/data/DataSet.h"

#include <QString>
#include <QTemporaryDir>
#include <functional>
#include <memory>
#include <ostream>
#include <vector>

namespace klv::test {

// Creates an SQLite database file in `dir` (named `fileName`, or a new name) by running
// `script`; returns its path.
QString MakeSQLiteDatabase(const QTemporaryDir& dir, const QString& script,
                           const QString& fileName = QString());

// The message of the EDatabaseError that Open raises, checking that the dataset stays closed;
// a test failure when Open succeeds.
QString OpenError(TDataSet& ds);

// A backend under test: builds an open-able dataset holding the table "items" with `rows`
// records: id = 1..rows (integer) and name = "item<id>" (text).
struct TBackend {
    const char* Name;
    std::function<std::unique_ptr<TDataSet>(const QTemporaryDir& dir, int rows)> Make;
};
const std::vector<TBackend>& Backends();
inline void PrintTo(const TBackend& backend, std::ostream* os) { *os << backend.Name; }

}  // namespace klv::test
