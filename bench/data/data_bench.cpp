// Reading a large SQLite result through the dataset layer: every field of every row as display
// text, as a report run does. Counters: rows per second, and the growth of the process's peak
// resident memory while the rows are kept (bytes per row kept).
//
// The database (1,000,000 order lines unless KLV_BENCH_LINES says otherwise) is built once in a
// temporary folder by the demo generator, or taken from KLV_BENCH_DB when that names one.

#include "examples/DemoDatabase.h"
#include "platform/data/SQLiteQuery.h"

#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <QTemporaryDir>

#include <cstdlib>
#include <memory>

namespace {

int64_t Lines() {
    const char* env = std::getenv("KLV_BENCH_LINES");
    return env ? std::atoll(env) : 1000000;
}

const QString& Database() {
    static QTemporaryDir dir;
    static const QString path = [] {
        if (const char* given = std::getenv("KLV_BENCH_DB")) return QString::fromLocal8Bit(given);
        const QString p = dir.filePath(QStringLiteral("bench.db"));
        klv::demo::BuildDemoDatabase(p, {Lines(), 1993});
        return p;
    }();
    return path;
}

double PeakResidentBytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) * 1024.0;  // Linux reports kilobytes
}

// Six columns each: the plain table (integers and decimals), the same with integers only (to
// tell the cost of decimal text apart), and a report's join (numbers, dates and text).
// clang-format off
const char* const Queries[] = {
    "SELECT line_id, order_id, product_id, quantity, unit_price, discount FROM order_lines",
    "SELECT line_id, order_id, product_id, quantity, order_id, line_id FROM order_lines",
    "SELECT l.line_id, o.order_date, c.company, p.name, l.quantity, l.unit_price "
    "FROM order_lines l JOIN orders o ON o.order_id = l.order_id "
    "JOIN customers c ON c.customer_id = o.customer_id "
    "JOIN products p ON p.product_id = l.product_id",
};
// clang-format on

void BM_ReadEveryFieldAsText(benchmark::State& state) {
    Database();
    const double peakBefore = PeakResidentBytes();
    int64_t rows = 0;
    size_t characters = 0;
    for (auto _ : state) {
        klv::TSQLiteQuery query;
        query.SetDatabaseName(Database());
        query.SetSQL(QString::fromLatin1(Queries[state.range(0)]));
        query.Open();
        const int fieldCount = query.FieldCount();
        for (; !query.Eof(); query.Next()) {
            for (int i = 0; i < fieldCount; ++i)
                characters += static_cast<size_t>(query.Fields()[i]->DisplayText().size());
            ++rows;
        }
        benchmark::DoNotOptimize(characters);
    }
    static const char* const Labels[] = {"order_lines", "order_lines, integers only",
                                         "four-table join"};
    state.SetLabel(Labels[state.range(0)]);
    state.counters["rows/s"] =
        benchmark::Counter(static_cast<double>(rows), benchmark::Counter::kIsRate);
    const double rowsPerRun = static_cast<double>(rows) / static_cast<double>(state.iterations());
    state.counters["rows"] = rowsPerRun;
    state.counters["peak_MB"] = PeakResidentBytes() / 1e6;
    state.counters["growth_B/row"] = (PeakResidentBytes() - peakBefore) / rowsPerRun;
}

BENCHMARK(BM_ReadEveryFieldAsText)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
