/*
 * Walks a range of bands once for the dataset's current record, keeping group values, variables
 * and totals in step while the policy decides what happens to a due band. The record can move on
 * in the middle of the walk: bands before that point see the old record and bands after it the new
 * one, which is how a footer further down notices that its group has ended.
 */
#include "model/RecordPass.h"

#include "model/Kalvento.h"
#include "model/ValueTracking.h"
#include "platform/data/DataSet.h"

namespace klv {

TRecordPassResult RunRecordPass(TKalvento& report, TDataSet& dataset, int first, int last,
                                int fallbackAdvance, TRecordPassPolicy& policy) {
    TRecordPassResult result;
    // Eof is tested after Next, so leaving the last record sets Moved but not Advanced, and the
    // current values are not updated from a record that does not exist.
    auto advance = [&](int after) {
        dataset.Next();
        result.Moved = true;
        report.GenState.VariablesAtCurrentRecord = false;
        if (!dataset.Eof()) {
            ++result.Advanced;
            report.UpdateCurValues(-1, -1, TUpdateValue::uvWithoutGroupFooter);
        }
        for (int j = after + 1; j <= last; ++j)
            if (report.GetBand(j)->BandType() == TBandType::btGroupFooter)
                report.GetBand(j)->UpdateGroupValue();
    };
    bool detailHasSubDetail = false;
    for (int i = first; i <= last; ++i) {
        if (policy.Cancelled()) {
            result.Stopped = true;
            return result;
        }
        // Passing i - 1 lets band i itself be refreshed when it is a group footer: with
        // fallbackAdvance 2, the footers from index 2 on are updated.
        if (i == fallbackAdvance && !dataset.Eof()) advance(i - 1);
        TKlvBand& band = *report.GetBand(i);
        const TBandType type = band.BandType();
        if (band.IsGroup()) band.UpdateGroupValue();
        const bool groupChanged = band.IsGroup() && band.ValueChanged();
        const bool due = type == TBandType::btDetail || type == TBandType::btSubDetail ||
                         groupChanged || (type == TBandType::btGroupFooter && dataset.Eof());
        if (type == TBandType::btGroupHeader && groupChanged) {
            report.UpdateCurValues(-1, -1, TUpdateValue::uvOnlyCustomVariables, band.Expression());
            report.UpdateCurValues(-1, -1, TUpdateValue::uvAllBand, band.Expression());
            if (policy.GroupStarts(band)) {
                result.Stopped = true;
                return result;
            }
        }
        if (policy.Handles(band, due)) {
            if (policy.Handle(i, band)) {
                result.Stopped = true;
                return result;
            }
            if (type == TBandType::btGroupFooter)
                report.ResetPrintedValues(TResetType::rtEndGroup, band.Expression());
            else if (type == TBandType::btGroupHeader)
                band.SetPrevValue(band.CurValue());
        }
        // The flag outlives this turn: with a detail band at 1 and a sub-detail at 2, the record
        // stays put after 1 and advances after 2.
        if (type == TBandType::btDetail) detailHasSubDetail = SubDetailFollows(report, i, last);
        if ((type == TBandType::btDetail && !detailHasSubDetail) ||
            (type == TBandType::btSubDetail && detailHasSubDetail))
            advance(i);
        if (type == TBandType::btDetail) policy.DetailDone();
    }
    if (fallbackAdvance == last + 1 && !dataset.Eof()) advance(last);
    report.UpdateCurValues(-1, -1, TUpdateValue::uvOnlyGroupFooter);
    report.UpdateCurValues(-1, -1, TUpdateValue::uvOnlyCustomVariables);
    return result;
}

}  // namespace klv
