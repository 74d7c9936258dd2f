#pragma once
// TReportGenerator: the record walk of a banded report (TKalvento::PrepareReport) and the start
// of its columns, pages and bars (TKalvento::NewPage). It holds no state of its own beyond one
// call: everything lives in the report's generation fields, bands, controls and variables.
//
// Heights and positions are screen pixels on the current page: intCurHeight is where the next
// band starts, intMaxPageHeight the limit bands must not pass.

#include "model/BandRank.h"
#include "model/RecordPass.h"

#include <QString>

namespace klv {

class TDataSet;
class TKalvento;
class TKlvBand;

// Generation runs the shared record pass (RecordPass.h) as its printing policy.
class TReportGenerator : private TRecordPassPolicy {
public:
    explicit TReportGenerator(TKalvento& report) : FReport(report) {}

    // The whole generation of one pass. The dataset's position, its visual controls and the
    // report state are restored on every exit, exceptions included (they still propagate).
    void Run();
    void NewPage(bool isNewBar);

private:
    void CheckDataSet() const;
    void RunBar(int bar, TDataSet& dataset);
    // One pass over the bands for the current record (it stops at a cancel).
    void RecordPass(TDataSet& dataset);
    // The printing policy of the record pass: a cancel of the progress dialog ends it, a starting
    // group runs the page-break tests, due bands are placed (a sub-detail over its own dataset
    // once per sub-record), and a handled detail band ends boolWasNewPage.
    bool Cancelled() override;
    bool GroupStarts(TKlvBand& header) override;
    bool Handles(const TKlvBand& band, bool due) const override;
    bool Handle(int& index, TKlvBand& band) override;
    void DetailDone() override;
    // Page-break tests of a group header that starts a new group.
    void BreakBeforeGroup(TKlvBand& header);
    void RunOwnRecordLoop(int index, TKlvBand& band);
    // Measures the band, starts a new page when it does not fit (unless its dataset is at its
    // end) and prints it.
    void PlaceBand(TKlvBand& band);
    void PrintSummary();
    // Measures at intCurHeight and prints there; intCurHeight moves below it.
    void PrintAtTop(TKlvBand& band);
    // Prints at the bottom limit; the limit moves above it.
    void PrintAtBottom(TKlvBand& band);
    void ReprintGroupHeaders();
    int Measure(TKlvBand& band, int top, int bottom);
    int Draw(TKlvBand& band, int top, int bottom);
    // Where a report without a detail band moves to the next record: the index of the first band
    // that ranks after sub-details (BandCount() when none), or -1 when a detail band exists.
    int FallbackAdvanceIndex() const;
    // True when a break now would leave the column empty (nothing placed since NewPage).
    bool ColumnIsEmpty() const;
    TKlvBand* BandOfType(TBandType type) const;

    TKalvento& FReport;
};

}  // namespace klv
