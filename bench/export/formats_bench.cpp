// Export throughput per format: a report of text-dense recorded pages exported into one file
// through ExportTo, as a user's export runs. Reported as pages per second (wall clock, file
// writing included) at 200 and 2,000 pages, so that a filter whose cost grows faster than its
// pages shows a falling rate.
//
// The page: an A4 page (96 dpi) of a list report, a title and 31 rows of eight fields. 32 rows
// a page keep 2,000 pages within the 65535 rows of a worksheet.
//
// Every filter is one row of kFormats.

#include "export/ExportTo.h"
#include "export/ExportToCSV.h"
#include "export/ExportToHTML.h"
#include "export/ExportToPDF.h"
#include "export/ExportToRTF.h"
#include "export/ExportToText.h"
#include "export/ExportToWK1.h"
#include "export/ExportToWQ1.h"
#include "export/ExportToXLS.h"
#include "export/ExportToXML.h"
#include "model/PageInfo.h"
#include "model/PrintBaseComponent.h"
#include "platform/gfx/Metafile.h"
#include "platform/gfx/MetafileCanvas.h"

#include <benchmark/benchmark.h>
#include <QGuiApplication>
#include <QStringList>
#include <QTemporaryDir>

namespace {

using namespace klv;

struct TFormat {
    const char* Name;  // also the output file's extension
    const TClassInfo& (*Info)();
};

// clang-format off
const TFormat kFormats[] = {
    {"txt", &TKlvExportToText::StaticClassInfo},  {"csv", &TKlvExportToCSV::StaticClassInfo},
    {"xls", &TKlvExportToExcel::StaticClassInfo}, {"wk1", &TKlvExportToLotus::StaticClassInfo},
    {"wq1", &TKlvExportToQuattroPro::StaticClassInfo}, {"pdf", &TKlvExportToPDF::StaticClassInfo},
    {"htm", &TKlvExportToHTML::StaticClassInfo},  {"xml", &TKlvExportToXML::StaticClassInfo},
    {"rtf", &TKlvExportToRTF::StaticClassInfo},
};
// clang-format on

constexpr int kA4Width = 794;
constexpr int kA4Height = 1123;
constexpr int kRows = 31;
constexpr int kColumns = 8;
constexpr int kMaxPages = 2000;
constexpr int kDistinctPages = 10;  // recorded once each, then repeated through the report

TMetafile DensePage(int number) {
    TMetafile page;
    page.SetWidth(kA4Width);
    page.SetHeight(kA4Height);
    TMetafileCanvas c(page, nullptr, QStringLiteral("Kalvento"), QStringLiteral("formats bench"));
    c.Font().SetName(QStringLiteral("Arial"));
    c.SetBkMode(TBackgroundMode::TRANSPARENT);
    c.Font().SetHeight(-16);
    c.TextOut(30, 30, QStringLiteral("Orders by customer, page %1").arg(number));
    c.Font().SetHeight(-11);
    for (int row = 0; row < kRows; ++row) {
        const int y = 70 + row * 32;
        for (int col = 0; col < kColumns; ++col)
            c.TextOut(30 + col * 94, y,
                      QStringLiteral("F%1 %2-%3").arg(col).arg(number * 31 + row).arg(row % 7));
    }
    return page;
}

TKvPrintBaseComponent& Report() {
    static const auto report = [] {
        std::vector<TMetafile> distinct;
        for (int k = 0; k < kDistinctPages; ++k) distinct.push_back(DensePage(k));
        std::vector<std::unique_ptr<TPageInfo>> store;
        for (int p = 0; p < kMaxPages; ++p) {
            auto info = std::make_unique<TPageInfo>();
            info->intNumPage = p;
            info->SetPageWidth(kA4Width);
            info->SetPageHeight(kA4Height);
            info->Data().Assign(distinct[size_t(p % kDistinctPages)]);
            store.push_back(std::move(info));
        }
        auto component = std::make_unique<TKvPrintBaseComponent>();
        component->SetAnimatedStatus(false);
        component->SetPages(std::move(store));
        return component;
    }();
    return *report;
}

void BM_Export(benchmark::State& state, const TFormat* format) {
    const int pages = int(state.range(0));
    QStringList valid;
    for (int p = 1; p <= pages; ++p) valid.append(QString::number(p));
    TKvPrintBaseComponent& report = Report();
    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("out.") + QLatin1String(format->Name));
    for (auto _ : state) ExportTo(report, name, false, valid, &format->Info());
    state.counters["pages/s"] =
        benchmark::Counter(double(pages) * double(state.iterations()), benchmark::Counter::kIsRate);
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);  // text measurement while recording
    for (const TFormat& format : kFormats)
        benchmark::RegisterBenchmark((std::string("BM_Export/") + format.Name).c_str(), BM_Export,
                                     &format)
            ->Arg(200)
            ->Arg(kMaxPages)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
