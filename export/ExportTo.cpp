/*
 * Checks a choice of pages, creates the filter and drives it over the page store. The filter gets
 * its sizes first, then StartExport; each stored page that was chosen goes through NewPage, the
 * record walk and PageProcessed, and EndExport closes the run. SaveToFile comes after each page
 * for separate files, or once after the walk for a single file. SavePageToFile stands in front of
 * this: it turns the dialog's answers into a page list and a filter class, or passes the prepared
 * report to a hook.
 */
#include "export/ExportTo.h"

#include "model/KlvProcess.h"
#include "model/PageFileName.h"
#include "model/PrintBaseComponent.h"
#include "model/PrintOrder.h"
#include "platform/core/Format.h"
#include "platform/ui/UiServices.h"
#include "resources/MessageIds.h"
#include "resources/Messages.h"

#include <QSet>
#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

namespace klv {
namespace {

// Closes the progress dialog when the export ends, also by an exception.
class TProgressScope {
public:
    // AnimatedStatus is read once and kept in FOpen, so the destructor closes a dialog exactly
    // when this constructor opened one, even if the setting changes during the export.
    TProgressScope(TKvPrintBaseComponent& component, int langShift)
        : FOpen(component.AnimatedStatus()) {
        if (!FOpen) return;
        const QString title = component.KvProperty().Title();
        CreateProgressDlg(langShift,
                          title.isEmpty() ? TKvPrintBaseComponent::ProductVersion() : title,
                          GetString(langShift, msg::Exporting), GetString(langShift, msg::Cancel),
                          0, component.PageCount(), 0);
    }
    ~TProgressScope() {
        if (FOpen) DestroyProgressDlg();
    }
    TProgressScope(const TProgressScope&) = delete;
    TProgressScope& operator=(const TProgressScope&) = delete;

    // Page and bar are 0-based and shown from 1, so page 2, bar 0 reads as 3 and 1.
    void Update(int langShift, int page, int bar, int position) const {
        if (FOpen)
            UpdateProgressDlg(Format(GetString(langShift, msg::ExportingPage), {page + 1, bar + 1}),
                              position);
    }

private:
    bool FOpen;
};

// The class is checked before anything is created, so a null or unrelated class fails without an
// object being built.
std::unique_ptr<TKlvExport> CreateFilter(TKlvExportClass klveFilter, TComponent& owner) {
    if (!klveFilter || !klveFilter->InheritsFrom(&TKlvExport::StaticClassInfo()))
        throw EInvalidCast(
            QStringLiteral("%1 is not an export filter")
                .arg(klveFilter ? klveFilter->ClassName() : QStringLiteral("(none)")));
    // The object is owned as a TPersistent until the cast succeeds. If the cast fails, the throw
    // below frees it; if it succeeds, release() hands it over so that there is a single owner.
    std::unique_ptr<TPersistent> created(klveFilter->Create(&owner));
    if (auto* filter = dynamic_cast<TKlvExport*>(created.get())) {
        created.release();
        return std::unique_ptr<TKlvExport>(filter);
    }
    throw EInvalidCast(
        QStringLiteral("%1 did not create an export filter").arg(klveFilter->ClassName()));
}

// `count` pages of `side` pixels laid end to end: a coordinate of the output surface, computed in
// 64 bits so that a stored page size cannot overflow it.
int32_t SurfaceExtent(int64_t count, int64_t side) {
    // Three pages of 1000 pixels give 3000. Three million such pages give 3,000,000,000, which is
    // above INT32_MAX (2,147,483,647) and throws instead of wrapping to a negative size.
    const int64_t extent = count * side;
    if (extent < INT32_MIN || extent > INT32_MAX)
        throw ERangeError(
            QStringLiteral("The export surface is out of range: %1 pages of %2 pixels")
                .arg(count)
                .arg(side));
    return static_cast<int32_t>(extent);
}

// A page index may be stored in some bars only; one stored bar is enough to make it exportable.
bool HasAnyBar(const TKvPrintBaseComponent& component, int page, int numBars) {
    for (int b = 0; b < numBars; ++b)
        if (component.GetPage(page, b)) return true;
    return false;
}

// Which page indexes lstValidPages chooses among the stored pages (in any bar). Choosing none
// is an EInvalidOperation: exporting nothing would leave an empty file and look like success.
std::vector<bool> ChosenStoredPages(const TKvPrintBaseComponent& component,
                                    const QStringList& lstValidPages) {
    const int numPages = component.NumPages();
    const int numBars = component.NumBars();
    // Page numbers are compared as exact texts: "3" chooses index 2, while "03" chooses nothing.
    // Duplicates collapse in the set, and numbers outside the report are ignored as long as
    // another one matches.
    const QSet<QString> valid(lstValidPages.begin(), lstValidPages.end());
    std::vector<bool> chosen(static_cast<size_t>(std::max(numPages, 0)));
    for (int p = 0; p < numPages; ++p)
        chosen[size_t(p)] =
            valid.contains(QString::number(p + 1)) && HasAnyBar(component, p, numBars);
    if (std::find(chosen.begin(), chosen.end(), true) == chosen.end())
        throw EInvalidOperation(
            QStringLiteral(
                "None of the chosen pages (%1) is in the report, which has pages 1 to %2")
                .arg(lstValidPages.isEmpty() ? QStringLiteral("none")
                                             : lstValidPages.join(QLatin1Char(',')))
                .arg(numPages));
    return chosen;
}

}  // namespace

void ExportTo(TKvPrintBaseComponent& component, const QString& FName, bool IsSeparatePages,
              const QStringList& lstValidPages, TKlvExportClass klveFilter,
              const TExportFilterHooks& hooks) {
    if (component.PageCount() == 0)
        throw EInvalidOperation(QStringLiteral("The report has no pages to export"));
    const int numPages = component.NumPages();
    const int numBars = component.NumBars();
    // Runs before the filter and the progress dialog exist, so a refused choice leaves nothing to
    // undo.
    const std::vector<bool> exported = ChosenStoredPages(component, lstValidPages);
    const auto exportedPages = static_cast<int>(std::count(exported.begin(), exported.end(), true));

    std::unique_ptr<TKlvExport> filter = CreateFilter(klveFilter, component);
    filter->SetProperties(component.KvProperty());
    if (hooks.Configure) hooks.Configure(*filter);
    const int langShift = component.GetLanguageShift();
    // Declared after the filter, so on every way out the dialog closes before the filter is freed.
    const TProgressScope progress(component, langShift);

    // Pages(0) can be asked for because an empty store was refused above.
    const TPageInfo* current =
        component.CurrentPage() ? component.CurrentPage() : component.Pages(0);
    filter->intPageWidth = current->PageWidth();
    filter->intPageHeight = current->PageHeight();
    // The totals must be set before StartExport, where the BMP filter allocates its bitmap from
    // them. With 2 bars and 3 exported pages of 800 x 1000 the single surface is 1600 x 3000.
    if (IsSeparatePages) {
        filter->intTotalWidth = current->PageWidth();
        filter->intTotalHeight = current->PageHeight();
    } else {
        filter->intTotalWidth = SurfaceExtent(numBars, current->PageWidth());
        filter->intTotalHeight = SurfaceExtent(exportedPages, current->PageHeight());
    }

    TReferenceDevice device;  // the walk's reference device, released when the export ends
    filter->StartExport();
    // Counts exported pages, not page indexes, so skipped pages leave no gap: exporting pages 2
    // and 5 at height 1000 puts them at 0 and 1000.
    int pagesBefore = 0;  // exported page indexes before the current one
    for (int p = 0; p < numPages; ++p) {
        const bool pageExported = exported[size_t(p)];
        for (int b = 0; b < numBars; ++b) {
            // Comes before the skip below, so the position also advances over pages that are not
            // exported. With 2 bars, page 2, bar 1 is position 5.
            progress.Update(langShift, p, b, p * numBars + b);
            TPageInfo* page = pageExported ? component.GetPage(p, b) : nullptr;
            if (!page) continue;
            filter->NewPage(p, b);
            if (!IsSeparatePages) {
                // Uses the bar index itself, so a bar missing from this page leaves its column
                // blank and later bars keep their place.
                filter->intOffsetX = SurfaceExtent(b, page->Data().Width());
                filter->intOffsetY = SurfaceExtent(pagesBefore, page->Data().Height());
            }
            EnumerateIntoFilter(page->Data(), device, *filter);
            filter->PageProcessed(page->Data());
            if (IsSeparatePages) filter->SaveToFile(PageNumberedFileName(FName, p, b));
        }
        // Advances after the inner loop because all bars of a page share one vertical offset.
        pagesBefore += pageExported ? 1 : 0;
    }
    if (!IsSeparatePages) filter->SaveToFile(FName);
    // Called before EndExport, where a filter may drop its results, as the BMP filter does with
    // its bitmap.
    if (hooks.Finished) hooks.Finished(*filter);
    filter->EndExport();
}

QStringList ExportPageList(const TPageRangeChoice& choice, int curPage, int numPages) {
    return PageRangeList(choice, curPage, numPages);
}

bool SavePageToFile(TKvPrintBaseComponent& component, QString& AFileName,
                    const TSavePageHooks& hooks) {
    const int langShift = component.GetLanguageShift();
    TExportSetupRequest request;
    request.LangShift = langShift;
    // The prepared report takes index 0, so registry entry i appears at i + 1; the order here must
    // match the lookup below, where choice 3 reads KlvExports()[2].
    request.Formats.push_back(
        {GetString(langShift, msg::PreparedReportFormat), QStringLiteral("QDX")});
    for (const auto& entry : KlvExports())
        request.Formats.push_back({ExportDescription(*entry, langShift), entry->FileExtension});
    if (!AFileName.isEmpty()) request.FileName = AFileName;
    TExportSetupChoices choices;
    if (!UiServices().ExportSetup->Execute(request, choices)) return false;
    const QStringList pages =
        ExportPageList(choices.Range, component.intCurPage, component.NumPages());
    // Only a typed range is reported with its text. Another empty choice, such as the even pages
    // of a one-page report, goes on to the next check.
    if (pages.isEmpty() && choices.Range.Kind == TPageRangeKind::prPages)
        throw EInvalidOperation(
            QStringLiteral("The page range \"%1\" names no page").arg(choices.Range.Pages));
    // Called for its exception alone; the result is dropped. With an empty store it is skipped,
    // and ExportTo raises its own error.
    if (component.PageCount() > 0)
        ChosenStoredPages(component,
                          pages);  // also for the prepared report, which would write nothing
    if (choices.FormatIndex == 0) {
        if (hooks.SavePreparedPages)
            hooks.SavePreparedPages(choices.FileName, choices.SeparateFiles, pages);
    } else if (choices.FormatIndex > 0 &&
               static_cast<size_t>(choices.FormatIndex) <= KlvExports().size()) {
        // A registered class that is not a filter exports nothing.
        if (TKlvExportClass filter = FindExportClass(
                KlvExports()[static_cast<size_t>(choices.FormatIndex - 1)]->ExportClassName))
            ExportTo(component, choices.FileName, choices.SeparateFiles, pages, filter);
    }
    // Assigned last, so a cancelled dialog or a failed export leaves the caller's file name as it
    // was.
    AFileName = choices.FileName;
    return true;
}

}  // namespace klv
