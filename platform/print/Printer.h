#pragma once
// TPrinter: the printers of the machine and the print job, as the report engine sees them.
//
// The list holds the system print queues (CUPS through Qt PrintSupport; only when a
// QGuiApplication exists) followed by the built-in virtual printer, which prints into a PDF file.
// One printer is current; its device mode (paper, orientation, source, duplex, copies, collation)
// decides the page geometry answered in device pixels, and a job prints with it. Each printer
// keeps its own device mode while another one is current.
//
// Settings (TPrinterOptions::FromEnvironment, read when the process printer is first used):
//   KLV_HIDE_VIRTUAL_PRINTER=1   the virtual printer is not listed
//   KLV_SYSTEM_PRINTERS=0        system queues are not listed
//   KLV_VIRTUAL_PRINTER_FILE     the PDF file the virtual printer writes
//                                (default: kalvento-print.pdf in the documents folder, else home)
//
// With no printer listed every query of the current printer raises ENoPrinter; Printers() is
// then empty and PrinterIndex() is -1. Used from one thread at a time.

#include "platform/print/DeviceMode.h"
#include "platform/print/PrinterDevice.h"
#include "platform/print/PrinterGeometry.h"

#include <QStringList>
#include <memory>
#include <optional>
#include <vector>

namespace klv {

class TCanvas;
class TMetafile;
class TRasterCanvas;
class TVirtualPrinter;
struct TRect;

struct TPrinterOptions {
    bool ShowVirtualPrinter = true;
    bool IncludeSystemQueues = true;
    QString VirtualPrinterFile;  // empty: the default file

    static TPrinterOptions FromEnvironment();
    static QString DefaultVirtualPrinterFile();
};

class TPrinter {
public:
    explicit TPrinter(const TPrinterOptions& options = TPrinterOptions::FromEnvironment());
    // A printer over the given devices (tests, embedding); `defaultIndex` is the default printer.
    explicit TPrinter(std::vector<std::unique_ptr<TPrinterDevice>> devices, int defaultIndex = 0);
    ~TPrinter();
    TPrinter(const TPrinter&) = delete;
    TPrinter& operator=(const TPrinter&) = delete;

    QStringList Printers() const;
    int PrinterIndex() const;  // -1 when no printer is listed
    // -1 selects the default printer. EPrinter for another index outside the list or while
    // printing, ENoPrinter when the list is empty.
    void SetPrinterIndex(int index);

    // The virtual printer when it is listed, else nullptr.
    TVirtualPrinter* VirtualPrinter() const;

    // Identity of the current printer.
    QString DeviceName() const;
    QString Driver() const;
    QString Port() const;

    // The current printer's device mode, with every supported field declared.
    TDeviceMode DeviceMode() const;
    // Applies the fields `mode` declares (see MergeDeviceMode); EPrinter for invalid values or
    // while printing, the device mode then unchanged.
    void SetDeviceMode(const TDeviceMode& mode);

    // The platform's exchange of the current printer. SetPrinter makes the printer named
    // `device` current (exact name first, then ignoring case; EPrinter when none is) and applies
    // `mode`; driver and port are not needed to find it and are ignored.
    void GetPrinter(QString& device, QString& driver, QString& port, TDeviceMode& mode) const;
    void SetPrinter(const QString& device, const QString& driver, const QString& port,
                    const TDeviceMode& mode);

    TPrinterCaps DeviceCaps() const;
    int GetDeviceCaps(TDeviceCap cap) const;
    QPageLayout PageLayout() const;
    int PageWidth() const;   // printable width, device pixels
    int PageHeight() const;  // printable height, device pixels

    int Copies() const;  // dmCopies of the current printer
    void SetCopies(int copies);
    const QString& Title() const { return FTitle; }
    void SetTitle(const QString& title) { FTitle = title; }

    // The job. BeginDoc opens page 1; NewPage closes the current page and opens the next;
    // EndDoc completes the job, Abort drops it. A job in which nothing was painted and no
    // page was added prints nothing (the virtual printer then writes no file). EPrinter when
    // called out of order or when the device fails; after a failure the job is dropped.
    void BeginDoc();
    void NewPage();
    void EndDoc();
    void Abort();
    bool Printing() const { return FJob != nullptr; }
    bool Aborted() const { return FAborted; }
    int PageNumber() const { return FPageNumber; }  // 1-based page of the job, 0 outside one

    // The canvas of the current page, in device pixels with the origin at the printable area's
    // top-left corner; its font measures at the printer's resolution (Font().PixelsPerInch()).
    // Valid until the job ends; EPrinter outside a job.
    TCanvas& Canvas();
    // Plays a recorded page onto the current page, scaled into dest (device pixels); without
    // dest over the whole printable area (0, 0, PageWidth, PageHeight), as pages are printed.
    void DrawPage(const TMetafile& page);
    void DrawPage(const TMetafile& page, const TRect& dest);

    // Reads the system queues again; the current printer stays current when it is still listed.
    void Refresh();

private:
    struct TEntry {
        std::unique_ptr<TPrinterDevice> Device;
        TDeviceMode Mode;
        // The caps last worked out and the mode they were worked out for: a device's layout
        // depends on the mode alone, and generation asks for the caps many times a page.
        mutable std::optional<TDeviceMode> CapsMode;
        mutable TPrinterCaps Caps;
    };

    const TEntry& Current() const;  // ENoPrinter when the list is empty
    TEntry& Current();
    void CheckIdle(const char* what) const;
    void StartPainting();
    void DropJob();
    void SetDevices(std::vector<std::unique_ptr<TPrinterDevice>> devices, int defaultIndex);

    TPrinterOptions FOptions;
    std::vector<TEntry> FEntries;
    int FIndex = -1;
    int FDefaultIndex = -1;
    QString FTitle;
    std::unique_ptr<TPrintJob> FJob;
    std::unique_ptr<TRasterCanvas> FCanvas;  // exists once the first page has been started
    int FPageNumber = 0;
    bool FAborted = false;
};

// The process-wide printer, created from the environment on first use.
TPrinter& Printer();
// Replaces the process-wide printer and returns the previous one (nullptr when none was made).
std::unique_ptr<TPrinter> ReplacePrinter(std::unique_ptr<TPrinter> printer);

}  // namespace klv
