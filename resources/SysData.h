#pragma once
// System data kinds: their display names (messages 1030..1044) and default display formats.

#include "platform/data/FieldType.h"

#include <QString>
#include <array>

namespace klv {

enum class TKlvSysDataType {
    sdDate,
    sdTime,
    sdDateTime,
    sdAuthor,
    sdReportTitle,
    sdSubject,
    sdKeywords,
    sdPageNo,
    sdPageCount,
    sdBarNo,
    sdBarCount,
    sdColumnNo,
    sdColumnCount,
    sdDetailNo,
    sdBandLineNo
};
inline constexpr int KlvSysDataTypeCount = 15;

// Kind k is named by message msg::SysDataName + k. The English names are also the names under
// which expressions reach the system data.

// Default display format of each kind, in TKlvSysDataType order (display-format codes, each
// ending in a blank).
// clang-format off
inline constexpr std::array<const char*, KlvSysDataTypeCount> arrSysDataFormat = {
    "@D @DS ",                                   // sdDate
    "@T @TS ",                                   // sdTime
    "@D @DS @T @TS ",                            // sdDateTime
    "@C ", "@C ", "@C ", "@C ",                  // sdAuthor .. sdKeywords
    "@N @ND0 @NR1 ", "@N @ND0 @NR1 ", "@N @ND0 @NR1 ", "@N @ND0 @NR1 ",  // sdPageNo .. sdBarCount
    "@N @ND0 @NR1 ", "@N @ND0 @NR1 ", "@N @ND0 @NR1 ", "@N @ND0 @NR1 ",  // sdColumnNo .. sdBandLineNo
};
// clang-format on

// The field type a system datum answers with, in TKlvSysDataType order.
inline constexpr std::array<TFieldType, KlvSysDataTypeCount> arrSysDataFieldType = {
    TFieldType::ftDate,    TFieldType::ftTime,    TFieldType::ftDateTime, TFieldType::ftString,
    TFieldType::ftString,  TFieldType::ftString,  TFieldType::ftString,   TFieldType::ftInteger,
    TFieldType::ftInteger, TFieldType::ftInteger, TFieldType::ftInteger,  TFieldType::ftInteger,
    TFieldType::ftInteger, TFieldType::ftInteger, TFieldType::ftInteger,
};

// The name of a system data kind in the language of shift: GetString(shift, 1030 + ordinal).
QString GetSysDataName(int shift, TKlvSysDataType kind);

}  // namespace klv
