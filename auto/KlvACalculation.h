#pragma once
// TKlvACalculation / TKlvACalculations: the totals of a dataset report. Each item accumulates
// an expression over the records (its Calculation) and prints the running value in a column,
// with a caption, under its group and at the end.

#include "model/KlvCalculation.h"
#include "platform/core/Collection.h"
#include "platform/core/Variant.h"
#include "platform/data/FieldType.h"
#include "platform/gfx/Font.h"

namespace klv {

class TKlvACalculation : public TCollectionItem {
public:
    explicit TKlvACalculation(TCollection* collection = nullptr);

    // Published: FieldName, Calculation, Font (face "Arial"), Caption, FieldColNum,
    // CaptionColNum, Alignment, WordWrap.
    KLV_CLASSINFO()
    // From another item: FieldName and the calculation's ResetGroup, ResetType and CalcType only.
    void Assign(const TPersistent& source) override;

    // The expression evaluated for each record, usually a field name.
    const QString& FieldName() const { return FFieldName; }
    void SetFieldName(const QString& value) { FFieldName = value; }
    TKlvCalculation& Calculation() { return FCalculation; }
    const TKlvCalculation& Calculation() const { return FCalculation; }
    void SetCalculation(const TKlvCalculation& value) { FCalculation.Assign(value); }
    TFont& Font() { return FFont; }
    const TFont& Font() const { return FFont; }
    void SetFont(const TFont& value) { FFont.Assign(value); }
    const QString& Caption() const { return FCaption; }
    void SetCaption(const QString& value) { FCaption = value; }
    // Column indexes, counting the record-number column when there is one.
    int FieldColNum() const { return FFieldColNum; }
    void SetFieldColNum(int value) { FFieldColNum = value; }
    int CaptionColNum() const { return FCaptionColNum; }
    void SetCaptionColNum(int value) { FCaptionColNum = value; }
    TAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TAlignment value) { FAlignment = value; }
    bool WordWrap() const { return FWordWrap; }
    void SetWordWrap(bool value) { FWordWrap = value; }

    // Running values (start unassigned).
    Variant PrevValue;
    Variant CurValue;
    // True when either running value is unassigned or they differ.
    bool ValueChanged() const;

private:
    QString FFieldName;
    TKlvCalculation FCalculation;
    TFont FFont;
    QString FCaption;
    int FFieldColNum = 0;
    int FCaptionColNum = 0;
    TAlignment FAlignment = TAlignment::taLeftJustify;
    bool FWordWrap = false;
};

class TKlvACalculations : public TCollection {
public:
    explicit TKlvACalculations(TPersistent* owner);
    QString ClassName() const override { return QStringLiteral("TKlvACalculations"); }

    TKlvACalculation* Add() { return static_cast<TKlvACalculation*>(TCollection::Add()); }
    TKlvACalculation* Items(int index) const {
        return static_cast<TKlvACalculation*>(TCollection::Items(index));
    }
};

// True when either value is unassigned or the two differ: the change rule of totals and groups.
bool RunningValueChanged(const Variant& previous, const Variant& current);

}  // namespace klv
