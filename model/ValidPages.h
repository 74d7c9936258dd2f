#pragma once
// The page-range text a user types ("1,3,5-12") and its parser.

#include <QString>
#include <QStringList>

namespace klv {

// Fills lstValidPages with the pages that text names, as decimal texts sorted numerically.
void GetValidPages(const QString& text, QStringList& lstValidPages, int pageCount);

}  // namespace klv
