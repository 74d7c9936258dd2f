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

QStringList ParsePageList(const QString& text, int numPages) {
    std::set<int> pages;
    if (text.trimmed().isEmpty()) {
        for (int p = 1; p <= numPages; ++p) pages.insert(p);
    } else {
        for (const QString& item : text.split(u',')) {
            const qsizetype dash = item.indexOf(u'-');
            if (dash < 0) {
                pages.insert(PageNumber(text, item, numPages));
                continue;
            }
            const int first = PageNumber(text, item.left(dash), numPages);
            const QString rest = item.mid(dash + 1);
            const int last = rest.trimmed().isEmpty() ? numPages : PageNumber(text, rest, numPages);
            if (last < first) Fail(text, QStringLiteral("the range %1 runs backwards").arg(item.trimmed()));
            for (int p = first; p <= last; ++p) pages.insert(p);
        }
    }
    QStringList list;
    for (int p : pages) list << QString::number(p);
    return list;
}

}  // namespace klv::cli
