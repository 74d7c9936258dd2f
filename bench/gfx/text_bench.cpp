// Text measurement and DrawText word breaking on short field values, the work a report does for
// every stretching text control, and the same texts drawn onto metafile pages the way report
// controls draw them: calls (or texts drawn) per second are reported as items_per_second.

#include "platform/gfx/Canvas.h"
#include "platform/gfx/FontEngine.h"
#include "platform/gfx/Metafile.h"
#include "platform/gfx/MetafileCanvas.h"
#include "platform/gfx/TextLayout.h"

#include <benchmark/benchmark.h>

#include <QStringList>

#include <optional>

using namespace klv;

namespace {

// A canvas that measures only (DT_CALCRECT never reaches a device primitive).
class TMeasureCanvas : public TCanvas {
public:
    void ExtTextOut(int, int, unsigned, const TRect*, const QString&,
                    std::span<const int>) override {}
    void PaintPath(const QPainterPath&, bool, bool) override {}
    void StretchBitmap(const TRect&, const TBitmap&, const TRect&) override {}
};

const QStringList& FieldValues() {
    // clang-format off
    static const QStringList values = {
        QStringLiteral("Smith"), QStringLiteral("1,234.56"), QStringLiteral("2024-03-17"),
        QStringLiteral("Acme Corporation Ltd."), QStringLiteral("Unit 4, 17 Harbour Road, Portsmouth"),
        QStringLiteral("Net 30 days"), QStringLiteral("Invoice INV-000123 overdue since March"),
        QStringLiteral("Qty"), QStringLiteral("An order of spare parts for the northern warehouse"),
        QStringLiteral("ÄÖÜ Straße 5"),
    };
    // clang-format on
    return values;
}

void PrepareFont(TCanvas& canvas) {
    canvas.Font().SetName(QStringLiteral("Arial"));
    canvas.Font().SetHeight(-13);
    canvas.FontInstance();
}

void BM_TextWidth(benchmark::State& state) {
    TMeasureCanvas canvas;
    PrepareFont(canvas);
    const QStringList& values = FieldValues();
    qsizetype i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(canvas.TextWidth(values[i]));
        i = (i + 1) % values.size();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_TextWidth);

void BM_DrawTextWordBreakCalcRect(benchmark::State& state) {
    TMeasureCanvas canvas;
    PrepareFont(canvas);
    const QStringList& values = FieldValues();
    const int width = static_cast<int>(state.range(0));
    qsizetype i = 0;
    for (auto _ : state) {
        TRect rect = Rect(0, 0, width, 0);
        benchmark::DoNotOptimize(canvas.DrawText(
            values[i], rect, DT_WORDBREAK | DT_NOPREFIX | DT_EXPANDTABS | DT_CALCRECT));
        i = (i + 1) % values.size();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_DrawTextWordBreakCalcRect)->Arg(60)->Arg(150)->Arg(400);

// A page of 44 rows of six clipped, word-wrapped fields, each control setting its font again
// as report controls do; the page is finished (header written) in every iteration.
void BM_DrawTextIntoMetafilePage(benchmark::State& state) {
    constexpr int kRows = 44;
    constexpr int kWidths[] = {150, 40, 70, 80, 70, 280};
    TFont font;
    font.SetName(QStringLiteral("Arial"));
    font.SetHeight(-11);
    const QStringList& values = FieldValues();
    int64_t texts = 0;
    for (auto _ : state) {
        TMetafile page;
        page.SetWidth(794);
        page.SetHeight(1123);
        TMetafileCanvas canvas(page, nullptr, QStringLiteral("Kalvento"), QStringLiteral("bench"));
        for (int row = 0; row < kRows; ++row) {
            int left = 20;
            for (int col = 0; col < 6; ++col) {
                canvas.SetFont(font);
                canvas.Brush().SetStyle(TBrushStyle::bsClear);
                TRect rect = Rect(left, 80 + row * 24, left + kWidths[col], 80 + row * 24 + 24);
                canvas.DrawText(values[(row + col) % values.size()], rect,
                                DT_WORDBREAK | DT_NOPREFIX | DT_EXPANDTABS);
                left += kWidths[col] + 5;
                ++texts;
            }
        }
    }
    state.SetItemsProcessed(texts);
}
BENCHMARK(BM_DrawTextIntoMetafilePage)->Unit(benchmark::kMicrosecond);

// One record of a stretching band of six word-wrapped controls, as the band printer lays it out:
// each control's text measured for the band, then measured again and drawn. Every record's texts
// are new (the record number is part of them), so only what one record repeats can be kept.
// Run with KLV_NO_CACHES=1 for the figure without kept line breaks.
void BM_StretchingRecordMeasuredAndDrawn(benchmark::State& state) {
    constexpr int kWidths[] = {150, 40, 70, 80, 70, 250};
    constexpr int kRows = 44;
    constexpr unsigned kFlags = DT_WORDBREAK | DT_NOPREFIX | DT_EXPANDTABS;
    TFont font;
    font.SetName(QStringLiteral("Arial"));
    font.SetHeight(-11);
    const QStringList& values = FieldValues();
    TMetafile page;
    std::optional<TMetafileCanvas> canvas;
    int64_t record = 0;
    for (auto _ : state) {
        const int row = static_cast<int>(record % kRows);
        if (row == 0)
            canvas.emplace(page, nullptr, QStringLiteral("Kalvento"), QStringLiteral("bench"));
        QString texts[6];
        for (int col = 0; col < 6; ++col)
            texts[col] = values[(record + col) % values.size()] + QString::number(record);
        const auto rect = [&](int col) {
            int left = 20;
            for (int c = 0; c < col; ++c) left += kWidths[c] + 5;
            return Rect(left, 80 + row * 24, left + kWidths[col], 80 + row * 24 + 24);
        };
        for (int col = 0; col < 6; ++col) {
            TRect measured = rect(col);
            benchmark::DoNotOptimize(canvas->DrawText(texts[col], measured, kFlags | DT_CALCRECT));
        }
        for (int col = 0; col < 6; ++col) {
            canvas->SetFont(font);
            canvas->Brush().SetStyle(TBrushStyle::bsClear);
            TRect probe = rect(col);
            benchmark::DoNotOptimize(canvas->DrawText(texts[col], probe, kFlags | DT_CALCRECT));
            TRect drawn = rect(col);
            canvas->DrawText(texts[col], drawn, kFlags);
        }
        ++record;
    }
    state.SetItemsProcessed(record);
}
BENCHMARK(BM_StretchingRecordMeasuredAndDrawn);

void BM_RealizeCachedFont(benchmark::State& state) {
    TFont font;
    font.SetName(QStringLiteral("Arial"));
    font.SetHeight(-13);
    for (auto _ : state) benchmark::DoNotOptimize(TFontEngine::Instance().Realize(font));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RealizeCachedFont);

}  // namespace

BENCHMARK_MAIN();
