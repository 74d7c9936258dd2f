#pragma once
// TKvPrintWhen: whether a control or band takes part in printing for the current record: a
// "show only if" and a "hide when" condition, repeated values and blank lines. RePrintOnNewPage,
// OnGroupChange, GroupName and OnOverflow are edited and stored but not acted on by generation.

#include "expr/ExprDatasetLookup.h"
#include "platform/core/TypeInfo.h"

#include <functional>

namespace klv {

class TKvPrintWhen : public TPersistent {
public:
    TKvPrintWhen() = default;
    TKvPrintWhen(const TKvPrintWhen&) = delete;
    TKvPrintWhen& operator=(const TKvPrintWhen&) = delete;

    // Published in this order: RepeatedValues (default true), RePrintOnNewPage, OnGroupChange,
    // GroupName, OnOverflow, RemoveBlankLine (default false / empty), ShowIf, HideWhen.
    KLV_CLASSINFO()
    // Copies all eight from another TKvPrintWhen; other sources go to the default assignment.
    void Assign(const TPersistent& source) override;

    bool RepeatedValues() const { return FRepeatedValues; }
    void SetRepeatedValues(bool value) { FRepeatedValues = value; }
    bool RePrintOnNewPage() const { return FRePrintOnNewPage; }
    void SetRePrintOnNewPage(bool value) { FRePrintOnNewPage = value; }
    bool OnGroupChange() const { return FOnGroupChange; }
    void SetOnGroupChange(bool value) { FOnGroupChange = value; }
    const QString& GroupName() const { return FGroupName; }
    void SetGroupName(const QString& value) { FGroupName = value; }
    bool OnOverflow() const { return FOnOverflow; }
    void SetOnOverflow(bool value) { FOnOverflow = value; }
    bool RemoveBlankLine() const { return FRemoveBlankLine; }
    void SetRemoveBlankLine(bool value) { FRemoveBlankLine = value; }
    const QString& ShowIf() const { return FShowIf; }
    void SetShowIf(const QString& value) { FShowIf = value; }
    const QString& HideWhen() const { return FHideWhen; }
    void SetHideWhen(const QString& value) { FHideWhen = value; }

    // Evaluates one condition text to a value (the report engine binds it to EvaluateValue with
    // its data manager and variable lookup). Errors propagate.
    using TEvaluate = std::function<Variant(const QString& expression)>;
    // True unless ShowIf is set and false, or HideWhen is set and true. HideWhen is not
    // evaluated when ShowIf already decided. A value that does not convert to a Boolean (null
    // included) raises the conversion error.
    bool IsPrintable(const TEvaluate& evaluate) const;
    // The same with the expression engine (EvaluateValue) over a data manager and a variable
    // lookup, as the report engine runs it for every record.
    bool IsPrintable(const IKlvDatasetLookup* dataManager,
                     const TGetVariableEvent& variables) const;

private:
    bool FRepeatedValues = true;
    bool FRePrintOnNewPage = false;
    bool FOnGroupChange = false;
    QString FGroupName;
    bool FOnOverflow = false;
    bool FRemoveBlankLine = false;
    QString FShowIf;
    QString FHideWhen;
};

}  // namespace klv
