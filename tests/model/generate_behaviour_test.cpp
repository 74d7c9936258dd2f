// What generation computes and how it ends: aggregates and variables over records, pages and
// sub-records, print-when conditions, highlights, parameters, cancellation and failures.
#include "generate_harness.h"

#include "model/DataManager.h"
#include "model/KlvProcess.h"
#include "platform/core/Exception.h"
#include "platform/ui/HeadlessProgress.h"

#include <gtest/gtest.h>

namespace klv::test {
namespace {

// Outline expression of detail bands: the record with Id 2 leaves the entry D2 in the trace.
const QString kDetailTag = QStringLiteral("'D' + IntToStr(Id)");

// Adds an expression control to the band and sets what it accumulates and when it starts over.
// Callers keep the pointer as the key to g.Printed; with rtEndGroup they also name the group
// through SetResetGroup.
TKlvExpression* Aggregate(TGenReport& g, TKlvBand* band, const char* expression, TCalcType type,
                          TResetType reset = TResetType::rtEndReport) {
    TKlvExpression* control = g.Expression(band, expression);
    control->Calculation().SetCalcType(type);
    control->Calculation().SetResetType(reset);
    return control;
}

// Lists the report's dataset as "Orders" and `lines` as "Lines" in `manager`, the report's data
// manager from then on.
void ListOrdersAndLines(TGenReport& g, TMemoryDataSet& lines, TKlvDataManager& manager) {
    // Neither dataset has been given a name here, so the captions are what expressions such as
    // Lines.Line resolve against.
    for (TDataSet* dataset : {static_cast<TDataSet*>(&g.Data), static_cast<TDataSet*>(&lines)}) {
        TKlvDataset* entry = manager.Datasets().Add();
        entry->SetDataset(dataset);
        entry->SetCaption(dataset == &lines ? "Lines" : "Orders");
    }
    g.Report.SetDataManager(&manager);
}

TEST(GenerateBehaviour, EveryRowVariableLagsOneRecordBehindAnEveryRowControl) {
    TGenReport g;
    g.CountedRows(3);
    TKlvVariable* rows = g.Report.Variables().Add();
    rows->SetName("Rows");
    rows->SetExpression("Id");
    rows->Calculation().SetCalcType(TCalcType::ctCount);
    TKlvBand* detail = g.Band(TBandType::btDetail, 20, kDetailTag + " + ':' + Rows");
    TKlvExpression* counted = Aggregate(g, detail, "Id", TCalcType::ctCount);
    // Variables step at the end of each record's pass: null on record 1, k - 1 on record k.
    EXPECT_EQ(Lines(g.Generate()), Lines({"0:0 20 D1:", "0:0 40 D2:1", "0:0 60 D3:2"}));
    // The control counts its own row as it prints, so it reads 1, 2, 3 while the variable reads
    // empty, 1, 2.
    EXPECT_EQ(Lines(g.Printed[counted]), Lines({"1", "2", "3"}));
}

TEST(GenerateBehaviour, PageTotalsStartWithTheRowThatOpensThePage) {
    TGenReport g;
    g.CountedRows(5);  // Amount = Id
    // Rows fill y 20 to 220 and 220 to 420; a third would end at 620, below the page bottom of
    // 460.
    TKlvBand* detail = g.Band(TBandType::btDetail, 200, kDetailTag);
    // With ctNothing the control shows the plain field value, and the page reset must not blank it
    // on rows 3 and 5, which open a page.
    TKlvExpression* value =
        Aggregate(g, detail, "Amount", TCalcType::ctNothing, TResetType::rtEndPage);
    TKlvExpression* pageSum =
        Aggregate(g, detail, "Amount", TCalcType::ctSum, TResetType::rtEndPage);
    TKlvVariable* pageRows = g.Report.Variables().Add();
    pageRows->SetName("PageRows");
    pageRows->SetExpression("Id");
    pageRows->Calculation().SetCalcType(TCalcType::ctCount);
    pageRows->Calculation().SetResetType(TResetType::rtEndPage);
    detail->SetOutlineExpression(kDetailTag + " + ':' + PageRows");
    // Two rows a page: rows 1, 3 and 5 open pages.
    EXPECT_EQ(Lines(g.Generate()),
              Lines({"0:0 20 D1:1", "0:0 220 D2:2", "1:0 20 D3:1", "1:0 220 D4:2", "2:0 20 D5:1"}));
    EXPECT_EQ(Lines(g.Printed[value]), Lines({"1", "2", "3", "4", "5"}));
    // Page 1 gives 1 and 1 + 2 = 3, page 2 gives 3 and 3 + 4 = 7, page 3 gives 5.
    EXPECT_EQ(Lines(g.Printed[pageSum]), Lines({"1", "3", "3", "7", "5"}));
}

TEST(GenerateBehaviour, GroupTotalsRestartAfterEachGroupFooter) {
    TGenReport g;
    g.Rows({{1, "A", "", 1}, {2, "A", "", 2}, {3, "B", "", 4}});
    g.Group(TBandType::btGroupHeader, "Grp", 10, "");
    g.Band(TBandType::btDetail, 10, "");
    TKlvBand* footer = g.Group(TBandType::btGroupFooter, "Grp", 10, "");
    TKlvExpression* sum = Aggregate(g, footer, "Amount", TCalcType::ctSum, TResetType::rtEndGroup);
    sum->Calculation().SetResetGroup("Grp");
    TKlvExpression* average =
        Aggregate(g, footer, "Amount", TCalcType::ctAverage, TResetType::rtEndGroup);
    average->Calculation().SetResetGroup("Grp");
    g.Generate();
    // Group A adds 1 + 2 = 3 with average 1.5; group B has the single amount 4. A missed reset
    // would show 7 in the second footer, and a reset before the footer prints would lose the
    // total.
    EXPECT_EQ(Lines(g.Printed[sum]), Lines({"3", "4"}));
    EXPECT_EQ(Lines(g.Printed[average]), Lines({"1.5", "4"}));
}

TEST(GenerateBehaviour, SubDetailOverItsOwnDatasetStepsOncePerSubRecord) {
    TGenReport g;
    g.CountedRows(2);
    TMemoryDataSet lines;
    lines.AddField("Line", TFieldType::ftInteger);
    for (int i = 1; i <= 3; ++i) lines.AppendRecord({Variant(int32_t(i))});
    // Generate in the harness opens g.Data alone, so this dataset is opened here.
    lines.Open();
    TKlvDataManager manager;
    ListOrdersAndLines(g, lines, manager);
    g.Band(TBandType::btDetail, 10, kDetailTag);
    TKlvBand* sub =
        g.Band(TBandType::btSubDetail, 10, "'S' + IntToStr(Id) + '.' + IntToStr(Lines.Line)");
    sub->SetDataset(&lines);
    TKlvExpression* count = Aggregate(g, sub, "Lines.Line", TCalcType::ctCount);
    EXPECT_EQ(Lines(g.Generate()),
              Lines({"0:0 20 D1", "0:0 30 S1.1", "0:0 40 S1.2", "0:0 50 S1.3", "0:0 60 D2",
                     "0:0 70 S2.1", "0:0 80 S2.2", "0:0 90 S2.3"}));
    // The count resets at the end of the report, so the second order continues with 4 instead of
    // starting at 1.
    EXPECT_EQ(Lines(g.Printed[count]), Lines({"1", "2", "3", "4", "5", "6"}));
}

TEST(GenerateBehaviour, PageCountsOfASubDetailOverItsOwnDatasetStartAtOneOnEveryPage) {
    TGenReport g;
    g.CountedRows(2);
    TMemoryDataSet lines;
    lines.AddField("Line", TFieldType::ftInteger);
    lines.Open();
    TKlvDataManager manager;
    ListOrdersAndLines(g, lines, manager);
    // The detail takes y 20 to 340 and five 20-pixel lines reach 440. The 20 pixels left cannot
    // hold another 320-pixel detail, so order 2 starts a new page.
    TKlvBand* detail = g.Band(TBandType::btDetail, 320, kDetailTag);
    TKlvBand* sub =
        g.Band(TBandType::btSubDetail, 20, "'S' + IntToStr(Id) + '.' + IntToStr(Lines.Line)");
    sub->SetDataset(&lines);
    TKlvExpression* pageCount =
        Aggregate(g, sub, "Lines.Line", TCalcType::ctCount, TResetType::rtEndPage);
    // The first order has 5 lines, the second 4: the second order's lines replace the first's
    // as its detail prints.
    auto fill = [&](int count) {
        lines.EmptyDataSet();
        for (int i = 1; i <= count; ++i) lines.AppendRecord({Variant(int32_t(i))});
    };
    fill(5);
    g.Report.BeforeBandPrint = [&](TComponent*, TKlvControl* band, bool measuring) {
        // The event can also come while a band is merely measured; refilling then would swap the
        // lines before the detail prints.
        if (band == detail && !measuring && g.Data.FieldByName("Id")->AsInteger() == 2) fill(4);
    };
    // The second order's detail does not fit below the first order's lines: it opens page 2.
    EXPECT_EQ(Lines(g.Generate()),
              Lines({"0:0 20 D1", "0:0 340 S1.1", "0:0 360 S1.2", "0:0 380 S1.3", "0:0 400 S1.4",
                     "0:0 420 S1.5", "1:0 20 D2", "1:0 340 S2.1", "1:0 360 S2.2", "1:0 380 S2.3",
                     "1:0 400 S2.4"}));
    EXPECT_EQ(Lines(g.Printed[pageCount]), Lines({"1", "2", "3", "4", "5", "1", "2", "3", "4"}));
}

TEST(GenerateBehaviour, PageBandsShowTheNumbersOfTheirOwnPage) {
    TGenReport g;
    g.CountedRows(3);
    TKlvBand* header = g.Band(TBandType::btPageHeader, 20, "");
    header->SetNewPage(true);
    TKlvExpression* pageText = g.Expression(header, "'Page ' + IntToStr(PageNo)");
    auto* pageNo = static_cast<TKlvSysData*>(
        header->Object(header->AddElement(TKlvSysData::StaticClassInfo())));
    pageNo->SetSysData(TKlvSysDataType::sdPageNo);
    // Below the 20-pixel header a row ends at 340 and a second would end at 640, so every page
    // holds one row.
    g.Band(TBandType::btDetail, 300, kDetailTag);
    g.Generate();
    // The expression and the system data control get the number by different routes, and both must
    // show the page being opened, not the one just finished.
    EXPECT_EQ(Lines(g.Printed[pageText]), Lines({"Page 1", "Page 2", "Page 3"}));
    EXPECT_EQ(Lines(g.Printed[pageNo]), Lines({"1", "2", "3"}));
}

TEST(GenerateBehaviour, PrintWhenConditionsDecideWhichBandsPrint) {
    struct Case {
        const char* showIf;
        const char* hideWhen;
        QStringList trace;
    };
    // The two conditions combine: in the last case Id > 1 keeps records 2 and 3, then Id = 3 drops
    // record 3. A band that does not print takes no height, so D3 moves up to 40 when record 2 is
    // hidden.
    const Case cases[] = {
        {"", "", {"0:0 20 D1", "0:0 40 D2", "0:0 60 D3"}},
        {"Id <> 2", "", {"0:0 20 D1", "0:0 40 D3"}},
        {"", "Id = 1", {"0:0 20 D2", "0:0 40 D3"}},
        {"Id > 1", "Id = 3", {"0:0 20 D2"}},
    };
    for (const Case& c : cases) {
        TGenReport g;
        g.CountedRows(3);
        TKlvBand* detail = g.Band(TBandType::btDetail, 20, kDetailTag);
        detail->KvPrintWhen().SetShowIf(c.showIf);
        detail->KvPrintWhen().SetHideWhen(c.hideWhen);
        EXPECT_EQ(Lines(g.Generate()), Lines(c.trace)) << c.showIf << c.hideWhen;
    }
}

TEST(GenerateBehaviour, ControlsWithoutRepeatedValuesDrawOnlyChangedValues) {
    TGenReport g;
    g.Rows({{1, "A", "", 0}, {2, "A", "", 0}, {3, "B", "", 0}});
    TKlvBand* detail = g.Band(TBandType::btDetail, 20, "");
    g.Expression(detail, "Grp")->KvPrintWhen().SetRepeatedValues(false);
    g.Expression(detail, "'id' + IntToStr(Id)", 200)->KvPrintWhen().SetShowIf("Id <> 2");
    g.Generate();
    QStringList texts;
    for (const QString& entry : g.PageTexts()) texts << entry.section(' ', 1);
    // Row 2 draws nothing yet keeps its 20 pixels, so the texts of row 3 lie at y 61, 40 below
    // those of row 1.
    EXPECT_EQ(Lines(texts), Lines({"21,21 A", "221,21 id1", "21,61 B", "221,61 id3"}));
}

TEST(GenerateBehaviour, RemoveBlankLineLetsAnEmptyTextTakeNoLineInAStretchingBand) {
    auto rowHeight = [](bool remove) {
        TGenReport g;
        g.Rows({{1, "A", "", 0}, {2, "B", "", 0}});
        // A height of 0 with stretching on leaves the row height to the content, here a single
        // text that is empty in both rows.
        TKlvBand* detail = g.Band(TBandType::btDetail, 0, kDetailTag);
        detail->SetStretch(true);
        g.Expression(detail, "Sub")->KvPrintWhen().SetRemoveBlankLine(remove);
        const QStringList trace = g.Generate();
        // The first row starts at the page top, so the top of the second row less kPageTop is the
        // height of the first: an entry such as "0:0 38 D2" would give 18. Without exactly two
        // entries the result is -1.
        return trace.size() == 2 ? trace[1].section(' ', 1, 1).toInt() - kPageTop : -1;
    };
    const int kept = rowHeight(false);
    const int removed = rowHeight(true);
    // Rules out the -1 of a bad trace, which would otherwise widen the difference checked next.
    EXPECT_GE(removed, 0);
    EXPECT_GE(kept - removed, 10);  // at least a line of the 8-point default font
}

TEST(GenerateBehaviour, HighlightsFillTheRowsWhoseConditionHolds) {
    TGenReport g;
    g.CountedRows(3);
    TKlvBand* detail = g.Band(TBandType::btDetail, 20, "");
    TKlvExpression* amount = g.Expression(detail, "Amount");
    TKlvHighLight* bad = amount->HighLights().Add();
    // It stands first in the list, so the test also shows that its failure does not keep the next
    // highlight from being applied.
    bad->SetExpression("no such name +");  // fails to evaluate: skipped
    TKlvHighLight* big = amount->HighLights().Add();
    big->SetExpression("Amount >= 2");
    big->SetColor(clRed);
    g.Generate();
    QList<int> filledRows;
    for (const TRecordedItem& item : RecordedItems(g.Report.Pages(0)->Data()))
        if ((item.Kind == TRecordedKind::rkFill || item.Kind == TRecordedKind::rkRectangle) &&
            item.Color == uint32_t(clRed))
            filledRows << item.Y;
    EXPECT_EQ(filledRows, (QList<int>{40, 60}));
}

TEST(GenerateBehaviour, GroupHeadersWithReprintHeaderRepeatOnEveryPageOfTheirGroup) {
    TGenReport g;
    g.Rows({{1, "A", "", 0}, {2, "A", "", 0}, {3, "A", "", 0}, {4, "B", "", 0}});
    g.Group(TBandType::btGroupHeader, "Grp", 20, "'H' + Grp")->SetReprintHeader(true);
    // After the 20-pixel header, D1 and D2 end at 240 and 440. D3 no longer fits, so it opens page
    // 2, where HA is printed again above it.
    g.Band(TBandType::btDetail, 200, kDetailTag);
    g.Group(TBandType::btGroupFooter, "Grp", 20, "'F'");
    EXPECT_EQ(Lines(g.Generate()),
              Lines({"0:0 20 HA", "0:0 40 D1", "0:0 240 D2", "1:0 20 HA", "1:0 40 D3", "1:0 240 F",
                     "1:0 260 HB", "2:0 20 D4", "2:0 220 F"}));
}

TEST(GenerateBehaviour, DetailNumbersStayRightAfterAGroupIsMeasuredInAdvance) {
    TGenReport g;
    g.Rows({{1, "A", "", 0}, {2, "A", "", 0}, {3, "B", "", 0}});
    // This setting has the group measured before its header prints, and that look ahead runs over
    // records that are printed later.
    g.Group(TBandType::btGroupHeader, "Grp", 20, "")->SetNewPageIfNotFit(true);
    TKlvBand* detail = g.Band(TBandType::btDetail, 20, "");
    auto* number = static_cast<TKlvSysData*>(
        detail->Object(detail->AddElement(TKlvSysData::StaticClassInfo())));
    number->SetSysData(TKlvSysDataType::sdDetailNo);
    g.Group(TBandType::btGroupFooter, "Grp", 20, "");
    g.Generate();
    // Rows counted while measuring would show up here as gaps or higher values. Numbering also
    // runs on across groups, so the first row of B is 3.
    EXPECT_EQ(Lines(g.Printed[number]), Lines({"1", "2", "3"}));
}

TEST(GenerateBehaviour, ReportsWithoutADetailBandPassEachRecordOnce) {
    TGenReport g;
    g.Rows({{1, "A", "", 0}, {2, "A", "", 0}, {3, "B", "", 0}});
    g.Group(TBandType::btGroupHeader, "Grp", 20, "'H' + Grp");
    // Without a dataset of its own the sub-detail prints once for each record of the report.
    g.Band(TBandType::btSubDetail, 20, "'S' + IntToStr(Id)");
    g.Group(TBandType::btGroupFooter, "Grp", 20, "'F'");
    EXPECT_EQ(Lines(g.Generate()), Lines({"0:0 20 HA", "0:0 40 S1", "0:0 60 S2", "0:0 80 F",
                                          "0:0 100 HB", "0:0 120 S3", "0:0 140 F"}));
}

TEST(GenerateBehaviour, MeasuringAGroupWithoutADetailBandEnds) {
    TGenReport g;
    g.Rows({{1, "A", "", 0}, {2, "B", "", 0}});
    g.Group(TBandType::btGroupHeader, "Grp", 20, "'H' + Grp")->SetNewPageIfNotFit(true);
    g.Group(TBandType::btGroupFooter, "Grp", 20, "'F'");
    // The measuring loop has no detail band to carry it, so what matters is that the call returns
    // at all, with each header followed by its footer.
    EXPECT_EQ(Lines(g.Generate()), Lines({"0:0 20 HA", "0:0 40 F", "0:0 60 HB", "0:0 80 F"}));
}

TEST(GenerateBehaviour, MissingOrClosedDatasetIsRefusedBeforeAnythingChanges) {
    TGenReport g;
    g.CountedRows(1);
    g.Band(TBandType::btDetail, 20, kDetailTag);
    g.Generate();
    const int pages = g.Report.PageCount();
    g.Data.Close();
    // Prepare is called directly because Generate would open the closed dataset again. The message
    // is checked inside and the exception rethrown, so that EXPECT_THROW still sees its type.
    EXPECT_THROW(
        {
            try {
                g.Report.Prepare();
            } catch (const EDatabaseError& e) {
                EXPECT_EQ(e.Message(), "Dataset is not active.");
                throw;
            }
        },
        EDatabaseError);
    g.Report.SetDataSet(nullptr);
    try {
        g.Report.Prepare();
        ADD_FAILURE() << "no exception";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), "Property DataSet wasn't specified.");
    }
    EXPECT_EQ(g.Report.PageCount(), pages);
}

TEST(GenerateBehaviour, AFailureInsideGenerationStillRestoresTheDataset) {
    TGenReport g;
    g.CountedRows(3);
    TKlvBand* detail = g.Band(TBandType::btDetail, 20, kDetailTag);
    detail->KvPrintWhen().SetShowIf("IIF(Id = 2, 1 +, True)");  // a parse error
    g.Data.Open();
    // Starting on the last record gives the later check its meaning: a dataset merely left where
    // the failure struck, on an earlier record, would not read 3.
    g.Data.Last();
    EXPECT_THROW(g.Report.Prepare(), Exception);
    EXPECT_EQ(g.Data.RecNo(), 3);
    EXPECT_FALSE(g.Data.ControlsDisabled());
    EXPECT_EQ(g.Report.ReportState, TKalventoState::rsNone);
}

TEST(GenerateBehaviour, GenerationPutsTheDatasetBackOnItsRecord) {
    TGenReport g;
    g.CountedRows(3);
    g.Band(TBandType::btDetail, 20, kDetailTag);
    g.Data.Open();
    // Record 2 of 3 is neither where a pass starts nor where it ends, so finding it again shows a
    // real return.
    g.Data.SetRecNo(2);
    g.Generate();
    EXPECT_EQ(g.Data.RecNo(), 2);
    EXPECT_FALSE(g.Data.ControlsDisabled());
}

// A prompt that records how often it was asked and answers with fixed texts or Cancel.
class TScriptedPrompt : public IParameterPrompt {
public:
    explicit TScriptedPrompt(bool accept, QString answer = {})
        : FAccept(accept), FAnswer(std::move(answer)) {}
    bool Execute(TPromptRequest& request) override {
        ++Calls;
        // Holds the size of the latest request, while Calls adds up over all requests.
        Asked = static_cast<int>(request.Parameters.size());
        if (!FAccept) return false;
        for (TPromptParameter& row : request.Parameters) row.Text = FAnswer;
        return true;
    }
    int Calls = 0;
    int Asked = 0;

private:
    bool FAccept;
    QString FAnswer;
};

class Parameters : public ::testing::Test {
protected:
    // Copies the current services and swaps in the prompt alone, so the other services stay as
    // they are. The new prompt starts with its counters at zero.
    void Install(bool accept, const QString& answer = {}) {
        prompt = std::make_shared<TScriptedPrompt>(accept, answer);
        TUiServices services = UiServices();
        services.ParameterPrompt = prompt;
        previous = SetUiServices(services);
    }
    void TearDown() override { SetUiServices(previous); }

    TKlvParameter* Parameter(const char* name, const char* label, TKlvParameterMode mode,
                             Variant value) {
        TKlvParameter* p = g.Report.Parameters().Add();
        p->SetName(name);
        p->SetDisplayLabel(label);
        p->SetParameterMode(mode);
        p->SetValue(value);
        return p;
    }

    TGenReport g;
    std::shared_ptr<TScriptedPrompt> prompt;
    TUiServices previous;
};

TEST_F(Parameters, AnsweredParametersReachExpressionsByNameAndLabel) {
    Install(true, "Oslo");
    g.CountedRows(1);
    // City is null and always asked; one answer serves both the name and the label. The label
    // stands in brackets in the expression because it contains a space.
    Parameter("City", "Branch city", TKlvParameterMode::pmAskAlways, Variant::Null());
    Parameter("Year", "Year", TKlvParameterMode::pmAskUndefined, Variant("2024"));
    g.Band(TBandType::btDetail, 20, "City + '/' + [Branch city] + '/' + Year");
    EXPECT_EQ(Lines(g.Generate()), Lines({"0:0 20 Oslo/Oslo/2024"}));
    EXPECT_EQ(prompt->Asked, 1);  // the defined pmAskUndefined parameter is not asked
}

TEST_F(Parameters, NoPromptWhenNothingNeedsAsking) {
    // This prompt would cancel, so an unwanted question would also show as a missing trace.
    Install(false);
    g.CountedRows(1);
    Parameter("Year", "Year", TKlvParameterMode::pmAskUndefined, Variant("2024"));
    g.Band(TBandType::btDetail, 20, kDetailTag);
    EXPECT_EQ(Lines(g.Generate()), Lines({"0:0 20 D1"}));
    EXPECT_EQ(prompt->Calls, 0);
}

TEST_F(Parameters, CancellingThePromptLeavesThePageStoreAsItWas) {
    // The first run is answered, which gives two pages and the value x to compare with after each
    // cancelled run.
    Install(true, "x");
    g.CountedRows(2);
    Parameter("City", "City", TKlvParameterMode::pmAskAlways, Variant::Null());
    g.Band(TBandType::btDetail, 300, kDetailTag);
    g.Generate();
    ASSERT_EQ(g.Report.PageCount(), 2);
    for (bool twoPass : {false, true}) {
        Install(false);
        g.Report.SetTwoPass(twoPass);
        g.Report.Prepare();
        EXPECT_EQ(g.Report.PageCount(), 2);
        EXPECT_EQ(prompt->Calls, 1);  // and a second pass does not ask again
        EXPECT_EQ(g.Report.Parameters().Items(0)->Value().AsString(), "x");
    }
}

TEST_F(Parameters, TwoPassesAskOnlyInTheFirst) {
    Install(true, "y");
    g.CountedRows(1);
    g.Report.SetTwoPass(true);
    Parameter("City", "City", TKlvParameterMode::pmAskAlways, Variant::Null());
    g.Band(TBandType::btDetail, 20, "City");
    EXPECT_EQ(Lines(g.Generate()), Lines({"0:0 20 y"}));
    // One call for two passes means that the second pass reuses the y given in the first.
    EXPECT_EQ(prompt->Calls, 1);
}

TEST(GenerateBehaviour, CancelKeepsThePagesMadeSoFarAndStillEndsTheDocument) {
    for (bool twoPass : {false, true}) {
        SCOPED_TRACE(twoPass ? "two passes" : "one pass");
        TGenReport g;
        g.CountedRows(10);
        // The harness turns the status off; this test needs it for the progress messages it
        // counts.
        g.Report.SetAnimatedStatus(true);
        g.Report.SetTwoPass(twoPass);
        // Two rows fit a page, so the ten rows would need five pages if nobody cancelled.
        g.Band(TBandType::btDetail, 200, kDetailTag);
        g.Band(TBandType::btReportSummary, 20, "'S'");
        int updates = 0;
        TUiServices services = UiServices();
        // Cancel is pressed while the third page is being announced.
        services.Progress =
            std::make_shared<THeadlessProgressService>([&](const TProgressState& state) {
                // Messages with another text are not counted. Returning false is the Cancel: pages
                // 1 and 2 give true, the third gives false.
                if (state.Status.contains("Preparing page")) ++updates;
                return updates < 3;
            });
        const TUiServices previous = SetUiServices(services);
        int ended = 0;
        g.Report.OnEndDoc = [&](TComponent*) { ++ended; };
        const QStringList trace = g.Generate();
        // The progress callback refers to the local counter, so it is taken out of the services
        // before updates goes out of scope.
        SetUiServices(previous);
        // Record 5 opened page 3 when Cancel was seen; the summary of the bar still prints, and a
        // second pass does not start over.
        EXPECT_EQ(Lines(trace), Lines({"0:0 20 D1", "0:0 220 D2", "1:0 20 D3", "1:0 220 D4",
                                       "2:0 20 D5", "2:0 220 S"}));
        EXPECT_EQ(g.Report.PageCount(), 3);
        EXPECT_EQ(ended, 1);
        EXPECT_TRUE(g.Report.Prepared());
    }
}

}  // namespace
}  // namespace klv::test
