#pragma once
// Text layout with the platform's DrawText semantics, as pure functions over character advances.
//
//  DT_WORDBREAK   lines break at blanks; a word wider than the line breaks at the character
//                 that no longer fits (at least one character per line). Blanks at a break are
//                 dropped. Line feeds (CR, LF, CR LF) always break unless DT_SINGLELINE.
//  DT_SINGLELINE  one line; CR and LF are shown as nothing.
//  DT_EXPANDTABS  a tab advances to the next multiple of 8 average character widths; without it
//                 a tab is an ordinary (zero-width) character.
//  DT_NOPREFIX    '&' is an ordinary character; without it "&&" shows '&' and a single '&' is
//                 dropped. The platform underlines the character after it (a keyboard mnemonic);
//                 printed pages have no keyboard, so no underline is drawn.
//  DT_LEFT/CENTER/RIGHT horizontal placement of each line; DT_VCENTER/DT_BOTTOM vertical
//                 placement, with DT_SINGLELINE only.
//  DT_CALCRECT    measure: the rectangle's Bottom becomes Top + lines x line height and its
//                 Right becomes Left + the widest line; nothing is drawn.
// Line height is tmHeight (+ tmExternalLeading with DT_EXTERNALLEADING).

#include "platform/gfx/DrawTextFlags.h"
#include "platform/gfx/Rect.h"

#include <QString>
#include <functional>
#include <span>
#include <vector>

namespace klv {

// What the layout needs of a font, in pixels.
struct TLayoutMetrics {
    std::function<int(char32_t)> Advance;  // advance of one character
    int LineHeight = 0;                    // tmHeight
    int ExternalLeading = 0;
    int AveCharWidth = 0;
    // Optional: Advance of every character below Table.size(), looked up instead of calling it
    // (a call per character is most of the work for short texts).
    std::span<const int> Table;
};

struct TLayoutLine {
    QString Text;  // what is drawn: prefixes resolved, tabs kept, breaking blanks removed
    std::vector<int> Advances;  // one per UTF-16 unit of Text, tabs expanded
    int Width = 0;              // sum of Advances
    int X = 0;                  // left edge of the line relative to the rectangle's Left
    int Y = 0;                  // top of the line relative to the rectangle's Top
};

struct TTextLayout {
    std::vector<TLayoutLine> Lines;
    int LineHeight = 0;
    int Height = 0;  // what DrawText returns
    TRect Rect;      // the measured rectangle (what DT_CALCRECT writes back)
};

// Lays text out in rect. An empty text gives no lines and height 0 (callers that want an empty
// line to take a line's height pass a blank). A text ending in a line feed ends with an empty line.
TTextLayout LayoutText(const QString& text, const TRect& rect, unsigned format,
                       const TLayoutMetrics& metrics);

// What DrawText reports: its height, and the rectangle DT_CALCRECT writes back.
struct TTextExtent {
    int Height = 0;
    TRect Rect;
};

// One line as PlaceLines hands it over: the units [From, To) of Text (text as laid out, prefixes
// resolved), their advances, the line's width, and its top-left relative to the rectangle's.
struct TPlacedLine {
    const QString& Text;
    qsizetype From = 0;
    qsizetype To = 0;
    std::span<const int> Advances;
    int Width = 0;
    int X = 0;
    int Y = 0;
};

// The layout of LayoutText, handed to `place` line by line (in order) instead of kept: what a
// device draws from without copying lines. `place` may be empty, for measuring alone.
TTextExtent PlaceLines(const QString& text, const TRect& rect, unsigned format,
                       const TLayoutMetrics& metrics,
                       const std::function<void(const TPlacedLine&)>& place);
// LayoutText's Height and Rect alone, as DT_CALCRECT wants them.
TTextExtent MeasureText(const QString& text, const TRect& rect, unsigned format,
                        const TLayoutMetrics& metrics);

// The lines of a text for one width, format and font, kept to be placed again: a stretching
// control is measured for its band, measured again and drawn with the same text, which needs its
// lines found only once. BreakText fills it, reusing its storage.
struct TLineBreaks {
    struct TLine {
        qsizetype From = 0;  // units [From, To) of Shown
        qsizetype To = 0;
        size_t FirstAdvance = 0;  // where the line's advances start in Advances
    };
    QString Shown;              // the text as laid out (prefixes resolved)
    std::vector<int> Advances;  // the advances of every line's units, line after line
    std::vector<TLine> Lines;
};
// The format flags BreakText reads: formats that agree in these break a text alike.
constexpr unsigned kLineBreakingFlags = DT_WORDBREAK | DT_SINGLELINE | DT_EXPANDTABS | DT_NOPREFIX;
void BreakText(const QString& text, int width, unsigned format, const TLayoutMetrics& metrics,
               TLineBreaks& breaks);
// PlaceLines over lines found before by BreakText for this text, the rectangle's width and format.
TTextExtent PlaceLines(const TLineBreaks& breaks, const TRect& rect, unsigned format,
                       const TLayoutMetrics& metrics,
                       const std::function<void(const TPlacedLine&)>& place);

// The line breaking step alone: the lines of `text` (prefixes resolved) for a width.
std::vector<TLayoutLine> BreakLines(const QString& text, int width, unsigned format,
                                    const TLayoutMetrics& metrics);

}  // namespace klv
