#pragma once
// The export entry points of a printable component: ExportTo drives a filter over the chosen
// pages of the component's page store, SavePageToFile asks the export setup dialog for format,
// pages and file and then exports.

#include "export/Export.h"
#include "platform/ui/PrintSetup.h"

#include <QStringList>
#include <functional>

namespace klv {

class TKvPrintBaseComponent;

// Exports the pages whose 1-based numbers, as decimal texts, stand in lstValidPages into FName,
// or with IsSeparatePages into one file per page and bar (PageNumberedFileName, numbers before
// the last ".": report.pdf -> report0_0.pdf). The filter is created with the component as owner and
// freed when the export ends; the progress dialog (AnimatedStatus) is closed also when the export
// fails. Cancel does not stop an export.
//
// Without stored pages, or when lstValidPages names none of them, nothing can be exported:
// EInvalidOperation, and no filter runs. In a single file the
// exported pages stack downwards in page order, bars side by side; intTotalHeight counts the
// exported pages that exist.
//
// hooks.Configure sees the new filter before the walk (to set its options), hooks.Finished after
// its last file was written, before it is freed.
struct TExportFilterHooks {
    std::function<void(TKlvExport&)> Configure;
    std::function<void(const TKlvExport&)> Finished;
};
void ExportTo(TKvPrintBaseComponent& component, const QString& FName, bool IsSeparatePages,
              const QStringList& lstValidPages, TKlvExportClass klveFilter,
              const TExportFilterHooks& hooks = {});

// What SavePageToFile needs from the layers above the export framework.
struct TSavePageHooks {
    // Entry 0 of the format list: saves the prepared report.
    std::function<void(const QString& fileName, bool separatePages, const QStringList& pages)>
        SavePreparedPages;
};

// The 1-based page numbers, as decimal texts, of a page-range choice: all, even or odd pages of
// 1..numPages, the current page (curPage is 0-based), or the typed range (GetValidPages).
QStringList ExportPageList(const TPageRangeChoice& choice, int curPage, int numPages);

// The export command: shows the export setup dialog (UiServices().ExportSetup) with the
// prepared-report format and every registered filter, and exports what it returns. AFileName
// preselects the file and holds the dialog's file name on return. Returns false when the dialog
// was cancelled. A typed range that names no page is an EInvalidOperation.
bool SavePageToFile(TKvPrintBaseComponent& component, QString& AFileName,
                    const TSavePageHooks& hooks);

}  // namespace klv
