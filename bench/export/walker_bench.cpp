// Throughput of the metafile walker and of the filters built on it.
//
// The page: a recorded A4 page (96 dpi) of a list report, 55 detail rows of five fields under a
// header with a box, a rule under every row. Walk: pieces collected by the walker, reported as
// records/s and pages/s. CSV and text: whole single-page exports including grid building and
// writing the file, reported as pages/s and output MB/s; and whole reports of that page
// exported into one file (pages stacked as ExportTo stacks them), where the grid of the CSV
// filter spans every page: pages/s should stay flat as the report grows.

#include "export/ExportAttributes.h"
#include "export/ExportToCSV.h"
#include "export/ExportToText.h"
#include "platform/gfx/Metafile.h"
#include "platform/gfx/MetafileCanvas.h"
#include "platform/gfx/ReferenceDevice.h"

#include <benchmark/benchmark.h>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTemporaryDir>

namespace {

using namespace klv;

TMetafile ListPage() {
    TMetafile page;
    page.SetWidth(794);
    page.SetHeight(1123);
    TMetafileCanvas c(page, nullptr, QStringLiteral("Kalvento"), QStringLiteral("walker bench"));
    c.Font().SetName(QStringLiteral("Arial"));
    c.Font().SetHeight(-13);
    c.SetBkMode(TBackgroundMode::TRANSPARENT);
    c.Rectangle(20, 20, 774, 56);
    c.TextOut(30, 30, QStringLiteral("Customer list"));
    c.Font().SetHeight(-11);
    for (int row = 0; row < 55; ++row) {
        const int y = 64 + row * 19;
        c.TextOut(30, y, QStringLiteral("%1").arg(10000 + row));
        c.TextOut(110, y, QStringLiteral("Customer name %1").arg(row));
        c.TextOut(330, y, QStringLiteral("Street %1, Town").arg(row * 7));
        c.TextOut(560, y,
                  QStringLiteral("%1.%2").arg(row * 13).arg(row % 100, 2, 10, QLatin1Char('0')));
        c.TextOut(680, y, QStringLiteral("2026-12-%1").arg(row % 28 + 1, 2, 10, QLatin1Char('0')));
        c.MoveTo(30, y + 16);
        c.LineTo(764, y + 16);
    }
    return page;
}

int64_t RecordCount(const TMetafile& page) { return page.Header().Records; }

void BM_WalkListPage(benchmark::State& state) {
    const TMetafile page = ListPage();
    TKlvExportAttributes walker;
    walker.SetRecordKinds(
        {TKlvMFERecordKind::rkText, TKlvMFERecordKind::rkLine, TKlvMFERecordKind::rkRectangle});
    walker.StartExport();
    TReferenceDevice device;
    for (auto _ : state) {
        EnumerateIntoFilter(page, device, walker);
        benchmark::DoNotOptimize(walker.Records().size());
        walker.StartExport();  // drops the pieces of the walk
    }
    const double pages = double(state.iterations());
    state.counters["records/s"] =
        benchmark::Counter(pages * double(RecordCount(page)), benchmark::Counter::kIsRate);
    state.counters["pages/s"] = benchmark::Counter(pages, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_WalkListPage)->Unit(benchmark::kMicrosecond);

template <class Filter>
void BM_ExportListPage(benchmark::State& state) {
    const TMetafile page = ListPage();
    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("page.out"));
    for (auto _ : state) {
        Filter filter;
        filter.SaveMetafileToFile(&page, name);
    }
    const double pages = double(state.iterations());
    state.counters["pages/s"] = benchmark::Counter(pages, benchmark::Counter::kIsRate);
    state.counters["MB/s"] = benchmark::Counter(pages * double(QFileInfo(name).size()) / 1e6,
                                                benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ExportListPage<TKlvExportToCSV>)
    ->Name("BM_CsvListPage")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ExportListPage<TKlvExportToText>)
    ->Name("BM_TextListPage")
    ->Unit(benchmark::kMicrosecond);

// `pages` copies of the list page exported into one file, stacked downwards.
template <class Filter>
void BM_ExportListReport(benchmark::State& state) {
    const TMetafile page = ListPage();
    const int pages = int(state.range(0));
    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("report.out"));
    for (auto _ : state) {
        Filter filter;
        filter.intPageWidth = filter.intTotalWidth = page.Width();
        filter.intPageHeight = page.Height();
        filter.intTotalHeight = pages * page.Height();
        TReferenceDevice device;
        filter.StartExport();
        for (int p = 0; p < pages; ++p) {
            filter.NewPage(p, 0);
            filter.intOffsetY = p * page.Height();
            EnumerateIntoFilter(page, device, filter);
            filter.PageProcessed(page);
        }
        filter.SaveToFile(name);
        filter.EndExport();
    }
    const double exported = double(state.iterations()) * pages;
    state.counters["pages/s"] = benchmark::Counter(exported, benchmark::Counter::kIsRate);
    state.counters["MB/s"] =
        benchmark::Counter(double(state.iterations()) * double(QFileInfo(name).size()) / 1e6,
                           benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ExportListReport<TKlvExportToCSV>)
    ->Name("BM_CsvListReport")
    ->Arg(200)
    ->Arg(2000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExportListReport<TKlvExportToText>)
    ->Name("BM_TextListReport")
    ->Arg(200)
    ->Arg(2000)
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);  // text measurement while recording
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
