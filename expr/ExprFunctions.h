#pragma once
// The function library of expressions: one table gives each function's name, the type and
// scope rule of its result at parse time, and its evaluation.

#include "platform/core/Variant.h"

#include <QString>
#include <cstdint>

namespace klv {

class TExprEvaluator;
struct TExprNode;

// How a call's result type is settled when it is parsed.
enum class TFuncResultRule {
    Fixed,      // ResultType
    FirstArg,   // the first argument's type (MIN, MAX)
    SecondArg,  // type and scope of the second argument (IIF)
};

struct TExprFunction {
    const char* Name;
    int ResultType;  // logical type code, for TFuncResultRule::Fixed
    TFuncResultRule Rule;
    bool ConstScope;     // the result does not vary with the record
    bool NoArgsAllowed;  // may be called without arguments
    Variant (*Eval)(TExprEvaluator& evaluator, const TExprNode& call);
};

// The function of that name, ignoring case; nullptr for none. "COUNT(*)" is not found by name
// (it is no symbol): see CountStarFunction.
const TExprFunction* FindExprFunction(const QString& name);
const TExprFunction& CountStarFunction();

// Restarts RANDOM's generator of the calling thread from a seed (tests); each thread starts
// from a random seed.
void SetExprRandomSeed(uint64_t seed);

}  // namespace klv
