/*
 * Finds a record type's name, minimum size and handle role in constant time, through an array of
 * pointers into the table that is filled at compile time.
 */
#include "platform/gfx/EmfRecords.h"

#include <array>

namespace klv {

namespace {

constexpr TEmfRecordInfo kRecords[] = {
#define KLV_EMF_INFO(name, type, minSize, role) {type, "EMR_" #name, minSize, TEmfObjectRole::role},
    KLV_EMF_RECORDS(KLV_EMF_INFO)
#undef KLV_EMF_INFO
};

// The highest type in the table is 122; an entry of 128 or more would index past the array in
// BuildIndex and stop the build.
constexpr uint32_t kMaxType = 128;

// Direct index by type number, built once from the table above.
constexpr std::array<const TEmfRecordInfo*, kMaxType> BuildIndex() {
    // Starts as nulls, so gaps such as type 69 read as unknown.
    std::array<const TEmfRecordInfo*, kMaxType> index{};
    for (const TEmfRecordInfo& info : kRecords) index[info.Type] = &info;
    return index;
}

constexpr std::array<const TEmfRecordInfo*, kMaxType> kIndex = BuildIndex();

}  // namespace

const TEmfRecordInfo* EmfRecordInfo(uint32_t type) {
    return type < kMaxType ? kIndex[type] : nullptr;
}

QString EmfRecordName(uint32_t type) {
    const TEmfRecordInfo* info = EmfRecordInfo(type);
    return info ? QString::fromLatin1(info->Name) : QStringLiteral("EMR_%1").arg(type);
}

uint32_t EmfRecordMinSize(uint32_t type) {
    const TEmfRecordInfo* info = EmfRecordInfo(type);
    return info ? info->MinSize : 8;
}

}  // namespace klv
