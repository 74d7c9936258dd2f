#pragma once
// The sample report definitions, built through the public API over the demo database. They
// show the main features and serve as end-to-end fixtures of the command line:
//
//   sales      grouped by customer and by order, order, customer and grand totals, report
//              variables, "Page N of M" (two passes)
//   products   the product list in three columns, grouped by category
//   customers  a design two page widths wide (two bars)
//   orders     parameters (one asked always, one only while undefined), a highlight and
//              print-when conditions
//
// Each sample reads one dataset, listed under its DatasetName, from the statement in Sql.

#include <QString>
#include <memory>
#include <vector>

namespace klv {
class TKalvento;
}

namespace klv::demo {

struct TSampleReport {
    QString Name;         // base name of the .klv and .sql files
    QString DatasetName;  // the name the expressions use ("Sales.amount"): the --data NAME
    QString Sql;          // the statement over the demo database
    QString Description;
    // Parameters that have no value of their own and so must be given (--param NAME=VALUE),
    // with a value that suits the demo data.
    std::vector<std::pair<QString, QString>> RequiredParams;
};

const std::vector<TSampleReport>& SampleReports();
// The sample of that name, nullptr when there is none.
const TSampleReport* FindSampleReport(const QString& name);

// Builds the definition of `sample` into `report` (which is emptied first). The report model's
// classes must be registered.
void BuildSampleReport(const TSampleReport& sample, TKalvento& report);

// Writes NAME.klv and NAME.sql of every sample into `folder`; returns the .klv paths.
std::vector<QString> WriteSampleReports(const QString& folder);

}  // namespace klv::demo
