#pragma once
// Lays a TRichTextDocument out into a rectangle and draws it, as a rich-text control's
// format-range operation does: the page is given in twips, the text is formatted for the target
// canvas's device units, lines are drawn until the next one no longer fits, and the bottom of
// the formatted text comes back in twips. There is no continuation: what does not fit is lost.
//
// Lines break at blanks and after tabs, a word wider than the line at the character that no
// longer fits; each line is as high as its tallest font (tmHeight) and its runs share one
// baseline. Paragraphs are aligned left, centred, right or justified (extra width spread over
// the blanks of every line but the last). Text is measured with the font engine, so the layout
// is the same on every canvas; drawing is one ExtTextOut per run of a line, with its advances,
// so a metafile canvas records real text.

#include "platform/gfx/Rect.h"
#include "platform/gfx/RichTextDocument.h"

#include <QString>
#include <vector>

namespace klv {

class TCanvas;

// One laid-out piece of a line: text in one format, positioned in device pixels.
struct TRichTextPiece {
    QString Text;               // tabs shown as blanks
    std::vector<int> Advances;  // one per UTF-16 unit, tabs and justification included
    TRichCharFormat Format;
    int X = 0;         // left of the first character
    int Baseline = 0;  // y of the baseline
};

struct TRichTextLayout {
    std::vector<TRichTextPiece> Pieces;
    int Bottom = 0;        // y below the last line that fitted (the area's top when none did)
    bool Complete = true;  // every line fitted
};

// Lays `doc` out in `area` (device pixels at `pixelsPerInch`). Stops before the first line
// whose bottom would pass area.Bottom.
TRichTextLayout LayoutRichText(const TRichTextDocument& doc, const TRect& area, int pixelsPerInch);

// The format-range step: `pageTwips` is the layout rectangle in twips (pixels x 1440 /
// pixelsPerInch); the text is drawn onto `canvas` unless `render` is false. Returns the bottom of
// the formatted text in twips. The canvas's font, text alignment and background mode are
// restored afterwards.
int FormatRichTextRange(TCanvas& canvas, const TRichTextDocument& doc, const TRect& pageTwips,
                        int pixelsPerInch, bool render);

// Twips <-> device pixels at `pixelsPerInch` (rounded as MulDiv).
int TwipsToPixels(int twips, int pixelsPerInch);
int PixelsToTwips(int pixels, int pixelsPerInch);

}  // namespace klv
