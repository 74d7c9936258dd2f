// Printing the stored pages: visiting order of copies, pages and bars, the page choices, and jobs
// on the virtual printer read back with pdftotext.
#include "PreviewTestReport.h"
#include "model/PrintOrder.h"
#include "platform/print/Printer.h"
#include "platform/print/PrinterError.h"
#include "platform/ui/HeadlessSetup.h"
#include "platform/ui/UiServices.h"
#include "tests/model/printer_fake.h"

#include <gtest/gtest.h>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace klv {
namespace {

// Writes the visits as "copy.page.bar" in the order they happen, so that a whole order can be
// compared as one string. Copies and pages count from 1 and bars from 0: "2.3.0" is the second
// copy of page 3, first bar.
QString Visits(int copies, bool collate, int pages, int bars) {
    QStringList out;
    ForEachPrintVisit(copies, collate, pages, bars, [&](const TPrintVisit& v) {
        out << QStringLiteral("%1.%2.%3").arg(v.Copy).arg(v.Page).arg(v.Bar);
    });
    return out.join(QLatin1Char(' '));
}

TEST(PrintOrder, CopiesRepeatPagesInTheCollateOrderWithBarsInsideEachPage) {
    struct Row {
        int Copies;
        bool Collate;
        int Pages, Bars;
        const char* Expected;  // copy.page.bar
        // clang-format off
    } rows[] = {
        // Collated: a whole copy, then the next.
        {2, true, 3, 1, "1.1.0 1.2.0 1.3.0 2.1.0 2.2.0 2.3.0"},
        // Not collated: each page as many times as there are copies.
        {2, false, 3, 1, "1.1.0 2.1.0 1.2.0 2.2.0 1.3.0 2.3.0"},
        // Two bars: bar 1 before bar 2 of the same page, within each copy.
        {1, true, 2, 2, "1.1.0 1.1.1 1.2.0 1.2.1"},
        {2, false, 1, 2, "1.1.0 1.1.1 2.1.0 2.1.1"},
        // No copies, no sheets.
        {0, true, 3, 1, ""},
        {-1, false, 3, 1, ""},
    };
    // clang-format on
    for (const Row& r : rows)
        EXPECT_EQ(Visits(r.Copies, r.Collate, r.Pages, r.Bars), QString::fromLatin1(r.Expected))
            << r.Copies << (r.Collate ? " collated" : " not collated");
}

// Covers how a choice and the page count become a list of page numbers, which count from 1. Listed
// pages come out ascending and without repeats, so "2,2,1-3" gives 1,2,3; a range written
// backwards is turned round, and text that is no number gives an empty list.
TEST(PrintOrder, PageChoicesNameThePagesTheyPrint) {
    using K = TPageRangeKind;
    struct Row {
        K Kind;
        const char* Pages;
        // Current counts from 0, unlike the result: current 3 prints page "4". Only the prCurrent
        // row depends on it.
        int Current, Count;
        const char* Expected;
        // clang-format off
    } rows[] = {
        {K::prAll, "", 0, 3, "1,2,3"},
        {K::prEven, "", 0, 5, "2,4"},
        {K::prOdd, "", 0, 5, "1,3,5"},
        {K::prCurrent, "", 3, 5, "4"},
        {K::prPages, "1,3,5-7", 0, 10, "1,3,5,6,7"},
        {K::prPages, "7-5", 0, 10, "5,7"},
        {K::prPages, "2,2,1-3", 0, 10, "1,2,3"},
        {K::prPages, "abc", 0, 10, ""},
    };
    // clang-format on
    for (const Row& r : rows) {
        // The numbers come back as strings, the same form that PrintPages takes in the job tests
        // below.
        const QStringList pages =
            PageRangeList({r.Kind, QString::fromLatin1(r.Pages)}, r.Current, r.Count);
        EXPECT_EQ(pages.join(QLatin1Char(',')), QString::fromLatin1(r.Expected)) << r.Pages;
    }
}

// The process printer is the virtual printer, writing into a temporary folder.
class PrintJobTest : public ::testing::Test {
protected:
    // The system queues are left out, so printer 0 is the virtual one and each job ends in the PDF
    // file of this test's own folder.
    void SetUp() override {
        TPrinterOptions options;
        options.IncludeSystemQueues = false;
        options.VirtualPrinterFile = Output();
        FPrevious = ReplacePrinter(std::make_unique<TPrinter>(options));
    }
    // Runs before the members are destroyed, so the virtual printer is gone before its output
    // folder is removed.
    void TearDown() override { ReplacePrinter(std::move(FPrevious)); }

    QString Output() const { return FDir.filePath(QStringLiteral("job.pdf")); }

    // The labels of the printed sheets in order, one entry a sheet ("1.1" for page 1, bar 1).
    QStringList PrintedSheets() {
        const QString tool = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
        // A list that matches no expected order, so a missing tool cannot pass for a correct
        // print.
        if (tool.isEmpty()) return {QStringLiteral("no pdftotext")};
        QProcess process;
        // The "-" sends the text to standard output, where it can be read without a second file.
        process.start(tool, {Output(), QStringLiteral("-")});
        process.waitForFinished(30000);
        // pdftotext ends every page with a form feed, so two pages split into three parts, the
        // last one empty. Only that one part is dropped: a blank sheet at the end of the job adds
        // a form feed of its own and is still listed as "blank".
        QStringList sheets =
            QString::fromUtf8(process.readAllStandardOutput()).split(QLatin1Char('\f'));
        if (!sheets.isEmpty() && sheets.last().trimmed().isEmpty()) sheets.removeLast();
        // The bar number printed in the label counts from 1, while the bar in a TPrintVisit counts
        // from 0.
        static const QRegularExpression label(QStringLiteral("Page (\\d+) bar (\\d+)"));
        for (QString& sheet : sheets) {
            const QRegularExpressionMatch m = label.match(sheet);
            sheet = m.hasMatch() ? m.captured(1) + QLatin1Char('.') + m.captured(2)
                                 : QStringLiteral("blank");
        }
        return sheets;
    }

    void SkipWithoutPdftotext() {
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    }

    // A new folder for each test, deleted with its contents, so that no job file is left over from
    // an earlier test.
    QTemporaryDir FDir;
    std::unique_ptr<TPrinter> FPrevious;
};

// Page 20 lies beyond the 10 pages and is passed over without an empty sheet. The gaps between the
// listed pages leave none either.
TEST_F(PrintJobTest, ListedPagesPrintOnSheetsOfTheirOwnWithoutATrailingBlank) {
    SkipWithoutPdftotext();
    test::TLabelledReport report({10});
    report.PrintPages({QStringLiteral("1"), QStringLiteral("3"), QStringLiteral("5"),
                       QStringLiteral("6"), QStringLiteral("7"), QStringLiteral("20")});
    EXPECT_EQ(PrintedSheets(), QStringList({"1.1", "3.1", "5.1", "6.1", "7.1"}));
}

// 2 pages, 2 bars and 2 copies make 8 sheets. Page 1 comes out complete with both bars, then again
// for the second copy, before page 2 starts.
TEST_F(PrintJobTest, UncollatedCopiesOfTwoBarsRepeatEachPageWithBothBars) {
    SkipWithoutPdftotext();
    test::TLabelledReport report({2, 2});
    report.PrinterSetting().SetCopies(2);
    report.PrinterSetting().SetCollate(false);
    report.PrintReport();
    EXPECT_EQ(PrintedSheets(),
              QStringList({"1.1", "1.2", "1.1", "1.2", "2.1", "2.2", "2.1", "2.2"}));
    // The printer's own copies count is untouched by the job.
    EXPECT_EQ(Printer().Copies(), 1);
}

// An empty list is still a job as far as the handlers are concerned: the report is prepared and
// both events fire, but no document is started and so no file appears.
TEST_F(PrintJobTest, EventsFireAroundAJobThatPrintsNothing) {
    test::TLabelledReport report({3});
    QStringList events;
    report.OnBeforePrint = [&](TComponent*) { events << QStringLiteral("before"); };
    report.OnAfterPrint = [&](TComponent*) { events << QStringLiteral("after"); };
    report.PrintPages({});
    EXPECT_EQ(events, QStringList({"before", "after"}));
    EXPECT_TRUE(report.Prepared());  // prepared on the way
    EXPECT_FALSE(QFile::exists(Output()));
}

// Print, unlike PrintReport, asks the setup service first. Of 5 pages the even ones are 2 and 4,
// and each comes out once because the copies text cannot be read as a number.
TEST_F(PrintJobTest, PrintAsksTheSetupAndUsesItsPagesCopiesAndCollation) {
    SkipWithoutPdftotext();
    test::TLabelledReport report({5});
    TPrintSetupChoices choices;
    choices.PrinterIndex = 0;
    choices.CopiesText = QStringLiteral("two");  // not a number: one copy
    choices.Range.Kind = TPageRangeKind::prEven;
    TUiServices services;
    services.PrintSetup = std::make_shared<THeadlessPrintSetup>(choices);
    const TUiServices previous = SetUiServices(services);
    report.Print();
    // The report prints inside Print(), so the services can be put back before the output is read.
    SetUiServices(previous);
    EXPECT_EQ(PrintedSheets(), QStringList({"2.1", "4.1"}));
    EXPECT_EQ(report.PrinterSetting().Copies(), 1);
}

// The setup is asked before anything else is done, so cancelling costs no preparation and fires no
// print event.
TEST_F(PrintJobTest, CancelledSetupPrintsNothingAndPreparesNothing) {
    test::TLabelledReport report({2});
    TUiServices services;
    // The second argument is the answer of the dialog: false stands for Cancel, and there are no
    // choices to hand over.
    services.PrintSetup = std::make_shared<THeadlessPrintSetup>(std::nullopt, false);
    const TUiServices previous = SetUiServices(services);
    bool printed = false;
    report.OnBeforePrint = [&](TComponent*) { printed = true; };
    report.Print();
    SetUiServices(previous);
    EXPECT_FALSE(printed);
    EXPECT_FALSE(report.Prepared());
}

// The error must reach the caller, but only after the job is ended, the printer's settings are put
// back and OnAfterPrint has run.
TEST(PrintFailure, APrinterThatFailsIsReportedAfterTheCleanUpAndTheAfterEvent) {
    test::TScopedPrinter printer(test::FakeA4());
    // A count other than the usual 1, so that the last check can tell a restored value from one
    // that was merely reset.
    Printer().SetCopies(3);
    test::TLabelledReport report({2});
    bool after = false;
    report.OnAfterPrint = [&](TComponent*) { after = true; };
    EXPECT_THROW(report.PrintReport(), EPrinter);
    EXPECT_TRUE(after);
    EXPECT_FALSE(Printer().Printing());
    EXPECT_EQ(Printer().Copies(), 3);
}

}  // namespace
}  // namespace klv
