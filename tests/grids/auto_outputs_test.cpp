// Every kind of automatic report goes through the engine's outputs like a designed report: it
// prints on the virtual printer (read back with pdftotext; printing needs the application the
// widget tests make) and exports through the filters.

#include "auto/KvPrintData.h"
#include "auto/KvPrintGrids.h"
#include "auto/KvPrintText.h"
#include "export/ExportTo.h"
#include "export/ExportToCSV.h"
#include "export/ExportToPDF.h"
#include "model/KlvCompositeReport.h"
#include "platform/data/MemoryDataSet.h"
#include "platform/print/Printer.h"
#include "tests/auto/AutoTestSupport.h"

#include <gtest/gtest.h>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <functional>
#include <memory>

namespace klv {
namespace {

// A grid of one cell, 120 wide, with no fixed row or column, so its text counts as data and not as
// a heading. The cell text is the same whatever the indexes.
class TOneCellGrid : public TComponent, public IKvStringGrid {
public:
    int GridColCount() const override { return 1; }
    int GridRowCount() const override { return 1; }
    int GridFixedCols() const override { return 0; }
    int GridFixedRows() const override { return 0; }
    QString GridCell(int, int) const override { return QStringLiteral("GridCell"); }
    int GridColWidth(int) const override { return 120; }
    bool GridHorzLines() const override { return true; }
    bool GridVertLines() const override { return true; }
    TFont GridFont() const override { return TFont(); }
};

// One column and one item without further texts, so ListItem is the one word to look for besides
// the heading Col.
class TOneItemList : public TComponent, public IKvListView {
public:
    std::vector<TKvListColumn> ListColumns() const override {
        return {{QStringLiteral("Col"), 120}};
    }
    int ListShownColumnWidth(int) const override { return 120; }
    int ListItemCount() const override { return 1; }
    TKvListItem ListItem(int) const override { return {QStringLiteral("ListItem"), {}}; }
    bool ListGridLines() const override { return false; }
    TFont ListFont() const override { return TFont(); }
};

// Holds the sources as members, because the reports get only pointers to them, or a file name, and
// must not outlive them. Dir also takes the output files and removes them at the end.
class AutoOutputs : public ::testing::Test {
protected:
    AutoOutputs() {
        Data.AddField(QStringLiteral("Word"), TFieldType::ftString, 12);
        Data.AppendRecord({Variant(QStringLiteral("DataWord"))});
        Data.Open();
        QFile text(Dir.filePath(QStringLiteral("in.txt")));
        // EXPECT_TRUE, because a fatal ASSERT cannot be used in a constructor. The file is closed
        // when text goes out of scope, before any report is made.
        EXPECT_TRUE(text.open(QIODevice::WriteOnly));
        text.write("TextLine\n");
    }

    // One report of each kind, each printing the word its name gives.
    std::vector<std::pair<const char*, std::unique_ptr<TKvAutoPrint>>> Reports() {
        // The word is both the text expected in the output and the base of the output file name.
        // It is a string literal, so the pointer stays valid.
        std::vector<std::pair<const char*, std::unique_ptr<TKvAutoPrint>>> reports;
        auto data = std::make_unique<TKvPrintData>();
        data->SetColumnSource(TColumnSource::csDataSet);
        data->SetDataSet(&Data);
        reports.emplace_back("DataWord", std::move(data));
        auto grid = std::make_unique<TKvPrintStringGrid>();
        grid->SetStringGrid(&Grid);
        reports.emplace_back("GridCell", std::move(grid));
        auto list = std::make_unique<TKvPrintListView>();
        list->SetListView(&List);
        reports.emplace_back("ListItem", std::move(list));
        auto text = std::make_unique<TKvPrintText>();
        text->SetFileName(Dir.filePath(QStringLiteral("in.txt")));
        reports.emplace_back("TextLine", std::move(text));
        for (auto& [word, report] : reports) report->SetAnimatedStatus(false);
        return reports;
    }

    // The "-" makes pdftotext write to standard output. If the tool cannot be started the result
    // is an empty text, so callers look for the program first; otherwise a missing tool would look
    // like a missing word.
    static QString PdfText(const QString& file) {
        QProcess process;
        process.start(QStandardPaths::findExecutable(QStringLiteral("pdftotext")),
                      {file, QStringLiteral("-")});
        process.waitForFinished(30000);
        return QString::fromUtf8(process.readAllStandardOutput());
    }

    QTemporaryDir Dir;
    TMemoryDataSet Data;
    TOneCellGrid Grid;
    TOneItemList List;
};

TEST_F(AutoOutputs, EveryKindPrintsOnThePrinter) {
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    for (auto& [word, report] : Reports()) {
        const QString job = Dir.filePath(QStringLiteral("%1.pdf").arg(QString::fromLatin1(word)));
        TPrinterOptions options;
        // Leaves just the virtual printer, which writes the job to a file named after the word.
        options.IncludeSystemQueues = false;
        options.VirtualPrinterFile = job;
        std::unique_ptr<TPrinter> previous = ReplacePrinter(std::make_unique<TPrinter>(options));
        report->PrintReport();
        // Puts the old printer back and destroys the one made for this job before its file is
        // read; the next report gets a fresh printer.
        ReplacePrinter(std::move(previous));
        EXPECT_TRUE(PdfText(job).contains(QString::fromLatin1(word))) << word;
    }
}

TEST_F(AutoOutputs, EveryKindExportsAndJoinsACompositeReport) {
    test::TScopedPrinter printer(test::SmallPagePrinter());
    // The composite gets plain pointers, so the reports are kept in a variable declared before it
    // and outlive it.
    auto reports = Reports();
    TKlvCompositeReport composite;
    for (auto& [word, report] : reports) {
        report->Prepare();
        const QString csv = Dir.filePath(QStringLiteral("%1.csv").arg(QString::fromLatin1(word)));
        ExportTo(*report, csv, false, {QStringLiteral("1")}, &TKlvExportToCSV::StaticClassInfo());
        QFile file(csv);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << word;
        EXPECT_TRUE(file.readAll().contains(word)) << word;
        composite.AddReport(report.get());
    }
    composite.Prepare();
    // Each of the four reports fills one page, and the export below names all four pages.
    EXPECT_EQ(composite.PageCount(), 4);
    const QString pdf = Dir.filePath(QStringLiteral("all.pdf"));
    ExportTo(composite, pdf, false,
             {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")},
             &TKlvExportToPDF::StaticClassInfo());
    // Returns instead of skipping, since the CSV and page count checks have already run and should
    // count.
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) return;
    const QString text = PdfText(pdf);
    for (auto& [word, report] : reports)
        EXPECT_TRUE(text.contains(QString::fromLatin1(word))) << word;
}

}  // namespace
}  // namespace klv
