// PDF export throughput: recorded pages of report-like density (a header band, 50 rows of six
// fields with a rule under each row) walked and written as one PDF file. Reported as pages per
// second (items_per_second), output megabytes per second (bytes_per_second) and the file size.
//
// Second argument: 0 Latin texts in 8-bit fonts with hexadecimal streams and UnicodeFonts off
// (the export as it was before composite fonts); 1 the same texts in Polish and Russian, which need
// the composite fonts, with Flate (the command line's defaults); 2 those texts with Flate but
// UnicodeFonts off, so that the difference in size to 1 is what the composite fonts add.
//
// CPU time is the process's: with Flate the page streams are deflated on a worker thread when the
// process may use more than one core. Pinned to one core (taskset -c N) there is no worker, and
// pages per second are those of one core.

#include "bench/export/DensePage.h"
#include "export/ExportToPDF.h"
#include "platform/gfx/ReferenceDevice.h"

#include <benchmark/benchmark.h>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTemporaryDir>

namespace {

using namespace klv;
using bench::DensePage;
using bench::kA4Height;
using bench::kA4Width;

enum TMode { kLatinHex = 0, kUnicodeFlate = 1, kEightBitFlate = 2 };

void ExportPages(TKlvExportToPDF& pdf, const std::vector<TMetafile>& pages,
                 const QString& fileName) {
    pdf.intPageWidth = pdf.intTotalWidth = kA4Width;
    pdf.intPageHeight = kA4Height;
    pdf.intTotalHeight = kA4Height * int(pages.size());
    TReferenceDevice device;
    pdf.StartExport();
    for (size_t k = 0; k < pages.size(); ++k) {
        pdf.NewPage(int(k), 0);
        pdf.intOffsetY = int(k) * kA4Height;
        EnumerateIntoFilter(pages[k], device, pdf);
        pdf.PageProcessed(pages[k]);
    }
    pdf.SaveToFile(fileName);
    pdf.EndExport();
}

void BM_PdfExportDensePages(benchmark::State& state) {
    const int count = int(state.range(0));
    const auto mode = TMode(state.range(1));
    std::vector<TMetafile> pages;
    for (int i = 0; i < count; ++i) pages.push_back(DensePage(i + 1, mode != kLatinHex));
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("bench.pdf"));
    std::int64_t bytes = 0;
    for (auto _ : state) {
        TKlvExportToPDF pdf;
        if (mode != kLatinHex) pdf.SetCompression(TKlvECompression::seFlate);
        pdf.SetUnicodeFonts(mode == kUnicodeFlate);
        ExportPages(pdf, pages, file);
        bytes += QFileInfo(file).size();
    }
    state.SetItemsProcessed(state.iterations() * count);
    state.SetBytesProcessed(bytes);
    state.counters["file_KB"] = double(QFileInfo(file).size()) / 1024;
}
BENCHMARK(BM_PdfExportDensePages)
    ->ArgsProduct({{1, 20}, {kLatinHex, kUnicodeFlate, kEightBitFlate}})
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
