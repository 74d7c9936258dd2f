#pragma once
// One printer as TPrinter lists it: identity, resolution, default settings, page geometry and
// print jobs. Implementations: the built-in virtual printer (PDF file) and a system print queue.

#include "platform/print/DeviceMode.h"

#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QString>
#include <memory>

namespace klv {

// A running job. The paint device is painted in device pixels with the origin at the top-left
// corner of the printable area (the unprintable strips lie at negative or beyond-printable
// coordinates), as a printer device context is.
class TPrintJob {
public:
    virtual ~TPrintJob() = default;
    virtual QPagedPaintDevice& PaintDevice() = 0;
    // Completes the job after the painter has ended; EPrinter when the output cannot be finished.
    virtual void Finish() = 0;
    // Drops the job: nothing is printed, no file is left behind.
    virtual void Abort() = 0;
};

class TPrinterDevice {
public:
    virtual ~TPrinterDevice() = default;
    virtual QString Name() const = 0;
    virtual QString Driver() const = 0;
    virtual QString Port() const = 0;
    virtual int Resolution() const = 0;  // pixels per inch, both directions
    virtual TDeviceMode DefaultDeviceMode() const = 0;
    // The page of a device mode with the device's unprintable strips as margins.
    virtual QPageLayout PageLayout(const TDeviceMode& mode) const = 0;
    // EPrinter when the job cannot be started.
    virtual std::unique_ptr<TPrintJob> StartJob(const TDeviceMode& mode, const QString& title) = 0;
};

}  // namespace klv
