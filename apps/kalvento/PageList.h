#pragma once
// The --pages option: comma-separated page numbers and ranges ("1,3,5-12", "4-" for page 4 to
// the last), 1-based, checked strictly, as a command line should be: a typing error is reported
// rather than read as some other set of pages.

#include <QString>
#include <QStringList>

namespace klv::cli {

// The chosen pages of a report of `numPages` pages as the page list of the export entry
// points: decimal texts, ascending, without duplicates. An empty text chooses every page.
// EUsageError for text that is no page list, for page 0, for a range that runs backwards and
// for pages beyond numPages (naming the page and the count).
QStringList ParsePageList(const QString& text, int numPages);

}  // namespace klv::cli
