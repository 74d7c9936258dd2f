// The cell grid: comparison, sort, rows and columns, filler cells.

#include "export/ExportGrid.h"
#include "tests/export/ExportTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <random>

namespace klv {
namespace {

// Horizontal tolerance 15, vertical tolerance 5. Both limits are inclusive: 15 apart is still the
// same cell, 16 is not.
constexpr TGridTolerance kTol{15, 5};

std::unique_ptr<TKlvMFERecord> Piece(int left, int top, const QString& text = QStringLiteral("t")) {
    auto p = std::make_unique<TKlvMFERecord>();
    p->Left = left;
    p->Top = top;
    p->Text = text;
    return p;
}

// Takes plain tuples because an initializer list can only be copied from, and the owning pointers
// in the result can't be copied.
TKlvMFERecords Pieces(std::initializer_list<std::tuple<int, int, const char*>> list) {
    TKlvMFERecords pieces;
    for (const auto& [left, top, text] : list)
        pieces.push_back(Piece(left, top, QString::fromLatin1(text)));
    return pieces;
}

// Writes text@left,top. A filler cell has no text and shows as "@100,40".
QStringList Layout(const TKlvMFERecords& pieces) {
    QStringList out;
    for (const auto& p : pieces)
        out.append(QStringLiteral("%1@%2,%3").arg(p->Text).arg(p->Left).arg(p->Top));
    return out;
}

// The tops decide first, but only when they are more than 5 apart. With (100,103) and (300,100)
// they are 3 apart, so both lie in one band and the smaller left wins although that piece is
// lower.
TEST(GridCompare, PiecesWithinBothTolerancesShareACellOthersGoRowByRowThenLeftToRight) {
    struct Case {
        int lLeft, lTop, rLeft, rTop;
        int expected;
        const char* why;
    };
    // clang-format off
    const Case cases[] = {
        {100, 100, 115, 105, 0, "15 and 5 apart: same cell"},
        {100, 100, 116, 100, -1, "16 apart on one row: left first"},
        {116, 100, 100, 100, 1, "16 apart on one row: right second"},
        {100, 100, 100, 106, -1, "6 apart vertically: upper first"},
        {100, 106, 100, 100, 1, "6 apart vertically: lower second"},
        {300, 100, 100, 200, -1, "upper row first whatever its left"},
        {100, 103, 300, 100, -1, "same band, lower but further left: left first"},
        {300, 103, 100, 100, 1, "same band, lower and further right: second"},
    };
    // clang-format on
    for (const Case& c : cases) {
        EXPECT_EQ(ComparePieces(*Piece(c.lLeft, c.lTop), *Piece(c.rLeft, c.rTop), kTol), c.expected)
            << c.why;
    }
}

// A2 lies 5 right of and 1 below A, which compares as equal, so the sort must be stable to keep A
// first. C at top 52 goes before D at top 50, because 2 apart is one band and the left decides.
TEST(GridSort, SortsRowMajorAndKeepsPiecesOfOneCellInRecordedOrder) {
    TKlvMFERecords pieces =
        Pieces({{300, 50, "D"}, {100, 10, "A"}, {100, 52, "C"}, {300, 12, "B"}, {105, 11, "A2"}});
    SortPieces(pieces, kTol);
    EXPECT_EQ(Layout(pieces),
              (QStringList{"A@100,10", "A2@105,11", "B@300,12", "C@100,52", "D@300,50"}));
}

TEST(GridSort, InconsistentComparisonsStillGiveAPermutation) {
    // Tops 1 to 5 apart compare one way or the other depending on the lefts: no strict order.
    TKlvMFERecords pieces;
    for (int i = 0; i < 200; ++i)
        pieces.push_back(Piece((i * 37) % 400, (i * 13) % 9, QString::number(i)));
    // A standard sort has undefined behaviour without a strict order, so the pieces may come out
    // in any order here, but none may be lost or doubled. Sorting the texts on both sides removes
    // the order from the comparison.
    SortPieces(pieces, kTol);
    QStringList texts;
    for (const auto& p : pieces) texts.append(p->Text);
    texts.sort();
    QStringList expected;
    for (int i = 0; i < 200; ++i) expected.append(QString::number(i));
    expected.sort();
    EXPECT_EQ(texts, expected);
}

// 210 is within 15 of 200 and opens no column. The blank text at 500 and the line at 700 don't
// count either, although the line carries a text that is not blank.
TEST(GridShape, ColumnsAreTheDistinctLeftsOfNonBlankTexts) {
    TKlvMFERecords pieces =
        Pieces({{100, 10, "a"}, {300, 10, "b"}, {200, 10, "c"}, {210, 10, "d"}, {500, 10, "  "}});
    pieces.push_back(Piece(700, 10));
    pieces.back()->Kind = TKlvMFERecordKind::rkLine;
    const TGridShape shape = FindGridShape(pieces, kTol);
    EXPECT_EQ(shape.Columns, (std::vector<int32_t>{100, 200, 300}));
    EXPECT_EQ(shape.RowCount, 1);
}

// Each top is compared with the one before it, not with the first of its row: 10, 15, 20 stay one
// row although the ends are 10 apart.
TEST(GridShape, RowsStartWhereConsecutiveTopsDifferByMoreThanTheTolerance) {
    struct Case {
        std::vector<int> tops;
        int rows;
        const char* why;
    };
    // clang-format off
    const Case cases[] = {
        {{}, 1, "no pieces: one row"},
        {{10, 15, 20}, 1, "each within 5 of the one before"},
        {{10, 16}, 2, "6 apart"},
        {{-1, 100}, 2, "a top of -1 (text at y 0) is a real row"},
        {{-1, -1, 40, 80}, 3, "several rows after a top of -1"},
        {{0, 50}, 2, "a first row at 0"},
    };
    // clang-format on
    for (const Case& c : cases) {
        TKlvMFERecords pieces;
        for (int top : c.tops) pieces.push_back(Piece(100, top));
        EXPECT_EQ(FindGridShape(pieces, kTol).RowCount, c.rows) << c.why;
    }
}

TEST(GridFillers, MissingCellsGetFillersWithTheStateOfThePieceTheyStandBefore) {
    TKlvMFERecords pieces = Pieces({{100, 10, "A"}, {300, 10, "B"}, {300, 40, "D"}});
    pieces[2]->BackColor = 0x00FF00;
    pieces[2]->Alignment = TAlignment::taCenter;
    pieces[2]->Font.SetName(QStringLiteral("Courier New"));
    // The pieces were listed in row order already, so they need no sort before the shape is taken.
    const TGridShape shape = FindGridShape(pieces, kTol);
    InsertFillerCells(pieces, shape, kTol);
    EXPECT_EQ(Layout(pieces), (QStringList{"A@100,10", "B@300,10", "@100,40", "D@300,40"}));
    // The filler took index 2 and pushed D to 3. Its left comes from the column and its top from
    // D, and it copies D's colour, alignment and font, set to unusual values above to make the
    // copy visible.
    const TKlvMFERecord& filler = *pieces[2];
    EXPECT_EQ(filler.Width, 0);
    EXPECT_EQ(filler.Height, 0);
    EXPECT_EQ(filler.BackColor, TColor(0x00FF00));
    EXPECT_EQ(filler.Alignment, TAlignment::taCenter);
    EXPECT_EQ(filler.Font.Name(), QStringLiteral("Courier New"));
}

// Filling stops when either the cells or the pieces run out. B at 300,10 and C at 100,40 make four
// cells: the first gets a filler, B and C take the next two, and the fourth stays empty because no
// piece is left.
TEST(GridFillers, RowMajorGridsOfSeveralShapes) {
    struct Case {
        std::initializer_list<std::tuple<int, int, const char*>> pieces;
        QStringList expected;
        const char* why;
    };
    // clang-format off
    const Case cases[] = {
        {{{100, 10, "A"}, {300, 10, "B"}, {100, 40, "C"}, {300, 40, "D"}},
         {"A@100,10", "B@300,10", "C@100,40", "D@300,40"},
         "full grid: nothing inserted"},
        {{{300, 10, "B"}, {100, 40, "C"}},
         {"@100,10", "B@300,10", "C@100,40"},
         "a first row missing its first cell; the last row ends early"},
        {{{100, 10, "A"}, {105, 10, "A2"}, {300, 10, "B"}},
         {"A@100,10", "A2@105,10", "B@300,10"},
         "two pieces in one cell take the following cells"},
        {{{100, 10, "A"}, {300, 10, "B"}, {50, 40, "  "}},
         {"A@100,10", "B@300,10", "  @50,40"},
         "a blank piece left of the first column fills it; the list then ends early"},
    };
    // clang-format on
    for (const Case& c : cases) {
        // The order matters: the shape is read from sorted pieces, and the fillers are placed by
        // walking the sorted list along that shape.
        TKlvMFERecords pieces = Pieces(c.pieces);
        SortPieces(pieces, kTol);
        InsertFillerCells(pieces, FindGridShape(pieces, kTol), kTol);
        EXPECT_EQ(Layout(pieces), c.expected) << c.why;
    }
}

// The sort, columns and filler cells as first built (a merge sort moving the pieces
// themselves, linear walks, in-place insertion): the oracle the faster version must match cell
// for cell.
void PieceMergeSort(TKlvMFERecords& pieces, TGridTolerance tol) {
    const size_t n = pieces.size();
    TKlvMFERecords buffer(n);
    // Merges runs of 1, 2, 4 and so on until one run covers the list. With no piece or a single
    // one the loop doesn't start.
    for (size_t width = 1; width < n; width *= 2) {
        for (size_t lo = 0; lo < n; lo += 2 * width) {
            // Both ends are cut at n, since the last run may be short or missing: with 5 pieces
            // and width 2, the block at 4 has mid and hi at 5 and is just moved over.
            const size_t mid = std::min(lo + width, n);
            const size_t hi = std::min(lo + 2 * width, n);
            for (size_t a = lo, b = mid, k = lo; k < hi; ++k) {
                // The right run goes first only when its piece is strictly smaller or the left run
                // is used up, so equal pieces keep their order.
                const bool right =
                    a >= mid || (b < hi && ComparePieces(*pieces[b], *pieces[a], tol) < 0);
                buffer[k] = std::move(pieces[right ? b++ : a++]);
            }
        }
        // The moves left null pointers behind in pieces; after the swap it holds the merged runs,
        // and the emptied list serves as the next buffer.
        pieces.swap(buffer);
    }
}

std::vector<int32_t> LinearColumns(const TKlvMFERecords& sorted, TGridTolerance tol) {
    std::vector<int32_t> columns;
    for (const auto& piece : sorted) {
        if (!piece->IsTextCell()) continue;
        auto it = columns.begin();
        // Stops at the first column that is within the tolerance or lies right of the piece. For
        // 100, 300, 200 the walk stops at 300 and inserts 200 before it, so the list stays
        // ascending.
        while (it != columns.end() && std::abs(piece->Left - *it) > tol.X && piece->Left >= *it)
            ++it;
        if (it == columns.end() || std::abs(piece->Left - *it) > tol.X)
            columns.insert(it, piece->Left);
    }
    return columns;
}

void LinearFillerCells(TKlvMFERecords& sorted, const TGridShape& shape, TGridTolerance tol) {
    const size_t columns = shape.Columns.size();
    size_t i = 0;
    size_t j = 0;
    int32_t rowTop = 0;
    // The product is taken in 64 bits so that it can't overflow. Without columns it is 0, and
    // shape.Columns[j] is not read.
    for (int64_t cell = 0; cell < int64_t(shape.RowCount) * int64_t(columns) && i < sorted.size();
         ++cell) {
        const TKlvMFERecord& piece = *sorted[i];
        // The piece that meets the first cell of a row sets the top of that row, and the row's
        // other cells are measured against it.
        if (j == 0) rowTop = piece.Top;
        // The horizontal difference keeps its sign: a piece left of the column fills it however
        // far away it is, and only one too far right, or in another row, calls for a filler.
        if (!(piece.Left - shape.Columns[j] <= tol.X && std::abs(piece.Top - rowTop) <= tol.Y)) {
            auto filler = Piece(shape.Columns[j], rowTop, QString());
            filler->BackColor = piece.BackColor;
            filler->Alignment = piece.Alignment;
            filler->Font.Assign(piece.Font);
            // The filler now stands at i and the step below passes over it, so the same piece is
            // tried again at the next column.
            sorted.insert(sorted.begin() + static_cast<std::ptrdiff_t>(i), std::move(filler));
        }
        ++i;
        if (++j == columns) j = 0;
    }
}

// Covers what a filler copies as well as position, size and kind, so a wrong colour or font is
// noticed and not just a wrong place.
QStringList Cells(const TKlvMFERecords& pieces) {
    QStringList out;
    for (const auto& p : pieces)
        out.append(QStringLiteral("%1@%2,%3 %4x%5 k%6 c%7 a%8 %9")
                       .arg(p->Text)
                       .arg(p->Left)
                       .arg(p->Top)
                       .arg(p->Width)
                       .arg(p->Height)
                       .arg(int(p->Kind))
                       .arg(p->BackColor)
                       .arg(int(p->Alignment))
                       .arg(p->Font.Name()));
    return out;
}

TEST(GridFillers, LogarithmicGridBuildingMatchesTheLinearOneOnVariedPages) {
    // Random pages: jittered rows and columns, blank texts, lines, overlapping cells, negative
    // positions, and tolerances from 0 up; the fixed seed keeps failures reproducible.
    std::mt19937 random(12);
    const QString fonts[] = {QStringLiteral("Arial"), QStringLiteral("Courier New")};
    for (int round = 0; round < 150; ++round) {
        const TGridTolerance tol{int32_t(random() % 30), int32_t(random() % 10)};
        // The count can be 0, so the empty page is among the cases.
        const int count = int(random() % 120);
        TKlvMFERecords a;
        TKlvMFERecords b;
        for (int n = 0; n < count; ++n) {
            const int left = int(random() % 12) * int(random() % 40) - 50 + int(random() % 7);
            const int top = int(random() % 15) * 17 - 20 + int(random() % 9);
            const int kind = int(random() % 8);
            const QString text = kind == 0 ? QStringLiteral("  ") : QString::number(n);
            // Two separate but equal lists, because both sorts move the owned pieces and each
            // needs its own.
            for (TKlvMFERecords* list : {&a, &b}) {
                list->push_back(Piece(left, top, text));
                list->back()->Kind =
                    kind == 1 ? TKlvMFERecordKind::rkLine : TKlvMFERecordKind::rkText;
                list->back()->BackColor = TColor(n % 3);
                list->back()->Alignment =
                    n % 2 ? TAlignment::taRightJustify : TAlignment::taLeftJustify;
                list->back()->Font.SetName(fonts[n % 2]);
            }
        }
        SortPieces(a, tol);
        PieceMergeSort(b, tol);
        // Taken once and used for both versions. The columns are checked against the linear walk
        // first, since a difference there would also make the filler cells differ.
        const TGridShape shape = FindGridShape(a, tol);
        ASSERT_EQ(shape.Columns, LinearColumns(b, tol)) << "round " << round;
        InsertFillerCells(a, shape, tol);
        LinearFillerCells(b, shape, tol);
        ASSERT_EQ(Cells(a), Cells(b)) << "round " << round;
    }
}

}  // namespace
}  // namespace klv
