#pragma once
// `kalvento info`: plain-text descriptions of the three file kinds, one fact a line, stable
// enough for scripts to grep.

#include "model/PreparedReport.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace klv {
class TKalvento;
}

namespace klv::cli {

// The structure of a report definition: settings, bands with their controls, groups,
// variables, parameters and the datasets its expressions name.
QString DescribeReport(const TKalvento& report);
// Document properties, page and bar counts and the page sizes of a prepared report.
QString DescribePrepared(const TPreparedReport& prepared);
// The header of an enhanced metafile and how many records of each type it holds (by count,
// then by name). EMetafileError when the bytes are no valid metafile.
QString DescribeMetafile(const QByteArray& emf);

// The datasets an expression names: the text before the first "." of each field name
// ("Orders.Total", "[Order Lines.Qty]"), in order of appearance, each once (ignoring case).
// String literals are skipped.
QStringList DatasetNamesIn(const QString& expression);

// Every expression text of a report: controls' expressions, print conditions and highlights,
// group and outline expressions, variables.
QStringList ReportExpressionTexts(const TKalvento& report);
// The datasets the report's expressions name, in order of appearance, each once (ignoring case).
QStringList DatasetsReferenced(const TKalvento& report);

}  // namespace klv::cli
