// Throughput of the picture filters over 2,000 text-dense pages (DensePage.h): each page replayed
// onto its own picture and written, as a separate-page export does (the files overwrite one
// another, so the disk holds one), and EMF also as one metafile of all pages stacked. Reported
// as pages per second (items_per_second) and output megabytes per second (bytes_per_second).

#include "bench/export/DensePage.h"
#include "export/ExportToBMP.h"
#include "export/ExportToEMF.h"
#include "export/ExportToTIFF.h"
#include "export/ExportToWMF.h"
#include "platform/gfx/ReferenceDevice.h"

#include <benchmark/benchmark.h>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTemporaryDir>

namespace {

using namespace klv;
using bench::kA4Height;
using bench::kA4Width;

constexpr int kPages = 2000;

const std::vector<TMetafile>& Pages() {
    static const std::vector<TMetafile> pages = [] {
        std::vector<TMetafile> made;
        for (int i = 0; i < kPages; ++i) made.push_back(bench::DensePage(i + 1));
        return made;
    }();
    return pages;
}

// The protocol as ExportTo drives it; returns the bytes written.
int64_t ExportPages(TKlvExport& filter, bool separatePages, const QString& fileName) {
    const std::vector<TMetafile>& pages = Pages();
    filter.intPageWidth = filter.intTotalWidth = kA4Width;
    filter.intPageHeight = kA4Height;
    filter.intTotalHeight = separatePages ? kA4Height : kA4Height * int(pages.size());
    TReferenceDevice device;
    int64_t bytes = 0;
    filter.StartExport();
    for (size_t k = 0; k < pages.size(); ++k) {
        filter.NewPage(int(k), 0);
        if (!separatePages) filter.intOffsetY = int(k) * kA4Height;
        EnumerateIntoFilter(pages[k], device, filter);
        filter.PageProcessed(pages[k]);
        if (separatePages) {
            filter.SaveToFile(fileName);
            bytes += QFileInfo(fileName).size();
        }
    }
    if (!separatePages) {
        filter.SaveToFile(fileName);
        bytes += QFileInfo(fileName).size();
    }
    filter.EndExport();
    return bytes;
}

void BM_PictureExport(benchmark::State& state, TKlvExportClass filterClass, bool separatePages,
                      const char* name) {
    Pages();
    QTemporaryDir dir;
    const QString file = dir.filePath(QString::fromLatin1(name));
    int64_t bytes = 0;
    for (auto _ : state) {
        std::unique_ptr<TPersistent> filter(filterClass->Create(nullptr));
        bytes += ExportPages(dynamic_cast<TKlvExport&>(*filter), separatePages, file);
    }
    state.SetItemsProcessed(state.iterations() * kPages);
    state.SetBytesProcessed(bytes);
}

BENCHMARK_CAPTURE(BM_PictureExport, EmfOneFile, &TKlvExportToEMF::StaticClassInfo(), false,
                  "all.emf")
    ->Iterations(1)
    ->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(BM_PictureExport, EmfSeparatePages, &TKlvExportToEMF::StaticClassInfo(), true,
                  "page.emf")
    ->Iterations(1)
    ->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(BM_PictureExport, WmfSeparatePages, &TKlvExportToWMF::StaticClassInfo(), true,
                  "page.wmf")
    ->Iterations(1)
    ->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(BM_PictureExport, BmpSeparatePages, &TKlvExportToBMP::StaticClassInfo(), true,
                  "page.bmp")
    ->Iterations(1)
    ->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(BM_PictureExport, TiffSeparatePages, &TKlvExportToTIFF::StaticClassInfo(), true,
                  "page.tif")
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

}  // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
