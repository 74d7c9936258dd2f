// Prepared-report (.qdx) throughput and the page store's memory per page.
//
// A report of 1,000 text-dense A4 pages (96 dpi: 794 x 1123 pixels; 50 rows of 6 text fields,
// a rule under each row, a header box) is saved to bytes and loaded back; both report MB/s of
// the file. The store memory counter is what one stored page holds: its page record and its
// metafile bytes (each loaded page owns a copy of its drawing).

#include "model/PreparedReport.h"
#include "model/PrintBaseComponent.h"
#include "platform/gfx/MetafileCanvas.h"

#include <benchmark/benchmark.h>

namespace {

using namespace klv;

constexpr int kPages = 1000;
constexpr int kA4Width = 794;
constexpr int kA4Height = 1123;

void DrawDensePage(TCanvas& c, int pageNo) {
    c.Font().SetName(QStringLiteral("Arial"));
    c.SetBkMode(TBackgroundMode::TRANSPARENT);
    c.Rectangle(20, 20, kA4Width - 20, 60);
    c.TextOut(30, 30, QStringLiteral("Monthly sales by region, page %1").arg(pageNo + 1));
    for (int row = 0; row < 50; ++row) {
        const int y = 70 + row * 20;
        for (int col = 0; col < 6; ++col)
            c.TextOut(
                30 + col * 125, y,
                QStringLiteral("Item %1-%2 %3").arg(row).arg(col).arg(row * 37.5 + col, 0, 'f', 2));
        c.MoveTo(30, y + 17);
        c.LineTo(kA4Width - 30, y + 17);
    }
}

// A printable component whose generation is the 1,000 recorded pages (one recording, copied).
class TDenseReport : public TKvPrintBaseComponent {
public:
    TDenseReport() {
        SetAnimatedStatus(false);
        TMetafile page;
        page.SetWidth(kA4Width);
        page.SetHeight(kA4Height);
        {
            TMetafileCanvas canvas(page, nullptr, QStringLiteral("Kalvento"),
                                   QStringLiteral("bench"));
            DrawDensePage(canvas, 0);
        }
        FDrawing = page.Data();
    }
    void PrepareReport() override {
        TKvPrintBaseComponent::PrepareReport();
        BeginDoc();
        std::vector<std::unique_ptr<TPageInfo>> pages;
        for (int p = 0; p < kPages; ++p) {
            auto info = std::make_unique<TPageInfo>();
            info->intNumPage = p;
            info->SetPageWidth(kA4Width);
            info->SetPageHeight(kA4Height);
            info->Data().SetData(FDrawing);
            pages.push_back(std::move(info));
        }
        SetPages(std::move(pages));
        EndDoc();
    }
    qsizetype DrawingSize() const { return FDrawing.size(); }

private:
    QByteArray FDrawing;
};

TDenseReport& Report() {
    static TDenseReport report;
    if (!report.Prepared()) report.PrepareReport();
    return report;
}

void BM_SavePreparedReport(benchmark::State& state) {
    TDenseReport& report = Report();
    int64_t bytes = 0;
    for (auto _ : state) {
        const QByteArray file = SavePreparedReportToBytes(report);
        bytes += file.size();
        benchmark::DoNotOptimize(file.data());
    }
    state.SetBytesProcessed(bytes);
    state.counters["file_MB"] = double(SavePreparedReportToBytes(report).size()) / 1e6;
}
BENCHMARK(BM_SavePreparedReport)->Unit(benchmark::kMillisecond);

void BM_LoadPreparedReport(benchmark::State& state) {
    const QByteArray file = SavePreparedReportToBytes(Report());
    TDenseReport target;
    for (auto _ : state) LoadPreparedReportFromBytes(target, file);
    state.SetBytesProcessed(int64_t(state.iterations()) * file.size());
    state.counters["pages"] = target.PageCount();
    state.counters["store_bytes_per_page"] =
        double(sizeof(TPageInfo) + target.Pages(0)->Data().Data().size());
    state.counters["drawing_bytes_per_page"] = double(Report().DrawingSize());
}
BENCHMARK(BM_LoadPreparedReport)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
