// Generation throughput of a banded report over the demo SQLite database, against the floor of
// reading the same rows and turning the same fields into text without any layout.
//
// The report: a title; a page header with a logo picture; a group per category with a header and
// a footer holding Count, Sum and Average; a detail band of six expression controls (text,
// integer, currency with a format, date with a format, an IIF, and a wrapped multi-line text in
// a stretching band); a page footer with "PageNo" of "PageCount"; a summary with grand totals.
// It runs at 10,000 and 100,000 detail rows, in one pass and in two (at 100,000 also in two
// full passes, as before the first of two passes only counted the pages).
//
// Counters: rows/s and pages/s of Prepare, the page store's bytes per page (metafile bytes),
// the process's peak resident memory, and for the floor rows/s of reading and formatting.
// The database is built once in a temporary folder (KLV_BENCH_DB names an existing one).

#include "bench/peer/PeerReport.h"
#include "examples/DemoDatabase.h"
#include "model/ControlRegistry.h"
#include "model/Kalvento.h"
#include "model/KlvImage.h"
#include "model/KlvLabel.h"
#include "platform/data/Field.h"
#include "platform/data/SQLiteQuery.h"

#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <QTemporaryDir>

#include <cstdlib>
#include <memory>

namespace {

using namespace klv;
using peer::AddBand;
using peer::AddExpression;

constexpr int64_t kDatabaseLines = 100000;

const QString& Database() {
    static QTemporaryDir dir;
    static const QString path = [] {
        if (const char* given = std::getenv("KLV_BENCH_DB")) return QString::fromLocal8Bit(given);
        const QString p = dir.filePath(QStringLiteral("generate.db"));
        demo::BuildDemoDatabase(p, {kDatabaseLines, 1993});
        return p;
    }();
    return path;
}

double PeakResidentMB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;  // Linux reports kilobytes
}

QString Sql(int64_t rows) {
    return QStringLiteral(
               "SELECT c.name AS category, p.name AS product, l.quantity AS quantity, l.unit_price "
               "AS price, "
               "o.order_date AS ordered, l.discount AS discount, "
               "c.description || ' - ' || p.name || ' for order ' || o.order_id AS note "
               "FROM order_lines l JOIN products p ON p.product_id = l.product_id "
               "JOIN categories c ON c.category_id = p.category_id JOIN orders o ON o.order_id = "
               "l.order_id "
               "ORDER BY c.category_id, l.line_id LIMIT %1")
        .arg(rows);
}

// The grand totals and the group totals: Count, Sum and Average of the line values.
void AddTotals(TKlvBand* band, TResetType reset) {
    const QString value = QStringLiteral("quantity * price");
    for (auto [type, left] : {std::pair{TCalcType::ctCount, 300},
                              {TCalcType::ctSum, 420},
                              {TCalcType::ctAverage, 560}}) {
        TKlvExpression* total =
            AddExpression(band, value, left, 110, type, QStringLiteral("@N @ND2 "));
        total->Calculation().SetResetType(reset);
        if (reset == TResetType::rtEndGroup)
            total->Calculation().SetResetGroup(QStringLiteral("category"));
    }
}

void BuildReport(TKalvento& report, TDataSet& data, bool twoPass) {
    report.DeleteAllBands();
    report.SetAnimatedStatus(false);
    report.SetTwoPass(twoPass);
    report.SetDataSet(&data);

    AddExpression(AddBand(report, TBandType::btReportTitle, 40),
                  QStringLiteral("'Order lines by category'"), 20, 400);
    TKlvBand* header = AddBand(report, TBandType::btPageHeader, 40);
    header->SetNewPage(true);
    auto* logo =
        static_cast<TKlvImage*>(header->Object(header->AddElement(TKlvImage::StaticClassInfo())));
    logo->SetImageKind(TKlvImageKind::ikPicture);
    logo->Picture().Bitmap().SetSize(32, 32);
    logo->SetLeft(20);
    logo->SetTop(4);
    logo->SetWidth(32);
    logo->SetHeight(32);
    AddExpression(header, QStringLiteral("'Wholesale order lines'"), 70, 300);

    int h = 0, f = 0;
    report.AddGroup(h, f, false, true, false, 60, QStringLiteral("category"));
    report.GetBand(h)->SetHeight(24);
    AddExpression(report.GetBand(h), QStringLiteral("category"), 20, 300);
    report.GetBand(f)->SetHeight(24);
    AddTotals(report.GetBand(f), TResetType::rtEndGroup);

    TKlvBand* detail = AddBand(report, TBandType::btDetail, 20);
    detail->SetStretch(true);
    AddExpression(detail, QStringLiteral("product"), 20, 150);
    AddExpression(detail, QStringLiteral("quantity"), 175, 40);
    AddExpression(detail, QStringLiteral("price"), 220, 70, TCalcType::ctNothing,
                  QStringLiteral("@N @ND2 @CT "));
    AddExpression(detail, QStringLiteral("ordered"), 295, 80, TCalcType::ctNothing,
                  QStringLiteral("@D @DS "));
    AddExpression(detail, QStringLiteral("IIF(discount > 0, 'discount', 'list price')"), 380, 70);
    TKlvExpression* note = AddExpression(detail, QStringLiteral("note"), 455, 280);
    note->SetWordWrap(true);

    TKlvBand* footer = AddBand(report, TBandType::btPageFooter, 24);
    footer->SetNewPage(true);
    AddExpression(footer,
                  QStringLiteral("'Page ' + IntToStr(PageNo) + ' of ' + IntToStr(PageCount)"), 300,
                  200);
    AddTotals(AddBand(report, TBandType::btReportSummary, 30), TResetType::rtEndReport);
}

void BM_Prepare(benchmark::State& state) {
    RegisterReportModelClasses();
    const int64_t rows = state.range(0);
    // 0: one pass; 1: two passes, the first only counting pages; 2: two full passes.
    const bool twoPass = state.range(1) != 0;
    TSQLiteQuery data;
    data.SetDatabaseName(Database());
    data.SetSQL(Sql(rows));
    data.Open();
    TKalvento report;
    BuildReport(report, data, twoPass);
    report.SetCountingFirstPass(state.range(1) != 2);
    int64_t pages = 0;
    int64_t storeBytes = 0;
    for (auto _ : state) {
        report.Prepare();
        pages += report.PageCount();
        for (int i = 0; i < report.PageCount(); ++i)
            storeBytes += report.Pages(i)->Data().Data().size();
    }
    state.SetLabel(!twoPass ? "one pass" : state.range(1) == 1 ? "two passes" : "two full passes");
    state.counters["rows/s"] =
        benchmark::Counter(double(rows) * double(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["pages/s"] = benchmark::Counter(double(pages), benchmark::Counter::kIsRate);
    state.counters["pages"] = double(pages) / double(state.iterations());
    state.counters["store_KB/page"] = double(storeBytes) / double(pages) / 1024.0;
    state.counters["peak_MB"] = PeakResidentMB();
}

// The floor: the same rows read and the same seven fields turned into text. Opening the query
// (where SQLite sorts the rows) and closing it are left out, as they are for Prepare.
void BM_DataFloor(benchmark::State& state) {
    const int64_t rows = state.range(0);
    size_t characters = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto data = std::make_unique<TSQLiteQuery>();
        data->SetDatabaseName(Database());
        data->SetSQL(Sql(rows));
        data->Open();
        state.ResumeTiming();
        const int fieldCount = data->FieldCount();
        for (; !data->Eof(); data->Next())
            for (int i = 0; i < fieldCount; ++i)
                characters += size_t(data->Fields()[i]->DisplayText().size());
        benchmark::DoNotOptimize(characters);
        state.PauseTiming();
        data.reset();
        state.ResumeTiming();
    }
    state.counters["rows/s"] =
        benchmark::Counter(double(rows) * double(state.iterations()), benchmark::Counter::kIsRate);
}

BENCHMARK(BM_DataFloor)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Prepare)
    ->Args({10000, 0})
    ->Args({10000, 1})
    ->Args({100000, 0})
    ->Args({100000, 1})
    ->Args({100000, 2})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
