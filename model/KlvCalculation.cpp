/*
 * Publishes the settings of an aggregate for streaming, copies them between objects and decides
 * whether a given change makes a calculation due. The name lists give the class table the texts of
 * the enum values. StateChanged reads only the setting that Calculate selects, so names kept for
 * the other modes do not affect its answer.
 */
#include "model/KlvCalculation.h"

#include "model/AsciiText.h"

namespace klv {

const QStringList& CalcTypeNames() {
    static const QStringList names{"ctNothing", "ctCount",  "ctSum",
                                   "ctAverage", "ctLowest", "ctHighest"};
    return names;
}

// The position in the list is the ordinal of TResetType, so rtEndGroup sits at index 2; a new
// enumerator needs its name at the same place.
const QStringList& ResetTypeNames() {
    static const QStringList names{"rtEndReport", "rtEndPage", "rtEndGroup"};
    return names;
}

const QStringList& KlvCalculateNames() {
    static const QStringList names{"rcOnEveryRow", "rcGroupChange", "rcVariableChange"};
    return names;
}

const TClassInfo& TKlvCalculation::StaticClassInfo() {
    using C = TKlvCalculation;
    // clang-format off
    static const TClassInfo info =
        TClassBuilder<C>(QStringLiteral("TKlvCalculation"))
            .String("ResetGroup", &C::ResetGroup, &C::SetResetGroup)
            .Enum("ResetType", "TResetType", ResetTypeNames(), &C::ResetType, &C::SetResetType)
            .Enum("CalcType", "TCalcType", CalcTypeNames(), &C::CalcType, &C::SetCalcType)
            .Enum("Calculate", "TKlvCalculate", KlvCalculateNames(), &C::Calculate, &C::SetCalculate)
            .Default(TKlvCalculate::rcOnEveryRow)
            .String("GroupChange", &C::GroupChange, &C::SetGroupChange)
            .String("VariableChange", &C::VariableChange, &C::SetVariableChange)
            .Build();
    // clang-format on
    return info;
}

void TKlvCalculation::Assign(const TPersistent& source) {
    auto other = dynamic_cast<const TKlvCalculation*>(&source);
    // A source of another class goes to the base before any field has changed.
    if (!other) return TPersistent::Assign(source);
    FResetGroup = other->FResetGroup;
    FCalcType = other->FCalcType;
    FResetType = other->FResetType;
    FCalculate = other->FCalculate;
    FGroupChange = other->FGroupChange;
    FVariableChange = other->FVariableChange;
}

// With rcGroupChange and GroupChange "City", the arguments ("CITY", "") give true and ("Region",
// "") give false; variableChanged plays no part in that mode.
bool TKlvCalculation::StateChanged(const QString& groupChanged,
                                   const QString& variableChanged) const {
    switch (FCalculate) {
    case TKlvCalculate::rcOnEveryRow: return groupChanged.isEmpty() && variableChanged.isEmpty();
    case TKlvCalculate::rcGroupChange: return SameTextAscii(FGroupChange, groupChanged);
    case TKlvCalculate::rcVariableChange: return SameTextAscii(FVariableChange, variableChanged);
    }
    return false;
}

}  // namespace klv
