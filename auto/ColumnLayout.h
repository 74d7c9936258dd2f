#pragma once
// Column layout of the automatic table reports as pure functions: positions and widths (with
// AutoFit), the width of a range of columns on strips, and where a strip ends.

#include "platform/data/FieldType.h"
#include "platform/gfx/Font.h"

#include <QString>
#include <vector>

namespace klv {

// One printed column, in print order.
struct TColumnInfo {
    QString FieldName;  // empty for the record-number column
    QString Caption;
    TAlignment Alignment = TAlignment::taLeftJustify;
    TAlignment HeaderAlignment = TAlignment::taLeftJustify;
    int Position = 0;  // left edge of the text, pixels from the page's left offset
    int Width = 0;     // pixels, without the gaps
    bool WordWrap = false;
    bool IsFixed = false;  // repeated at the left of every strip
    TFont DataFont;
    TFont TitleFont;
};

// Scales (with autoFit) and positions the columns for a printable width: every column but the
// last gets its width times printable / total (total: ColumnsWidth of all), positions add
// width + 2 x gap from the gap on; with two or more columns the last is placed the same way and,
// with autoFit, ends at the printable width. A single column keeps its width. A total of 0
// scales nothing.
void LayoutColumns(std::vector<TColumnInfo>& columns, int printableWidth, bool autoFit, int gap);

// Width of columns first..last (width + 2 x gap each); each time the sum passes a further
// multiple of the printable width, the fixed columns' width is added once more, since they
// repeat on every strip.
int ColumnsWidth(const std::vector<TColumnInfo>& columns, int first, int last, int printableWidth,
                 int gap);

// The last column of a strip from `start` within `available` pixels: the last before the sum
// of width + 2 x gap exceeds it, or the last column; never before `start`.
int GetMaxColumn(const std::vector<TColumnInfo>& columns, int start, int available, int gap);

// Left edge of each printed column of the strip start..end, relative to the page's left
// offset, or -1 for a column not printed: fixed columns keep their position, the first
// non-fixed column follows the last fixed one (or the gap), the others keep their distances.
std::vector<int> StripPositions(const std::vector<TColumnInfo>& columns, int start, int end,
                                int gap);

// One page-wide strip of a table, printed as a bar of its own: columns Start..End (the fixed
// columns repeat besides) in Width pixels.
struct TStrip {
    int Start = 0;
    int End = -1;
    int Width = 0;
};

// The strips of a table: while the remaining width (ColumnsWidth) exceeds the printable width a
// strip is the printable width wide and ends at the last column that fits beside the repeated
// fixed columns; the last strip takes the remaining width. Every strip holds at least one
// column, so a table of n columns has at most n strips; no columns give one empty strip.
std::vector<TStrip> PlanStrips(const std::vector<TColumnInfo>& columns, int printableWidth,
                               int gap);

}  // namespace klv
