#pragma once
// The text controls: TKlvLabel (fixed text: its display name), TKlvExpression (the value of an
// expression, optionally aggregated) and TKlvSysData (a system datum such as the page number).

#include "expr/Expression.h"
#include "model/KlvCalculation.h"
#include "model/KlvControl.h"
#include "resources/SysData.h"

namespace klv {

class TKlvLabel : public TKlvControl {
public:
    explicit TKlvLabel(TComponent* owner = nullptr);
    // Published: Angle (0), WordWrap (true), Stretch (true). Font face "Arial".
    KLV_CLASSINFO()

    int Angle() const { return FAngle; }  // degrees, counter-clockwise
    void SetAngle(int value);             // outside 0..359 becomes 0
    bool WordWrap() const { return FWordWrap; }
    void SetWordWrap(bool value) { FWordWrap = value; }
    bool Stretch() const { return FStretch; }
    void SetStretch(bool value) { FStretch = value; }

    // The text shown for `value`; the label family's formatting goes here.
    virtual QString GetValueForShow(TCanvas& canvas, const Variant& value);
    // Value and drawing of the label family: LabelDrawing.cpp.
    void UpdateCurValue() override;
    int Draw(TCanvas& canvas, TRect& rect, int bandHeight, unsigned flags) override;

private:
    bool FWordWrap = true;
    int FAngle = 0;
    bool FStretch = true;
};

class TKlvExpression : public TKlvLabel {
public:
    explicit TKlvExpression(TComponent* owner = nullptr);
    // Published: Expression, Format (empty), Calculation.
    KLV_CLASSINFO()

    const QString& Expression() const { return FExpression; }
    // Also sets DisplayName when that is empty.
    void SetExpression(const QString& value);
    const QString& Format() const { return FFormat; }
    void SetFormat(const QString& value) { FFormat = value; }
    TKlvCalculation& Calculation() { return FCalculation; }
    const TKlvCalculation& Calculation() const { return FCalculation; }
    void SetCalculation(const TKlvCalculation& value) { FCalculation.Assign(value); }
    void UpdateCurValue() override;
    QString GetValueForShow(TCanvas& canvas, const Variant& value) override;

    // What a running average keeps besides CurValue (it restarts when CurValue is reset).
    TCalcAccumulator Accumulator;

private:
    QString FExpression;
    QString FFormat;
    TKlvCalculation FCalculation;
};

const QStringList& KlvSysDataTypeNames();

class TKlvSysData : public TKlvLabel {
public:
    // A new control shows the date and time: SysData sdDateTime, Format "@D @DS @T @TS ".
    explicit TKlvSysData(TComponent* owner = nullptr);
    // Published: SysData (sdDateTime), Format.
    KLV_CLASSINFO()

    TKlvSysDataType SysData() const { return FSysData; }
    // A Format that is empty or still the old kind's default follows to the new kind's default;
    // the display name becomes the new kind's name, made unique (not while the control is read).
    void SetSysData(TKlvSysDataType value);
    const QString& Format() const { return FFormat; }
    void SetFormat(const QString& value) { FFormat = value; }
    void UpdateCurValue() override;
    QString GetValueForShow(TCanvas& canvas, const Variant& value) override;

private:
    TKlvSysDataType FSysData = TKlvSysDataType::sdDateTime;
    QString FFormat;
};

}  // namespace klv
