#pragma once
// RunRecordPass: one pass of the record loop over a range of bands on the main dataset's current
// record. Generation prints with it (TReportGenerator); TKlvBand::GetFullGroupHeight runs the
// same pass as a dry run that only measures. What the two do differently is the policy's part:
// what a starting group does, which bands are handled and how, and when the pass stops.
//
// For each band i of first..last, stopping when the policy says it is cancelled:
//   - at the fallback advance index (a report without a detail band), the record advances;
//   - a group band brings its group value up to the current record;
//   - a group header whose value changed brings the variables and the controls up for its group,
//     then the policy's GroupStarts (page-break tests when printing);
//   - when the policy handles the band (printing: when it is due), its Handle places or measures
//     it; then a group footer resets its group's totals and a group header keeps its value;
//   - the record advances after a detail band that no sub-detail (within the range) follows, or
//     after a sub-detail that follows such a detail band.
// After the last band: the fallback advance when its index is last + 1, then the group footers'
// and the variables' updates.

namespace klv {

class TDataSet;
class TKalvento;
class TKlvBand;

class TRecordPassPolicy {
public:
    virtual ~TRecordPassPolicy() = default;

    // Asked before each band: true ends the pass at once, without the end-of-pass updates.
    virtual bool Cancelled() { return false; }
    // A group header whose group starts, after the values were brought up. True stops the pass.
    virtual bool GroupStarts(TKlvBand& header) = 0;
    // Whether the band at hand is placed or measured on this record; `due` is the printing rule
    // (detail and sub-detail bands, a group band whose value changed, a group footer at the end).
    virtual bool Handles(const TKlvBand& band, bool due) const = 0;
    // Places or measures the band at `index`, which it may move on to the last band it took care
    // of (a nested group measured whole ends at its footer). True stops the pass.
    virtual bool Handle(int& index, TKlvBand& band) = 0;
    // After a detail band's turn (its record advance included).
    virtual void DetailDone() {}
};

struct TRecordPassResult {
    bool Stopped = false;  // the policy stopped or cancelled the pass
    bool Moved = false;    // the main dataset moved to its next record at least once
    int Advanced = 0;      // moves that did not reach the end of the dataset
};

// `fallbackAdvance`: the band index before which a report without a detail band advances the
// record (last + 1: after the last band), or -1 for none.
TRecordPassResult RunRecordPass(TKalvento& report, TDataSet& dataset, int first, int last,
                                int fallbackAdvance, TRecordPassPolicy& policy);

}  // namespace klv
