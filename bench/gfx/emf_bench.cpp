// Metafile recording and playback throughput.
//
// Recording: a report-like page of text fields, rules and boxes recorded into a metafile;
// reported as records per second and the bytes of one text record. Playback: a dense A4 page
// (96 dpi: 794 x 1123 pixels) played onto a raster of the same size; reported as pages per
// second.

#include "platform/gfx/EmfRecords.h"
#include "platform/gfx/Metafile.h"
#include "platform/gfx/MetafileCanvas.h"
#include "platform/gfx/MetafileEnumerator.h"
#include "platform/gfx/MetafilePlayer.h"
#include "platform/gfx/RasterCanvas.h"

#include <benchmark/benchmark.h>
#include <QGuiApplication>

namespace {

using namespace klv;

constexpr int kA4Width = 794;
constexpr int kA4Height = 1123;
constexpr int kRows = 50;
constexpr int kColumns = 6;

// 50 rows of 6 fields with a rule under each row, a header band with a box, two fonts.
void DrawDensePage(TCanvas& c) {
    c.Font().SetName(QStringLiteral("Arial"));
    c.SetBkMode(TBackgroundMode::TRANSPARENT);
    c.Brush().SetColor(clSilver);
    c.Rectangle(20, 20, kA4Width - 20, 60);
    c.Font().SetHeight(-16);
    c.Font().SetStyle({TFontStyle::fsBold});
    c.TextOut(30, 30, QStringLiteral("Monthly sales by region"));
    c.Font().SetHeight(-12);
    // Bold is cleared here so that only the title in the header band uses it; the 300 fields below
    // share this second font.
    c.Font().SetStyle({});
    for (int row = 0; row < kRows; ++row) {
        // Rows are 20 pixels apart. The last one, row 49, starts at 70 + 49 * 20 = 1050 and its
        // rule lies at 1067, inside the page height of 1123; more rows or a larger step must keep
        // that fit.
        const int y = 70 + row * 20;
        for (int col = 0; col < kColumns; ++col)
            c.TextOut(
                30 + col * 125, y,
                QStringLiteral("Item %1-%2 %3").arg(row).arg(col).arg(row * 37.5 + col, 0, 'f', 2));
        c.MoveTo(30, y + 17);
        c.LineTo(kA4Width - 30, y + 17);
    }
}

TMetafile RecordDensePage() {
    TMetafile page;
    page.SetWidth(kA4Width);
    page.SetHeight(kA4Height);
    TMetafileCanvas canvas(page, nullptr, QStringLiteral("Kalvento"), QStringLiteral("bench"));
    DrawDensePage(canvas);
    return page;
}

// Each timed iteration records a whole page from scratch and takes the record count from the
// metafile's own header. The size figures need a walk over the records, so they come from one more
// page recorded after the timed loop.
void BM_RecordDensePage(benchmark::State& state) {
    int64_t records = 0;
    for (auto _ : state) {
        TMetafile page = RecordDensePage();
        records += page.Header().Records;
        benchmark::DoNotOptimize(page.Data().data());
    }
    const TMetafile page = RecordDensePage();
    int64_t textBytes = 0, texts = 0;
    TReferenceDevice device;
    EnumerateMetafile(page, device, [&](const TEmfRecord& r, THandleTable&, TReferenceDevice&) {
        if (r.Type() == EmfType(TEmfRecordType::EMR_EXTTEXTOUTW)) {
            textBytes += r.Size();
            ++texts;
        }
        return true;
    });
    state.SetItemsProcessed(records);
    state.counters["records/s"] = benchmark::Counter(double(records), benchmark::Counter::kIsRate);
    // An average over the text records found. The page draws 50 * 6 + 1 = 301 texts, and the
    // divisor relies on their being recorded as EMR_EXTTEXTOUTW.
    state.counters["bytes/text record"] = double(textBytes) / double(texts);
    state.counters["bytes/page"] = double(page.Data().size());
}
BENCHMARK(BM_RecordDensePage)->Unit(benchmark::kMillisecond);

void BM_PlayDensePageToRaster(benchmark::State& state) {
    const TMetafile page = RecordDensePage();
    QImage image(kA4Width, kA4Height, QImage::Format_RGB32);
    for (auto _ : state) {
        // The image is reused, so it is cleared before each playback; the clearing and the canvas
        // set-up count towards the measured time.
        image.fill(Qt::white);
        TRasterCanvas canvas(&image);
        PlayMetafile(canvas, page, {0, 0, kA4Width, kA4Height});
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["pages/s"] =
        benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_PlayDensePageToRaster)->Unit(benchmark::kMillisecond);

// Walks the records with a callback that only counts them, which shows the cost of enumeration
// apart from the drawing done in the playback benchmark.
void BM_EnumerateDensePage(benchmark::State& state) {
    const TMetafile page = RecordDensePage();
    int64_t records = 0;
    for (auto _ : state) {
        TReferenceDevice device;
        EnumerateMetafile(page, device,
                          [&records](const TEmfRecord&, THandleTable&, TReferenceDevice&) {
                              ++records;
                              return true;
                          });
    }
    state.counters["records/s"] = benchmark::Counter(double(records), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_EnumerateDensePage)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    // Qt picks its platform plugin while the application object is constructed, so this must come
    // first; offscreen lets the benchmark run without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);  // fonts
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
