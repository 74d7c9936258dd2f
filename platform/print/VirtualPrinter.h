#pragma once
// The built-in virtual printer "Kalvento Virtual Printer": A4 by default, 600 dpi, 1/6 inch
// unprintable strips on every side. A job becomes a PDF file; the file is written under a
// temporary name and renamed into place when the job ends, so an aborted or failed job leaves
// the previous file untouched.

#include "platform/print/PrinterDevice.h"

namespace klv {

class TVirtualPrinter : public TPrinterDevice {
public:
    static constexpr int kResolution = 600;
    static constexpr qreal kMarginPoints = 12.0;  // 1/6 inch = 100 device pixels

    explicit TVirtualPrinter(QString outputFile);

    static QString DeviceNameText();  // "Kalvento Virtual Printer"

    const QString& OutputFile() const { return FOutputFile; }
    void SetOutputFile(const QString& fileName) { FOutputFile = fileName; }

    QString Name() const override;
    QString Driver() const override;
    QString Port() const override;  // the output file
    int Resolution() const override { return kResolution; }
    TDeviceMode DefaultDeviceMode() const override;
    QPageLayout PageLayout(const TDeviceMode& mode) const override;
    std::unique_ptr<TPrintJob> StartJob(const TDeviceMode& mode, const QString& title) override;

private:
    QString FOutputFile;
};

}  // namespace klv
