// The design surface over a report of 500 labels in five bands: opening the stored report and
// showing the whole surface (target 300 ms), and moving a selection of 50 of them by a pixel and
// repainting what changed. The counter RepaintedShare is the repainted area over the surface's.
// Runs offscreen.
#include "designer/DesignSurface.h"
#include "model/ControlRegistry.h"
#include "model/KlvLabel.h"

#include <benchmark/benchmark.h>
#include <QApplication>
#include <QKeyEvent>

namespace {

constexpr int kBands = 5;
constexpr int kPerBand = 100;
constexpr int kSelected = 50;

// Ten rows of ten labels in each band.
QByteArray StoredReport() {
    klv::TKalvento report;
    report.DeleteAllBands();
    for (int b = 0; b < kBands; ++b) {
        klv::TKlvBand* band = report.GetBand(report.AddBand(klv::TBandType::btDetail, true));
        band->SetHeight(10 * 24);
        for (int i = 0; i < kPerBand; ++i) {
            auto* label = static_cast<klv::TKlvLabel*>(
                band->Object(band->AddElement(klv::TKlvLabel::StaticClassInfo())));
            label->SetLeft(5 + (i % 10) * 70);
            label->SetTop(2 + (i / 10) * 24);
            label->SetWidth(64);
            label->SetDisplayName(QStringLiteral("Label %1").arg(i));
        }
    }
    return report.SaveReportToBytes();
}

const QByteArray& Stored() {
    static const QByteArray bytes = StoredReport();
    return bytes;
}

// Reads the stored report into `report` and shows all of it on `surface`.
void OpenAndShow(klv::TKalvento& report, klv::TKlvDesignSurface& surface) {
    report.LoadReportFromBytes(Stored());
    surface.SetReport(&report);
    surface.show();
    benchmark::DoNotOptimize(surface.grab());
}

void BM_OpenAndShowFiveHundredControls(benchmark::State& state) {
    for (auto _ : state) {
        klv::TKalvento report;
        klv::TKlvDesignSurface surface;
        OpenAndShow(report, surface);
    }
}
BENCHMARK(BM_OpenAndShowFiveHundredControls)->Unit(benchmark::kMillisecond);

void BM_MoveFiftySelectedAndRepaint(benchmark::State& state) {
    klv::TKalvento report;
    klv::TKlvDesignSurface surface;
    OpenAndShow(report, surface);
    klv::TKlvBand* band = report.GetBand(2);
    for (int i = 0; i < kSelected; ++i) band->Object(i)->SetSelected(true);
    surface.TakeRepainted();
    double share = 0;
    bool right = true;
    for (auto _ : state) {
        QKeyEvent key(QEvent::KeyPress, right ? Qt::Key_Right : Qt::Key_Left, Qt::ControlModifier);
        right = !right;
        QApplication::sendEvent(&surface, &key);
        const QRegion changed = surface.TakeRepainted();
        benchmark::DoNotOptimize(surface.grab(changed.boundingRect()));  // renders that area now
        qint64 area = 0;
        for (const QRect& r : changed) area += qint64(r.width()) * r.height();
        share = double(area) / (double(surface.width()) * surface.height());
    }
    state.counters["RepaintedShare"] = share;
}
BENCHMARK(BM_MoveFiftySelectedAndRepaint)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen")
                                                                    : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    klv::RegisterReportModelClasses();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
