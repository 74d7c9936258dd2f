// PDF export throughput: recorded pages of report-like density (a header band, 50 rows of six
// fields with a rule under each row) walked and written as one PDF file. Reported as pages per
// second (items_per_second), output megabytes per second (bytes_per_second) and the file size.
//
// Second argument: 0 Latin texts in 8-bit fonts with hexadecimal streams (the library's
// defaults); 1 the same texts in Polish and Russian, which need the composite fonts, with Flate
// (the command line's defaults); 2 those texts with Flate but UnicodeFonts off, so that the
// difference in size to 1 is what the composite fonts add.

#include "export/ExportToPDF.h"
#include "platform/gfx/Metafile.h"
#include "platform/gfx/MetafileCanvas.h"
#include "platform/gfx/ReferenceDevice.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

using namespace klv;

constexpr int kA4Width = 794;
constexpr int kA4Height = 1123;
constexpr int kRows = 50;
constexpr int kColumns = 6;

enum TMode { kLatinHex = 0, kUnicodeFlate = 1, kEightBitFlate = 2 };

TMetafile DensePage(int number, bool national) {
    TMetafile page;
    page.SetWidth(kA4Width);
    page.SetHeight(kA4Height);
    TMetafileCanvas c(page, nullptr, QStringLiteral("Kalvento"), QStringLiteral("bench"));
    c.Font().SetName(QStringLiteral("Arial"));
    c.SetBkMode(TBackgroundMode::TRANSPARENT);
    c.Font().SetHeight(-16);
    c.Font().SetStyle({TFontStyle::fsBold});
    c.TextOut(30, 30, (national ? QStringLiteral("Sprzeda\u017C miesi\u0119czna, \u0441\u0442\u0440\u0430\u043D\u0438\u0446\u0430 %1")
                                : QStringLiteral("Monthly sales by region, page %1"))
                           .arg(number));
    c.Font().SetHeight(-12);
    c.Font().SetStyle({});
    for (int row = 0; row < kRows; ++row) {
        const int y = 70 + row * 20;
        for (int col = 0; col < kColumns; ++col)
            c.TextOut(30 + col * 125, y,
                      (national ? (col % 2 ? QStringLiteral("\u0422\u043E\u0432\u0430\u0440 %1-%2 (%3)")
                                           : QStringLiteral("\u0141\u00F3d\u017A %1-%2 (%3)"))
                                : QStringLiteral("Item %1-%2 (%3)"))
                          .arg(row)
                          .arg(col)
                          .arg(number * 7 + row));
        c.MoveTo(30, y + 17);
        c.LineTo(kA4Width - 30, y + 17);
    }
    return page;
}

void ExportPages(TKlvExportToPDF& pdf, const std::vector<TMetafile>& pages, const QString& fileName) {
    pdf.intPageWidth = pdf.intTotalWidth = kA4Width;
    pdf.intPageHeight = kA4Height;
    pdf.intTotalHeight = kA4Height * int(pages.size());
    TReferenceDevice device;
    pdf.StartExport();
    for (size_t k = 0; k < pages.size(); ++k) {
        pdf.NewPage(int(k), 0);
        pdf.intOffsetY = int(k) * kA4Height;
        EnumerateIntoFilter(pages[k], device, pdf);
        pdf.PageProcessed(pages[k]);
    }
    pdf.SaveToFile(fileName);
    pdf.EndExport();
}

void BM_PdfExportDensePages(benchmark::State& state) {
    const int count = int(state.range(0));
    const auto mode = TMode(state.range(1));
    std::vector<TMetafile> pages;
    for (int i = 0; i < count; ++i) pages.push_back(DensePage(i + 1, mode != kLatinHex));
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("bench.pdf"));
    std::int64_t bytes = 0;
    for (auto _ : state) {
        TKlvExportToPDF pdf;
        if (mode != kLatinHex) pdf.SetCompression(TKlvECompression::seFlate);
        pdf.SetUnicodeFonts(mode != kEightBitFlate);
        ExportPages(pdf, pages, file);
        bytes += QFileInfo(file).size();
    }
    state.SetItemsProcessed(state.iterations() * count);
    state.SetBytesProcessed(bytes);
    state.counters["file_KB"] = double(QFileInfo(file).size()) / 1024;
}
BENCHMARK(BM_PdfExportDensePages)
    ->ArgsProduct({{1, 20}, {kLatinHex, kUnicodeFlate, kEightBitFlate}})
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
