/*
 * Handles value steps outside the ordinary record update: stepping one report variable, restarting
 * page-level accumulation after a page reset, and refreshing page, bar and column numbers.
 * RecomputeAfterPageReset steps the expression controls first, then the variables through
 * RecalculateVariable, which also sets the GenState flag tested before that second part.
 * KlvGetVariable separately answers lookups of report parameters, typed by ParameterValueType.
 */
#include "model/ValueBehaviour.h"

#include "model/AsciiText.h"
#include "model/DataManager.h"
#include "model/Kalvento.h"
#include "model/KlvLabel.h"
#include "model/ValueTracking.h"
#include "platform/data/DataSet.h"

#include <QRegularExpression>

namespace klv {

namespace {

bool PrintedByNewPage(TBandType type) {
    switch (type) {
    case TBandType::btReportTitle:
    case TBandType::btPageHeader:
    case TBandType::btPageFooter:
    case TBandType::btColumnHeader:
    case TBandType::btColumnFooter:
    case TBandType::btGroupHeader: return true;
    default: return false;
    }
}

bool IsPageNumber(TKlvSysDataType kind) {
    return kind == TKlvSysDataType::sdPageNo || kind == TKlvSysDataType::sdBarNo ||
           kind == TKlvSysDataType::sdColumnNo;
}

// Passing two empty names to StateChanged asks about a plain record step, which leaves out
// calculations that step only on a named group or variable change.
bool ResetAtPageEnd(const TKlvCalculation& calculation) {
    return calculation.ResetType() == TResetType::rtEndPage && calculation.ResetGroup().isEmpty() &&
           calculation.StateChanged(QString(), QString());
}

// A missing or closed dataset counts as ended, and testing for it first keeps Eof from being
// called on one.
bool AtEnd(TDataSet* dataset) { return !dataset || !dataset->Active() || dataset->Eof(); }

}  // namespace

void RecalculateVariable(TKalvento& report, int index) {
    TKlvVariable* variable = report.Variables().Items(index);
    const TKlvCalculation& calculation = variable->Calculation();
    // The old value must be saved before the new one is computed: ValueChanged is consulted after
    // this step, and the calculation below reads PrevValue too.
    variable->SetPrevValue(variable->CurValue());
    variable->SetCurValue(
        GetCalculatedValue(report.GetDataManager(), variable->Expression(), QString(),
                           calculation.CalcType(), variable->CurValue(), variable->PrevValue(),
                           report.VariableLookup(), &report.GenState.VariableAccumulator(index)));
    report.GenState.VariablesAtCurrentRecord = true;
}

void RecomputeAfterPageReset(TKalvento& report) {
    for (int b = 0; b < report.BandCount(); ++b) {
        TKlvBand* band = report.GetBand(b);
        if (band->BandType() == TBandType::btGroupFooter || AtEnd(band->Dataset())) continue;
        // A sub-detail with its own loop steps once per sub-record there, so a page break caused
        // by another band must not add a step.
        if (HasOwnRecordLoop(report, b) && report.GenState.OwnLoopBand != b) continue;
        for (TKlvControl* control : band->Objects()) {
            auto* expression = dynamic_cast<TKlvExpression*>(control);
            if (expression && ResetAtPageEnd(expression->Calculation()))
                expression->UpdateCurValue();
        }
    }
    // This return affects only the variables; the controls above have been recomputed by then.
    if (!report.GenState.VariablesAtCurrentRecord || AtEnd(report.DataSet())) return;
    for (int i = 0; i < report.Variables().Count(); ++i)
        if (ResetAtPageEnd(report.Variables().Items(i)->Calculation()))
            RecalculateVariable(report, i);
}

bool NamesPageNumber(const QString& expression) {
    // The word boundaries accept "pageno + 1" but not "PageNoText". Being static, the pattern is
    // built once.
    static const QRegularExpression names(QStringLiteral("\\b(PageNo|BarNo|ColumnNo)\\b"),
                                          QRegularExpression::CaseInsensitiveOption);
    return names.match(expression).hasMatch();
}

void UpdatePageNumberValues(TKalvento& report) {
    for (TKlvBand* band : report.Bands()) {
        // The dataset test keeps expressions from being evaluated when there is no current record;
        // system-data controls below do not depend on it.
        const bool pageBand = PrintedByNewPage(band->BandType()) && !AtEnd(band->Dataset());
        for (TKlvControl* control : band->Objects()) {
            if (auto* sysData = dynamic_cast<TKlvSysData*>(control)) {
                if (IsPageNumber(sysData->SysData())) sysData->UpdateCurValue();
            } else if (auto* expression = dynamic_cast<TKlvExpression*>(control)) {
                // Only ctNothing is refreshed, since updating an aggregate here would step it
                // again for a record it may already include.
                if (pageBand && expression->Calculation().CalcType() == TCalcType::ctNothing &&
                    NamesPageNumber(expression->Expression()))
                    expression->UpdateCurValue();
            }
        }
    }
}

// Types not listed, such as a null value, answer as ftString.
TFieldType ParameterValueType(const Variant& value) {
    switch (value.VarType()) {
    case TVarType::varSmallint:
    case TVarType::varInteger: return TFieldType::ftInteger;
    case TVarType::varDouble: return TFieldType::ftFloat;
    case TVarType::varCurrency: return TFieldType::ftCurrency;
    case TVarType::varDate: return TFieldType::ftDateTime;
    case TVarType::varBoolean: return TFieldType::ftBoolean;
    default: return TFieldType::ftString;
    }
}

void TKalvento::KlvGetVariable(TComponent* Sender, const QString& VariableName, bool& Accept,
                               TFieldType& VariableType, Variant& Value) {
    const QString key = VariableName.trimmed();
    for (int i = 0; i < FParameters.Count(); ++i) {
        const TKlvParameter* parameter = FParameters.Items(i);
        // Either the name or the display label may match, and the first parameter in list order
        // wins, so an earlier label can hide a later parameter's name.
        if (!SameTextAscii(parameter->Name(), key) &&
            !SameTextAscii(parameter->DisplayLabel(), key))
            continue;
        Accept = true;
        Value = parameter->Value();
        VariableType = ParameterValueType(Value);
        break;
    }
    // The inherited handler runs whether or not a parameter matched, and receives Accept, the type
    // and the value by reference as the loop left them.
    TKvPrintComponent::KlvGetVariable(Sender, VariableName, Accept, VariableType, Value);
}

}  // namespace klv
