// Streaming a component tree of 1,000 controls (10 panels of 100 controls, each control with a
// handful of non-default values, a nested font and a two-item collection): write and read.
#include "platform/core/StreamReader.h"
#include "platform/core/StreamWriter.h"
#include "tests/platform/core/TestClasses.h"

#include <benchmark/benchmark.h>

namespace {

using namespace klv;
using namespace klv::test;

// Measures how fast a component tree is written to a byte stream and read back. Both benchmarks
// use the same generated tree, whose controls are numbered across panels, so control 7 of panel 3
// is Label307. The write benchmark builds the tree once and serialises it repeatedly; the read
// benchmark serialises it once and rebuilds it from those bytes on each pass.
std::unique_ptr<TTestPanel> ThousandControls() {
    auto root = std::make_unique<TTestPanel>();
    root->SetName("Report");
    for (int p = 0; p < 10; ++p) {
        auto* panel = new TTestPanel(root.get());
        panel->SetName(QStringLiteral("Band%1").arg(p));
        for (int i = 0; i < 100; ++i) {
            auto* c = new TTestControl(panel);
            c->SetName(QStringLiteral("Label%1").arg(p * 100 + i));
            c->SetLeft(i * 7);
            c->SetWidth(120);
            c->SetAlignment(TTestAlign::taCenter);
            c->SetCaption(QStringLiteral("Field %1").arg(i));
            c->SetRatio(i * 0.5);
            c->Font()->SetName(QStringLiteral("Arial"));
            c->Font()->SetSize(9);
            static_cast<TTestItem*>(c->Items().Add())->SetCaption(QStringLiteral("sum"));
            static_cast<TTestItem*>(c->Items().Add())->SetValue(i);
        }
    }
    return root;
}

void BM_WriteThousandControls(benchmark::State& state) {
    // Built before the loop, so construction is not timed.
    const auto root = ThousandControls();
    size_t bytes = 0;
    for (auto _ : state) {
        QByteArray out = TWriter::ComponentResource(*root);
        bytes = static_cast<size_t>(out.size());
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["stream_bytes"] = static_cast<double>(bytes);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
}
BENCHMARK(BM_WriteThousandControls)->Unit(benchmark::kMillisecond);

void BM_ReadThousandControls(benchmark::State& state) {
    // Lives until the function ends and so spans every read below.
    const TTestClassesRegistered registered;
    // The source tree is a temporary and is destroyed after this statement; only its bytes remain
    // during the timed loop.
    const QByteArray bytes = TWriter::ComponentResource(*ThousandControls());
    for (auto _ : state) {
        // Each pass needs a new cursor, starting again at the first byte.
        TByteCursor cursor(bytes);
        // The tree is freed at the end of each pass, so its destruction counts in the time.
        auto root = TReader::ReadComponentResource(cursor);
        benchmark::DoNotOptimize(root.get());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_ReadThousandControls)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
