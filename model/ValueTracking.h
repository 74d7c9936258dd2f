#pragma once
// Saving and restoring the values that generation tracks, around the dry run that measures a
// group in advance (TKlvBand::GetFullGroupHeight). The tracking operations themselves are
// members of TKalvento and TKlvBand, defined in ValueTracking.cpp.

#include "model/GenerationState.h"
#include "platform/core/Variant.h"

#include <cstdint>
#include <vector>

namespace klv {

class TKalvento;

// The two values of one variable (band = control = -1), one band (variable = control = -1) or
// one control of a band (variable = -1). A band record also keeps the band's LineNo, which the
// measuring of the dry run counts up; an expression control's record its running average.
struct TSavedValue {
    int32_t variable = -1;
    int32_t band = -1;
    int32_t control = -1;
    Variant CurValue;
    Variant PrevValue;
    int32_t LineNo = 0;
    TCalcAccumulator Accumulator;
};

// Saves the values of every variable, band and control of a report, and the report's
// generation bookkeeping, when constructed; Restore puts them back (in reverse order of saving).
// The destructor restores when Restore was not called, so an exception inside the dry run
// leaves the report as it found it too.
class TSavedValues {
public:
    explicit TSavedValues(TKalvento& report);
    ~TSavedValues();
    TSavedValues(const TSavedValues&) = delete;
    TSavedValues& operator=(const TSavedValues&) = delete;

    void Restore();

private:
    TKalvento& FReport;
    std::vector<TSavedValue> FValues;
    TGenerationState FState;
    bool FRestored = false;
};

// Whether a sub-detail band follows the band at `index` among the bands index+1 .. last
// (negative last: to the end of the list).
bool SubDetailFollows(const TKalvento& report, int index, int last = -1);

// True for a sub-detail band that walks a dataset of its own (not the report's DataSet): its
// controls are updated by its own record loop only.
bool HasOwnRecordLoop(const TKalvento& report, int bandIndex);

}  // namespace klv
