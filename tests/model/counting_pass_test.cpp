// The first of two passes only counts pages: whatever it leaves out, the second pass must make
// the same pages, outlines, progress reports and events as after a full first pass.

#include "generate_harness.h"
#include "model/DataManager.h"
#include "model/KlvHighLight.h"
#include "model/KlvImage.h"
#include "model/PreparedReport.h"
#include "platform/ui/HeadlessProgress.h"
#include "platform/ui/ParameterPrompt.h"

#include <gtest/gtest.h>

#include <functional>

namespace klv::test {
namespace {

// The lines of a sub-detail band and the data manager that names them, outliving the report.
struct TSubData {
    TMemoryDataSet Lines;
    TKlvDataManager Manager;
};

using TBuild = std::function<void(TGenReport&, TSubData&)>;

// A parameter prompt that answers OK and logs that it was asked.
class TLoggedPrompt : public IParameterPrompt {
public:
    explicit TLoggedPrompt(QStringList& log) : FLog(log) {}
    bool Execute(TPromptRequest&) override {
        FLog << QStringLiteral("asked");
        return true;
    }

private:
    QStringList& FLog;
};

// What a generation leaves that anyone can see, and how many texts the first pass drew.
struct TRun {
    QByteArray Stored;       // the page records of the stored pages
    QString Error;           // what the generation failed with
    QStringList Trace;       // outlines: page, bar, top and text of each band drawn
    QStringList Progress;    // every status the progress dialog showed, with its position
    QStringList Events;      // what the shape's handlers saw
    int FirstPassTexts = 0;  // texts on the first pass's pages, counted as it made them
};

// A report of `rows` rows whose Sub field is a note of 1 to 9 words, so that wrapped notes take
// one to three lines; Grp changes every five rows.
void NoteRows(TGenReport& g, int rows) {
    for (int i = 1; i <= rows; ++i) {
        QString note;
        for (int w = 0; w < 1 + i * 7 % 9; ++w) note += QStringLiteral("word%1 ").arg(w);
        g.Data.AppendRecord({Variant(int32_t(i)), Variant(QStringLiteral("G%1").arg(i / 5)),
                             Variant(note.trimmed()), Variant(i * 1.25)});
    }
}

// A sub-detail band over three lines of their own dataset, named "Lines" beside "Rows".
TKlvBand* SubDetail(TGenReport& g, TSubData& sub) {
    sub.Lines.AddField("Line", TFieldType::ftString, 40);
    for (const char* text : {"one", "two words", "three words here"})
        sub.Lines.AppendRecord({Variant(QString::fromLatin1(text))});
    sub.Lines.Open();
    for (TDataSet* dataset :
         {static_cast<TDataSet*>(&g.Data), static_cast<TDataSet*>(&sub.Lines)}) {
        TKlvDataset* entry = sub.Manager.Datasets().Add();
        entry->SetDataset(dataset);
        entry->SetCaption(dataset == &g.Data ? "Rows" : "Lines");
    }
    g.Report.SetDataManager(&sub.Manager);
    TKlvBand* band = g.Band(TBandType::btSubDetail, 18, "'L'");
    band->SetDataset(&sub.Lines);
    return band;
}

void AskedParameter(TGenReport& g) {
    TKlvParameter* parameter = g.Report.Parameters().Add();
    parameter->SetName("Title");
    parameter->SetParameterMode(TKlvParameterMode::pmAskAlways);
}

TKlvExpression* Note(TGenReport& g, TKlvBand* band, int left = 120) {
    TKlvExpression* note = g.Expression(band, "Sub", left, 0, 90);
    note->SetWordWrap(true);
    return note;
}

TKlvExpression* Total(TGenReport& g, TKlvBand* band, TCalcType type, TResetType reset, int left) {
    TKlvExpression* total = g.Expression(band, "Amount", left, 0, 80);
    total->Calculation().SetCalcType(type);
    total->Calculation().SetResetType(reset);
    if (reset == TResetType::rtEndGroup) total->Calculation().SetResetGroup("Grp");
    total->SetFormat("@N @ND2 ");
    return total;
}

// A stretching detail band with the id and the wrapped note, the page footer "Page N of M".
TKlvBand* NotesAndPageOfPages(TGenReport& g) {
    TKlvBand* detail = g.Band(TBandType::btDetail, 20, "'D' + IntToStr(Id)");
    detail->SetStretch(true);
    g.Expression(detail, "Id");
    Note(g, detail);
    TKlvBand* footer = g.Band(TBandType::btPageFooter, 20, "'F'");
    footer->SetNewPage(true);
    g.Expression(footer, "'Page ' + IntToStr(PageNo) + ' of ' + IntToStr(PageCount)", 0, 0, 200);
    return detail;
}

TRun Generate(const TBuild& build, bool counting, const std::function<bool(int)>& goOn = {}) {
    TSubData sub;
    TGenReport g;
    // The harness's own print handlers would make every first pass a full one.
    g.Report.AfterControlPrint = nullptr;
    g.Report.AfterBandPrint = nullptr;
    build(g, sub);
    g.Report.SetTwoPass(true);
    g.Report.SetCountingFirstPass(counting);
    g.Report.SetAnimatedStatus(true);
    TRun run;
    int updates = 0;
    TUiServices services = UiServices();
    services.ParameterPrompt = std::make_shared<TLoggedPrompt>(run.Events);
    services.Progress = std::make_shared<THeadlessProgressService>([&](const TProgressState& s) {
        run.Progress << QStringLiteral("%1 @%2").arg(s.Status).arg(s.Position);
        if (g.Report.intCurPassNumber == 1 && g.Report.Status() == TStatus::stPrinting) {
            int texts = 0;
            for (int i = 0; i < g.Report.PageCount(); ++i)
                texts += int(
                    OfKind(RecordedItems(g.Report.Pages(i)->Data()), TRecordedKind::rkText).size());
            run.FirstPassTexts = std::max(run.FirstPassTexts, texts);
        }
        return !goOn || goOn(++updates);
    });
    const TUiServices previous = SetUiServices(services);
    try {
        run.Trace = g.Generate();
    } catch (const std::exception& e) {
        run.Error = QString::fromUtf8(e.what());
        run.Trace = g.Trace();
    }
    SetUiServices(previous);
    for (int i = 0; i < g.Report.PageCount(); ++i) WritePageRecord(run.Stored, *g.Report.Pages(i));
    // The shapes' handlers log under no control (the harness's own handlers are off).
    run.Events << g.Printed[nullptr];
    return run;
}

struct TShape {
    const char* Name;
    TBuild Build;
    bool Counted;  // whether the first pass may leave texts out
};

const std::vector<TShape>& Shapes() {
    static const std::vector<TShape> shapes{
        {"stretching notes with page N of M",
         [](TGenReport& g, TSubData&) {
             NoteRows(g, 60);
             NotesAndPageOfPages(g);
             TKlvBand* summary = g.Band(TBandType::btReportSummary, 20, "'S'");
             Total(g, summary, TCalcType::ctSum, TResetType::rtEndReport, 0);
         },
         true},
        {"print-when and page totals",
         [](TGenReport& g, TSubData&) {
             NoteRows(g, 60);
             TKlvBand* detail = NotesAndPageOfPages(g);
             detail->KvPrintWhen().SetShowIf("(Id < 12) or (Id > 19)");
             TKlvBand* header = g.Band(TBandType::btPageHeader, 20, "'H'");
             header->KvPrintWhen().SetShowIf("PageNo > 1");
             TKlvExpression* running =
                 Total(g, detail, TCalcType::ctSum, TResetType::rtEndPage, 250);
             running->KvPrintWhen().SetShowIf("Amount > 20");
             // A note that is long unless its row opens the page: the row that does not fit is
             // measured before the break and drawn after it.
             TKlvVariable* pageRows = g.Report.Variables().Add();
             pageRows->SetName("PageRows");
             pageRows->SetExpression("Id");
             pageRows->Calculation().SetCalcType(TCalcType::ctCount);
             pageRows->Calculation().SetResetType(TResetType::rtEndPage);
             g.Expression(detail, "IIF(PageRows > 1, 'a note of many words over lines', 'one')",
                          340, 0, 60)
                 ->SetWordWrap(true);
         },
         true},
        {"groups kept together with totals and reprinted headers",
         [](TGenReport& g, TSubData&) {
             NoteRows(g, 70);
             int h = 0, f = 0;
             g.Report.AddGroup(h, f, false, true, true, 0, "Grp");
             g.Report.GetBand(h)->SetHeight(20);
             g.Report.GetBand(h)->SetOutlineExpression("'GH ' + Grp");
             g.Expression(g.Report.GetBand(h), "Grp");
             g.Report.GetBand(f)->SetHeight(20);
             g.Report.GetBand(f)->SetOutlineExpression("'GF ' + Grp");
             Total(g, g.Report.GetBand(f), TCalcType::ctCount, TResetType::rtEndGroup, 0);
             Total(g, g.Report.GetBand(f), TCalcType::ctAverage, TResetType::rtEndGroup, 100);
             NotesAndPageOfPages(g);
         },
         true},
        {"sub-detail over its own dataset",
         [](TGenReport& g, TSubData& sub) {
             NoteRows(g, 25);
             NotesAndPageOfPages(g);
             TKlvBand* band = SubDetail(g, sub);
             band->SetStretch(true);
             TKlvExpression* line = g.Expression(band, "Lines.Line", 40, 0, 40);
             line->SetWordWrap(true);
         },
         true},
        {"two columns and two bars",
         [](TGenReport& g, TSubData&) {
             NoteRows(g, 80);
             g.Report.SetColumnNumber(2);
             g.Report.SetBarNumber(2);
             TKlvBand* detail = NotesAndPageOfPages(g);
             Note(g, detail, kBarWidth + 30);  // in the second bar
             g.Band(TBandType::btColumnHeader, 20, "'CH'");
             g.Band(TBandType::btColumnFooter, 20, "'CF'");
         },
         true},
        {"repeated values left out",
         [](TGenReport& g, TSubData&) {
             NoteRows(g, 60);
             TKlvBand* detail = NotesAndPageOfPages(g);
             // The tallest controls: a group's note shown on its first row only, and a taller
             // constant shown once: whether a row takes them decides its height.
             TKlvExpression* note = g.Expression(
                 detail, "Grp + ' is a group with a note over some lines'", 220, 0, 60);
             note->SetWordWrap(true);
             note->KvPrintWhen().SetRepeatedValues(false);
             TKlvExpression* once = g.Expression(detail, "1", 290, 0, 40);
             once->SetHeight(90);
             once->SetStretch(false);
             once->SetFormat("@N @ND2 ");
             once->KvPrintWhen().SetRepeatedValues(false);
             // A fixed text in a band of fixed height: the value it showed last carries over
             // from the first pass into the second.
             TKlvBand* header = g.Band(TBandType::btPageHeader, 20, "'H'");
             auto* title = static_cast<TKlvLabel*>(
                 header->Object(header->AddElement(TKlvLabel::StaticClassInfo())));
             title->SetWidth(100);
             title->KvPrintWhen().SetRepeatedValues(false);
         },
         true},
        {"highlights, a picture and controls placed at the band's foot",
         [](TGenReport& g, TSubData&) {
             NoteRows(g, 60);
             TKlvBand* detail = NotesAndPageOfPages(g);
             TKlvExpression* big = Note(g, detail, 220);
             TKlvHighLight* highLight = big->HighLights().Add();
             highLight->SetExpression("Amount > 40");
             highLight->Font().SetSize(20);
             Note(g, detail, 320)->SetObjectPosition(TKlvObjectPosition::opBottomBand);
             // A picture taller than a one-line row.
             auto* picture = static_cast<TKlvImage*>(
                 detail->Object(detail->AddElement(TKlvImage::StaticClassInfo())));
             picture->SetImageKind(TKlvImageKind::ikPicture);
             picture->Picture().Bitmap().SetSize(8, 8);
             picture->SetLeft(415);
             picture->SetWidth(16);
             picture->SetHeight(30);
         },
         true},
        {"page and print handlers counting their calls",
         [](TGenReport& g, TSubData&) {
             NoteRows(g, 40);
             NotesAndPageOfPages(g);
             g.Report.OnBeginPage = [&g](TComponent*, int page, int bar) {
                 g.Printed[nullptr] << QStringLiteral("begin %1/%2").arg(page).arg(bar);
             };
             g.Report.OnEndPage = [&g](TComponent*, int page, int bar) {
                 g.Printed[nullptr] << QStringLiteral("end %1/%2").arg(page).arg(bar);
             };
         },
         false},
    };
    return shapes;
}

TEST(CountingPass, MakesTheSamePagesOutlinesProgressAndEventsAsAFullFirstPass) {
    for (const TShape& shape : Shapes()) {
        SCOPED_TRACE(shape.Name);
        const TRun full = Generate(shape.Build, false);
        const TRun counted = Generate(shape.Build, true);
        ASSERT_FALSE(full.Stored.isEmpty());
        EXPECT_GT(full.Trace.size(), 10);
        EXPECT_TRUE(counted.Stored == full.Stored);
        EXPECT_EQ(counted.Error, full.Error);
        EXPECT_EQ(Lines(counted.Trace), Lines(full.Trace));
        EXPECT_EQ(Lines(counted.Progress), Lines(full.Progress));
        EXPECT_EQ(Lines(counted.Events), Lines(full.Events));
        EXPECT_GT(full.FirstPassTexts, 0);
        // A counting pass leaves texts out; a watched one draws them all.
        if (shape.Counted)
            EXPECT_LT(counted.FirstPassTexts, full.FirstPassTexts);
        else
            EXPECT_EQ(counted.FirstPassTexts, full.FirstPassTexts);
    }
}

TEST(CountingPass, CancelledKeepsThePagesAFullPassMadeUpToTheCancel) {
    // Cancel is pressed while the fourth page of the first pass is announced.
    const auto goOn = [](int update) { return update < 4; };
    const TBuild build = [](TGenReport& g, TSubData& sub) {
        AskedParameter(g);
        Shapes().front().Build(g, sub);
    };
    const TRun full = Generate(build, false, goOn);
    const TRun counted = Generate(build, true, goOn);
    EXPECT_TRUE(counted.Stored == full.Stored);
    EXPECT_EQ(Lines(counted.Trace), Lines(full.Trace));
    EXPECT_EQ(Lines(counted.Events), Lines({"asked"}));
    EXPECT_GT(full.Trace.size(), 5);
}

TEST(CountingPass, FailsWithThePagesAFullFirstPassLeaves) {
    // A value of a sub-detail band of fixed height that fails on the first page, when it is
    // brought up to date, which a counting pass leaves out. The prompt is still asked once.
    const TBuild build = [](TGenReport& g, TSubData& sub) {
        AskedParameter(g);
        NoteRows(g, 30);
        NotesAndPageOfPages(g);
        g.Expression(SubDetail(g, sub), "Lines.Missing");
    };
    const TRun full = Generate(build, false);
    const TRun counted = Generate(build, true);
    EXPECT_FALSE(full.Error.isEmpty());
    EXPECT_EQ(counted.Error, full.Error);
    EXPECT_TRUE(counted.Stored == full.Stored);
    EXPECT_EQ(Lines(counted.Trace), Lines(full.Trace));
    EXPECT_EQ(Lines(counted.Events), Lines({"asked"}));
}

}  // namespace
}  // namespace klv::test
