// PDF export throughput: recorded pages of report-like density (a header band, 50 rows of six
// fields with a rule under each row) walked and written as one PDF file. Reported as pages per
// second (items_per_second) and output megabytes per second (bytes_per_second).

#include "bench/export/DenseReportPages.h"
#include "export/ExportToPDF.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

using namespace klv;
using klv::bench::DensePage;
using klv::bench::ExportPages;

void BM_PdfExportDensePages(benchmark::State& state) {
    const int count = int(state.range(0));
    std::vector<TMetafile> pages;
    for (int i = 0; i < count; ++i) pages.push_back(DensePage(i + 1));
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("bench.pdf"));
    std::int64_t bytes = 0;
    for (auto _ : state) {
        TKlvExportToPDF pdf;
        ExportPages(pdf, pages, pages.size(), file);
        bytes += QFileInfo(file).size();
    }
    state.SetItemsProcessed(state.iterations() * count);
    state.SetBytesProcessed(bytes);
}
BENCHMARK(BM_PdfExportDensePages)->Arg(1)->Arg(20)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
