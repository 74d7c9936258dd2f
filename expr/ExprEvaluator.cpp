/*
 * Computes the value of an expression tree by recursion, one node at a time. Eval chooses by node
 * kind between a field's current value, a stored constant, an operator and a library function, and
 * the functions call back through Arg and its typed variants. No result is kept between calls. The
 * format settings are held by reference, so they must outlive the evaluator.
 */
#include "expr/ExprEvaluator.h"

#include "expr/ExprFunctions.h"
#include "expr/ExprValue.h"
#include "platform/data/Field.h"

#include <cmath>

namespace klv {

namespace {

// Float arithmetic that leaves the range of doubles is an error, not an infinity.
Variant Finite(Variant value) {
    if ((value.VarType() == TVarType::varDouble || value.VarType() == TVarType::varDate) &&
        !std::isfinite(value.AsDouble()))
        throw EExprEvalError(QStringLiteral("Floating point overflow"));
    return value;
}

}  // namespace

Variant TExprEvaluator::Eval(const TExprNode& node) {
    switch (node.FKind) {
    case TExprNodeKind::enField: return node.FField ? node.FField->Value() : Variant::Null();
    case TExprNodeKind::enConst: return node.FData;
    case TExprNodeKind::enOperator: return EvalOperator(node);
    case TExprNodeKind::enFunc: return node.FFunction->Eval(*this, node);
    }
    return Variant::Null();
}

Variant TExprEvaluator::EvalOperator(const TExprNode& node) {
    using enum KvCANOp;
    const KvCANOp op = node.FOperator;
    // NOT, the blank tests and IN are settled before FRight is dereferenced, since they do not use
    // it.
    if (op == canNOT) return Variant(!ExprToBoolean(Eval(*node.FLeft), FSettings));
    const Variant left = Eval(*node.FLeft);
    if (op == canISBLANK || op == canNOTBLANK) return Variant(left.IsNull() == (op == canISBLANK));
    if (op == canIN) {
        bool found = false;
        // The element is evaluated before the "||", so a match does not stop the loop and an error
        // in a later element still raises.
        for (const TExprNode* element : node.FArgs)
            found = ExprEquals(left, Eval(*element)) || found;
        return Variant(found);
    }
    const Variant right = Eval(*node.FRight);
    switch (op) {
    case canEQ: return Variant(ExprEquals(left, right));
    case canNE: return Variant(!ExprEquals(left, right));
    case canGT: return Variant(ExprCompare(left, right) == TExprOrder::Greater);
    case canLT: return Variant(ExprCompare(left, right) == TExprOrder::Less);
    case canGE: {
        // Both accepted orders are named instead of negating Less, so an order outside these two
        // gives false.
        const TExprOrder order = ExprCompare(left, right);
        return Variant(order == TExprOrder::Greater || order == TExprOrder::Equal);
    }
    case canLE: {
        const TExprOrder order = ExprCompare(left, right);
        return Variant(order == TExprOrder::Less || order == TExprOrder::Equal);
    }
    case canAND: {
        const bool a = ExprToBoolean(left, FSettings);
        // The right operand stands first, so it is converted, and can raise, even when the left
        // one is false.
        return Variant(ExprToBoolean(right, FSettings) && a);
    }
    case canOR: {
        const bool a = ExprToBoolean(left, FSettings);
        return Variant(ExprToBoolean(right, FSettings) || a);
    }
    case canADD: return Finite(left + right);
    case canSUB: return Finite(left - right);
    case canMUL: return Finite(left * right);
    case canDIV: return Finite(left / right);
    case canLIKE:
        // Tested before AsString, which would make a null an empty text that a pattern could
        // match.
        if (left.IsNull() || right.IsNull()) return Variant(false);
        return Variant(ExprLike(left.AsString(FSettings), right.AsString(FSettings)));
    default: return Variant::Null();
    }
}

Variant TExprEvaluator::Arg(const TExprNode& func, int index) {
    if (index < 0 || index >= static_cast<int>(func.FArgs.size()))
        throw EListError(QStringLiteral("List index out of bounds (%1)").arg(index));
    return Eval(*func.FArgs[static_cast<size_t>(index)]);
}

double TExprEvaluator::NumberArg(const TExprNode& func, int index) {
    return Arg(func, index).AsDouble(FSettings);
}

int64_t TExprEvaluator::IntegerArg(const TExprNode& func, int index) {
    // Evaluated outside the try block: an error inside the argument's own expression still raises,
    // and only a failed conversion becomes 0.
    const Variant value = Arg(func, index);
    if (value.IsNull()) return 0;
    try {
        return value.AsInt64(FSettings);
    } catch (const Exception&) {
        return 0;  // the library reads an unconvertible integer argument as 0
    }
}

QString TExprEvaluator::TextArg(const TExprNode& func, int index) {
    return Arg(func, index).AsString(FSettings);
}

}  // namespace klv
