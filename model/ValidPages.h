#pragma once
// The page-range text a user types to choose pages ("1,3,5-12"), as the list of page numbers
// that printing and export look pages up in.

#include <QString>
#include <QStringList>

namespace klv {

// Fills lstValidPages with the pages that text names, as decimal texts sorted numerically.
//
// Only the digits 0-9 make numbers; any other character ends one. "a-b" adds a, b and the pages
// between them; a dash with no single number before it opens nothing, and a reversed range adds
// only its two ends. Every number named stays in the list even when no page has it ("0", "99"
// of ten pages: they match no page), but the pages between the ends of a range stop at
// pageCount, and a number beyond 32 bits saturates at 2147483647. Each page appears once.
void GetValidPages(const QString& text, QStringList& lstValidPages, int pageCount);

}  // namespace klv
