#pragma once
// TGenerationState: the bookkeeping a report keeps between the steps of one generation, beyond
// the values the bands, controls and variables hold themselves. It is saved and restored with
// them around the dry run that measures a group (TSavedValues).

#include "expr/Expression.h"

#include <vector>

namespace klv {

class TKlvBand;

// The heights the text controls of the band measured last took in a counting pass, by control
// index (-1: not measured). Drawing that band next, before a page break changed any value, takes
// them instead of laying the same texts out again.
struct TMeasuredHeights {
    const TKlvBand* Band = nullptr;
    std::vector<int> Heights;

    void Start(const TKlvBand& band, int count) {
        Band = &band;
        Heights.assign(static_cast<size_t>(count), -1);
    }
    void Forget() { Band = nullptr; }
    void Keep(const TKlvBand& band, int index, int height) {
        if (Band == &band && index < static_cast<int>(Heights.size()))
            Heights[static_cast<size_t>(index)] = height;
    }
    int Of(const TKlvBand& band, int index) const {
        return Band == &band && index < static_cast<int>(Heights.size())
                   ? Heights[static_cast<size_t>(index)]
                   : -1;
    }
};

struct TGenerationState {
    // The running averages of the report variables, by variable index (grown on demand).
    std::vector<TCalcAccumulator> VariableAccumulators;
    // The variables' last recalculation was taken on the main dataset's current record: the
    // record has not moved since. A page break that resets page totals then recomputes them for
    // this record, so the row that opens a page is counted on that page.
    bool VariablesAtCurrentRecord = false;
    // The parameter prompt of the first pass was cancelled: a second pass has nothing to do.
    bool ParametersCancelled = false;
    // intCurHeight right after the last NewPage: nothing has been placed in the column while
    // intCurHeight still equals it, so a page break there would only leave an empty page.
    int FreshColumnHeight = -1;
    // The index of the sub-detail band whose own record loop is running, or -1. Only a page
    // break inside that loop recomputes the band's page totals: before the loop has begun, the
    // loop itself counts the first sub-record.
    int OwnLoopBand = -1;
    TMeasuredHeights Measured;

    TCalcAccumulator& VariableAccumulator(int index) {
        if (index >= static_cast<int>(VariableAccumulators.size()))
            VariableAccumulators.resize(static_cast<size_t>(index) + 1);
        return VariableAccumulators[static_cast<size_t>(index)];
    }
};

}  // namespace klv
