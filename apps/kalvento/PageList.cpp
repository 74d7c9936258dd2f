/*
 * Turns a page choice such as "1,4-6,9-" into ascending page numbers without repeats, keeping only
 * stored pages. The first bad item ends the parse with a usage error that quotes the whole text.
 */
#include "apps/kalvento/PageList.h"

#include "apps/kalvento/CommandLine.h"

#include <set>

namespace klv::cli {

namespace {

[[noreturn]] void Fail(const QString& text, const QString& why) {
    throw EUsageError(QStringLiteral("--pages '%1': %2").arg(text, why));
}

int PageNumber(const QString& text, const QString& item, int numPages) {
    bool ok = false;
    const int page = item.trimmed().toInt(&ok);
    if (!ok) Fail(text, QStringLiteral("'%1' is not a page number").arg(item.trimmed()));
    if (page < 1) Fail(text, QStringLiteral("pages count from 1"));
    if (page > numPages)
        Fail(text, QStringLiteral("page %1 is beyond the last page, %2").arg(page).arg(numPages));
    return page;
}

}  // namespace

QStringList ParsePageList(const QString& text, const std::set<int>& stored) {
    // The highest stored number, not the count: with pages 2, 3 and 7 stored, "5" is accepted but
    // adds nothing, while "8" fails.
    const int numPages = stored.empty() ? 0 : *stored.rbegin();
    std::set<int> pages;
    if (text.trimmed().isEmpty()) {
        pages = stored;
    } else {
        for (const QString& item : text.split(u',')) {
            const qsizetype dash = item.indexOf(u'-');
            if (dash < 0) {
                const int page = PageNumber(text, item, numPages);
                if (stored.count(page)) pages.insert(page);
                continue;
            }
            // The start is required, so "-3" fails on its empty left part; an empty end means the
            // last page.
            const int first = PageNumber(text, item.left(dash), numPages);
            const QString rest = item.mid(dash + 1);
            const int last = rest.trimmed().isEmpty() ? numPages : PageNumber(text, rest, numPages);
            if (last < first)
                Fail(text, QStringLiteral("the range %1 runs backwards").arg(item.trimmed()));
            // With 2, 3 and 7 stored, "3-6" adds just 3. The backwards check above must come
            // first, or these iterators could be out of order.
            pages.insert(stored.lower_bound(first), stored.upper_bound(last));
        }
    }
    if (pages.empty() && !stored.empty())
        Fail(text, QStringLiteral("chooses none of the stored pages"));
    QStringList list;
    for (int p : pages) list << QString::number(p);
    return list;
}

}  // namespace klv::cli
