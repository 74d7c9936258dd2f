#include "export/ExportGrid.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <set>

namespace klv {
namespace {

int64_t Distance(int32_t a, int32_t b) { return std::llabs(int64_t(a) - int64_t(b)); }

// What the comparison reads of a piece, kept next to its neighbours so that sorting a large
// grid does not chase a pointer per comparison.
struct TSortKey {
    int32_t Left;
    int32_t Top;
    uint32_t Index;  // position in the list before sorting
};

int ComparePositions(int32_t lLeft, int32_t lTop, int32_t rLeft, int32_t rTop, TGridTolerance tol) {
    const bool sameRow = Distance(lTop, rTop) <= tol.Y;
    if (Distance(lLeft, rLeft) <= tol.X && sameRow) return 0;
    if (lTop < rTop) return -1;
    if (lLeft >= rLeft) return 1;
    return sameRow ? -1 : 1;
}

// Bottom-up merge of [lo, mid) and [mid, hi) of `from` into `to`; R goes first only when the
// comparison says so, which keeps the sort stable.
void Merge(const std::vector<TSortKey>& from, std::vector<TSortKey>& to, size_t lo, size_t mid,
           size_t hi, TGridTolerance tol) {
    size_t a = lo;
    size_t b = mid;
    for (size_t k = lo; k < hi; ++k) {
        const bool takeRight =
            a >= mid || (b < hi && ComparePositions(from[b].Left, from[b].Top, from[a].Left,
                                                    from[a].Top, tol) < 0);
        to[k] = from[takeRight ? b++ : a++];
    }
}

std::unique_ptr<TKlvMFERecord> FillerBefore(const TKlvMFERecord& piece, int32_t left, int32_t top) {
    auto filler = std::make_unique<TKlvMFERecord>();
    filler->Kind = TKlvMFERecordKind::rkText;
    filler->BackColor = piece.BackColor;
    filler->Font.Assign(piece.Font);
    filler->Alignment = piece.Alignment;
    filler->Left = left;
    filler->Top = top;
    return filler;
}

}  // namespace

TGridTolerance CurrentGridTolerance() { return {KLV_EQUAL_X.load(), KLV_EQUAL_Y.load()}; }

int ComparePieces(const TKlvMFERecord& L, const TKlvMFERecord& R, TGridTolerance tol) {
    return ComparePositions(L.Left, L.Top, R.Left, R.Top, tol);
}

void SortPieces(TKlvMFERecords& pieces, TGridTolerance tol) {
    const size_t n = pieces.size();
    std::vector<TSortKey> keys(n);
    for (size_t i = 0; i < n; ++i)
        keys[i] = {pieces[i]->Left, pieces[i]->Top, static_cast<uint32_t>(i)};
    std::vector<TSortKey> buffer(n);
    for (size_t width = 1; width < n; width *= 2) {
        for (size_t lo = 0; lo < n; lo += 2 * width) {
            const size_t mid = std::min(lo + width, n);
            const size_t hi = std::min(lo + 2 * width, n);
            Merge(keys, buffer, lo, mid, hi, tol);
        }
        keys.swap(buffer);
    }
    TKlvMFERecords sorted(n);
    for (size_t k = 0; k < n; ++k) sorted[k] = std::move(pieces[keys[k].Index]);
    pieces = std::move(sorted);
}

bool StartsNewRow(bool first, int32_t prevTop, int32_t top, TGridTolerance tol) {
    return !first && Distance(prevTop, top) > tol.Y;
}

TGridShape FindGridShape(const TKlvMFERecords& sorted, TGridTolerance tol) {
    TGridShape shape;
    // Walking the columns from the left, a left passes every column more than tol.X left of it
    // and stops at the first at or right of left - tol.X: it joins that column when within
    // tol.X and goes before it otherwise. The set finds that column in logarithmic time.
    std::set<int64_t> columns;
    bool first = true;
    int32_t prevTop = 0;
    for (const auto& piece : sorted) {
        if (StartsNewRow(first, prevTop, piece->Top, tol)) ++shape.RowCount;
        first = false;
        prevTop = piece->Top;
        if (!piece->IsTextCell()) continue;
        const auto it = columns.lower_bound(int64_t(piece->Left) - tol.X);
        if (it == columns.end() || *it - piece->Left > tol.X) columns.insert(it, piece->Left);
    }
    shape.Columns.reserve(columns.size());
    for (const int64_t column : columns) shape.Columns.push_back(static_cast<int32_t>(column));
    return shape;
}

void InsertFillerCells(TKlvMFERecords& sorted, const TGridShape& shape, TGridTolerance tol) {
    const size_t columns = shape.Columns.size();
    const int64_t cells = int64_t(shape.RowCount) * int64_t(columns);
    // Built into a new list rather than by inserting in place, which moved every later piece
    // for each filler.
    TKlvMFERecords grid;
    grid.reserve(sorted.size());
    size_t i = 0;
    size_t j = 0;
    int32_t rowTop = 0;
    for (int64_t cell = 0; cell < cells && i < sorted.size(); ++cell) {
        const TKlvMFERecord& piece = *sorted[i];
        const int32_t column = shape.Columns[j];
        if (j == 0) rowTop = piece.Top;
        // A piece left of the column also fills it: it belongs to the cell it stands in.
        const bool fills =
            int64_t(piece.Left) - column <= tol.X && Distance(piece.Top, rowTop) <= tol.Y;
        grid.push_back(fills ? std::move(sorted[i++]) : FillerBefore(piece, column, rowTop));
        if (++j == columns) j = 0;
    }
    for (; i < sorted.size(); ++i) grid.push_back(std::move(sorted[i]));
    sorted = std::move(grid);
}

}  // namespace klv
