#pragma once
// A system print queue (CUPS, through Qt PrintSupport). Page sizes, orientation, duplex, paper
// source, copies and collation of the device mode become the QPrinter settings of the job; the
// unprintable strips are the queue's minimum margins for the chosen paper.

#include "platform/print/PrinterDevice.h"

#include <QPrinterInfo>

namespace klv {

class TQueuePrinter : public TPrinterDevice {
public:
    explicit TQueuePrinter(const QPrinterInfo& info);
    ~TQueuePrinter() override;

    QString Name() const override;
    QString Driver() const override;  // make and model, "CUPS" when the queue names none
    QString Port() const override;    // "cups:<queue>"
    int Resolution() const override;
    TDeviceMode DefaultDeviceMode() const override;
    QPageLayout PageLayout(const TDeviceMode& mode) const override;
    std::unique_ptr<TPrintJob> StartJob(const TDeviceMode& mode, const QString& title) override;

private:
    QPrinterInfo FInfo;
    std::unique_ptr<QPrinter> FProbe;  // answers geometry questions; never printed on
};

}  // namespace klv
