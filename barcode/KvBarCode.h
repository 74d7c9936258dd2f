#pragma once
// TKvBarCode: a report control that draws a barcode of its value as filled rectangles in its
// Color: Code 39, Interleaved 2 of 5, POSTNET or UPC-A (encodings in BarcodeSymbology.h). No
// human-readable text is drawn. The value is Value, or the current value of the field that
// Expression ("Dataset.Field") names.

#include "barcode/BarcodeSymbology.h"
#include "model/KlvControl.h"
#include "platform/gfx/Rect.h"

namespace klv {

class TKvBarCode : public TKlvControl {
public:
    explicit TKvBarCode(TComponent* owner = nullptr);

    // Published: BarCodeType (bcPostnet), Value ("00000-0000"), Expression, Vertical (false),
    // NarrowWidth (1), WideWidth (3), Color (clBlack).
    KLV_CLASSINFO()

    TBarCodeType BarCodeType() const { return FBarCodeType; }
    void SetBarCodeType(TBarCodeType value) { FBarCodeType = value; }
    // Setting Value or Expression also renames the control when its display name was the old text.
    const QString& Value() const { return FValue; }
    void SetValue(const QString& value);
    const QString& Expression() const { return FExpression; }
    void SetExpression(const QString& value);
    // Bars run horizontally and follow each other downward.
    bool Vertical() const { return FVertical; }
    void SetVertical(bool value) { FVertical = value; }
    int NarrowWidth() const { return FNarrowWidth; }  // pixels: narrow elements, UPC-A modules
    void SetNarrowWidth(int value) { FNarrowWidth = value; }
    int WideWidth() const { return FWideWidth; }  // pixels
    void SetWideWidth(int value) { FWideWidth = value; }
    TColor Color() const { return FColor; }
    void SetColor(TColor value) { FColor = value; }

    // The text encoded, Latin letters in upper case: the Expression's field as text (empty when
    // no dataset or field is found or the field cannot be read), else Value.
    QString GetBarCode() const;

    // The frame and background of the base, then the bars unless `flags` only measure; returns
    // the base's height. Errors while drawing bars leave the barcode partly drawn.
    int Draw(TCanvas& canvas, TRect& rect, int bandHeight, unsigned flags) override;

protected:
    // One element at the pen position, advancing it by the element's thickness. A half bar
    // covers the 40 % of the bar length at the bottom (horizontal) or left (vertical). Only bars
    // inside `bounds` are drawn unless `everyBar` (the report's own page canvas).
    void DrawBarLine(TCanvas& canvas, TBarType type, bool half, bool draw);
    // Draws an element sequence (BarcodeSymbology.h's letters).
    void DrawBarString(TCanvas& canvas, const std::string& elements);

    // Drawing state: the pen position and the bar length across the run (pixels).
    int intRecLeft = 0;
    int intRecTop = 0;
    int intRecHeight = 0;  // bar length when horizontal, 0 when vertical
    int intRecWidth = 0;   // bar length when vertical, 0 when horizontal

private:
    TBarCodeType FBarCodeType = TBarCodeType::bcPostnet;
    QString FValue = QStringLiteral("00000-0000");
    QString FExpression;
    bool FVertical = false;
    int FNarrowWidth = 1;
    int FWideWidth = 3;
    TColor FColor = clBlack;
    // Set for one Draw: the rectangle bars must stay in, and whether every bar is drawn anyway.
    TRect FBounds;
    bool FEveryBar = false;
};

// Start-up of the barcode module: registers TKvBarCode with the palette hint msg::BarCodeHint ("Add
// a barcode"); shutdown unregisters it. AddBarcodeModule adds both as the "barcode" application
// module once.
void RegisterBarcodeClasses();
void UnRegisterBarcodeClasses();
void AddBarcodeModule();

}  // namespace klv
