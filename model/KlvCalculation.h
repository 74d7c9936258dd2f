#pragma once
// TKlvCalculation: the aggregate of an expression control or a variable: what is accumulated,
// when the accumulation restarts and on which change it is calculated.

#include "expr/CalcType.h"
#include "platform/core/TypeInfo.h"

namespace klv {

enum class TResetType { rtEndReport, rtEndPage, rtEndGroup };
enum class TKlvCalculate { rcOnEveryRow, rcGroupChange, rcVariableChange };
const QStringList& CalcTypeNames();
const QStringList& ResetTypeNames();
const QStringList& KlvCalculateNames();

class TKlvCalculation : public TPersistent {
public:
    TKlvCalculation() = default;
    TKlvCalculation(const TKlvCalculation&) = delete;
    TKlvCalculation& operator=(const TKlvCalculation&) = delete;

    // Published: ResetGroup (default empty), ResetType and CalcType (always stored), Calculate
    // (default rcOnEveryRow), GroupChange, VariableChange (default empty).
    KLV_CLASSINFO()
    void Assign(const TPersistent& source) override;

    const QString& ResetGroup() const { return FResetGroup; }
    void SetResetGroup(const QString& value) { FResetGroup = value; }
    TCalcType CalcType() const { return FCalcType; }
    void SetCalcType(TCalcType value) { FCalcType = value; }
    TResetType ResetType() const { return FResetType; }
    void SetResetType(TResetType value) { FResetType = value; }
    TKlvCalculate Calculate() const { return FCalculate; }
    void SetCalculate(TKlvCalculate value) { FCalculate = value; }
    const QString& GroupChange() const { return FGroupChange; }
    void SetGroupChange(const QString& value) { FGroupChange = value; }
    const QString& VariableChange() const { return FVariableChange; }
    void SetVariableChange(const QString& value) { FVariableChange = value; }

    // True when the calculation is due for this change: rcOnEveryRow when both names are empty,
    // rcGroupChange when GroupChange names `groupChanged`, rcVariableChange when VariableChange
    // names `variableChanged` (names compared ignoring ASCII case).
    bool StateChanged(const QString& groupChanged, const QString& variableChanged) const;

private:
    QString FResetGroup;
    TCalcType FCalcType = TCalcType::ctNothing;
    TResetType FResetType = TResetType::rtEndReport;
    TKlvCalculate FCalculate = TKlvCalculate::rcOnEveryRow;
    QString FGroupChange;
    QString FVariableChange;
};

}  // namespace klv
