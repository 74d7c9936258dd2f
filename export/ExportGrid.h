#pragma once
// The cell grid of the attribute filters, as pure functions over a list of pieces: the piece
// comparison, the sort, the rows and columns the pieces form, and the filler cells that make
// the list read as a grid in row-major order, one piece per cell.

#include "export/ExportAttributes.h"

#include <cstdint>
#include <vector>

namespace klv {

// Same column: x differ by at most X; same row: y differ by at most Y (logical units).
struct TGridTolerance {
    int32_t X = 15;
    int32_t Y = 5;
};

// The tolerances in force (KLV_EQUAL_X, KLV_EQUAL_Y).
TGridTolerance CurrentGridTolerance();

// -1 when L goes first, +1 when R does, 0 for pieces in the same cell (within both
// tolerances). Row by row from the top and, within a band of tol.Y, from the left. Not a strict
// ordering: pieces whose tops differ by 1 to tol.Y may compare inconsistently.
int ComparePieces(const TKlvMFERecord& L, const TKlvMFERecord& R, TGridTolerance tol);

// Sorts with ComparePieces by a stable merge sort, which is well defined for any comparison:
// it always ends, keeps every piece, and keeps pieces comparing 0 in their recorded order.
void SortPieces(TKlvMFERecords& pieces, TGridTolerance tol);

// Whether a piece whose top is `top` starts a new row after a piece whose top was `prevTop`;
// never for the first piece.
bool StartsNewRow(bool first, int32_t prevTop, int32_t top, TGridTolerance tol);

struct TGridShape {
    int32_t RowCount = 1;          // at least 1, also without pieces
    std::vector<int32_t> Columns;  // x of the columns, ascending
};

// Rows: a new row wherever consecutive sorted pieces' tops differ by more than tol.Y. Columns:
// the lefts of the non-blank text pieces, a left within tol.X of a known column joining it.
TGridShape FindGridShape(const TKlvMFERecords& sorted, TGridTolerance tol);

// Inserts an empty filler piece (font, colour and alignment of the piece it stands before) at
// every cell of the RowCount x ColCount grid that no piece fills. Pieces that fall into one
// cell take the following cells; when the pieces run out, the remaining cells stay without a
// piece (the cell writers pad them).
void InsertFillerCells(TKlvMFERecords& sorted, const TGridShape& shape, TGridTolerance tol);

}  // namespace klv
