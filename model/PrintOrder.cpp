/*
 * Works out which page numbers a range choice selects and the order in which copies, pages and
 * bars are visited, keeping no state between calls.
 */
#include "model/PrintOrder.h"

#include "model/ValidPages.h"

namespace klv {

void ForEachPrintVisit(int copies, bool collate, int numPages, int numBars,
                       const std::function<void(const TPrintVisit&)>& visit) {
    // With 2 copies of 2 pages, (copy, page) runs (1,1), (1,2), (2,1), (2,2) when collated, else
    // (1,1), (2,1), (1,2), (2,2).
    const int outer = collate ? copies : numPages;
    const int inner = collate ? numPages : copies;
    for (int i = 1; i <= outer; ++i)
        for (int j = 1; j <= inner; ++j)
            for (int bar = 0; bar < numBars; ++bar)
                visit(collate ? TPrintVisit{i, j, bar} : TPrintVisit{j, i, bar});
}

QStringList PageRangeList(const TPageRangeChoice& choice, int curPage, int numPages) {
    QStringList pages;
    switch (choice.Kind) {
    case TPageRangeKind::prPages: GetValidPages(choice.Pages, pages, numPages); return pages;
    case TPageRangeKind::prCurrent: return {QString::number(curPage + 1)};
    case TPageRangeKind::prAll:
    case TPageRangeKind::prEven:
    case TPageRangeKind::prOdd: break;
    }
    for (int page = 1; page <= numPages; ++page) {
        const bool even = page % 2 == 0;
        // For prOdd the inner comparison is false, so it matches pages whose even flag is false:
        // page 3 is kept, page 4 dropped.
        if (choice.Kind == TPageRangeKind::prAll || (choice.Kind == TPageRangeKind::prEven) == even)
            pages.append(QString::number(page));
    }
    return pages;
}

}  // namespace klv
