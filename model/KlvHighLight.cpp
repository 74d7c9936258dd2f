/*
 * Publishes and copies one conditional format, an expression with its font and colour, and sets up
 * the collection that creates such items.
 */
#include "model/KlvHighLight.h"

namespace klv {

TKlvHighLight::TKlvHighLight(TCollection* collection) : TCollectionItem(collection) {
    FFont.SetName(QStringLiteral("Arial"));
}

const TClassInfo& TKlvHighLight::StaticClassInfo() {
    using H = TKlvHighLight;
    // clang-format off
    static const TClassInfo info =
        TClassBuilder<H>(QStringLiteral("TKlvHighLight"))
            .String("Expression", &H::Expression, &H::SetExpression)
            .Object("Font", "TFont", [](const H& h) { return &h.Font(); })
            .Integer("Color", &H::Color, &H::SetColor).Type(QStringLiteral("TColor"))
            .Build();
    // clang-format on
    return info;
}

// A source of another class goes to the base method, and nothing here is copied.
void TKlvHighLight::Assign(const TPersistent& source) {
    auto other = dynamic_cast<const TKlvHighLight*>(&source);
    if (!other) return TPersistent::Assign(source);
    FExpression = other->FExpression;
    FFont.Assign(other->FFont);
    FColor = other->FColor;
}

// The factory makes every added item a TKlvHighLight, which the static_cast in Add and Items
// relies on.
TKlvHighLights::TKlvHighLights(TPersistent* owner)
    : TCollection(owner, TCollection::FactoryOf<TKlvHighLight>()) {}

}  // namespace klv
