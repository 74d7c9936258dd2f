// Values to text per second, for the kinds of numbers a report shows on every record: prices
// with two decimals, line values (quantity times price, with binary noise) and running sums; and
// the display formats of a price and a date.

#include "expr/DisplayFormat.h"
#include "platform/core/NumberFormat.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

using namespace klv;

enum class TValues { Prices, LineValues, RunningSums };

std::vector<double> MakeValues(TValues kind) {
    std::vector<double> values;
    uint64_t seed = 1993;
    double sum = 0;
    for (int i = 0; i < 4096; ++i) {
        seed = seed * 6364136223846793005u + 1442695040888963407u;
        const double price = static_cast<double>((seed >> 20) % 100000) / 100.0;
        const double quantity = static_cast<double>((seed >> 50) % 40 + 1);
        sum += quantity * price;
        values.push_back(kind == TValues::Prices       ? price
                         : kind == TValues::LineValues ? quantity * price
                                                       : sum);
    }
    return values;
}

void BM_FloatToStr(benchmark::State& state) {
    const std::vector<double> values = MakeValues(static_cast<TValues>(state.range(0)));
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(FloatToStr(values[i]));
        i = (i + 1) % values.size();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FloatToStr)->ArgName("values")->Arg(0)->Arg(1)->Arg(2);

void BM_DisplayFormat(benchmark::State& state) {
    const bool date = state.range(0) != 0;
    const QString format = date ? QStringLiteral("@D @DS ") : QStringLiteral("@N @ND2 @CT ");
    std::vector<QString> texts;
    for (const double v : MakeValues(TValues::Prices))
        texts.push_back(FloatToStr(date ? 36000 + v : v));
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(GetTextByFormat(texts[i], format, 0));
        i = (i + 1) % texts.size();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_DisplayFormat)->ArgName("date")->Arg(0)->Arg(1);

}  // namespace

BENCHMARK_MAIN();
