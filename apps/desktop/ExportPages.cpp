/*
 * Finds the output format for a file name and writes all stored pages of a component to that file.
 * ExportAllPages collects the page numbers, passes them to SavePreparedPages for a prepared format
 * or to ExportTo with the format's filter for the others, and then checks that the file is there.
 */
#include "apps/desktop/ExportPages.h"

#include "apps/kalvento/CommandLine.h"
#include "export/ExportTo.h"
#include "model/PageInfo.h"
#include "model/PreparedReport.h"
#include "model/PrintBaseComponent.h"

#include <QFileInfo>
#include <set>

namespace klv::desktop {

cli::TOutputFormat ExportFormatOf(const QString& fileName) {
    const std::optional<cli::TOutputFormat> format = cli::FormatOfFileName(fileName);
    if (!format)
        throw cli::EUsageError(
            QStringLiteral("%1: the extension names no format; see kalvento formats")
                .arg(fileName));
    return *format;
}

void ExportAllPages(TKvPrintBaseComponent& component, const QString& fileName,
                    const cli::TOutputFormat& format) {
    if (component.PageCount() == 0)
        throw Exception(fileName + QStringLiteral(": there are no pages to export"));
    std::set<int> numbers;  // 1-based, each page once whatever its bars
    // intNumPage counts from 0, the export from 1. The set drops repeats and sorts: stored pages
    // with intNumPage 0, 0 and 1 give "1" and "2".
    for (int i = 0; i < component.PageCount(); ++i)
        numbers.insert(component.Pages(i)->intNumPage + 1);
    QStringList pages;
    for (int number : numbers) pages << QString::number(number);
    if (format.IsPrepared())
        SavePreparedPages(component, fileName, false, &pages);
    else
        ExportTo(component, fileName, false, pages, format.Filter);
    // Catches a writer that returned without an exception but left no file.
    if (!QFileInfo::exists(fileName))
        throw Exception(fileName + QStringLiteral(": nothing was written"));
}

}  // namespace klv::desktop
