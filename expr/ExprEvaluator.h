#pragma once
// Evaluation of a parsed expression tree for the current records of its datasets.

#include "expr/ExprNode.h"
#include "platform/core/FormatSettings.h"
#include "platform/core/Variant.h"

#include <QString>
#include <cstdint>

namespace klv {

// Evaluates depth first, left operand before right; binary operators evaluate both operands,
// functions evaluate an argument when they read it. Errors of conversions and of the function
// library are raised; the tree depth is bounded by the parser.
class TExprEvaluator {
public:
    explicit TExprEvaluator(const TFormatSettings& settings) : FSettings(settings) {}

    Variant Eval(const TExprNode& node);

    // Argument `index` of a function node, evaluated now; EListError "List index out of bounds
    // (%d)" when the call did not write it.
    Variant Arg(const TExprNode& func, int index);
    // The argument as a float; null and text that is no number raise.
    double NumberArg(const TExprNode& func, int index);
    // The argument as an integer, floats rounded to nearest (ties to even); null or a failed
    // conversion gives 0.
    int64_t IntegerArg(const TExprNode& func, int index);
    // The argument's text; null gives "".
    QString TextArg(const TExprNode& func, int index);

    const TFormatSettings& Settings() const { return FSettings; }

private:
    Variant EvalOperator(const TExprNode& node);

    const TFormatSettings& FSettings;
};

}  // namespace klv
