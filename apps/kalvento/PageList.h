#pragma once
// The --pages option: comma-separated page numbers and ranges ("1,3,5-12", "4-" for page 4 to
// the last), 1-based, checked strictly, as a command line should be: a typing error is reported
// rather than read as some other set of pages.

#include <QString>
#include <QStringList>
#include <set>

namespace klv::cli {

// The chosen pages of a report whose stored pages have the 1-based numbers `stored`, as the
// page list of the export entry points: decimal texts, ascending, without duplicates; only
// stored pages are listed, so a range costs no more than the pages there are. An empty text
// chooses every page. EUsageError for text that is no page list, for page 0, for a range that
// runs backwards, for pages beyond the last stored one (naming the page and the count) and for a
// list that chooses no stored page.
QStringList ParsePageList(const QString& text, const std::set<int>& stored);

}  // namespace klv::cli
