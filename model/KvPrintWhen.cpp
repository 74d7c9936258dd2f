/*
 * Decides whether an item prints, from two optional condition texts, and publishes and copies the
 * print settings. The overload taking a data manager wraps the expression engine in a callback and
 * leaves the decision to the overload taking an evaluator, so the rule stands in one place.
 */
#include "model/KvPrintWhen.h"

#include "expr/Expression.h"
#include "platform/core/Variant.h"

namespace klv {

const TClassInfo& TKvPrintWhen::StaticClassInfo() {
    using W = TKvPrintWhen;
    // clang-format off
    static const TClassInfo info =
        TClassBuilder<W>(QStringLiteral("TKvPrintWhen"))
            .Boolean("RepeatedValues", &W::RepeatedValues, &W::SetRepeatedValues).Default(true)
            .Boolean("RePrintOnNewPage", &W::RePrintOnNewPage, &W::SetRePrintOnNewPage).Default(false)
            .Boolean("OnGroupChange", &W::OnGroupChange, &W::SetOnGroupChange).Default(false)
            .String("GroupName", &W::GroupName, &W::SetGroupName)
            .Boolean("OnOverflow", &W::OnOverflow, &W::SetOnOverflow).Default(false)
            .Boolean("RemoveBlankLine", &W::RemoveBlankLine, &W::SetRemoveBlankLine).Default(false)
            .String("ShowIf", &W::ShowIf, &W::SetShowIf)
            .String("HideWhen", &W::HideWhen, &W::SetHideWhen)
            .Build();
    // clang-format on
    return info;
}

// The pointer form of the cast yields null for a source of another type instead of throwing. A new
// setting must be added to this list by hand, or copies keep their old value.
void TKvPrintWhen::Assign(const TPersistent& source) {
    auto other = dynamic_cast<const TKvPrintWhen*>(&source);
    if (!other) return TPersistent::Assign(source);
    FRepeatedValues = other->FRepeatedValues;
    FRePrintOnNewPage = other->FRePrintOnNewPage;
    FOnGroupChange = other->FOnGroupChange;
    FGroupName = other->FGroupName;
    FOnOverflow = other->FOnOverflow;
    FRemoveBlankLine = other->FRemoveBlankLine;
    FShowIf = other->FShowIf;
    FHideWhen = other->FHideWhen;
}

// An empty condition is skipped without calling the evaluator, so with both empty the result is
// true. If ShowIf gives true and HideWhen gives true as well, the result is false: hiding wins.
bool TKvPrintWhen::IsPrintable(const TEvaluate& evaluate) const {
    if (!FShowIf.isEmpty() && !evaluate(FShowIf).AsBoolean()) return false;
    if (!FHideWhen.isEmpty() && evaluate(FHideWhen).AsBoolean()) return false;
    return true;
}

bool TKvPrintWhen::IsPrintable(const IKlvDatasetLookup* dataManager,
                               const TGetVariableEvent& variables) const {
    // Capturing by reference is sound because the callback is used only during this call.
    return IsPrintable(
        [&](const QString& text) { return EvaluateValue(dataManager, text, variables); });
}

}  // namespace klv
