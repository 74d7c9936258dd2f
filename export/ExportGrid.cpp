#include "export/ExportGrid.h"

#include <algorithm>
#include <cstdlib>

namespace klv {
namespace {

int64_t Distance(int32_t a, int32_t b) { return std::llabs(int64_t(a) - int64_t(b)); }

// Bottom-up merge of [lo, mid) and [mid, hi) of `from` into `to`; R goes first only when the
// comparison says so, which keeps the sort stable.
void Merge(TKlvMFERecords& from, TKlvMFERecords& to, size_t lo, size_t mid, size_t hi, TGridTolerance tol) {
    size_t a = lo;
    size_t b = mid;
    for (size_t k = lo; k < hi; ++k) {
        const bool takeRight = a >= mid || (b < hi && ComparePieces(*from[b], *from[a], tol) < 0);
        to[k] = std::move(from[takeRight ? b++ : a++]);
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
    const bool sameRow = Distance(L.Top, R.Top) <= tol.Y;
    if (Distance(L.Left, R.Left) <= tol.X && sameRow)
        return 0;
    if (L.Top < R.Top)
        return -1;
    if (L.Left >= R.Left)
        return 1;
    return sameRow ? -1 : 1;
}

void SortPieces(TKlvMFERecords& pieces, TGridTolerance tol) {
    const size_t n = pieces.size();
    TKlvMFERecords buffer(n);
    for (size_t width = 1; width < n; width *= 2) {
        for (size_t lo = 0; lo < n; lo += 2 * width) {
            const size_t mid = std::min(lo + width, n);
            const size_t hi = std::min(lo + 2 * width, n);
            Merge(pieces, buffer, lo, mid, hi, tol);
        }
        pieces.swap(buffer);
    }
}

bool StartsNewRow(bool first, int32_t prevTop, int32_t top, TGridTolerance tol) {
    return !first && Distance(prevTop, top) > tol.Y;
}

TGridShape FindGridShape(const TKlvMFERecords& sorted, TGridTolerance tol) {
    TGridShape shape;
    bool first = true;
    int32_t prevTop = 0;
    for (const auto& piece : sorted) {
        if (StartsNewRow(first, prevTop, piece->Top, tol))
            ++shape.RowCount;
        first = false;
        prevTop = piece->Top;
        if (!piece->IsTextCell())
            continue;
        auto& columns = shape.Columns;
        auto it = columns.begin();
        while (it != columns.end() && Distance(piece->Left, *it) > tol.X && piece->Left >= *it)
            ++it;
        if (it == columns.end() || Distance(piece->Left, *it) > tol.X)
            columns.insert(it, piece->Left);
    }
    return shape;
}

void InsertFillerCells(TKlvMFERecords& sorted, const TGridShape& shape, TGridTolerance tol) {
    const size_t columns = shape.Columns.size();
    const int64_t cells = int64_t(shape.RowCount) * int64_t(columns);
    size_t i = 0;
    size_t j = 0;
    int32_t rowTop = 0;
    for (int64_t cell = 0; cell < cells && i < sorted.size(); ++cell) {
        const TKlvMFERecord& piece = *sorted[i];
        const int32_t column = shape.Columns[j];
        if (j == 0)
            rowTop = piece.Top;
        // A piece left of the column also fills it: it belongs to the cell it stands in.
        const bool fills = int64_t(piece.Left) - column <= tol.X && Distance(piece.Top, rowTop) <= tol.Y;
        if (!fills)
            sorted.insert(sorted.begin() + static_cast<std::ptrdiff_t>(i), FillerBefore(piece, column, rowTop));
        ++i;
        if (++j == columns)
            j = 0;
    }
}

}  // namespace klv
