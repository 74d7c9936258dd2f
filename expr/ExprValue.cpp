/*
 * Decides how two Variant values are equal or ordered, whether a value counts as true, and whether
 * text fits a pattern. Equality and ordering settle nulls first, then string pairs, then a Boolean
 * against a number, and leave other pairs to Variant. The functions keep no state.
 */
#include "expr/ExprValue.h"

namespace klv {

namespace {

bool IsBooleanAgainstNumber(const Variant& a, const Variant& b) {
    return (a.VarType() == TVarType::varBoolean && b.IsNumeric()) ||
           (b.VarType() == TVarType::varBoolean && a.IsNumeric());
}

Variant BooleanAsNumber(const Variant& v) {
    if (v.VarType() == TVarType::varBoolean) return Variant(int32_t{v.AsBoolean() ? 1 : 0});
    return v;
}

TExprOrder FromRelationship(TVariantRelationship r) {
    switch (r) {
    case TVariantRelationship::vrLessThan: return TExprOrder::Less;
    case TVariantRelationship::vrEqual: return TExprOrder::Equal;
    case TVariantRelationship::vrGreaterThan: return TExprOrder::Greater;
    default: return TExprOrder::Unordered;
    }
}

}  // namespace

bool ExprEquals(const Variant& a, const Variant& b) {
    // The types must match here, so null and an unassigned value are not equal to each other.
    if (a.IsEmptyOrNull() || b.IsEmptyOrNull()) return a.VarType() == b.VarType();
    if (a.IsString() && b.IsString()) return a.AsString() == b.AsString();
    if (IsBooleanAgainstNumber(a, b)) return BooleanAsNumber(a) == BooleanAsNumber(b);
    return a == b;
}

TExprOrder ExprCompare(const Variant& a, const Variant& b) {
    if (a.IsNull() || b.IsNull()) {
        if (a.IsNull() && b.IsNull()) return TExprOrder::Equal;
        return a.IsNull() ? TExprOrder::Less : TExprOrder::Greater;
    }
    if (a.IsString() && b.IsString()) {
        const int c = QString::localeAwareCompare(a.AsString(), b.AsString());
        if (c != 0) return c < 0 ? TExprOrder::Less : TExprOrder::Greater;
        // Collation can rank different strings as equal; the exact comparison breaks the tie, so
        // Equal means identical text, as in ExprEquals.
        const int exact = a.AsString().compare(b.AsString(), Qt::CaseSensitive);
        return exact == 0 ? TExprOrder::Equal : exact < 0 ? TExprOrder::Less : TExprOrder::Greater;
    }
    if (IsBooleanAgainstNumber(a, b))
        return FromRelationship(BooleanAsNumber(a).Compare(BooleanAsNumber(b)));
    return FromRelationship(a.Compare(b));
}

bool ExprToBoolean(const Variant& value, const TFormatSettings& settings) {
    return value.AsBoolean(settings);
}

// Iterative matching with one backtrack point per "%": linear in practice, quadratic at worst.
bool ExprLike(const QString& text, const QString& pattern) {
    qsizetype t = 0;
    qsizetype p = 0;
    qsizetype starP = -1;
    qsizetype starT = 0;
    while (t < text.size()) {
        if (p < pattern.size() && pattern[p] == QLatin1Char('%')) {
            starP = p++;
            starT = t;
        } else if (p < pattern.size() &&
                   (pattern[p] == QLatin1Char('_') || pattern[p] == text[t])) {
            ++p;
            ++t;
        } else if (starP >= 0) {
            // On a mismatch the last "%" takes one more character and matching resumes just after
            // it. For "abab" against "%ab", the pattern runs out at t = 2, retries from t = 1 and
            // then t = 2, and succeeds there.
            p = starP + 1;
            t = ++starT;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == QLatin1Char('%')) ++p;
    // Text is used up, so only trailing "%" may remain; "ab" fails against "ab_".
    return p == pattern.size();
}

bool SameValue(const Variant& a, const Variant& b) {
    // The type test comes first, so integer 1 and double 1 are not the same.
    return a.VarType() == b.VarType() && a.Compare(b) == TVariantRelationship::vrEqual;
}

}  // namespace klv
