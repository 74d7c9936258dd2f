// The `info` describers: the bytes are read as a report definition, a prepared report and an
// enhanced metafile in turn, and each that reads is described. Only klv exceptions may come out.
// Seeds: tests/data/model/*.klv, *.qdx and tests/data/gfx/emf/*.emf.

#include "apps/kalvento/ReportInfo.h"
#include "fuzz/GenerationHarness.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    klv::fuzz::StartEngine(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    try {
        klv::TKalvento report;
        report.LoadReportFromBytes(bytes, QStringLiteral("fuzz.klv"));
        (void)klv::cli::DescribeReport(report);
    } catch (const klv::Exception&) {}
    try {
        klv::TByteCursor cursor(bytes, QStringLiteral("fuzz.qdx"));
        (void)klv::cli::DescribePrepared(klv::ReadPreparedReport(cursor));
    } catch (const klv::Exception&) {}
    try {
        (void)klv::cli::DescribeMetafile(bytes);
    } catch (const klv::Exception&) {}
    return 0;
}
