/*
 * Implements the brush as a small value of colour and style that reports changes through OnChange.
 * Setters and assignment update the fields first and notify afterwards, so a handler sees the new
 * state. The style names and hatch numbers translate TBrushStyle for the property system and the
 * platform.
 */
#include "platform/gfx/Brush.h"

namespace klv {

const QStringList& BrushStyleNames() {
    // The position in the list is the enum's ordinal, so a new style must be added at the same
    // place in both.
    static const QStringList names{QStringLiteral("bsSolid"),      QStringLiteral("bsClear"),
                                   QStringLiteral("bsHorizontal"), QStringLiteral("bsVertical"),
                                   QStringLiteral("bsFDiagonal"),  QStringLiteral("bsBDiagonal"),
                                   QStringLiteral("bsCross"),      QStringLiteral("bsDiagCross")};
    return names;
}

// The defaults given here repeat the initial values of FColor and FStyle; change them together.
const TClassInfo& TBrush::StaticClassInfo() {
    // clang-format off
    static const TClassInfo info =
        TClassBuilder<TBrush>(QStringLiteral("TBrush"))
            .Integer(QStringLiteral("Color"), &TBrush::Color, &TBrush::SetColor).Type(QStringLiteral("TColor")).Default(clWhite)
            .Enum(QStringLiteral("Style"), QStringLiteral("TBrushStyle"), BrushStyleNames(), &TBrush::Style, &TBrush::SetStyle)
            .Default(TBrushStyle::bsSolid)
            .Build();
    // clang-format on
    return info;
}

int HatchIndex(TBrushStyle style) {
    switch (style) {
    case TBrushStyle::bsHorizontal: return 0;
    case TBrushStyle::bsVertical: return 1;
    case TBrushStyle::bsFDiagonal: return 2;
    case TBrushStyle::bsBDiagonal: return 3;
    case TBrushStyle::bsCross: return 4;
    case TBrushStyle::bsDiagCross: return 5;
    case TBrushStyle::bsSolid:
    case TBrushStyle::bsClear: break;
    }
    return -1;
}

TBrush& TBrush::operator=(const TBrush& other) {
    // Assigning a brush to itself sends no notification, while assigning an equal one does.
    if (this != &other) {
        CopyValues(other);
        Changed();
    }
    return *this;
}

// OnChange is left out on purpose of both copying paths: a copied brush starts without a handler,
// and an assigned one keeps its own.
void TBrush::CopyValues(const TBrush& other) {
    FColor = other.FColor;
    FStyle = other.FStyle;
}

void TBrush::Assign(const TPersistent& source) {
    if (auto* brush = dynamic_cast<const TBrush*>(&source)) {
        *this = *brush;
        return;
    }
    TPersistent::Assign(source);
}

void TBrush::Changed() {
    if (OnChange) OnChange(*this);
}

void TBrush::SetColor(TColor color) {
    // Setting white on a clear white brush must go on, since it still turns the style solid.
    if (color == FColor && FStyle != TBrushStyle::bsClear) return;
    FColor = color;
    // The field is set directly, so a change of colour and style together notifies once.
    if (FStyle == TBrushStyle::bsClear) FStyle = TBrushStyle::bsSolid;
    Changed();
}

void TBrush::SetStyle(TBrushStyle style) {
    if (style == FStyle) return;
    FStyle = style;
    Changed();
}

}  // namespace klv
