/*
 * Runs print jobs on a system queue through QPrinter. The device keeps one probe QPrinter for
 * resolution and margins, while each job builds a QPrinter of its own, so geometry queries do not
 * change the settings of a running job. StartJob turns the device mode into a layout with
 * PageLayout and hands both to the job, which applies them in its constructor, before painting can
 * begin.
 */
#include "platform/print/QueuePrinter.h"

#include "platform/print/PrinterError.h"

#include <QPrinter>

namespace klv {

namespace {

void Configure(QPrinter& printer, const TDeviceMode& mode, const QPageLayout& layout) {
    // With full page off, the origin is the corner of the printable area, as TPrintJob promises.
    printer.setFullPage(false);
    printer.setPageLayout(layout);
    printer.setDuplex(DuplexModeOf(mode));
    printer.setPaperSource(PaperSourceOf(mode));
    printer.setCopyCount(mode.dmCopies);
    printer.setCollateCopies(mode.dmCollate == DMCOLLATE_TRUE);
}

class TQueueJob : public TPrintJob {
public:
    TQueueJob(const QPrinterInfo& info, const TDeviceMode& mode, const QPageLayout& layout,
              const QString& title)
        : FPrinter(info, QPrinter::HighResolution) {
        if (!FPrinter.isValid())
            throw EPrinter(
                QStringLiteral("The printer \"%1\" is not available.").arg(info.printerName()));
        FPrinter.setOutputFormat(QPrinter::NativeFormat);
        FPrinter.setDocName(title);
        Configure(FPrinter, mode, layout);
    }

    QPagedPaintDevice& PaintDevice() override { return FPrinter; }

    void Finish() override {
        if (FPrinter.printerState() == QPrinter::Error)
            throw EPrinter(QStringLiteral("The printer \"%1\" reported an error.")
                               .arg(FPrinter.printerName()));
    }

    void Abort() override { FPrinter.abort(); }

private:
    QPrinter FPrinter;
};

}  // namespace

TQueuePrinter::TQueuePrinter(const QPrinterInfo& info)
    : FInfo(info), FProbe(std::make_unique<QPrinter>(info, QPrinter::HighResolution)) {}

TQueuePrinter::~TQueuePrinter() = default;

QString TQueuePrinter::Name() const { return FInfo.printerName(); }

QString TQueuePrinter::Driver() const {
    const QString model = FInfo.makeAndModel();
    return model.isEmpty() ? QStringLiteral("CUPS") : model;
}

QString TQueuePrinter::Port() const { return QStringLiteral("cups:") + FInfo.printerName(); }

int TQueuePrinter::Resolution() const { return FProbe->resolution(); }

TDeviceMode TQueuePrinter::DefaultDeviceMode() const {
    // A queue that reports no valid default page size falls back to A4.
    const QPageSize size = FInfo.defaultPageSize();
    TDeviceMode mode =
        DeviceModeOf(size.isValid() ? size : QPageSize(QPageSize::A4), QPageLayout::Portrait);
    mode.dmDuplex = DuplexCodeOf(FInfo.defaultDuplexMode());
    return mode;
}

QPageLayout TQueuePrinter::PageLayout(const TDeviceMode& mode) const {
    // The paper is set first because the minimum margins depend on it. The strips then serve both
    // as the margins and as their lower limit, so the printable area starts exactly where the
    // queue can print.
    FProbe->setPageSize(PageSizeOf(mode));
    const QMarginsF strips = FProbe->pageLayout().minimumMargins();
    const QPageLayout::Unit unit = FProbe->pageLayout().units();
    return QPageLayout(PageSizeOf(mode), OrientationOf(mode), strips, unit, strips);
}

std::unique_ptr<TPrintJob> TQueuePrinter::StartJob(const TDeviceMode& mode, const QString& title) {
    return std::make_unique<TQueueJob>(FInfo, mode, PageLayout(mode), title);
}

}  // namespace klv
