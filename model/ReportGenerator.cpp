/*
 * Generates a banded report: goes through the dataset once per bar, feeds each record to
 * RunRecordPass and places the due bands down the page. A band is measured first and drawn second;
 * between the two, a record band or summary that does not fit calls NewPage, which opens the next
 * column or page, prints its fixed bands and sets new limits. Position, limits and counters live
 * in the report, so the short-lived generators made by PrepareReport and NewPage work on the same
 * state. The first NewPage comes from RunBar, after BeginDoc.
 */
#include "model/ReportGenerator.h"

#include "model/BandPrinter.h"
#include "model/Kalvento.h"
#include "model/ValueBehaviour.h"
#include "model/ValueTracking.h"
#include "platform/core/Exception.h"
#include "platform/core/Format.h"
#include "platform/data/DataSet.h"
#include "resources/MessageIds.h"
#include "resources/Messages.h"

namespace klv {

namespace {

// Puts the dataset back where generation found it, re-enables its visual controls and ends the
// generation state, however the generation ends.
class TGenerationScope {
public:
    TGenerationScope(TKalvento& report, TDataSet& dataset) : FReport(report), FDataSet(dataset) {
        FDisabled = report.Options().Contains(TKlvOption::roDisableControls);
        if (FDisabled) dataset.DisableControls();
        FBookmark = dataset.GetBookmark();
    }
    ~TGenerationScope() {
        // The jump back happens while the visual controls are still disabled, so they do not
        // follow it. Nothing may escape here: an exception leaving a destructor ends the program.
        try {
            if (FDataSet.Active() && FDataSet.BookmarkValid(FBookmark))
                FDataSet.GotoBookmark(FBookmark);
        } catch (const Exception&) {
            // The dataset lost the record meanwhile: it stays where generation left it.
        }
        FDataSet.FreeBookmark(FBookmark);
        if (FDisabled) FDataSet.EnableControls();
        FReport.ReportState = TKalventoState::rsNone;
    }
    // A copy would free the same bookmark and enable the controls a second time.
    TGenerationScope(const TGenerationScope&) = delete;
    TGenerationScope& operator=(const TGenerationScope&) = delete;

private:
    TKalvento& FReport;
    TDataSet& FDataSet;
    TBookmark FBookmark;
    bool FDisabled = false;
};

}  // namespace

void TKalvento::PrepareReport() { TReportGenerator(*this).Run(); }

void TKalvento::NewPage(bool isNewBar) { TReportGenerator(*this).NewPage(isNewBar); }

// Run calls this before it changes anything in the report, so a failure here leaves nothing to
// undo.
void TReportGenerator::CheckDataSet() const {
    const int shift = FReport.GetLanguageShift();
    if (!FReport.DataSet())
        throw EInvalidOperation(
            Format(GetString(shift, msg::PropertyNotSpecified), {QStringLiteral("DataSet")}));
    if (!FReport.DataSet()->Active()) throw EDatabaseError(GetString(shift, msg::DatasetNotActive));
}

void TReportGenerator::Run() {
    TKalvento& r = FReport;
    CheckDataSet();
    // With two passes the parameters are asked once, in the first; a cancel there ends both.
    if ((r.TwoPass() && r.intCurPassNumber == 2) || r.RepeatingPass()) {
        if (r.GenState.ParametersCancelled) return;
    } else {
        r.GenState.ParametersCancelled = !r.AskParameters();
        if (r.GenState.ParametersCancelled) return;
    }
    // The qualified name picks the base class's version; a plain r.PrepareReport() would create
    // another generator and recurse.
    r.TKvPrintBaseComponent::PrepareReport();
    r.ReportState = TKalventoState::rsPrepare;
    r.GenState.OwnLoopBand = -1;            // a failed generation may have left its loop's mark
    r.intCurColumn = r.ColumnNumber() + 1;  // the first NewPage starts a page, not a column
    TDataSet& dataset = *r.DataSet();
    {
        // The inner block makes the scope end, with the dataset back in place and the state at
        // rsNone, before the page and bar counters are cleared below.
        TGenerationScope scope(r, dataset);
        dataset.First();
        r.UpdateCurValues(-1, -1, TUpdateValue::uvOnlyCustomVariables);
        r.UpdateControlStates();
        r.BeginDoc();
        for (int bar = 1; bar <= r.BarNumber(); ++bar) RunBar(bar, dataset);
        r.EndDoc();
        r.ResetPrintedValues(TResetType::rtEndReport, QString());
    }
    r.intCurPage = 0;
    r.intCurBar = 0;
}

// Prints the whole dataset once. Run has already rewound it for the first bar, so only later bars
// call First. The loop ends at Eof or on a cancel, so each record pass has to move the dataset on,
// with or without a detail band.
void TReportGenerator::RunBar(int bar, TDataSet& dataset) {
    TKalvento& r = FReport;
    if (bar > 1) dataset.First();
    // The bar starts on its first record: page totals of the first page start with it.
    r.GenState.VariablesAtCurrentRecord = true;
    r.ResetPrintedValues(TResetType::rtEndReport, QString());
    r.UpdateCurValues(-1, -1, TUpdateValue::uvAllBand);
    r.NewPage(bar > 1);
    r.boolWasNewPage = true;
    while (!dataset.Eof() && !r.GenerationCancelled()) RecordPass(dataset);
    PrintSummary();
}

void TReportGenerator::RecordPass(TDataSet& dataset) {
    FReport.UpdateControlStates();
    RunRecordPass(FReport, dataset, 0, FReport.BandCount() - 1, FallbackAdvanceIndex(), *this);
}

bool TReportGenerator::Cancelled() { return FReport.GenerationCancelled(); }

// Returning false, here and in Handle, never stops the pass; a cancel is noticed by Cancelled
// before the next band's turn.
bool TReportGenerator::GroupStarts(TKlvBand& header) {
    BreakBeforeGroup(header);
    return false;
}

bool TReportGenerator::Handles(const TKlvBand&, bool due) const { return due; }

bool TReportGenerator::Handle(int& index, TKlvBand& band) {
    if (HasOwnRecordLoop(FReport, index))
        RunOwnRecordLoop(index, band);
    else
        PlaceBand(band);
    return false;
}

// The flag stays set until a detail band has had its turn, so several group headers that start on
// the same record after a page break do not each force another page.
void TReportGenerator::DetailDone() { FReport.boolWasNewPage = false; }

void TReportGenerator::BreakBeforeGroup(TKlvBand& header) {
    TKalvento& r = FReport;
    // The full height takes a dry run over the group, so it is asked for only when the header
    // wants its group kept whole.
    const int full = header.NewPageIfNotFit()
                         ? header.GetFullGroupHeight(r.intCurHeight, r.intMaxPageHeight)
                         : 0;
    // A break in a column that holds nothing yet would only leave an empty page behind.
    const bool mayBreak = !ColumnIsEmpty();
    // A forced break looks at boolWasNewPage instead of mayBreak. LessThan is the room the header
    // needs below it: at height 900 with a limit of 1000, a value of 150 gives 1050 and breaks,
    // while 100 just fits.
    if ((header.NewPage() && !r.boolWasNewPage) ||
        (mayBreak && r.intMaxPageHeight < r.intCurHeight + header.LessThan()))
        r.NewPage(false);
    else if (mayBreak && header.NewPageIfNotFit() && r.intCurHeight + full > r.intMaxPageHeight)
        r.NewPage(false);
}

// The band is placed once per sub-record, and each placement may start a new page. The loop leaves
// the own dataset where it stopped, so the First call is what lets the band's next turn print all
// sub-records again.
void TReportGenerator::RunOwnRecordLoop(int index, TKlvBand& band) {
    TDataSet& own = *band.OwnDataset();
    own.First();
    FReport.GenState.OwnLoopBand = index;
    while (!own.Eof() && !FReport.GenerationCancelled()) {
        FReport.UpdateCurValues(index, index, TUpdateValue::uvWithoutGroupFooter);
        PlaceBand(band);
        own.Next();
    }
    FReport.GenState.OwnLoopBand = -1;
}

// At height 950 with a limit of 1000, a band measured at 120 would end at 1070 and moves to a new
// page. The test is made once, not in a loop: a band taller than a whole page is drawn past the
// limit. A band without a dataset does not break here.
void TReportGenerator::PlaceBand(TKlvBand& band) {
    TKalvento& r = FReport;
    const int measured = Measure(band, r.intCurHeight, r.intMaxPageHeight);
    r.intLastPageHeight = measured;
    const TDataSet* dataset = band.Dataset();
    if (r.intMaxPageHeight < r.intCurHeight + measured && dataset && !dataset->Eof() &&
        !ColumnIsEmpty())
        r.NewPage(false);
    // The measured height carries over a page break (NewPage clears intLastPageHeight).
    const int printed = Draw(band, r.intCurHeight, r.intCurHeight + measured);
    r.intLastPageHeight = printed;
    r.intCurHeight += printed;
}

// The summary normally comes when the dataset is at its end, where PlaceBand would no longer
// break, so this test leaves the dataset out.
void TReportGenerator::PrintSummary() {
    TKalvento& r = FReport;
    TKlvBand* summary = BandOfType(TBandType::btReportSummary);
    if (!summary) return;
    if (summary->NewPage()) r.NewPage(false);
    const int measured = Measure(*summary, r.intCurHeight, r.intMaxPageHeight);
    if (r.intMaxPageHeight < r.intCurHeight + measured && !ColumnIsEmpty()) r.NewPage(false);
    r.intCurHeight += Draw(*summary, r.intCurHeight, r.intCurHeight + measured);
}

void TReportGenerator::NewPage(bool isNewBar) {
    TKalvento& r = FReport;
    r.GenState.Measured.Forget();  // the page's resets may change the values measured
    const int columns = r.ColumnNumber();
    // No column is open on the first call: Run sets intCurColumn to ColumnNumber() + 1, so a
    // two-column report arrives with 3, skips this event and goes on to start a page.
    if (r.intCurColumn >= 0 && r.intCurColumn < columns && r.OnEndColumn)
        r.OnEndColumn(&r, r.intCurColumn);
    // A new bar opens a page even when the current one has columns left.
    if (!isNewBar && r.intCurColumn < columns - 1) {
        ++r.intCurColumn;
    } else {
        r.intCurColumn = 0;
        r.intColumnTop = 0;
        r.intColumnBottom = 0;
        r.TKvPrintBaseComponent::NewPage(isNewBar);
    }
    const TPageInfo& page = *r.CurrentPage();
    r.intBarWidth = page.PageWidth() - page.OffsetLeft - page.OffsetRight;
    // A page 1000 wide with offsets of 50 has a bar width of 900; two columns 20 apart are (900 -
    // 20) / 2 = 440 wide, so column 1 starts at 460 + 50 = 510.
    r.intColumnLeft =
        ((r.intBarWidth - (columns - 1) * r.ColumnSpace()) / columns + r.ColumnSpace()) *
            r.intCurColumn +
        page.OffsetLeft;
    r.intMaxPageHeight = page.PageHeight() - page.OffsetBottom;
    r.intCurHeight = page.OffsetTop;
    r.intLastPageHeight = 0;
    UpdatePageNumberValues(r);

    bool titleAlone = false;
    // Only the first column prints the title, page header and page footer. On page 0 the NewPage
    // flag of the header and footer decides whether they appear at all. The space left between
    // them is kept in intColumnTop and intColumnBottom for the page's other columns.
    if (r.intCurColumn == 0) {
        TKlvBand* title = BandOfType(TBandType::btReportTitle);
        if (r.intCurPage == 0 && title) {
            PrintAtTop(*title);
            titleAlone = title->NewPage();
        }
        TKlvBand* header = BandOfType(TBandType::btPageHeader);
        if (header && (r.intCurPage > 0 || header->NewPage())) PrintAtTop(*header);
        r.intColumnTop = r.intCurHeight;
        // The footer is drawn before the bands above it, because its height fixes how far down
        // they may go.
        TKlvBand* footer = BandOfType(TBandType::btPageFooter);
        if (footer && (r.intCurPage > 0 || footer->NewPage())) PrintAtBottom(*footer);
        r.intColumnBottom = r.intMaxPageHeight;
    }
    if (columns > 1) {
        // Later columns did not print the page's fixed bands, so the limits taken from the page
        // offsets above would let them overlap those bands.
        r.intCurHeight = r.intColumnTop;
        r.intMaxPageHeight = r.intColumnBottom;
        if (TKlvBand* columnHeader = BandOfType(TBandType::btColumnHeader))
            PrintAtTop(*columnHeader);
        if (TKlvBand* columnFooter = BandOfType(TBandType::btColumnFooter))
            PrintAtBottom(*columnFooter);
    }
    r.boolWasNewPage = true;
    // This runs for every new column, not only for a new page, and before the group headers are
    // reprinted, so they show the recomputed values.
    r.ResetPrintedValues(TResetType::rtEndPage, QString());
    RecomputeAfterPageReset(r);
    if (r.intCurColumn > 0 || r.intCurPage > 0) ReprintGroupHeaders();
    // Taken after the last band that NewPage places itself, so a column holding only fixed bands
    // and reprinted headers still counts as empty.
    r.GenState.FreshColumnHeight = r.intCurHeight;
    // The column begins before a title that stands alone moves on, so every OnEndColumn has
    // its OnBeginColumn.
    if (r.OnBeginColumn) r.OnBeginColumn(&r, r.intCurColumn);
    if (titleAlone) r.NewPage(false);
}

void TReportGenerator::PrintAtTop(TKlvBand& band) {
    TKalvento& r = FReport;
    const int measured = Measure(band, r.intCurHeight, r.intMaxPageHeight);
    r.intCurHeight += Draw(band, r.intCurHeight, r.intCurHeight + measured);
}

void TReportGenerator::PrintAtBottom(TKlvBand& band) {
    TKalvento& r = FReport;
    const int measured = Measure(band, r.intCurHeight, r.intMaxPageHeight);
    // With a limit of 1000 and a measured height of 80, the band is drawn from 920 and the limit
    // becomes 920.
    r.intMaxPageHeight -= Draw(band, r.intMaxPageHeight - measured, r.intMaxPageHeight);
}

// Repeats the headers of groups that are still open. When a record advances, the footers after it
// take the new group value while earlier headers keep the old one, so different values mean the
// group has ended. A header without a linked footer is not repeated.
void TReportGenerator::ReprintGroupHeaders() {
    TKalvento& r = FReport;
    for (int i = 0; i < r.BandCount(); ++i) {
        TKlvBand& header = *r.GetBand(i);
        if (header.BandType() != TBandType::btGroupHeader || !header.ReprintHeader()) continue;
        const TKlvBand* footer = r.GetBand(header.GetLinkedFooterIndex());
        // A group whose values were reset (null) is closed, not open.
        if (footer && !header.CurValue().IsEmptyOrNull() &&
            header.CurValue().Compare(footer->CurValue()) == TVariantRelationship::vrEqual)
            PrintAtTop(header);
    }
}

// Measuring and drawing share PrintBand, so both follow the same layout; DT_CALCRECT asks for the
// size without painting.
int TReportGenerator::Measure(TKlvBand& band, int top, int bottom) {
    return PrintBand(band, top, bottom, DT_CALCRECT);
}

int TReportGenerator::Draw(TKlvBand& band, int top, int bottom) {
    return PrintBand(band, top, bottom, 0);
}

// Without this advance a report that has no detail band would never reach Eof. If the last band up
// to sub-detail rank is at index 1, the result is 2 and the record moves before band 2. With no
// bands the result is 0, which equals last + 1, so the record still moves.
int TReportGenerator::FallbackAdvanceIndex() const {
    int index = 0;
    for (int i = 0; i < FReport.BandCount(); ++i) {
        const TBandType type = FReport.GetBand(i)->BandType();
        if (type == TBandType::btDetail) return -1;
        if (BandRank(type) <= BandRank(TBandType::btSubDetail)) index = i + 1;
    }
    return index;
}

// Compares heights, not bands: a band drawn with height 0 leaves the column empty.
bool TReportGenerator::ColumnIsEmpty() const {
    return FReport.intCurHeight == FReport.GenState.FreshColumnHeight;
}

TKlvBand* TReportGenerator::BandOfType(TBandType type) const {
    return FReport.GetBand(FReport.GetIndexBand(type));
}

}  // namespace klv
