#pragma once
// Printers for the model tests: devices with chosen resolution and unprintable strips, put in
// place of the process printer for one test.

#include "platform/print/DeviceMode.h"
#include "platform/print/Printer.h"
#include "platform/print/PrinterDevice.h"
#include "platform/print/PrinterError.h"

#include <QMarginsF>
#include <memory>
#include <vector>

namespace klv::test {

class TFakePrinterDevice : public TPrinterDevice {
public:
    // `strips`: unprintable left, top, right, bottom strips in points (1/72 inch).
    TFakePrinterDevice(QString name, int ppi, QMarginsF strips, TDeviceMode mode,
                       QString driver = QStringLiteral("fake"))
        : FName(std::move(name)),
          FDriver(std::move(driver)),
          FPpi(ppi),
          FStrips(strips),
          FMode(mode) {}

    QString Name() const override { return FName; }
    QString Driver() const override { return FDriver; }
    QString Port() const override { return QStringLiteral("null:"); }
    int Resolution() const override { return FPpi; }
    TDeviceMode DefaultDeviceMode() const override { return FMode; }
    QPageLayout PageLayout(const TDeviceMode& mode) const override {
        return QPageLayout(PageSizeOf(mode), OrientationOf(mode), FStrips, QPageLayout::Point,
                           FStrips);
    }
    std::unique_ptr<TPrintJob> StartJob(const TDeviceMode&, const QString&) override {
        throw EPrinter(QStringLiteral("fake printers do not print"));
    }

private:
    QString FName;
    QString FDriver;
    int FPpi;
    QMarginsF FStrips;
    TDeviceMode FMode;
};

// A4 portrait at 288 dpi (4 device pixels a point, 3 a screen pixel at 96 PPI) with strips of
// 15, 30, 6 and 12 points: 60, 120, 24 and 48 device pixels.
inline TDeviceMode A4Portrait() {
    return DeviceModeOf(QPageSize(QPageSize::A4), QPageLayout::Portrait);
}
inline std::unique_ptr<TPrinterDevice> FakeA4(QString name = QStringLiteral("Fake A4"),
                                              TDeviceMode mode = A4Portrait(), int ppi = 288,
                                              QString driver = QStringLiteral("fake")) {
    return std::make_unique<TFakePrinterDevice>(std::move(name), ppi, QMarginsF(15, 30, 6, 12),
                                                mode, std::move(driver));
}

// Replaces the process printer for the lifetime of the object.
class TScopedPrinter {
public:
    explicit TScopedPrinter(std::vector<std::unique_ptr<TPrinterDevice>> devices)
        : FPrevious(ReplacePrinter(std::make_unique<TPrinter>(std::move(devices), 0))) {}
    explicit TScopedPrinter(std::unique_ptr<TPrinterDevice> device)
        : TScopedPrinter(One(std::move(device))) {}
    ~TScopedPrinter() { ReplacePrinter(std::move(FPrevious)); }
    TScopedPrinter(const TScopedPrinter&) = delete;
    TScopedPrinter& operator=(const TScopedPrinter&) = delete;

    // No printer at all.
    static std::vector<std::unique_ptr<TPrinterDevice>> None() { return {}; }

private:
    static std::vector<std::unique_ptr<TPrinterDevice>> One(
        std::unique_ptr<TPrinterDevice> device) {
        std::vector<std::unique_ptr<TPrinterDevice>> devices;
        devices.push_back(std::move(device));
        return devices;
    }
    std::unique_ptr<TPrinter> FPrevious;
};

}  // namespace klv::test
