#pragma once
// TKlvVariable / TKlvVariables: report variables: a named expression, optionally aggregated,
// whose current value expressions reach by name.

#include "model/KlvCalculation.h"
#include "platform/core/Collection.h"
#include "platform/core/Variant.h"

namespace klv {

class TKlvVariable : public TCollectionItem {
public:
    explicit TKlvVariable(TCollection* collection = nullptr);

    // Published: Expression, Calculation, Name, PrevValue and CurValue (stored when not null, as
    // text: a stored value reads back as a string, the form computed values have anyway).
    KLV_CLASSINFO()
    // Copies expression, calculation and name; the values stay as they are.
    void Assign(const TPersistent& source) override;
    QString DisplayName() const override;

    const QString& Expression() const { return FExpression; }
    void SetExpression(const QString& value) { FExpression = value; }
    TKlvCalculation& Calculation() { return FCalculation; }
    const TKlvCalculation& Calculation() const { return FCalculation; }
    void SetCalculation(const TKlvCalculation& value) { FCalculation.Assign(value); }
    const QString& Name() const { return FName; }
    void SetName(const QString& value) { FName = value; }
    const Variant& PrevValue() const { return FPrevValue; }
    void SetPrevValue(const Variant& value) { FPrevValue = value; }
    const Variant& CurValue() const { return FCurValue; }
    void SetCurValue(const Variant& value) { FCurValue = value; }

    // True when either value is unassigned, or the two differ.
    bool ValueChanged() const;

private:
    QString FExpression;
    TKlvCalculation FCalculation;
    QString FName;
    Variant FPrevValue = Variant::Null();
    Variant FCurValue = Variant::Null();
};

class TKlvVariables : public TCollection {
public:
    // `owner`: the printable component holding the variables (not owned).
    explicit TKlvVariables(TPersistent* owner);
    QString ClassName() const override { return QStringLiteral("TKlvVariables"); }

    TKlvVariable* Add() { return static_cast<TKlvVariable*>(TCollection::Add()); }
    TKlvVariable* Items(int index) const {
        return static_cast<TKlvVariable*>(TCollection::Items(index));
    }
};

}  // namespace klv
