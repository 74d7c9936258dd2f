// Throughput of the markup filters (HTML, XML, RTF) on text-dense report pages
// (DenseReportPages.h). The pages are walked and written as one file, stacked as ExportTo stacks
// them, so the grid spans the whole report. Reported as pages per second (items_per_second)
// and output megabytes per second (bytes_per_second); pages/s should stay flat from 200 to
// 2,000 pages.

#include "bench/export/DenseReportPages.h"
#include "export/ExportToHTML.h"
#include "export/ExportToRTF.h"
#include "export/ExportToXML.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

using namespace klv;
using klv::bench::DensePage;
using klv::bench::ExportPages;

const std::vector<TMetafile>& Pages(int count) {
    static std::vector<TMetafile> pages;
    while (int(pages.size()) < count) pages.push_back(DensePage(int(pages.size()) + 1));
    return pages;
}

template <class F>
void BM_MarkupExportDensePages(benchmark::State& state) {
    const int count = int(state.range(0));
    const std::vector<TMetafile>& pages = Pages(count);
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("bench.out"));
    std::int64_t bytes = 0;
    for (auto _ : state) {
        F filter;
        ExportPages(filter, pages, size_t(count), file);
        bytes += QFileInfo(file).size();
    }
    state.SetItemsProcessed(state.iterations() * count);
    state.SetBytesProcessed(bytes);
}
BENCHMARK_TEMPLATE(BM_MarkupExportDensePages, TKlvExportToHTML)->Arg(200)->Arg(2000)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_MarkupExportDensePages, TKlvExportToXML)->Arg(200)->Arg(2000)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_MarkupExportDensePages, TKlvExportToRTF)->Arg(200)->Arg(2000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
