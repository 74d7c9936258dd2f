/*
 * Generates a printed table from cells that a descendant supplies through virtual getters.
 * PrepareReport opens the document and a page, has FillColumnInfo position the columns, then
 * prints the table once per strip, keeping the strip's column range in FStart and FEnd for
 * PrintRow. GetMaxSize measures a row before PrintRow draws it, and the result decides whether the
 * row still fits within intMaxPageHeight. intCurHeight is the shared drawing position, and
 * boolNeedPrintHeaderGrid, set by a new page, tells that the fixed rows are due.
 */
#include "auto/KvPrintCustomGrid.h"

#include "model/KlvProcess.h"
#include "platform/gfx/Canvas.h"
#include "platform/gfx/MetafileCanvas.h"
#include "platform/gfx/TextLayout.h"

#include <algorithm>

namespace klv {

TKvPrintCustomGrid::TKvPrintCustomGrid(TComponent* owner) : TKvAutoPrint(owner) {}

// The defaults given here repeat the member initialisers in the class, so a change to one needs
// the same change to the other.
const TClassInfo& TKvPrintCustomGrid::StaticClassInfo() {
    using G = TKvPrintCustomGrid;
    // clang-format off
    static const TClassInfo info =
        TClassBuilder<G>(QStringLiteral("TKvPrintCustomGrid"), &TKvAutoPrint::StaticClassInfo())
            .Integer("GapHorizontal", &G::GapHorizontal, &G::SetGapHorizontal).Default(2)
            .Integer("GapVertical", &G::GapVertical, &G::SetGapVertical).Default(2)
            .Object("GridLine", "TPen", [](const G& g) { return &g.GridLine(); })
            .Boolean("AutoFit", &G::AutoFit, &G::SetAutoFit).Default(false)
            .Build();
    // clang-format on
    return info;
}

QString TKvPrintCustomGrid::GetCellText(int, int) const { return {}; }

TAlignment TKvPrintCustomGrid::GetCellAlignment(int column, int) const {
    if (column >= 0 && column < static_cast<int>(FPosition.size()))
        return FPosition[size_t(column)].Alignment;
    return TAlignment::taLeftJustify;
}

TFont TKvPrintCustomGrid::GetControlFont(int, int) const { return Font(); }

void TKvPrintCustomGrid::FillColumnInfo() {
    LayoutColumns(FPosition, PrintableWidth(), FAutoFit, FGapHorizontal);
}

unsigned TKvPrintCustomGrid::CellFlags(int column, int row) const {
    const bool wrap =
        column < static_cast<int>(FPosition.size()) && FPosition[size_t(column)].WordWrap;
    return AlignFlags(GetCellAlignment(column, row)) | (wrap ? WordWrapFlag : 0u);
}

// Measures the cells of all columns, not just those of the strip being printed, so a row is
// equally high on each strip. With a tallest text of 15 pixels and a vertical gap of 2 the result
// is 15 + 2 * 2 = 19.
int TKvPrintCustomGrid::GetMaxSize(int row) {
    TCanvas& canvas = *MFCanvas();
    canvas.SetFont(Font());
    int height = canvas.TextHeight(QStringLiteral("Wg"));
    for (size_t c = 0; c < FPosition.size(); ++c) {
        const int column = static_cast<int>(c);
        canvas.SetFont(GetControlFont(column, row));
        const QString text = GetCellText(column, row);
        TRect rect{0, 0, std::max(1, FPosition[c].Width), INT32_MAX / 2};
        height = std::max(height, KlvDrawText(canvas, text.isEmpty() ? QStringLiteral(" ") : text,
                                              CellFlags(column, row) | DT_CALCRECT, rect));
    }
    return height + 2 * FGapVertical;
}

int TKvPrintCustomGrid::PrintHeaderGrid(int width) {
    const int top = intCurHeight;
    // PrintRow draws no top line, so the upper edge of the table comes from this zero-height row
    // with only its top line on.
    if (PrintHorizontalLines())
        DrawRowLines(intCurHeight, 0, width, {}, FGapHorizontal, true, false, false);
    for (int row = 0; row < GetFixedRowCount(); ++row) PrintRow(row, width, GetMaxSize(row));
    boolNeedPrintHeaderGrid = false;
    return intCurHeight - top;
}

void TKvPrintCustomGrid::PrintRow(int row, int width, int height) {
    TCanvas& canvas = *MFCanvas();
    const int left = CurrentPage()->OffsetLeft;
    const int y = intCurHeight;
    const bool styled = Style().RowStyle() != TKlvRowStyle::rsNormal;
    if (styled) {
        canvas.Brush().SetStyle(TBrushStyle::bsSolid);
        canvas.Brush().SetColor(row % 2 ? Style().EvenColor() : Style().OddColor());
        // The background goes down first, since a later fill would cover the grid lines and texts.
        canvas.FillRect({left, y, left + width, y + height});
    }
    const std::vector<int> x = StripPositions(FPosition, FStart, FEnd, FGapHorizontal);
    DrawRowLines(y, height, width, x, FGapHorizontal, false, PrintHorizontalLines(),
                 PrintVerticalLines());
    // A clear brush keeps the texts from painting their own background over the row colour.
    canvas.Brush().SetStyle(TBrushStyle::bsClear);
    for (size_t c = 0; c < FPosition.size(); ++c) {
        if (x[c] < 0) continue;
        const int column = static_cast<int>(c);
        canvas.SetFont(GetControlFont(column, row));
        TRect rect{left + x[c], y + FGapVertical, left + x[c] + FPosition[c].Width,
                   y + height - FGapVertical};
        KlvDrawText(canvas, GetCellText(column, row), CellFlags(column, row), rect);
    }
    intCurHeight += height;
    if (styled) {
        canvas.Brush().SetColor(clWhite);
        intCurHeight += 1;
    }
}

void TKvPrintCustomGrid::PrepareReport() {
    TKvAutoPrint::PrepareReport();
    CheckAvailableGrid();
    const int columns = std::max(0, GetColCount());
    const int rows = std::max(0, GetRowCount());
    // Returning before BeginDoc means an empty table starts no document. The counts default to -1,
    // which the max turns into 0.
    if (columns == 0 && rows == 0) return;
    BeginDoc();
    NewPage(false);
    // Descendants append to FPosition, so the columns of an earlier run have to go first.
    FPosition.clear();
    FillColumnInfo();
    const std::vector<TStrip> strips = PlanStrips(FPosition, PrintableWidth(), FGapHorizontal);
    for (size_t s = 0; s < strips.size() && !ProgressCanceled(); ++s) {
        if (s > 0) NewPage(true);
        FStart = strips[s].Start;
        FEnd = strips[s].End;
        const int width = strips[s].Width;
        PrintStrings(Header(), HeaderFont(), false, false);
        for (int row = std::max(0, GetFixedRowCount()); row < rows && !ProgressCanceled(); ++row) {
            if (boolNeedPrintHeaderGrid) PrintHeaderGrid(width);
            const int height = GetMaxSize(row);
            // With intMaxPageHeight 1000 and intCurHeight 985, a 19-pixel row would end at 1004
            // and moves to a new page. The test is made once, so a row taller than a page is
            // printed on the fresh page instead of looping.
            if (intCurHeight + height > intMaxPageHeight) {
                NewPage(false);
                PrintHeaderGrid(width);
            }
            PrintRow(row, width, height);
        }
        if (boolNeedPrintHeaderGrid) PrintHeaderGrid(width);  // a table of fixed rows only
        const int footer = PrintStrings(Footer(), FooterFont(), false, true);
        if (intCurHeight + footer > intMaxPageHeight) NewPage(false);
        PrintStrings(Footer(), FooterFont(), false, false);
    }
    EndDoc();
    intCurPage = 0;
    intCurBar = 0;
}

}  // namespace klv
