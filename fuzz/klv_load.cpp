// Feeds arbitrary bytes to the report-file reader: it must raise klv exceptions only, never
// crash, leak or read out of bounds, and a failed load must leave the report usable. Seeds: any
// .klv file (tests write them), or the banner field followed by a component resource.
#include "fuzz/FuzzLimits.h"
#include "model/ControlRegistry.h"
#include "model/Kalvento.h"
#include "platform/print/Printer.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = [] {
        klv::RegisterReportModelClasses();
        klv::fuzz::SetFuzzLimits();
        // No printers: loading skips the printer read-back, which would only slow the runs.
        klv::ReplacePrinter(std::make_unique<klv::TPrinter>(
            std::vector<std::unique_ptr<klv::TPrinterDevice>>{}, 0));
        return true;
    }();
    (void)ready;
    const QByteArray bytes =
        QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    klv::TKalvento report;
    try {
        report.LoadReportFromBytes(bytes, QStringLiteral("fuzz.klv"));
    } catch (const klv::Exception&) {}
    (void)report.SaveReportToBytes();
    return 0;
}
