// The preview window over a 10,000-page prepared report: opening it and showing page 1 (from
// the file, and from pages already in memory), and flipping between two text-dense pages at
// 100 %. Targets: page 1 within 200 ms, a flip within 16 ms. Runs offscreen.
#include "model/PreparedReport.h"
#include "preview/Preview.h"
#include "preview/PreviewWindow.h"
#include "tests/preview/PreviewTestReport.h"

#include <benchmark/benchmark.h>
#include <QApplication>
#include <QTemporaryDir>
#include <QToolButton>

namespace {

constexpr int kPages = 10000;
constexpr int kDenseLines = 60;

// The report and its file, made once.
struct TFixture {
    QTemporaryDir Dir;
    QString File;
    klv::test::TLabelledReport Report{{kPages}, kDenseLines};
    TFixture() {
        Report.Prepare();
        File = Dir.filePath(QStringLiteral("large.qdx"));
        klv::SavePreparedReport(Report, File);
    }
};

TFixture& Fixture() {
    static TFixture fixture;
    return fixture;
}

void ShowPageOne(klv::TKvPrintBaseComponent& report) {
    klv::TfrmKvPreview window;
    window.SetReport(&report);
    window.show();
    benchmark::DoNotOptimize(window.KlvPreview->PaintSurface()->grab());
    benchmark::DoNotOptimize(window.KlvPreview->PageNumber());
}

void BM_OpenFileAndShowPageOne(benchmark::State& state) {
    const QString file = Fixture().File;
    for (auto _ : state) {
        klv::test::TLabelledReport report;
        klv::LoadPreparedReport(report, file);
        ShowPageOne(report);
    }
}
BENCHMARK(BM_OpenFileAndShowPageOne)->Unit(benchmark::kMillisecond);

// The part of the above that reading the file takes.
void BM_LoadFileOnly(benchmark::State& state) {
    const QString file = Fixture().File;
    for (auto _ : state) {
        klv::test::TLabelledReport report;
        klv::LoadPreparedReport(report, file);
        benchmark::DoNotOptimize(report.PageCount());
    }
}
BENCHMARK(BM_LoadFileOnly)->Unit(benchmark::kMillisecond);

void BM_OpenStoredPagesAndShowPageOne(benchmark::State& state) {
    klv::TKvPrintBaseComponent& report = Fixture().Report;
    for (auto _ : state) ShowPageOne(report);
}
BENCHMARK(BM_OpenStoredPagesAndShowPageOne)->Unit(benchmark::kMillisecond);

void BM_FlipDensePageAt100(benchmark::State& state) {
    klv::TfrmKvPreview window;
    window.SetReport(&Fixture().Report);
    window.resize(900, 1260);
    window.show();
    window.btnZoomTo100->click();
    bool forward = true;
    for (auto _ : state) {
        forward ? window.NextPage() : window.PriorPage();
        forward = !forward;
        benchmark::DoNotOptimize(window.KlvPreview->PaintSurface()->grab());
    }
}
BENCHMARK(BM_FlipDensePageAt100)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen")
                                                                    : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
