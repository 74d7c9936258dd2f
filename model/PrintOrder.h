#pragma once
// Which stored page-bars a print job visits, and in what order. Copies are made by repeating
// pages, never by the driver: collated, each copy runs through all pages; not collated, each page
// is repeated for every copy before the next. Within a page its bars come in order.

#include "platform/ui/PrintSetup.h"

#include <QStringList>
#include <functional>

namespace klv {

struct TPrintVisit {
    int Copy;  // 1-based
    int Page;  // 1-based
    int Bar;   // 0-based
};

// Calls visit for every (copy, page, bar); copies <= 0 visits nothing.
void ForEachPrintVisit(int copies, bool collate, int numPages, int numBars,
                       const std::function<void(const TPrintVisit&)>& visit);

// The 1-based page numbers, as decimal texts, that a page-range choice names: every, the even or
// the odd pages of 1..numPages, the current page (curPage is 0-based), or the typed pages
// through GetValidPages.
QStringList PageRangeList(const TPageRangeChoice& choice, int curPage, int numPages);

}  // namespace klv
