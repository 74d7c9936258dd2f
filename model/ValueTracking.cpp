#include "model/ValueTracking.h"

#include "model/AsciiText.h"
#include "model/BandPrinter.h"
#include "model/DataManager.h"
#include "model/Kalvento.h"
#include "model/KlvLabel.h"
#include "model/RecordPass.h"
#include "model/ValueBehaviour.h"
#include "platform/data/DataSet.h"

#include <typeinfo>

namespace klv {

namespace {

bool Differ(const Variant& a, const Variant& b) {
    return a.Compare(b) != TVariantRelationship::vrEqual;
}

bool BandAdmitted(TBandType type, TUpdateValue mode) {
    switch (mode) {
    case TUpdateValue::uvAllBand: return true;
    case TUpdateValue::uvWithoutGroupFooter: return type != TBandType::btGroupFooter;
    case TUpdateValue::uvOnlyGroupFooter: return type == TBandType::btGroupFooter;
    case TUpdateValue::uvOnlyCustomVariables: return false;
    }
    return false;
}

// Recalculates the due variables; a variable whose value changed recalculates what depends on
// that change. A variable is not recalculated again by a chain of changes it started itself
// (directly, or through other variables): `inProgress` marks the variables whose change is
// being passed on, which bounds the recursion by the number of variables.
void UpdateVariables(TKalvento& report, int fromBand, int toBand, const QString& groupChanged,
                     const QString& variableChanged, std::vector<char>& inProgress) {
    TKlvVariables& variables = report.Variables();
    for (int i = 0; i < variables.Count(); ++i) {
        TKlvVariable* variable = variables.Items(i);
        if (inProgress[static_cast<size_t>(i)] ||
            !variable->Calculation().StateChanged(groupChanged, variableChanged))
            continue;
        RecalculateVariable(report, i);
        // Only a named variable can be named by a calculation; an unnamed one passing on ""
        // would look like a record step to every every-row calculation.
        if (!variable->ValueChanged() || variable->Name().isEmpty()) continue;
        // A variable's change is no group change: the group name is not passed on, so the
        // group's own calculations do not step twice for one group start.
        inProgress[static_cast<size_t>(i)] = 1;
        UpdateVariables(report, fromBand, toBand, QString(), variable->Name(), inProgress);
        report.UpdateCurValues(fromBand, toBand, TUpdateValue::uvAllBand, QString(),
                               variable->Name());
        inProgress[static_cast<size_t>(i)] = 0;
    }
}

// The control as an expression control, or nullptr. Nearly every control a report updates for
// each record is a plain expression control: its exact type is checked before the cast.
TKlvExpression* AsExpression(TKlvControl* control) {
    if (typeid(*control) == typeid(TKlvExpression)) return static_cast<TKlvExpression*>(control);
    return dynamic_cast<TKlvExpression*>(control);
}

// A TDataSet that is open; nullptr otherwise.
TDataSet* OpenDataset(TDataSet* dataset) {
    return dataset && dataset->Active() ? dataset : nullptr;
}

// The dry-run policy of the record pass that measures a group in advance: every band of the
// group but the sub-details is measured on each record, a nested group that breaks when it does
// not fit is measured whole, and the pass stops at the next group, at a group that would start
// a page, or at the first band past the bottom (while records remain).
class TMeasuringPass : public TRecordPassPolicy {
public:
    TMeasuringPass(TKlvBand& header, TDataSet& dataset, int top, int bottom)
        : FHeader(header),
          FDataset(dataset),
          FTop(top),
          FBottom(bottom),
          FRemembered(header.CurValue()) {}

    bool GroupStarts(TKlvBand& band) override {
        return (&band == &FHeader && Differ(FHeader.CurValue(), FRemembered)) || band.NewPage() ||
               FBottom < FTop + FHeight + band.LessThan() ||
               (&band != &FHeader && band.NewPageIfNotFit() &&
                FTop + FHeight + band.GetFullGroupHeight(FTop + FHeight, FBottom) > FBottom);
    }
    bool Handles(const TKlvBand& band, bool) const override {
        return band.BandType() != TBandType::btSubDetail;
    }
    bool Handle(int& index, TKlvBand& band) override {
        if (&band != &FHeader && band.BandType() == TBandType::btGroupHeader &&
            band.NewPageIfNotFit()) {
            FHeight += band.GetFullGroupHeight(FTop + FHeight, FBottom);
            if (band.LinkedBand() > index) index = band.LinkedBand();
            return false;
        }
        FHeight += PrintBand(band, FTop + FHeight, FBottom, DT_CALCRECT);
        return FTop + FHeight > FBottom && !FDataset.Eof();
    }
    int Height() const { return FHeight; }

private:
    TKlvBand& FHeader;
    TDataSet& FDataset;
    const int FTop;
    const int FBottom;
    const Variant FRemembered;
    int FHeight = 0;
};

}  // namespace

bool SubDetailFollows(const TKalvento& report, int index, int last) {
    if (last < 0 || last >= report.BandCount()) last = report.BandCount() - 1;
    for (int j = index + 1; j <= last; ++j)
        if (report.GetBand(j)->BandType() == TBandType::btSubDetail) return true;
    return false;
}

bool HasOwnRecordLoop(const TKalvento& report, int bandIndex) {
    const TKlvBand* band = report.GetBand(bandIndex);
    return band && band->BandType() == TBandType::btSubDetail && band->OwnDataset() &&
           band->OwnDataset() != report.DataSet();
}

// --- TKalvento ---------------------------------------------------------------------------------

void TKalvento::UpdateCurValues(int fromBand, int toBand, TUpdateValue mode,
                                const QString& groupChanged, const QString& variableChanged) {
    if (mode == TUpdateValue::uvOnlyCustomVariables) {
        std::vector<char> inProgress(static_cast<size_t>(Variables().Count()), 0);
        UpdateVariables(*this, fromBand, toBand, groupChanged, variableChanged, inProgress);
        return;
    }
    const int first = fromBand < 0 ? 0 : fromBand;
    const int last = (toBand < 0 || toBand >= BandCount()) ? BandCount() - 1 : toBand;
    for (int b = first; b <= last; ++b) {
        TKlvBand* band = FBands[static_cast<size_t>(b)];
        if (!BandAdmitted(band->BandType(), mode)) continue;
        // A sub-detail over its own dataset steps once per sub-record, in its own loop.
        if (!(first == b && last == b) && HasOwnRecordLoop(*this, b)) continue;
        for (TKlvControl* control : band->Objects()) {
            if (ValueUnusedWhileCounting(*band, *control)) continue;
            if (TKlvExpression* expression = AsExpression(control)) {
                if (expression->Calculation().StateChanged(groupChanged, variableChanged))
                    expression->UpdateCurValue();
            } else if (dynamic_cast<TKlvLabel*>(control)) {
                control->UpdateCurValue();
            }
        }
    }
}

void TKalvento::ResetPrintedValues(TResetType resetType, const QString& groupExpression) {
    const bool endReport = resetType == TResetType::rtEndReport;
    auto due = [&](const TKlvCalculation& calculation) {
        return endReport || (calculation.ResetType() == resetType &&
                             calculation.ResetGroup() == groupExpression);
    };
    for (TKlvBand* band : FBands) {
        if (endReport || (resetType == TResetType::rtEndGroup &&
                          SameTextAscii(band->Expression(), groupExpression))) {
            band->SetPrevValue(Variant::Null());
            band->SetCurValue(Variant::Null());
        }
        if (endReport) band->SetLineNo(1);
        for (TKlvControl* control : band->Objects()) {
            auto* expression = dynamic_cast<TKlvExpression*>(control);
            if (!expression || !due(expression->Calculation())) continue;
            expression->SetPrevValue(Variant::Null());
            expression->SetCurValue(Variant::Null());
        }
    }
    for (int i = 0; i < Variables().Count(); ++i) {
        TKlvVariable* variable = Variables().Items(i);
        if (!due(variable->Calculation())) continue;
        variable->SetPrevValue(Variant::Null());
        variable->SetCurValue(Variant::Null());
    }
}

void TKalvento::UpdateControlStates() {
    const IKlvDatasetLookup* manager = GetDataManager();
    const TGetVariableEvent lookup = VariableLookup();
    for (TKlvBand* band : FBands) {
        band->SetCanBePrinted(band->KvPrintWhen().IsPrintable(manager, lookup));
        for (TKlvControl* control : band->Objects())
            control->SetCanBePrinted(control->KvPrintWhen().IsPrintable(manager, lookup));
    }
}

// --- TKlvBand ----------------------------------------------------------------------------------

void TKlvBand::UpdateGroupValue() {
    TKalvento* report = Kalvento();
    if (!IsGroup() || !report) return;
    SetCurValue(GetCalculatedValue(report->GetDataManager(), FExpression, QString(),
                                   TCalcType::ctNothing, CurValue(), PrevValue(),
                                   report->VariableLookup()));
    if (FBandType != TBandType::btGroupHeader) return;
    if (TKlvBand* footer = report->GetBand(GetLinkedFooterIndex()))
        footer->SetPrevValue(CurValue());
}

bool TKlvBand::ValueChanged() {
    if (TKlvControl::ValueChanged()) return true;
    if (FBandType != TBandType::btGroupFooter || !Kalvento()) return false;
    TKlvBand* next = Kalvento()->GetBand(Index() + 1);
    return next && next->IsGroup() && next->ValueChanged();
}

int TKlvBand::GetLinkedFooterIndex() const {
    const TKalvento* report = Kalvento();
    if (!report) return -1;
    const int self = Index();
    if (FBandType == TBandType::btGroupHeader) {
        for (int j = self + 1; j < report->BandCount(); ++j) {
            const TKlvBand* band = report->GetBand(j);
            if (band->BandType() == TBandType::btGroupFooter && band->Expression() == FExpression)
                return j;
        }
    } else if (FBandType == TBandType::btGroupFooter) {
        for (int j = self - 1; j >= 0; --j) {
            const TKlvBand* band = report->GetBand(j);
            if (band->BandType() == TBandType::btGroupHeader && band->Expression() == FExpression)
                return j;
        }
    }
    return -1;
}

int TKlvBand::GetFullGroupHeight(int top, int bottom) {
    TKalvento* report = Kalvento();
    if (FBandType != TBandType::btGroupHeader || !report) return 0;
    const int self = Index();
    FLinkedBand = GetLinkedFooterIndex();
    TDataSet* dataset = OpenDataset(Dataset());
    if (FLinkedBand < self || !dataset) return 0;

    TSavedValues saved(*report);
    TMeasuringPass pass(*this, *dataset, top, bottom);
    int advanced = 0;
    while (!dataset->Eof()) {
        // No fallback advance: a group without a detail band never moves the dataset, and one
        // pass measures it.
        const TRecordPassResult result =
            RunRecordPass(*report, *dataset, self, FLinkedBand, -1, pass);
        advanced += result.Advanced;
        if (result.Stopped || !result.Moved) break;
    }
    for (int k = 0; k < advanced && !dataset->Bof(); ++k) dataset->Prior();
    saved.Restore();
    return pass.Height();
}

// --- TSavedValues ------------------------------------------------------------------------------

TSavedValues::TSavedValues(TKalvento& report) : FReport(report), FState(report.GenState) {
    for (int i = 0; i < report.Variables().Count(); ++i) {
        const TKlvVariable* variable = report.Variables().Items(i);
        FValues.push_back({i, -1, -1, variable->CurValue(), variable->PrevValue(), 0, {}});
    }
    for (int b = 0; b < report.BandCount(); ++b) {
        const TKlvBand* band = report.GetBand(b);
        FValues.push_back({-1, b, -1, band->CurValue(), band->PrevValue(), band->LineNo(), {}});
        for (int c = 0; c < band->ObjectCount(); ++c) {
            const TKlvControl* control = band->Object(c);
            const auto* expression = dynamic_cast<const TKlvExpression*>(control);
            FValues.push_back({-1, b, c, control->CurValue(), control->PrevValue(), 0,
                               expression ? expression->Accumulator : TCalcAccumulator()});
        }
    }
}

TSavedValues::~TSavedValues() {
    if (!FRestored) Restore();
}

void TSavedValues::Restore() {
    FRestored = true;
    for (auto it = FValues.rbegin(); it != FValues.rend(); ++it) {
        if (it->variable >= 0) {
            if (TKlvVariable* variable = it->variable < FReport.Variables().Count()
                                             ? FReport.Variables().Items(it->variable)
                                             : nullptr) {
                variable->SetCurValue(it->CurValue);
                variable->SetPrevValue(it->PrevValue);
            }
            continue;
        }
        TKlvBand* band = FReport.GetBand(it->band);
        if (!band) continue;
        if (it->control < 0) {
            band->SetCurValue(it->CurValue);
            band->SetPrevValue(it->PrevValue);
            band->SetLineNo(it->LineNo);
        } else if (TKlvControl* control = band->Object(it->control)) {
            control->SetCurValue(it->CurValue);
            control->SetPrevValue(it->PrevValue);
            if (auto* expression = dynamic_cast<TKlvExpression*>(control))
                expression->Accumulator = it->Accumulator;
        }
    }
    FValues.clear();
    FReport.GenState = FState;
}

}  // namespace klv
