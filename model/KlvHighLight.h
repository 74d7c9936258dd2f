#pragma once
// TKlvHighLight / TKlvHighLights: conditional formats of a control: while the condition holds,
// the control is drawn with the highlight's font and colour.

#include "platform/core/Collection.h"
#include "platform/core/TypeInfo.h"
#include "platform/gfx/Color.h"
#include "platform/gfx/Font.h"

namespace klv {

class TKlvHighLight : public TCollectionItem {
public:
    explicit TKlvHighLight(TCollection* collection = nullptr);

    // Published: Expression, Font, Color (new: white, always stored).
    KLV_CLASSINFO()
    void Assign(const TPersistent& source) override;

    // A Boolean condition in the expression language.
    const QString& Expression() const { return FExpression; }
    void SetExpression(const QString& value) { FExpression = value; }
    TFont& Font() { return FFont; }
    const TFont& Font() const { return FFont; }
    void SetFont(const TFont& value) { FFont.Assign(value); }
    TColor Color() const { return FColor; }
    void SetColor(TColor value) { FColor = value; }

private:
    QString FExpression;
    TFont FFont;
    TColor FColor = clWhite;
};

class TKlvHighLights : public TCollection {
public:
    // `owner`: the control holding the highlights (not owned).
    explicit TKlvHighLights(TPersistent* owner);
    QString ClassName() const override { return QStringLiteral("TKlvHighLights"); }

    TKlvHighLight* Add() { return static_cast<TKlvHighLight*>(TCollection::Add()); }
    TKlvHighLight* Items(int index) const {
        return static_cast<TKlvHighLight*>(TCollection::Items(index));
    }
};

}  // namespace klv
