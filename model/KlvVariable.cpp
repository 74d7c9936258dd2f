#include "model/KlvVariable.h"

namespace klv {

namespace {

// Values are streamed as text; a stored value reads back as a string variant, which is how
// computed values are held anyway.
QString ValueText(const Variant& v) { return v.AsString(); }

}  // namespace

TKlvVariable::TKlvVariable(TCollection* collection) : TCollectionItem(collection) {}

const TClassInfo& TKlvVariable::StaticClassInfo() {
    using V = TKlvVariable;
    // clang-format off
    static const TClassInfo info =
        TClassBuilder<V>(QStringLiteral("TKlvVariable"))
            .String("Expression", &V::Expression, &V::SetExpression)
            .Object("Calculation", "TKlvCalculation", [](const V& v) { return &v.Calculation(); })
            .String("Name", &V::Name, &V::SetName)
            .String("PrevValue", [](const V& v) { return ValueText(v.PrevValue()); },
                    [](V& v, const QString& s) { v.SetPrevValue(Variant(s)); })
            .Type(QStringLiteral("Variant"))
            .Stored([](const V& v) { return !v.PrevValue().IsNull(); })
            .String("CurValue", [](const V& v) { return ValueText(v.CurValue()); },
                    [](V& v, const QString& s) { v.SetCurValue(Variant(s)); })
            .Type(QStringLiteral("Variant"))
            .Stored([](const V& v) { return !v.CurValue().IsNull(); })
            .Build();
    // clang-format on
    return info;
}

void TKlvVariable::Assign(const TPersistent& source) {
    auto other = dynamic_cast<const TKlvVariable*>(&source);
    if (!other) return TPersistent::Assign(source);
    FExpression = other->FExpression;
    FCalculation.Assign(other->FCalculation);
    FName = other->FName;
}

QString TKlvVariable::DisplayName() const {
    return FName.isEmpty() ? TCollectionItem::DisplayName() : FName;
}

bool TKlvVariable::ValueChanged() const {
    if (FCurValue.IsEmpty() || FPrevValue.IsEmpty()) return true;
    try {
        return FCurValue.Compare(FPrevValue) != TVariantRelationship::vrEqual;
    } catch (const EConvertError&) {
        return true;  // a text that does not read as the other side's type differs from it
    }
}

TKlvVariables::TKlvVariables(TPersistent* owner)
    : TCollection(owner, TCollection::FactoryOf<TKlvVariable>()) {}

}  // namespace klv
