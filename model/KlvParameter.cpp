/*
 * Describes report parameters and the list that holds them. The type info ties each published
 * property to its accessors, using the two name lists for the enum values, while Assign copies the
 * fields directly and lookup by name walks the list in index order.
 */
#include "model/KlvParameter.h"

namespace klv {

// The strings must keep the order of TKlvParameterEditor: peCombobox has ordinal 3 and is the
// string at index 3.
const QStringList& KlvParameterEditorNames() {
    static const QStringList names{"peEdit", "peMemo", "peCheckBox", "peCombobox", "peListBox"};
    return names;
}

const QStringList& KlvParameterModeNames() {
    static const QStringList names{"pmAskAlways", "pmAskUndefined"};
    return names;
}

TKlvParameter::TKlvParameter(TCollection* collection) : TCollectionItem(collection) {}

// Value is published as text although it is held as a Variant: a number 5 goes out as "5" and
// comes back through the setter as a string Variant, not a number.
const TClassInfo& TKlvParameter::StaticClassInfo() {
    using P = TKlvParameter;
    // clang-format off
    static const TClassInfo info =
        TClassBuilder<P>(QStringLiteral("TKlvParameter"))
            .String("DisplayLabel", &P::DisplayLabel, &P::SetDisplayLabel)
            .String("Name", &P::Name, &P::SetName)
            .String("Value", [](const P& p) { return p.Value().AsString(); },
                    [](P& p, const QString& s) { p.SetValue(Variant(s)); })
            .Type(QStringLiteral("Variant"))
            .Stored([](const P& p) { return !p.Value().IsNull(); })
            .Object("ParamPromptValues", "TStrings", [](const P& p) { return &p.ParamPromptValues(); })
            .Enum("ParameterEditor", "TKlvParameterEditor", KlvParameterEditorNames(), &P::ParameterEditor,
                  &P::SetParameterEditor)
            .Default(TKlvParameterEditor::peEdit)
            .Enum("ParameterMode", "TKlvParameterMode", KlvParameterModeNames(), &P::ParameterMode,
                  &P::SetParameterMode)
            .Default(TKlvParameterMode::pmAskAlways)
            .Build();
    // clang-format on
    return info;
}

void TKlvParameter::Assign(const TPersistent& source) {
    auto other = dynamic_cast<const TKlvParameter*>(&source);
    if (!other) return TPersistent::Assign(source);
    FName = other->FName;
    FDisplayLabel = other->FDisplayLabel;
    FValue = other->FValue;
    FParameterEditor = other->FParameterEditor;
    FParameterMode = other->FParameterMode;
    FParamPromptValues.Assign(other->FParamPromptValues);
}

// An unnamed parameter falls back to the base class's text.
QString TKlvParameter::DisplayName() const {
    return FName.isEmpty() ? TCollectionItem::DisplayName() : FName;
}

TKlvParameters::TKlvParameters(TPersistent* owner)
    : TCollection(owner, TCollection::FactoryOf<TKlvParameter>()) {}

// SetName does not check for duplicates, so a second parameter with the same name is never
// returned here.
TKlvParameter* TKlvParameters::ParamByName(const QString& name) const {
    for (int i = 0; i < Count(); ++i)
        if (Items(i)->Name() == name) return Items(i);
    return nullptr;
}

}  // namespace klv
