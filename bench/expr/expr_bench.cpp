// Evaluations per second of typical report expressions over an in-memory dataset, through the
// entry point (which reuses parsed trees) and through a fresh parse per evaluation.

#include "expr/DisplayFormat.h"
#include "expr/ExprParser.h"
#include "expr/Expression.h"
#include "platform/core/DateTime.h"
#include "platform/data/MemoryDataSet.h"

#include <benchmark/benchmark.h>

#include <utility>
#include <vector>

namespace {

using namespace klv;

class TBenchLookup : public IKlvDatasetLookup {
public:
    explicit TBenchLookup(TDataSet* dataSet) : FDataSet(dataSet) {}
    int DatasetCount() const override { return 1; }
    TDataSet* DatasetAt(int) const override { return FDataSet; }
    QString CaptionAt(int) const override { return QStringLiteral("Orders"); }

private:
    TDataSet* FDataSet;
};

struct TBenchData {
    TMemoryDataSet Orders;
    TBenchLookup Lookup{&Orders};
    TGetVariableEvent Event = [](TComponent*, const QString&, bool&, TFieldType&, Variant&) {};

    TBenchData() {
        Orders.SetName(QStringLiteral("Orders"));
        Orders.AddField(QStringLiteral("Id"), TFieldType::ftInteger);
        Orders.AddField(QStringLiteral("Customer"), TFieldType::ftString, 30);
        Orders.AddField(QStringLiteral("Amount"), TFieldType::ftFloat);
        Orders.AddField(QStringLiteral("OrderDate"), TFieldType::ftDate);
        for (int i = 0; i < 1000; ++i)
            Orders.AppendRecord({int32_t{i}, QStringLiteral("Customer %1").arg(i), i * 1.25,
                                 Variant::FromDateTime(EncodeDate(2024, 1, 1) + i % 365)});
        Orders.Open();
    }
    // Moves to the next record, wrapping around, so that every evaluation reads fresh values.
    void Step() {
        Orders.Next();
        if (Orders.Eof()) Orders.First();
    }
};

TBenchData& Data() {
    static TBenchData data;
    return data;
}

const std::pair<const char*, const char*> kCases[] = {
    {"field", "[Amount]"},
    {"field_times_constant", "[Amount] * 1.19"},
    {"iif_over_comparison", "IIF([Amount] > 500, 'large', 'small')"},
    {"formatted_date", "[OrderDate]"},
};

void EvaluateReused(benchmark::State& state, const QString& text, bool formatted) {
    TBenchData& data = Data();
    const QString format = QStringLiteral("@DS ");
    for (auto _ : state) {
        Variant value = EvaluateValue(&data.Lookup, text, data.Event);
        if (formatted)
            benchmark::DoNotOptimize(GetTextByFormat(GetValueStr(value, format), format, 0));
        benchmark::DoNotOptimize(value);
        data.Step();
    }
    state.SetItemsProcessed(state.iterations());
}

void EvaluateFresh(benchmark::State& state, const QString& text, bool formatted) {
    TBenchData& data = Data();
    const QString format = QStringLiteral("@DS ");
    for (auto _ : state) {
        TExprParser parser(&data.Lookup, text, data.Event);
        Variant value = parser.Evaluate();
        if (formatted)
            benchmark::DoNotOptimize(GetTextByFormat(GetValueStr(value, format), format, 0));
        benchmark::DoNotOptimize(value);
        data.Step();
    }
    state.SetItemsProcessed(state.iterations());
}

int RegisterAll() {
    for (const auto& [name, text] : kCases) {
        const QString expression = QString::fromLatin1(text);
        const bool formatted = QLatin1String(name) == QLatin1String("formatted_date");
        benchmark::RegisterBenchmark((std::string("reused/") + name).c_str(),
                                     [expression, formatted](benchmark::State& s) {
                                         EvaluateReused(s, expression, formatted);
                                     });
        benchmark::RegisterBenchmark((std::string("fresh/") + name).c_str(),
                                     [expression, formatted](benchmark::State& s) {
                                         EvaluateFresh(s, expression, formatted);
                                     });
    }
    return 0;
}

const int kRegistered = RegisterAll();

}  // namespace

BENCHMARK_MAIN();
