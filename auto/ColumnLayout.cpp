/*
 * Splits a table that may be wider than the page into strips and places its columns on them.
 * LayoutColumns has to run before StripPositions, which turns the stored positions into those of
 * one strip found by PlanStrips. ColumnsWidth supplies the total for both the scaling and the
 * cutting, so a change to how it counts gaps or fixed columns moves the scale factor and the strip
 * widths together.
 */
#include "auto/ColumnLayout.h"

#include <algorithm>

namespace klv {

// With gap 5 and 100 printable pixels, a fixed column of 40 and two others of 30 sum to 50, 90 and
// 130; 130 passes 100, so the fixed 50 is added and the result is 180.
int ColumnsWidth(const std::vector<TColumnInfo>& columns, int first, int last, int printableWidth,
                 int gap) {
    long long fixed = 0;
    for (const TColumnInfo& c : columns)
        if (c.IsFixed) fixed += c.Width + 2LL * gap;
    const long long page = std::max(1, printableWidth);
    long long sum = 0;
    long long multiple = 1;
    for (int i = std::max(0, first); i <= last && i < static_cast<int>(columns.size()); ++i) {
        sum += columns[static_cast<size_t>(i)].Width + 2LL * gap;
        if (sum > multiple * page) {
            sum += fixed;
            ++multiple;
        }
    }
    return static_cast<int>(std::min<long long>(sum, INT32_MAX));
}

void LayoutColumns(std::vector<TColumnInfo>& columns, int printableWidth, bool autoFit, int gap) {
    const int count = static_cast<int>(columns.size());
    if (count == 0) return;
    const int total = ColumnsWidth(columns, 0, count - 1, printableWidth, gap);
    const double coefficient = autoFit && total > 0 ? double(printableWidth) / total : 1.0;
    for (TColumnInfo& c : columns) c.Position = gap;
    if (count == 1) return;
    long long position = gap;
    for (int i = 0; i < count; ++i) {
        TColumnInfo& c = columns[static_cast<size_t>(i)];
        c.Position = static_cast<int>(position);
        if (i == count - 1) {
            // The last column takes what is left, which also absorbs the pixels lost when the
            // scaled widths were cut to whole numbers.
            if (autoFit) c.Width = std::max(0, printableWidth - c.Position - gap);
            break;
        }
        c.Width = static_cast<int>(c.Width * coefficient);
        position += c.Width + 2LL * gap;
    }
}

int GetMaxColumn(const std::vector<TColumnInfo>& columns, int start, int available, int gap) {
    const int count = static_cast<int>(columns.size());
    long long sum = 0;
    // Beginning with the start column itself keeps a column that is too wide on its strip, so
    // PlanStrips advances in every round.
    int last = start;
    for (int i = start; i < count; ++i) {
        sum += columns[static_cast<size_t>(i)].Width + 2LL * gap;
        if (sum > available) break;
        last = i;
    }
    return std::min(std::max(last, start), std::max(count - 1, start));
}

std::vector<int> StripPositions(const std::vector<TColumnInfo>& columns, int start, int end,
                                int gap) {
    std::vector<int> x(columns.size(), -1);
    int next = gap;  // where the first non-fixed column goes
    for (size_t i = 0; i < columns.size(); ++i) {
        if (!columns[i].IsFixed) continue;
        x[i] = columns[i].Position;
        next = std::max(next, columns[i].Position + columns[i].Width + 2 * gap);
    }
    int shift = 0;
    bool first = true;
    for (int i = start; i <= end && i < static_cast<int>(columns.size()); ++i) {
        const TColumnInfo& c = columns[static_cast<size_t>(i)];
        if (c.IsFixed) continue;
        if (first) {
            // With gap 5, a fixed column at 5 of width 40 makes next 55; if the strip's first
            // column sits at 205, the shift is -150 and a column at 265 lands at 115.
            shift = next - c.Position;
            first = false;
        }
        x[static_cast<size_t>(i)] = c.Position + shift;
    }
    return x;
}

std::vector<TStrip> PlanStrips(const std::vector<TColumnInfo>& columns, int printableWidth,
                               int gap) {
    const int count = static_cast<int>(columns.size());
    const int printable = std::max(1, printableWidth);
    std::vector<TStrip> strips;
    long long remaining = ColumnsWidth(columns, 0, count - 1, printable, gap);
    int start = 0;
    for (;;) {
        const bool limited = printable < remaining;
        TStrip strip;
        strip.Start = start;
        strip.Width = static_cast<int>(limited ? printable : remaining);
        long long room = strip.Width;
        // Fixed columns before start are repeated on this strip and take their room first; those
        // from start on are counted by GetMaxColumn.
        for (int i = 0; i < start; ++i)
            if (columns[size_t(i)].IsFixed) room -= columns[size_t(i)].Width + 2LL * gap;
        strip.End = count == 0
                        ? -1
                        : GetMaxColumn(columns, start, static_cast<int>(std::max(0LL, room)), gap);
        strips.push_back(strip);
        if (!limited || strip.End >= count - 1) break;
        // In the 180-pixel example the first strip holds columns 0 and 1 and takes 90, which
        // leaves 90 for the last strip: the repeated 50 and the last column's 40.
        remaining -= ColumnsWidth(columns, strip.Start, strip.End, printable, gap);
        start = strip.End + 1;
    }
    return strips;
}

}  // namespace klv
