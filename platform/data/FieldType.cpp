/*
 * Answers questions about a field type from one constant table indexed by the type's ordinal. The
 * public functions reach it through Info, which checks the range, so an ordinal outside the
 * enumeration yields an empty name, the family Other and false instead of a read past the table.
 * Row order must therefore match TFieldType exactly: a misplaced row would silently change how
 * fields of that type are read.
 */
#include "platform/data/FieldType.h"

#include <array>

namespace klv {

namespace {

// Blob is kept apart from Family because neither implies the other: ftBytes and ftBlob are both
// Binary, but only ftBlob is a blob, and memo types are blobs of family Memo.
struct TFieldTypeInfo {
    const char* Name;
    TFieldFamily Family;
    bool Blob;
};

using F = TFieldFamily;

// One row per member, in declared order.
constexpr std::array<TFieldTypeInfo, FieldTypeCount> FieldTypeTable{{
    {"ftUnknown", F::Other, false},
    {"ftString", F::String, false},
    {"ftSmallint", F::Integer, false},
    {"ftInteger", F::Integer, false},
    {"ftWord", F::Integer, false},
    {"ftBoolean", F::Boolean, false},
    {"ftFloat", F::Float, false},
    {"ftCurrency", F::Currency, false},
    {"ftBCD", F::Float, false},
    {"ftDate", F::Date, false},
    {"ftTime", F::Time, false},
    {"ftDateTime", F::DateTime, false},
    {"ftBytes", F::Binary, false},
    {"ftVarBytes", F::Binary, false},
    {"ftAutoInc", F::Integer, false},
    {"ftBlob", F::Binary, true},
    {"ftMemo", F::Memo, true},
    {"ftGraphic", F::Binary, true},
    {"ftFmtMemo", F::Memo, true},
    {"ftParadoxOle", F::Binary, true},
    {"ftDBaseOle", F::Binary, true},
    {"ftTypedBinary", F::Binary, true},
    {"ftCursor", F::Other, false},
    {"ftFixedChar", F::String, false},
    {"ftWideString", F::String, false},
    {"ftLargeint", F::Integer, false},
    {"ftADT", F::Other, false},
    {"ftArray", F::Other, false},
    {"ftReference", F::Other, false},
    {"ftDataSet", F::Other, false},
    {"ftOraBlob", F::Binary, true},
    {"ftOraClob", F::Memo, true},
    {"ftVariant", F::Other, false},
    {"ftInterface", F::Other, false},
    {"ftIDispatch", F::Other, false},
    {"ftGuid", F::String, false},
    {"ftTimeStamp", F::DateTime, false},
    {"ftFMTBcd", F::Float, false},
    {"ftFixedWideChar", F::String, false},
    {"ftWideMemo", F::Memo, true},
    {"ftOraTimeStamp", F::DateTime, false},
    {"ftOraInterval", F::Other, false},
    {"ftLongWord", F::Integer, false},
    {"ftShortint", F::Integer, false},
    {"ftByte", F::Integer, false},
    {"ftExtended", F::Float, false},
    {"ftConnection", F::Other, false},
    {"ftParams", F::Other, false},
    {"ftStream", F::Binary, true},
    {"ftTimeStampOffset", F::DateTime, false},
    {"ftObject", F::Other, false},
    {"ftSingle", F::Float, false},
}};

// A negative ordinal becomes a huge size_t in the cast, so the single upper-bound test rejects it
// too. Callers must handle the null result.
const TFieldTypeInfo* Info(TFieldType type) {
    const auto index = static_cast<size_t>(type);
    return index < FieldTypeTable.size() ? &FieldTypeTable[index] : nullptr;
}

}  // namespace

QString FieldTypeName(TFieldType type) {
    const TFieldTypeInfo* info = Info(type);
    return info ? QString::fromLatin1(info->Name) : QString();
}

TFieldFamily FieldFamily(TFieldType type) {
    const TFieldTypeInfo* info = Info(type);
    return info ? info->Family : TFieldFamily::Other;
}

bool IsBlobType(TFieldType type) {
    const TFieldTypeInfo* info = Info(type);
    return info && info->Blob;
}

// Decided by family, so ftBCD and ftFMTBcd count as numeric through Float, while ftBoolean and the
// date types don't. TField right-aligns the types accepted here.
bool IsNumericType(TFieldType type) {
    const TFieldFamily family = FieldFamily(type);
    return family == TFieldFamily::Integer || family == TFieldFamily::Float ||
           family == TFieldFamily::Currency;
}

}  // namespace klv
