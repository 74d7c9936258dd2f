/*
 * Generates small reports on a fake A4 printer and checks what the print base component stores and
 * reports. The bars given to TBarsReport set how many pages each bar gets; Prepare then runs the
 * generation once or twice, fires the document and page events, and leaves pages that are looked
 * up by page and bar. The later tests cover system data and the variable lookup, which asks system
 * data first, then the report's variables, and then the OnGetVariable event.
 */
#include "model/PrintBaseComponent.h"

#include "tests/model/RecordedItems.h"
#include "tests/model/printbase_report.h"
#include "tests/model/printer_fake.h"

#include <gtest/gtest.h>

#include <array>

namespace klv {
namespace {

using test::FakeA4;
using test::TBarsReport;
using test::TScopedPrinter;

class PageStore : public ::testing::Test {
protected:
    // As a fixture member it is in place before the test body runs and outlives the reports
    // created there.
    TScopedPrinter FPrinter{FakeA4()};
};

TEST_F(PageStore, NumPagesIsTheLongestBarAndNumBarsTheLastBarPlusOne) {
    struct Row {
        std::vector<int> bars;
        int pages;
        int barCount;
        const char* why;
    };
    // NumPages counts the pages of the longest bar, not all stored pages: bars of 1 and 4 pages
    // give 4, not 5.
    const Row rows[] = {
        {{}, 1, 0, "no page stored: one page, no bar"},
        {{3}, 3, 1, "one bar"},
        {{3, 2}, 3, 2, "the first bar is longer"},
        {{1, 4}, 4, 2, "the longest bar decides, not the first"},
    };
    for (const Row& r : rows) {
        TBarsReport report(r.bars);
        report.Prepare();
        EXPECT_EQ(report.NumPages(), r.pages) << r.why;
        EXPECT_EQ(report.NumBars(), r.barCount) << r.why;
    }
}

TEST_F(PageStore, ANewComponentHasOnePageNoBarAndIsIdle) {
    TBarsReport report;
    EXPECT_EQ(report.NumPages(), 1);
    EXPECT_EQ(report.NumBars(), 0);
    EXPECT_EQ(report.Status(), TStatus::stIdle);
    EXPECT_FALSE(report.Prepared());
    // -1 means that no page has been started; the bar already stands at 0, so the two do not begin
    // alike.
    EXPECT_EQ(report.intCurPage, -1);
    EXPECT_EQ(report.intCurBar, 0);
    EXPECT_EQ(report.intCurHeight, -1);
    EXPECT_EQ(report.CurrentPage(), nullptr);
    EXPECT_TRUE(report.Options().Contains(TKlvOption::roDisableControls));
    EXPECT_TRUE(TKvPrintComponent().AnimatedStatus());
    EXPECT_EQ(TKvPrintComponent().Font().Name(), "Arial");
}

TEST_F(PageStore, SinglePassShowsThePageCountReachedSoFar) {
    TBarsReport report({3});
    report.Prepare();
    EXPECT_EQ(report.Runs, 1);
    // One entry is recorded for each page, so an early page that prints the page count shows too
    // small a number in a single pass.
    EXPECT_EQ(report.PageCounts, (std::vector<int>{1, 2, 3}));
}

TEST_F(PageStore, TwoPassReportKnowsTheFinalCountsOnItsFirstPage) {
    // Bars of 3 and 2 pages make five pages in each pass, hence ten entries in each list below.
    TBarsReport report({3, 2});
    report.SetTwoPass(true);
    report.Prepare();
    EXPECT_EQ(report.Runs, 2);
    // First pass: counts as reached; second pass: the first pass's totals on every page.
    EXPECT_EQ(report.PageCounts, (std::vector<int>{1, 2, 3, 3, 3, /**/ 3, 3, 3, 3, 3}));
    EXPECT_EQ(report.BarCounts, (std::vector<int>{1, 1, 1, 2, 2, /**/ 2, 2, 2, 2, 2}));
    EXPECT_EQ(report.PageCount(), 5);  // the first pass's pages were discarded
    // Passes count from 0, so 1 is the second.
    EXPECT_EQ(report.intCurPassNumber, 1);
}

// A handler that finishes work for each page in OnEndPage has to finish the last page in OnEndDoc:
// four pages give four begins but three ends.
TEST_F(PageStore, PageEventsGetOneBasedPagesAndZeroBasedBarsAndTheLastPageNoEndPage) {
    TBarsReport report({2, 2});
    QStringList log;
    report.OnBeginDoc = [&](TComponent* s) { log << (s == &report ? "BeginDoc" : "?"); };
    report.OnEndDoc = [&](TComponent*) { log << "EndDoc"; };
    report.OnBeginPage = [&](TComponent*, int page, int bar) {
        log << QString("Begin %1/%2").arg(page).arg(bar);
    };
    report.OnEndPage = [&](TComponent*, int page, int bar) {
        log << QString("End %1/%2").arg(page).arg(bar);
    };
    report.Prepare();
    // A change of bar starts the page number again at 1 while the bar goes from 0 to 1.
    EXPECT_EQ(log, (QStringList{"BeginDoc", "Begin 1/0", "End 1/0", "Begin 2/0", "End 2/0",
                                "Begin 1/1", "End 1/1", "Begin 2/1", "EndDoc"}));
}

TEST_F(PageStore, StatusAndPreparedFollowTheGeneration) {
    TBarsReport report({2});
    std::vector<std::pair<TStatus, bool>> seen;
    // Samples the state from inside the generation, since it has changed again by the time Prepare
    // returns.
    report.OnPage = [&] { seen.emplace_back(report.Status(), report.Prepared()); };
    report.Prepare();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0], std::make_pair(TStatus::stPrinting, false));
    EXPECT_EQ(report.Status(), TStatus::stPrinted);
    EXPECT_TRUE(report.Prepared());
    // The canvas exists only while pages are drawn, as the next test checks from its page handler.
    EXPECT_EQ(report.MFCanvas(), nullptr);
}

TEST_F(PageStore, PagesTakeTheirGeometryFromThePrinterAndGetAFramedRecording) {
    TBarsReport report({2, 1});
    report.Frame().SetFrameType({TKvFrameSide::ftTop, TKvFrameSide::ftLeft});
    // These checks run once for each of the three pages, while the page is still open.
    report.OnPage = [&] {
        EXPECT_EQ(report.CurrentPage(), report.GetPage(report.intCurPage, report.intCurBar));
        // Filling starts at the top offset of 40 and not at 0.
        EXPECT_EQ(report.intCurHeight, 40);
        // The limit is the page height less the bottom offset, 1123 - 16 = 1107, measured from the
        // top edge of the paper.
        EXPECT_EQ(report.intMaxPageHeight, 1123 - 16);
        EXPECT_NE(report.MFCanvas(), nullptr);
    };
    report.Prepare();
    // The arguments are page and then bar, both from 0, so this is the first page of the second
    // bar.
    const TPageInfo* page = report.GetPage(0, 1);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->intNumPage, 0);
    EXPECT_EQ(page->intNumBar, 1);
    EXPECT_EQ(page->PageWidth(), 794);
    EXPECT_EQ(page->PageHeight(), 1123);
    EXPECT_EQ(page->Data().Width(), 794);
    EXPECT_EQ(page->OffsetLeft, 20);
    EXPECT_EQ(page->OffsetTop, 40);
    EXPECT_EQ(page->OffsetRight, 8);
    EXPECT_EQ(page->OffsetBottom, 16);
    EXPECT_FALSE(page->Data().Empty());
    EXPECT_EQ(page->Data().CreatedBy(), "Dulcarin Software");
    EXPECT_EQ(page->Data().Description(), TKvPrintBaseComponent::ProductVersion());
    EXPECT_EQ(report.GetPage(1, 1), nullptr);  // bar 1 has one page only
}

// The page frame is drawn like any control's frame: its back colour fills the printable area
// before the sides are drawn.
TEST_F(PageStore, ThePageFrameFillsItsBackColourBehindItsSides) {
    TBarsReport report({1});
    report.Frame().SetBackColor(TColor(0x00FFEEDD));
    report.Frame().SetFrameType({TKvFrameSide::ftTop});
    report.Prepare();
    // Turns the recording into a list in drawing order, so an index tells what lies behind what.
    const auto items = test::RecordedItems(report.GetPage(0, 0)->Data());
    ASSERT_GE(items.size(), 2u);
    EXPECT_EQ(items[0].Kind, test::TRecordedKind::rkFill);
    // The fill runs from the left and top offsets to the right and bottom ones: 20, 40 to 786,
    // 1107.
    EXPECT_EQ((std::array{items[0].X, items[0].Y, items[0].X2, items[0].Y2}),
              (std::array{20, 40, 794 - 8, 1123 - 16}));
    EXPECT_EQ(items[0].Color, 0x00FFEEDDu);
    // The side comes after the fill; in the other order the fill would paint over it.
    EXPECT_EQ(items[1].Kind, test::TRecordedKind::rkLine);
}

TEST_F(PageStore, TheReportsPrinterSettingsApplyDuringGenerationAndThePrintersAreRestored) {
    TBarsReport report({1});
    // The settings belong to the report and differ from the printer's own A4 portrait in both
    // paper and orientation.
    report.PrinterSetting().SetOrientation(TKlvPrinterOrientation::spoLandscape);
    report.PrinterSetting().SetPaperSize(TKlvPaperSize::psA5);
    report.Prepare();
    const TPageInfo* page = report.GetPage(0, 0);
    EXPECT_EQ(page->PageWidth(), 794);  // A5 turned: 210 x 148 mm
    // At 96 pixels per inch 210 mm gives 794 and 148 mm gives 559. The width equals that of
    // upright A4, so it is the height that proves the change of paper.
    EXPECT_EQ(page->PageHeight(), 559);
    EXPECT_EQ(page->OffsetBottom, 16);
    // Read after Prepare has returned: settings left behind would affect the next report on the
    // same printer.
    const TDeviceMode after = Printer().DeviceMode();
    EXPECT_EQ(after.dmOrientation, DMORIENT_PORTRAIT);
    EXPECT_EQ(after.dmPaperSize, 9);  // A4 again
}

TEST_F(PageStore, BeginDocDiscardsThePreviousPages) {
    TBarsReport report({3});
    report.Prepare();
    report.Prepare();
    // Three and not six: a second run starts from an empty page store.
    EXPECT_EQ(report.PageCount(), 3);
}

TEST(PageStoreWithoutPrinter, GenerationRaisesTheNoPrinterError) {
    // Replaces the fixture used elsewhere, which would supply a printer.
    TScopedPrinter none(TScopedPrinter::None());
    TBarsReport report({1});
    EXPECT_THROW(report.Prepare(), EKlvNoPrinterError);
    // The error comes before a page is stored, so no half-made page remains.
    EXPECT_EQ(report.PageCount(), 0);
}

TEST_F(PageStore, SystemDataValues) {
    TBarsReport report;
    report.KvProperty().SetAuthor("Ann");
    report.KvProperty().SetTitle("Sales");
    report.KvProperty().SetSubject("Q1");
    report.KvProperty().SetKeywords("k");
    // Set by hand without generating anything. The page number becomes 2 x (2 + 1) + 10 = 16 and
    // the bar number 1 + 1 = 2, while the page and bar counts still come from the empty store as 1
    // and 0.
    report.intCurPage = 2;
    report.intCurBar = 1;
    report.CountBy = 2;
    report.StartAt = 10;
    struct Row {
        TKlvSysDataType kind;
        Variant value;
    };
    // clang-format off
    const Row rows[] = {
        {TKlvSysDataType::sdAuthor, "Ann"},
        {TKlvSysDataType::sdReportTitle, "Sales"},
        {TKlvSysDataType::sdSubject, "Q1"},
        {TKlvSysDataType::sdKeywords, "k"},
        {TKlvSysDataType::sdPageNo, 16},  // count-by x (page + 1) + start-at
        {TKlvSysDataType::sdPageCount, 1},
        {TKlvSysDataType::sdBarNo, 2},
        {TKlvSysDataType::sdBarCount, 0},
        {TKlvSysDataType::sdColumnNo, 1},
        {TKlvSysDataType::sdColumnCount, 1},
        {TKlvSysDataType::sdDetailNo, -1},
    };
    // clang-format on
    for (const Row& r : rows) {
        const Variant v = report.GetSysDataValue(r.kind);
        // The type is compared separately, so a number returned as text fails here even if the two
        // values compare equal.
        EXPECT_EQ(v.VarType(), r.value.VarType()) << int(r.kind);
        EXPECT_EQ(v, r.value) << int(r.kind);
    }
    // Without a current band there is no line number, and the value is empty and not 0.
    EXPECT_TRUE(report.GetSysDataValue(TKlvSysDataType::sdBandLineNo).IsEmpty());

    const Variant date = report.GetSysDataValue(TKlvSysDataType::sdDate);
    const Variant time = report.GetSysDataValue(TKlvSysDataType::sdTime);
    const Variant now = report.GetSysDataValue(TKlvSysDataType::sdDateTime);
    // A date counts whole days and a time is a fraction of a day, hence an integer and a double
    // below 1.
    EXPECT_EQ(date.VarType(), TVarType::varInteger);
    EXPECT_EQ(time.VarType(), TVarType::varDouble);
    EXPECT_EQ(now.VarType(), TVarType::varDate);
    EXPECT_GE(time.AsDouble(), 0.0);
    EXPECT_LT(time.AsDouble(), 1.0);
    // The moment must lie between the start of the day and its end, that is within half a day of
    // noon; 1e-9 allows for rounding.
    EXPECT_NEAR(now.AsDouble(), date.AsInteger() + 0.5, 0.5 + 1e-9);
}

class VariableLookup : public PageStore {
protected:
    // The starting values mean \"not answered\", so whatever differs after a lookup was set by the
    // lookup.
    struct Answer {
        bool accept = false;
        TFieldType type = TFieldType::ftUnknown;
        Variant value;
    };
    // Runs one lookup with fresh output arguments. acceptOnEntry imitates a caller whose name has
    // already been answered by someone else.
    Answer Lookup(const QString& name, bool acceptOnEntry = false) {
        Answer a;
        a.accept = acceptOnEntry;
        FReport.KlvGetVariable(nullptr, name, a.accept, a.type, a.value);
        return a;
    }
    // The printer of the base fixture is built before this report and destroyed after it.
    TBarsReport FReport;
};

TEST_F(VariableLookup, SystemDataAnswerByTheirEnglishNamesIgnoringCaseAndBlanks) {
    FReport.KvProperty().SetAuthor("Ann");
    struct Row {
        const char* name;
        TFieldType type;
    };
    const Row rows[] = {
        {"Date", TFieldType::ftDate},          {" time ", TFieldType::ftTime},
        {"DATETIME", TFieldType::ftDateTime},  {"author", TFieldType::ftString},
        {"ReportTitle", TFieldType::ftString}, {"PageNo", TFieldType::ftInteger},
        {"BandLineNo", TFieldType::ftInteger},
    };
    for (const Row& r : rows) {
        const Answer a = Lookup(r.name);
        EXPECT_TRUE(a.accept) << r.name;
        EXPECT_EQ(a.type, r.type) << r.name;
    }
    EXPECT_EQ(Lookup("author").value, Variant("Ann"));
}

TEST_F(VariableLookup, SystemDataShadowAVariableOfTheSameName) {
    TKlvVariable* v = FReport.Variables().Add();
    v->SetName("PageNo");
    v->SetCurValue(Variant(99));
    // The system page number for index 4 is 5, so an answer of 99 would mean that the variable had
    // won.
    FReport.intCurPage = 4;
    EXPECT_EQ(Lookup("pageno").value, Variant(5));
}

TEST_F(VariableLookup, VariablesAnswerWithTheirCurrentValueAsStringType) {
    TKlvVariable* total = FReport.Variables().Add();
    total->SetName("Total");
    total->SetCurValue(Variant(42));
    // A variable without a value is still found: it answers with an empty string, not with a null
    // and not as unknown.
    FReport.Variables().Add()->SetName("Empty");  // null value
    Answer a = Lookup(" TOTAL");
    EXPECT_TRUE(a.accept);
    EXPECT_EQ(a.type, TFieldType::ftString);
    EXPECT_EQ(a.value, Variant(42));
    a = Lookup("empty");
    EXPECT_TRUE(a.accept);
    EXPECT_EQ(a.value.VarType(), TVarType::varString);
    EXPECT_EQ(a.value.AsString(), "");
    // When accept is already true the variables are not searched, so the value 42 does not appear.
    EXPECT_FALSE(Lookup("Total", /*acceptOnEntry=*/true).value == Variant(42));  // already accepted
}

TEST_F(VariableLookup, OnGetVariableIsAlwaysCalledWithTheNameAsPassed) {
    QStringList calls;
    FReport.OnGetVariable = [&](TComponent* sender, const QString& name, bool& accept,
                                TFieldType& type, Variant& value) {
        // Records the sender, the name and the state of accept on entry. The lookup is called with
        // a null sender, yet the event receives the component itself.
        calls << QString("%1:%2:%3").arg(sender == &FReport).arg(name).arg(accept);
        if (name == "Host") {
            accept = true;
            type = TFieldType::ftInteger;
            value = Variant(7);
        }
        // The event runs after the built-in answers, so it can overwrite a value that has been
        // accepted.
        if (name == "PageNo") value = Variant(100);  // the host may replace an answer
    };
    // The lookup ignores blanks when it compares names, but the event gets the name with its
    // blanks, as the log below shows.
    EXPECT_FALSE(Lookup(" nothing ").accept);
    const Answer host = Lookup("Host");
    EXPECT_EQ(host.value, Variant(7));
    EXPECT_EQ(Lookup("PageNo").value, Variant(100));
    // Only PageNo arrives with accept already set, because system data answered it before the
    // event.
    EXPECT_EQ(calls, (QStringList{"1: nothing :0", "1:Host:0", "1:PageNo:1"}));
}

TEST_F(VariableLookup, TheBoundLookupIsTheComponentsOwn) {
    FReport.KvProperty().SetTitle("T");
    bool accept = false;
    TFieldType type = TFieldType::ftUnknown;
    Variant value;
    // VariableLookup returns a callable with the same arguments as KlvGetVariable, bound to this
    // report, so its title comes back without the report being named in the call.
    FReport.VariableLookup()(nullptr, "ReportTitle", accept, type, value);
    EXPECT_EQ(value, Variant("T"));
}

}  // namespace
}  // namespace klv
