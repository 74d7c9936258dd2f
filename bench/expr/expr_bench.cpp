// Evaluations per second of typical report expressions over an in-memory dataset, through the
// entry point (which reuses parsed trees) and through a fresh parse per evaluation.

#include "expr/DisplayFormat.h"
#include "expr/ExprParser.h"
#include "expr/Expression.h"
#include "platform/core/DateTime.h"
#include "platform/data/Field.h"
#include "platform/data/MemoryDataSet.h"

#include <benchmark/benchmark.h>

#include <algorithm>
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

// The controls of one record as a report updates them: plain fields and an IIF shown as they
// are, and running totals of one text in controls of their own (each with its own copy of the
// characters, as controls made one by one have). `OneLookup` takes a shown value in one look-up
// of its text; without it, as two (is it a field? then its value).
void UpdateRecordOfControls(benchmark::State& state, bool oneLookup) {
    TBenchData& data = Data();
    std::vector<QString> shown;
    for (const char* text : {"[Id]", "[Customer]", "Orders.Amount", "[OrderDate]",
                             "IIF([Amount] > 500, 'large', 'small')"})
        shown.push_back(QString::fromLatin1(text));
    std::vector<QString> totals;
    for (int i = 0; i < 6; ++i) totals.push_back(QString::fromLatin1("[Amount] * 1.19"));
    constexpr TCalcType kKinds[] = {TCalcType::ctCount, TCalcType::ctSum, TCalcType::ctAverage};
    std::vector<Variant> current(totals.size(), Variant::Null());
    std::vector<TCalcAccumulator> accumulators(totals.size());
    constexpr int64_t kGroup = 100;
    int64_t records = 0;
    for (auto _ : state) {
        for (const QString& text : shown) {
            if (oneLookup) {
                benchmark::DoNotOptimize(FieldOrValue(&data.Lookup, text, Variant(), data.Event));
            } else if (const TFieldReference field =
                           ValueFieldReference(&data.Lookup, text, data.Event);
                       field.Field) {
                benchmark::DoNotOptimize(field.Field->AsString());
            } else {
                benchmark::DoNotOptimize(GetCalculatedValue(&data.Lookup, text, QString(),
                                                            TCalcType::ctNothing, Variant(),
                                                            Variant(), data.Event));
            }
        }
        for (size_t i = 0; i < totals.size(); ++i)
            current[i] = GetCalculatedValue(&data.Lookup, totals[i], QString(), kKinds[i % 3],
                                            current[i], Variant(), data.Event, &accumulators[i]);
        data.Step();
        if (++records % kGroup == 0) {  // a group ends: its totals start again
            std::fill(current.begin(), current.end(), Variant::Null());
            std::fill(accumulators.begin(), accumulators.end(), TCalcAccumulator());
        }
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK_CAPTURE(UpdateRecordOfControls, one_lookup, true);
BENCHMARK_CAPTURE(UpdateRecordOfControls, two_lookups, false);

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
