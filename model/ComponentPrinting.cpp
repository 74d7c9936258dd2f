// The print entry points of TKvPrintBaseComponent: the print setup dialog, the page list and the
// job that stretches the stored page recordings onto printer sheets.
#include "model/PrintBaseComponent.h"
#include "resources/MessageIds.h"

#include "model/KlvProcess.h"
#include "model/PrintOrder.h"
#include "platform/core/Format.h"
#include "platform/print/Printer.h"
#include "platform/print/PrinterError.h"
#include "platform/ui/UiServices.h"
#include "resources/Messages.h"

#include <QSet>
#include <exception>

namespace klv {

namespace {

// The printer the dialog preselects: the report's printer by name, else by index, else the
// printer that is current.
int PreselectedPrinter(const TKlvPrinter& setting, const QStringList& printers, int current) {
    const int index = setting.PrinterName().isEmpty() ? setting.PrinterIndex()
                                                      : printers.indexOf(setting.PrinterName());
    return index >= 0 ? index : current;
}

}  // namespace

void TKvPrintBaseComponent::Print() {
    TPrinter& printer = Printer();
    TPrintSetupRequest request;
    request.LangShift = GetLanguageShift();
    request.Printers = printer.Printers();
    request.PrinterIndex =
        PreselectedPrinter(FPrinterSetting, request.Printers, printer.PrinterIndex());
    TPrintSetupChoices choices;
    choices.PrinterIndex = request.PrinterIndex;
    choices.CopiesText = QString::number(FPrinterSetting.Copies());
    choices.Collate = FPrinterSetting.Collate();
    if (!UiServices().PrintSetup->Execute(request, choices)) return;

    // The printer chosen in the dialog prints this job and the next ones of the report.
    if (choices.PrinterIndex >= 0 && choices.PrinterIndex < request.Printers.size() &&
        choices.PrinterIndex != request.PrinterIndex)
        FPrinterSetting.SetPrinterName(request.Printers.at(choices.PrinterIndex));
    if (!FPrepared) Prepare();
    const QStringList pages = PageRangeList(choices.Range, intCurPage, NumPages());
    bool isNumber = false;
    const int copies = choices.CopiesText.trimmed().toInt(&isNumber);
    FPrinterSetting.SetCopies(isNumber ? copies : 1);
    FPrinterSetting.SetCollate(choices.Collate);
    PrintPages(pages);
}

void TKvPrintBaseComponent::PrintReport() {
    if (!FPrepared) Prepare();
    PrintPages(PageRangeList(TPageRangeChoice{}, intCurPage, NumPages()));
}

void TKvPrintBaseComponent::PrintPages(const QStringList& lstValidPages) {
    if (!FPrepared) Prepare();
    if (!FPrepared) return;
    if (OnBeforePrint) OnBeforePrint(this);

    TPrinter& printer = Printer();
    const QSet<QString> valid(lstValidPages.begin(), lstValidPages.end());
    const int shift = GetLanguageShift();
    std::exception_ptr printerError;
    int oldCopies = -1;
    bool started = false;
    try {
        oldCopies = printer.Copies();
        printer.SetCopies(1);
        started = true;
        PrintStart();
        printer.SetTitle(FKvProperty.Title());
        printer.BeginDoc();
        const int numBars = NumBars();
        bool firstSheet = true;
        ForEachPrintVisit(FPrinterSetting.Copies(), FPrinterSetting.Collate(), NumPages(), numBars,
                          [&](const TPrintVisit& visit) {
                              if (FAnimatedStatus)
                                  UpdateProgressDlg(Format(GetString(shift, msg::PrintingPage),
                                                           {visit.Page, visit.Bar + 1, visit.Copy}),
                                                    (visit.Page - 1) * numBars + visit.Bar + 1);
                              if (!valid.contains(QString::number(visit.Page))) return;
                              const TPageInfo* page = GetPage(visit.Page - 1, visit.Bar);
                              if (!page) return;
                              if (!firstSheet) printer.NewPage();
                              firstSheet = false;
                              printer.DrawPage(page->Data());
                          });
        printer.EndDoc();
    } catch (const EPrinter&) {
        printerError = std::current_exception();
    } catch (...) {
        if (printer.Printing()) printer.Abort();
        if (oldCopies >= 0) printer.SetCopies(oldCopies);
        if (started) PrintEnd();
        throw;
    }
    // After a printer failure the job is dropped; one still open is closed as far as it got.
    if (printer.Printing()) {
        try {
            printer.EndDoc();
        } catch (const EPrinter&) {
            if (!printerError) printerError = std::current_exception();
        }
    }
    try {
        if (oldCopies >= 0) printer.SetCopies(oldCopies);
    } catch (const EPrinter&) {
        // The printer went away: it keeps the copies it has.
    }
    if (started) PrintEnd();
    if (OnAfterPrint) OnAfterPrint(this);
    if (printerError) std::rethrow_exception(printerError);
}

}  // namespace klv
