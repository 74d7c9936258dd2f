/*
 * Gives each band type a rank and finds where a band of a given rank belongs in a list of ranks.
 * The type's ordinal indexes the ranks and the message texts alike, so both must follow the order
 * of the enum.
 */
#include "model/BandRank.h"

#include "resources/MessageIds.h"
#include "resources/Messages.h"

#include <array>

namespace klv {

namespace {

// Rank by ordinal: btSubDetail (ordinal 10) ranks 6 and pushes the types after btDetail up by one.
constexpr std::array<int, BandTypeCount> kRanks = {0, 1, 2, 3, 4, 5, 7, 8, 9, 10, 6};
constexpr int kSummaryRank = kRanks[static_cast<int>(TBandType::btReportSummary)];

}  // namespace

const QStringList& BandTypeNames() {
    static const QStringList names = {
        QStringLiteral("btNone"),        QStringLiteral("btReportTitle"),
        QStringLiteral("btPageHeader"),  QStringLiteral("btColumnHeader"),
        QStringLiteral("btGroupHeader"), QStringLiteral("btDetail"),
        QStringLiteral("btGroupFooter"), QStringLiteral("btColumnFooter"),
        QStringLiteral("btPageFooter"),  QStringLiteral("btReportSummary"),
        QStringLiteral("btSubDetail")};
    return names;
}

QString GetBandTypeName(int langShift, TBandType type) {
    return GetString(langShift, msg::BandTypeName + static_cast<int>(type));
}

// An ordinal outside the table gets rank 0 instead of reading past its end.
int BandRank(TBandType type) {
    const int ordinal = static_cast<int>(type);
    return ordinal >= 0 && ordinal < BandTypeCount ? kRanks[static_cast<size_t>(ordinal)] : 0;
}

// The scan stops at the first hit, so it expects ascending ranks. For ranks 1, 5, 5, 7 and rank 5,
// appending gives 3, after the equals; otherwise 1, before them.
int BandInsertPosition(const std::vector<int>& ranks, int rank, bool boolAppend) {
    const int count = static_cast<int>(ranks.size());
    // A summary goes to the end whatever boolAppend says.
    if (rank == kSummaryRank) return count;
    for (int i = 0; i < count; ++i) {
        const int other = ranks[static_cast<size_t>(i)];
        if (boolAppend ? other > rank : other >= rank) return i;
    }
    return count;
}

}  // namespace klv
