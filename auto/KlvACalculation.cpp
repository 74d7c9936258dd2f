/*
 * Holds one total of a dataset report: its published settings and a pair of running values whose
 * change is tested here. ValueChanged hands the pair to RunningValueChanged, a free function, so
 * the same rule can be applied to other values. The code here only reads the running values;
 * whoever walks the records must set them.
 */
#include "auto/KlvACalculation.h"

#include "model/KlvControl.h"

#include <exception>

namespace klv {

bool RunningValueChanged(const Variant& previous, const Variant& current) {
    // Tested before comparing, so two empty values also count as a change.
    if (previous.IsEmpty() || current.IsEmpty()) return true;
    try {
        return previous != current;
    } catch (const std::exception&) {
        return true;  // values that do not compare (a text against a number) differ
    }
}

TKlvACalculation::TKlvACalculation(TCollection* collection) : TCollectionItem(collection) {
    FFont.SetName(QStringLiteral("Arial"));
}

// The defaults given here repeat the member initialisers in the header; change both together.
const TClassInfo& TKlvACalculation::StaticClassInfo() {
    using C = TKlvACalculation;
    // clang-format off
    static const TClassInfo info =
        TClassBuilder<C>(QStringLiteral("TKlvACalculation"))
            .String("FieldName", &C::FieldName, &C::SetFieldName)
            .Object("Calculation", "TKlvCalculation", [](const C& c) { return &c.Calculation(); })
            .Object("Font", "TFont", [](const C& c) { return &c.Font(); })
            .String("Caption", &C::Caption, &C::SetCaption)
            .Integer("FieldColNum", &C::FieldColNum, &C::SetFieldColNum).Default(0)
            .Integer("CaptionColNum", &C::CaptionColNum, &C::SetCaptionColNum).Default(0)
            .Enum("Alignment", "TAlignment", AlignmentNames(), &C::Alignment, &C::SetAlignment)
                .Default(TAlignment::taLeftJustify)
            .Boolean("WordWrap", &C::WordWrap, &C::SetWordWrap).Default(false)
            .Build();
    // clang-format on
    return info;
}

void TKlvACalculation::Assign(const TPersistent& source) {
    const auto* other = dynamic_cast<const TKlvACalculation*>(&source);
    if (!other) return TCollectionItem::Assign(source);
    FFieldName = other->FFieldName;
    // Copied setting by setting, so the target keeps its own font, caption, column numbers,
    // alignment, word wrap and running values.
    FCalculation.SetResetGroup(other->FCalculation.ResetGroup());
    FCalculation.SetResetType(other->FCalculation.ResetType());
    FCalculation.SetCalcType(other->FCalculation.CalcType());
}

bool TKlvACalculation::ValueChanged() const { return RunningValueChanged(PrevValue, CurValue); }

TKlvACalculations::TKlvACalculations(TPersistent* owner)
    : TCollection(owner, TCollection::FactoryOf<TKlvACalculation>()) {}

}  // namespace klv
