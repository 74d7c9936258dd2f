#pragma once
// The entry points through which the rest of the system evaluates expression text.
//
// Every call behaves as if the text were parsed anew: fields and variables are read at the moment
// of the call, and parse errors are raised by every call. A thread keeps the trees it parsed for
// reuse; a reused tree has its names resolved again at each call and is parsed anew as soon as
// a name resolves to another kind or type than when it was built, so results and errors are
// those of a fresh parse. Trees are never shared between threads.

#include "expr/CalcType.h"
#include "expr/ExprDatasetLookup.h"
#include "platform/core/Variant.h"

#include <QString>
#include <cstdint>

namespace klv {

// What a running average keeps besides its shown value. The caller holds it next to the
// accumulated value; it restarts by itself whenever the accumulated value passed in is empty, so
// resetting the value resets the average too.
struct TCalcAccumulator {
    double Sum = 0;
    int64_t Count = 0;
};

// The value of the text (null for an empty text). Parse and evaluation errors pass to the caller.
Variant EvaluateValue(const IKlvDatasetLookup* dataManager, const QString& text,
                      const TGetVariableEvent& variableEvent);

// True when the text is a single field reference (after name resolution: a name the variable
// event accepted is no field). False for an empty text; parse errors pass.
bool ValueIsField(const IKlvDatasetLookup* dataManager, const QString& text,
                  const TGetVariableEvent& variableEvent);

// The field of a text that is a single field reference, and the name it was looked up by (the
// text without brackets, blanks and comments); no field and no name when ValueIsField is false.
struct TFieldReference {
    TField* Field = nullptr;
    QString Name;
};
TFieldReference ValueFieldReference(const IKlvDatasetLookup* dataManager, const QString& text,
                                    const TGetVariableEvent& variableEvent);

// One step of a running calculation, as text. The value of the text is formatted as
// GetValueStr does ("" for null); ctNothing returns that text. The other kinds read the current
// accumulated value a and the new value b as numbers (blank or unreadable: 0) and return the new
// accumulated value as float text: ctCount a + 1, ctSum a + b, ctLowest / ctHighest the smaller /
// larger of a and b, ctAverage the mean of all values since the accumulator restarted (without an
// accumulator: the mean of a and b). While the current value is empty (null, unassigned or "")
// there is nothing accumulated yet: Lowest, Highest and Average return b. Parse errors pass; an
// evaluation error returns the current value unchanged. The previous value is accepted for the
// callers' sake and not read.
Variant GetCalculatedValue(const IKlvDatasetLookup* dataManager, const QString& text,
                           const QString& format, TCalcType calcType, const Variant& currentValue,
                           const Variant& previousValue, const TGetVariableEvent& variableEvent,
                           TCalcAccumulator* accumulator = nullptr);

// A text's value as GetCalculatedValue gives it for ctNothing without a format, and its field as
// ValueFieldReference gives it, from one look-up of the text: a single field reference gives its
// field and name and no value; any other text its value and no field.
struct TFieldOrValue {
    Variant Value;
    TFieldReference Reference;
};
TFieldOrValue FieldOrValue(const IKlvDatasetLookup* dataManager, const QString& text,
                           const Variant& currentValue, const TGetVariableEvent& variableEvent);

// Forgets the trees the calling thread keeps (tests, or after many one-off texts).
void ClearExpressionCache();

}  // namespace klv
