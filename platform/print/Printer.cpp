/*
 * Keeps a list of print devices, each with its own device mode, and runs at most one print job at
 * a time on the current one. SetDevices fills the list from the system queues and the virtual
 * printer or from devices handed in, and the geometry queries go through Current(), so they raise
 * ENoPrinter on an empty list. BeginDoc opens the job, the first Canvas() call starts the painter,
 * and EndDoc or DropJob takes both down. While FJob is set, CheckIdle refuses changes to the list,
 * the selection and the modes, so the page geometry answered stays that of the running job.
 */
#include "platform/print/Printer.h"

#include "platform/core/Caches.h"
#include "platform/gfx/MetafilePlayer.h"
#include "platform/gfx/RasterCanvas.h"
#include "platform/print/PrinterError.h"
#include "platform/print/QueuePrinter.h"
#include "platform/print/VirtualPrinter.h"

#include <QDir>
#include <QGuiApplication>
#include <QPrinterInfo>
#include <QStandardPaths>

namespace klv {

namespace {

// A variable that is set counts as on unless it holds one of the four off words, after trimming
// and lower-casing: " Off " gives false, while "1" and "nope" give true.
bool EnvironmentFlag(const char* name, bool otherwise) {
    if (!qEnvironmentVariableIsSet(name)) return otherwise;
    const QString value = qEnvironmentVariable(name).trimmed().toLower();
    return !(value == QLatin1String("0") || value == QLatin1String("no") ||
             value == QLatin1String("false") || value == QLatin1String("off"));
}

std::vector<std::unique_ptr<TPrinterDevice>> DevicesOf(const TPrinterOptions& options,
                                                       int& defaultIndex) {
    std::vector<std::unique_ptr<TPrinterDevice>> devices;
    defaultIndex = 0;
    // Qt answers printer questions through the GUI platform plugin, which exists only once a
    // QGuiApplication does.
    if (options.IncludeSystemQueues &&
        qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        const QString defaultName = QPrinterInfo::defaultPrinterName();
        for (const QPrinterInfo& info : QPrinterInfo::availablePrinters()) {
            if (info.printerName() == defaultName) defaultIndex = int(devices.size());
            devices.push_back(std::make_unique<TQueuePrinter>(info));
        }
        // With no system default the virtual printer becomes the default. It is appended after the
        // queues, so the current size is its future index: two queues take 0 and 1, and the index
        // becomes 2. Testing ShowVirtualPrinter keeps the index inside the list.
        if (defaultName.isEmpty() && !devices.empty() && options.ShowVirtualPrinter)
            defaultIndex = int(devices.size());
    }
    if (options.ShowVirtualPrinter) {
        const QString file = options.VirtualPrinterFile.isEmpty()
                                 ? TPrinterOptions::DefaultVirtualPrinterFile()
                                 : options.VirtualPrinterFile;
        devices.push_back(std::make_unique<TVirtualPrinter>(file));
    }
    return devices;
}

std::unique_ptr<TPrinter>& ProcessPrinter() {
    static std::unique_ptr<TPrinter> printer;
    return printer;
}

}  // namespace

TPrinterOptions TPrinterOptions::FromEnvironment() {
    TPrinterOptions options;
    options.ShowVirtualPrinter = !EnvironmentFlag("KLV_HIDE_VIRTUAL_PRINTER", false);
    options.IncludeSystemQueues = EnvironmentFlag("KLV_SYSTEM_PRINTERS", true);
    options.VirtualPrinterFile = qEnvironmentVariable("KLV_VIRTUAL_PRINTER_FILE");
    return options;
}

QString TPrinterOptions::DefaultVirtualPrinterFile() {
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty() || !QDir(folder).exists()) folder = QDir::homePath();
    return QDir(folder).filePath(QStringLiteral("kalvento-print.pdf"));
}

TPrinter::TPrinter(const TPrinterOptions& options) : FOptions(options) {
    int defaultIndex = 0;
    auto devices = DevicesOf(options, defaultIndex);
    SetDevices(std::move(devices), defaultIndex);
}

TPrinter::TPrinter(std::vector<std::unique_ptr<TPrinterDevice>> devices, int defaultIndex) {
    // Both flags off mark the list as fixed: Refresh tests them and returns early instead of
    // replacing the given devices with the system's.
    FOptions.IncludeSystemQueues = false;
    FOptions.ShowVirtualPrinter = false;
    SetDevices(std::move(devices), defaultIndex);
}

TPrinter::~TPrinter() {
    if (Printing()) DropJob();
}

void TPrinter::SetDevices(std::vector<std::unique_ptr<TPrinterDevice>> devices, int defaultIndex) {
    FEntries.clear();
    for (auto& device : devices) {
        // Read before the push_back, because std::move(device) comes first in the braces and
        // leaves the pointer null for anything evaluated after it.
        TDeviceMode mode = device->DefaultDeviceMode();
        FEntries.push_back(TEntry{std::move(device), mode, std::nullopt, {}});
    }
    // An index outside the list is pulled to the nearest end, so 5 with three devices selects 2;
    // only an empty list has -1.
    FDefaultIndex = FEntries.empty() ? -1 : std::clamp(defaultIndex, 0, int(FEntries.size()) - 1);
    FIndex = FDefaultIndex;
}

// Finds the old current printer by name, since indexes may shift when queues come or go; if the
// name is gone, the default chosen by SetDevices stays. The entries are rebuilt with their default
// device modes, and a pointer obtained from VirtualPrinter() dies with the old entries.
void TPrinter::Refresh() {
    CheckIdle("refresh the printer list");
    if (!FOptions.IncludeSystemQueues && !FOptions.ShowVirtualPrinter) return;  // fixed device list
    const QString current = FIndex >= 0 ? FEntries[FIndex].Device->Name() : QString();
    int defaultIndex = 0;
    auto devices = DevicesOf(FOptions, defaultIndex);
    SetDevices(std::move(devices), defaultIndex);
    const int found = int(Printers().indexOf(current));
    if (found >= 0) FIndex = found;
}

QStringList TPrinter::Printers() const {
    QStringList names;
    for (const TEntry& entry : FEntries) names << entry.Device->Name();
    return names;
}

int TPrinter::PrinterIndex() const { return FIndex; }

void TPrinter::SetPrinterIndex(int index) {
    CheckIdle("change the printer");
    if (FEntries.empty()) Current();
    if (index == -1) index = FDefaultIndex;
    if (index < 0 || index >= int(FEntries.size()))
        throw EPrinter(QStringLiteral("Printer index %1 out of range.").arg(index));
    FIndex = index;
}

TVirtualPrinter* TPrinter::VirtualPrinter() const {
    for (const TEntry& entry : FEntries)
        if (auto* virtualPrinter = dynamic_cast<TVirtualPrinter*>(entry.Device.get()))
            return virtualPrinter;
    return nullptr;
}

const TPrinter::TEntry& TPrinter::Current() const {
    if (FEntries.empty()) throw ENoPrinter(QStringLiteral("There is no printer installed."));
    // FIndex needs no check here: SetDevices clamps it, and the setters store only indexes they
    // have found in the list.
    return FEntries[FIndex];
}

TPrinter::TEntry& TPrinter::Current() {
    return const_cast<TEntry&>(static_cast<const TPrinter*>(this)->Current());
}

void TPrinter::CheckIdle(const char* what) const {
    if (Printing())
        throw EPrinter(QStringLiteral("Cannot %1 while printing.").arg(QLatin1String(what)));
}

QString TPrinter::DeviceName() const { return Current().Device->Name(); }
QString TPrinter::Driver() const { return Current().Device->Driver(); }
QString TPrinter::Port() const { return Current().Device->Port(); }

TDeviceMode TPrinter::DeviceMode() const { return Current().Mode; }

void TPrinter::SetDeviceMode(const TDeviceMode& mode) {
    TEntry& entry = Current();
    CheckIdle("change the printer settings");
    // The merged mode is assigned only once MergeDeviceMode has returned, so an exception leaves
    // the old one. The cached caps need no reset, because DeviceCaps compares modes.
    entry.Mode = MergeDeviceMode(entry.Mode, mode);
}

void TPrinter::GetPrinter(QString& device, QString& driver, QString& port,
                          TDeviceMode& mode) const {
    const TEntry& entry = Current();
    device = entry.Device->Name();
    driver = entry.Device->Driver();
    port = entry.Device->Port();
    mode = entry.Mode;
}

void TPrinter::SetPrinter(const QString& device, const QString&, const QString&,
                          const TDeviceMode& mode) {
    Current();
    CheckIdle("change the printer");
    const QStringList names = Printers();
    int index = int(names.indexOf(device));
    if (index < 0) {
        auto it = std::find_if(names.begin(), names.end(), [&](const QString& name) {
            return name.compare(device, Qt::CaseInsensitive) == 0;
        });
        if (it == names.end())
            throw EPrinter(QStringLiteral("The printer \"%1\" is not installed.").arg(device));
        index = int(it - names.begin());
    }
    // Merged before FIndex changes, so that a rejected mode leaves both the current printer and
    // its settings as they were.
    const TDeviceMode merged = MergeDeviceMode(FEntries[index].Mode, mode);
    FIndex = index;
    FEntries[index].Mode = merged;
}

QPageLayout TPrinter::PageLayout() const {
    const TEntry& entry = Current();
    return entry.Device->PageLayout(entry.Mode);
}

TPrinterCaps TPrinter::DeviceCaps() const {
    const TEntry& entry = Current();
    if (CachesEnabled() && entry.CapsMode == entry.Mode) return entry.Caps;
    entry.Caps = PrinterCapsOf(entry.Device->PageLayout(entry.Mode), entry.Device->Resolution());
    // Stored last: if the layout query throws, the old key still belongs to the old caps.
    entry.CapsMode = entry.Mode;
    return entry.Caps;
}

int TPrinter::GetDeviceCaps(TDeviceCap cap) const { return DeviceCaps().Get(cap); }
int TPrinter::PageWidth() const { return DeviceCaps().HorzRes; }
int TPrinter::PageHeight() const { return DeviceCaps().VertRes; }

int TPrinter::Copies() const { return Current().Mode.dmCopies; }

void TPrinter::SetCopies(int copies) {
    TDeviceMode change;
    change.dmFields = DM_COPIES;
    // Clamped before the cast, which would otherwise wrap: 65537 would turn into 1 copy, but
    // becomes 32767. Negative counts reach MergeDeviceMode as -1.
    change.dmCopies = short(std::clamp(copies, -1, 32767));
    SetDeviceMode(change);
}

void TPrinter::BeginDoc() {
    TEntry& entry = Current();
    if (Printing()) throw EPrinter(QStringLiteral("Printing is already in progress."));
    // If StartJob throws, FJob stays null and no job is open. No painter is started yet; EndDoc
    // relies on that to recognise a job without output.
    FJob = entry.Device->StartJob(entry.Mode, FTitle);
    FPageNumber = 1;
    FAborted = false;
}

void TPrinter::StartPainting() {
    if (FCanvas) return;
    QPagedPaintDevice& device = FJob->PaintDevice();
    // Painting the device itself gives the job vector output: shapes and text, not a bitmap.
    FCanvas = std::make_unique<TRasterCanvas>(&device);
    // Font sizes in points mean the same on paper as on screen: the canvas font measures in
    // device pixels at the printer's resolution, keeping its size.
    TFont& font = FCanvas->Font();
    // Read before the resolution changes and set again after it, so the point size holds: 10
    // points at 600 pixels per inch is about 83 pixels.
    const int size = font.Size();
    font.SetPixelsPerInch(Current().Device->Resolution());
    font.SetSize(size);
    if (!device.paintingActive()) {
        const QString name = DeviceName();
        DropJob();
        throw EPrinter(QStringLiteral("The printer \"%1\" cannot start printing.").arg(name));
    }
}

TCanvas& TPrinter::Canvas() {
    if (!Printing()) throw EPrinter(QStringLiteral("Printing is not in progress."));
    StartPainting();
    return *FCanvas;
}

void TPrinter::DrawPage(const TMetafile& page) {
    DrawPage(page, Rect(0, 0, PageWidth(), PageHeight()));
}

void TPrinter::DrawPage(const TMetafile& page, const TRect& dest) {
    PlayMetafile(Canvas(), page, dest);
}

void TPrinter::NewPage() {
    // Starts the painter if nothing has been drawn yet, so an untouched first page counts as a
    // blank page and EndDoc finishes the job instead of dropping it.
    Canvas();
    if (!FJob->PaintDevice().newPage()) {
        const QString name = DeviceName();
        DropJob();
        throw EPrinter(QStringLiteral("The printer \"%1\" cannot start a new page.").arg(name));
    }
    ++FPageNumber;
}

void TPrinter::EndDoc() {
    if (!Printing()) throw EPrinter(QStringLiteral("Printing is not in progress."));
    if (!FCanvas) {
        DropJob();  // nothing was printed
        return;
    }
    FCanvas.reset();  // ends the painter, which completes the device's output
    // Ownership moves to a local first, so when Finish throws the job is still released and
    // Printing() is already false.
    std::unique_ptr<TPrintJob> job = std::move(FJob);
    FPageNumber = 0;
    job->Finish();
}

void TPrinter::Abort() {
    if (!Printing()) throw EPrinter(QStringLiteral("Printing is not in progress."));
    DropJob();
    FAborted = true;
}

void TPrinter::DropJob() {
    // The job is told first: a queue can cancel only while its painter is still active.
    FJob->Abort();
    // The painter must end while its paint device still exists, and that device belongs to the
    // job, so the job goes last.
    FCanvas.reset();
    FJob.reset();
    FPageNumber = 0;
}

TPrinter& Printer() {
    std::unique_ptr<TPrinter>& printer = ProcessPrinter();
    if (!printer) printer = std::make_unique<TPrinter>();
    return *printer;
}

// Null is accepted: the next Printer() call then creates a fresh one from the environment. A
// reference taken from Printer() earlier stays valid only while the returned owner is kept.
std::unique_ptr<TPrinter> ReplacePrinter(std::unique_ptr<TPrinter> printer) {
    std::swap(ProcessPrinter(), printer);
    return printer;
}

}  // namespace klv
