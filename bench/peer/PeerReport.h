#pragma once
// The report measured against a peer library: order lines grouped by 50 categories, a detail of
// six fields (one a wrapped note), a group header and a group footer with Count, Sum and Average,
// "Page N of M" in the page footer (so two passes) and the grand totals in the summary. The same
// report is written with ReportLab in peer_reportlab.py; both read the CSV written here.

#include <QString>

#include <cstdint>

class QIODevice;

#include "expr/CalcType.h"
#include "model/KlvBand.h"

namespace klv {
class TKalvento;
class TKlvExpression;
}  // namespace klv

namespace klv::peer {

// Name under which the report's expressions reach the rows ("Rows.price").
inline constexpr const char* kDatasetName = "Rows";

// The building blocks of the benchmark reports: a band of the given type and height appended to
// the report, and an expression control 16 pixels high at the band's top (plus 2).
TKlvBand* AddBand(TKalvento& report, TBandType type, int height);
TKlvExpression* AddExpression(TKlvBand* band, const QString& expression, int left, int width,
                              TCalcType calcType = TCalcType::ctNothing,
                              const QString& format = QString());

// Builds the report into `report` (emptied first). The report model's classes must be registered.
void BuildPeerReport(TKalvento& report);

// Writes `rows` order lines as CSV with a header (category, product, quantity, price, ordered,
// discount, note), sorted by category. The same `rows` always give the same bytes.
void WritePeerData(QIODevice& out, int64_t rows);

}  // namespace klv::peer
