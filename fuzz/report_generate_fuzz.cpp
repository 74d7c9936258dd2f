// Generation from a stored report: the bytes are loaded as a .klv, every dataset name it mentions
// gets a small memory dataset, and Prepare runs for a few pages. Load errors and the report's own
// faults are klv exceptions; nothing may crash, hang or read out of bounds.
// Seeds: the sample reports (kalvento-sample-reports) and tests/data/model/*.klv.

#include "fuzz/GenerationHarness.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    klv::fuzz::StartEngine(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    klv::TComponent holder;
    auto* manager = new klv::TKlvDataManager(&holder);
    klv::fuzz::BindMemoryData(klv::fuzz::NamesUsed(bytes), *manager, holder);
    auto* report = new klv::TKalvento(&holder);
    report->SetDataManager(manager);
    try {
        report->LoadReportFromBytes(bytes, QStringLiteral("fuzz.klv"));
    } catch (const klv::Exception&) {
        return 0;
    }
    klv::fuzz::PrepareSome(*report);
    return 0;
}
