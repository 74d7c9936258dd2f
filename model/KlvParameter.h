#pragma once
// TKlvParameter / TKlvParameters: report parameters, asked from the user before generation and
// reached by expressions by name.

#include "platform/core/Collection.h"
#include "platform/core/Strings.h"
#include "platform/core/TypeInfo.h"
#include "platform/core/Variant.h"

namespace klv {

enum class TKlvParameterEditor { peEdit, peMemo, peCheckBox, peCombobox, peListBox };
enum class TKlvParameterMode { pmAskAlways, pmAskUndefined };
const QStringList& KlvParameterEditorNames();
const QStringList& KlvParameterModeNames();

class TKlvParameter : public TCollectionItem {
public:
    explicit TKlvParameter(TCollection* collection = nullptr);

    // Published: DisplayLabel, Name, Value (stored as text when not null), ParamPromptValues,
    // ParameterEditor (default peEdit), ParameterMode (default pmAskAlways).
    KLV_CLASSINFO()
    // Copies all six values.
    void Assign(const TPersistent& source) override;
    QString DisplayName() const override;

    const QString& Name() const { return FName; }
    void SetName(const QString& value) { FName = value; }
    const QString& DisplayLabel() const { return FDisplayLabel; }
    void SetDisplayLabel(const QString& value) { FDisplayLabel = value; }
    const Variant& Value() const { return FValue; }
    void SetValue(const Variant& value) { FValue = value; }
    TKlvParameterEditor ParameterEditor() const { return FParameterEditor; }
    void SetParameterEditor(TKlvParameterEditor value) { FParameterEditor = value; }
    TKlvParameterMode ParameterMode() const { return FParameterMode; }
    void SetParameterMode(TKlvParameterMode value) { FParameterMode = value; }
    // The choices of a combo box or list box editor.
    TStringList& ParamPromptValues() { return FParamPromptValues; }
    const TStringList& ParamPromptValues() const { return FParamPromptValues; }
    void SetParamPromptValues(const TStrings& value) { FParamPromptValues.Assign(value); }

private:
    QString FName;
    QString FDisplayLabel;
    Variant FValue = Variant::Null();
    TKlvParameterEditor FParameterEditor = TKlvParameterEditor::peEdit;
    TKlvParameterMode FParameterMode = TKlvParameterMode::pmAskAlways;
    TStringList FParamPromptValues;
};

class TKlvParameters : public TCollection {
public:
    // `owner`: the report holding the parameters (not owned).
    explicit TKlvParameters(TPersistent* owner);
    QString ClassName() const override { return QStringLiteral("TKlvParameters"); }

    TKlvParameter* Add() { return static_cast<TKlvParameter*>(TCollection::Add()); }
    TKlvParameter* Items(int index) const {
        return static_cast<TKlvParameter*>(TCollection::Items(index));
    }
    // The first parameter whose Name equals `name` exactly (case included), nullptr if none.
    TKlvParameter* ParamByName(const QString& name) const;
};

}  // namespace klv
