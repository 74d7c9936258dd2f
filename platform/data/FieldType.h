#pragma once
// Field data types, field kinds and text alignment of the data-access layer.

#include <QString>

namespace klv {

// Every member of the platform's enumeration, in its declared order: stored ordinals and the
// expression engine's type table index by this order, so new members go at the end only.
enum class TFieldType {
    ftUnknown,
    ftString,
    ftSmallint,
    ftInteger,
    ftWord,
    ftBoolean,
    ftFloat,
    ftCurrency,
    ftBCD,
    ftDate,
    ftTime,
    ftDateTime,
    ftBytes,
    ftVarBytes,
    ftAutoInc,
    ftBlob,
    ftMemo,
    ftGraphic,
    ftFmtMemo,
    ftParadoxOle,
    ftDBaseOle,
    ftTypedBinary,
    ftCursor,
    ftFixedChar,
    ftWideString,
    ftLargeint,
    ftADT,
    ftArray,
    ftReference,
    ftDataSet,
    ftOraBlob,
    ftOraClob,
    ftVariant,
    ftInterface,
    ftIDispatch,
    ftGuid,
    ftTimeStamp,
    ftFMTBcd,
    ftFixedWideChar,
    ftWideMemo,
    ftOraTimeStamp,
    ftOraInterval,
    ftLongWord,
    ftShortint,
    ftByte,
    ftExtended,
    ftConnection,
    ftParams,
    ftStream,
    ftTimeStampOffset,
    ftObject,
    ftSingle
};
inline constexpr int FieldTypeCount = static_cast<int>(TFieldType::ftSingle) + 1;

enum class TFieldKind { fkData, fkCalculated, fkLookup, fkInternalCalc, fkAggregate };

enum class TAlignment { taLeftJustify, taRightJustify, taCenter };

// How a field of a type holds its value; every type belongs to exactly one family.
enum class TFieldFamily {
    String,
    Integer,
    Float,
    Currency,
    Boolean,
    Date,
    Time,
    DateTime,
    Memo,
    Binary,
    Other
};

// The enumeration member's name ("ftString"); "" for a value outside the enumeration.
QString FieldTypeName(TFieldType type);
TFieldFamily FieldFamily(TFieldType type);
bool IsBlobType(TFieldType type);     // memo and binary large objects
bool IsNumericType(TFieldType type);  // integer, float and currency families

}  // namespace klv
