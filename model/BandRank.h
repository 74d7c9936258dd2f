#pragma once
// Band types and their rank: the band list of a report is kept ordered by rank, which is the
// type's ordinal except that sub-detail bands rank right after detail bands.

#include <QString>
#include <QStringList>
#include <vector>

namespace klv {

// Ordinals are stored in report files: keep the order.
enum class TBandType {
    btNone,
    btReportTitle,
    btPageHeader,
    btColumnHeader,
    btGroupHeader,
    btDetail,
    btGroupFooter,
    btColumnFooter,
    btPageFooter,
    btReportSummary,
    btSubDetail
};
inline constexpr int BandTypeCount = 11;
const QStringList& BandTypeNames();  // member names in ordinal order

// The name of a band type ("PageHeader") in the language of langShift (msg::BandTypeName +
// ordinal).
QString GetBandTypeName(int langShift, TBandType type);

int BandRank(TBandType type);

// Where a band of `rank` goes in a list whose bands have `ranks` (in list order): a report
// summary always goes at the end; otherwise before the first band of rank >= `rank`
// (boolAppend false) or > `rank` (boolAppend true), or at the end when there is none.
int BandInsertPosition(const std::vector<int>& ranks, int rank, bool boolAppend);

}  // namespace klv
