/*
 * Draws a barcode as a run of filled rectangles and registers the control with the application.
 * Draw lets the base paint first, then GetBarCode picks the text, EncodeBarcode turns it into
 * element letters, and DrawBarString passes these one by one to DrawBarLine. Pen position, bar
 * length and bounds are members that Draw sets afresh each time, so the two helpers rely on
 * running inside Draw.
 */
#include "barcode/KvBarCode.h"

#include "expr/TextUtils.h"
#include "model/ControlRegistry.h"
#include "model/Kalvento.h"
#include "platform/core/Application.h"
#include "platform/data/DataSet.h"
#include "platform/gfx/Canvas.h"
#include "platform/gfx/MetafileCanvas.h"
#include "resources/MessageIds.h"
#include "resources/Messages.h"

#include <exception>

namespace klv {

namespace {

// Changes a to z only and leaves accented letters alone, so the length stays the same. Code 39
// needs this: its table holds capitals only, and the encoder would skip the letters of "ab-1".
QString LatinUpper(QString text) {
    for (QChar& c : text)
        if (c >= u'a' && c <= u'z') c = QChar(c.unicode() - u'a' + u'A');
    return text;
}

}  // namespace

TKvBarCode::TKvBarCode(TComponent* owner) : TKlvControl(owner) {
    SetDisplayName(GetString(LanguageShift(), msg::BarCodeName));
}

// The defaults listed here repeat the member initialisers in the class; change both together.
const TClassInfo& TKvBarCode::StaticClassInfo() {
    using B = TKvBarCode;
    // clang-format off
    static const TClassInfo info =
        TClassBuilder<B>(QStringLiteral("TKvBarCode"), &TKlvControl::StaticClassInfo())
            .Enum("BarCodeType", "TBarCodeType", BarCodeTypeNames(), &B::BarCodeType, &B::SetBarCodeType)
                .Default(TBarCodeType::bcPostnet)
            .String("Value", &B::Value, &B::SetValue)
            .String("Expression", &B::Expression, &B::SetExpression)
            .Boolean("Vertical", &B::Vertical, &B::SetVertical).Default(false)
            .Integer("NarrowWidth", &B::NarrowWidth, &B::SetNarrowWidth).Default(1)
            .Integer("WideWidth", &B::WideWidth, &B::SetWideWidth).Default(3)
            .Integer("Color", &B::Color, &B::SetColor).Type(QStringLiteral("TColor")).Default(clBlack)
            .Build();
    // clang-format on
    return info;
}

void TKvBarCode::SetValue(const QString& value) {
    if (value == FValue) return;
    // The comparison needs the old value, so it must come before the assignment. A display name
    // that differs from the old value is kept.
    if (DisplayName() == FValue) SetDisplayName(value);
    FValue = value;
}

void TKvBarCode::SetExpression(const QString& value) {
    if (value == FExpression) return;
    if (DisplayName() == FExpression) SetDisplayName(value);
    FExpression = value;
}

QString TKvBarCode::GetBarCode() const {
    if (FExpression.isEmpty()) return LatinUpper(FValue);
    // An expression without a dot yields an empty text; it does not fall back to Value.
    if (!FExpression.contains(u'.')) return {};
    const TDataSet* dataset = GetDatasetByName(FExpression);
    if (!dataset) return {};
    try {
        const TField* field = dataset->FindField(GetFieldName(FExpression));
        return field ? LatinUpper(field->AsString()) : QString();
    } catch (const std::exception&) {
        return {};  // an unreadable field encodes nothing, as a missing one does
    }
}

void TKvBarCode::DrawBarLine(TCanvas& canvas, TBarType type, bool half, bool draw) {
    const int thickness = type == TBarType::btNarrow ? FNarrowWidth : FWideWidth;
    if (draw) {
        TRect bar;
        if (FVertical) {
            // Integer arithmetic rounds down: a width of 48 gives a half bar of 19.
            const int length = half ? intRecWidth * 2 / 5 : intRecWidth;
            bar = {intRecLeft, intRecTop, intRecLeft + length, intRecTop + thickness};
        } else {
            const int length = half ? intRecHeight * 2 / 5 : intRecHeight;
            bar = {intRecLeft, intRecTop + intRecHeight - length, intRecLeft + thickness,
                   intRecTop + intRecHeight};
        }
        // A bar that would cross the right or bottom edge is left out whole, not clipped; one
        // ending exactly on the edge is drawn. The pen advances either way.
        if (FEveryBar || (bar.Right <= FBounds.Right && bar.Bottom <= FBounds.Bottom))
            canvas.FillRect(bar);
    }
    (FVertical ? intRecTop : intRecLeft) += thickness;
}

void TKvBarCode::DrawBarString(TCanvas& canvas, const std::string& elements) {
    for (char e : elements) {
        // The letters left over are spaces, which only move the pen.
        const bool bar = e == 'b' || e == 'B' || e == 'h';
        DrawBarLine(canvas, e == 'B' || e == 'S' ? TBarType::btWide : TBarType::btNarrow, e == 'h',
                    bar);
    }
}

int TKvBarCode::Draw(TCanvas& canvas, TRect& rect, int bandHeight, unsigned flags) {
    const int height = TKlvControl::Draw(canvas, rect, bandHeight, flags);
    // Measuring ends here, before the drawing state or the brush is touched.
    if (flags & DT_CALCRECT) return height;
    intRecLeft = rect.Left;
    intRecTop = rect.Top;
    intRecHeight = FVertical ? 0 : rect.Height();
    intRecWidth = FVertical ? rect.Width() : 0;
    FBounds = rect;
    // Compares addresses: only the report's own metafile canvas lifts the bounds check. Without a
    // report the check stays on.
    FEveryBar = Kalvento() && &canvas == Kalvento()->MFCanvas();
    canvas.Brush().SetStyle(TBrushStyle::bsSolid);
    canvas.Brush().SetColor(FColor);
    try {
        DrawBarString(canvas, EncodeBarcode(FBarCodeType, GetBarCode()));
    } catch (const std::exception&) {
        // A barcode that cannot be drawn stays (partly) undrawn; the page goes on.
    }
    // Also reached when drawing the bars threw, but not when only measuring.
    SetPrevValue(CurValue());
    return height;
}

void RegisterBarcodeClasses() {
    RegisterKlvControl(TKvBarCode::StaticClassInfo(), msg::BarCodeHint,
                       GetString(0, msg::BarCodeHint));
}

void UnRegisterBarcodeClasses() { UnRegisterKlvControl(TKvBarCode::StaticClassInfo()); }

// The HasModule test makes repeated calls harmless.
void AddBarcodeModule() {
    if (!Application().HasModule(QStringLiteral("barcode")))
        Application().AddModule(QStringLiteral("barcode"), RegisterBarcodeClasses,
                                UnRegisterBarcodeClasses);
}

}  // namespace klv
