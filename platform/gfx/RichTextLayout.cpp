/*
 * Formats a document in one pass from top to bottom. Each paragraph is flattened into a string
 * with a format index and an advance per character, BreakLine cuts it into lines, and each line is
 * measured, aligned and split into pieces of one format. FormatRichTextRange converts the page
 * from twips, runs that layout and plays the pieces onto the canvas. Measuring and drawing both
 * build their fonts with FontOf at the same resolution, which keeps the advances in step with the
 * drawn glyphs.
 */
#include "platform/gfx/RichTextLayout.h"

#include "platform/gfx/Canvas.h"
#include "platform/gfx/Font.h"
#include "platform/gfx/FontEngine.h"
#include "platform/gfx/Screen.h"

#include <algorithm>
#include <memory>

namespace klv {

namespace {

TFont FontOf(const TRichCharFormat& format, int pixelsPerInch) {
    TFont font;
    font.SetName(format.FontName);
    // An inch has 144 half points, so 20 half points at 96 pixels per inch give -13. The negative
    // sign asks for a character height rather than a cell height, as in a LOGFONT.
    font.SetHeight(-MulDiv(format.HalfPoints, pixelsPerInch, 144));
    TFontStyles style;
    if (format.Bold) style.Include(TFontStyle::fsBold);
    if (format.Italic) style.Include(TFontStyle::fsItalic);
    if (format.Underline) style.Include(TFontStyle::fsUnderline);
    if (format.StrikeOut) style.Include(TFontStyle::fsStrikeOut);
    font.SetStyle(style);
    font.SetColor(format.Color);
    return font;
}

// The font instances of the formats met in one layout, realised once each. A document with more
// distinct formats than kMaxFormats (only a hostile one has) shows the rest in the last format,
// so one document cannot make the font engine realise fonts without end.
class TFormatFonts {
public:
    static constexpr size_t kMaxFormats = 256;

    explicit TFormatFonts(int pixelsPerInch) : FPixelsPerInch(pixelsPerInch) {}

    // Adds the format and its font together, so one index serves both vectors. Adding may move
    // FFormats, so a reference from Format() must not be kept across this call.
    int IndexOf(const TRichCharFormat& format) {
        for (size_t i = 0; i < FFormats.size(); ++i)
            if (FFormats[i] == format) return static_cast<int>(i);
        if (FFormats.size() == kMaxFormats) return static_cast<int>(kMaxFormats - 1);
        FFormats.push_back(format);
        FFonts.push_back(TFontEngine::Instance().Realize(FontOf(format, FPixelsPerInch)));
        return static_cast<int>(FFormats.size() - 1);
    }
    const TRichCharFormat& Format(int index) const { return FFormats[static_cast<size_t>(index)]; }
    const TFontInstance& Font(int index) const { return *FFonts[static_cast<size_t>(index)]; }

private:
    int FPixelsPerInch;
    std::vector<TRichCharFormat> FFormats;
    std::vector<std::shared_ptr<const TFontInstance>> FFonts;
};

// A paragraph as one string with a format index and an advance per UTF-16 unit.
struct TFlatParagraph {
    QString Text;
    std::vector<int> Formats;
    std::vector<int> Advances;
};

// Appends to the three arrays in step; later code uses one index for all of them. A tab's advance
// is provisional here, because its width depends on where the line puts it.
TFlatParagraph Flatten(const TRichParagraph& p, TFormatFonts& fonts) {
    TFlatParagraph flat;
    for (const TRichRun& run : p.Runs) {
        const int format = fonts.IndexOf(run.Format);
        const std::vector<int> advances = fonts.Font(format).Advances(run.Text);
        flat.Text += run.Text;
        flat.Formats.insert(flat.Formats.end(), static_cast<size_t>(run.Text.size()), format);
        flat.Advances.insert(flat.Advances.end(), advances.begin(), advances.end());
    }
    return flat;
}

struct TLineBreak {
    int End = 0;          // end of the line's characters (blanks at a wrap included)
    int Next = 0;         // first character of the next line
    bool Forced = false;  // ended by a line break character
};

// Finds the end of the line that starts at `start` between x positions left and right; writes
// the advance of every tab it passes into flat.Advances.
TLineBreak BreakLine(TFlatParagraph& flat, int start, int left, int right, int tabWidth,
                     int areaLeft) {
    const int n = static_cast<int>(flat.Text.size());
    int x = left;
    int wrapAt = -1;  // the next line's start after the last blank or tab seen
    for (int i = start; i < n; ++i) {
        const QChar c = flat.Text[i];
        int& advance = flat.Advances[static_cast<size_t>(i)];
        if (c == kRichLineBreak) return {i, i + 1, true};
        // Stops are counted from the area's left edge, not from the indent. With stops 48 apart
        // and x 50 pixels into the area, the tab advances 46, to 96; a tab already on a stop moves
        // on by a full width.
        if (c == u'\t') advance = tabWidth - (x - areaLeft) % tabWidth;
        // A blank may hang over the right edge, so it never starts a wrap. The test i > start
        // gives each line at least one character, without which a glyph wider than the line would
        // loop forever.
        if (c != u' ' && x + advance > right && i > start) {
            // For "ab cd" with 10 pixels per character and 40 available, the d does not fit; the
            // line ends after the blank, at 3, and "cd" starts the next one.
            if (wrapAt > start) return {wrapAt, wrapAt, false};
            return {i, i, false};
        }
        x += advance;
        if (c == u' ' || c == u'\t') wrapAt = i + 1;
    }
    return {n, n, false};
}

}  // namespace

int TwipsToPixels(int twips, int pixelsPerInch) { return MulDiv(twips, pixelsPerInch, 1440); }
int PixelsToTwips(int pixels, int pixelsPerInch) { return MulDiv(pixels, 1440, pixelsPerInch); }

TRichTextLayout LayoutRichText(const TRichTextDocument& doc, const TRect& area, int pixelsPerInch) {
    TRichTextLayout layout;
    TFormatFonts fonts(pixelsPerInch);
    // BreakLine divides by this width, and a tiny one would round to 0: 1 twip at 96 pixels per
    // inch is less than a tenth of a pixel.
    const int tabWidth = std::max(1, TwipsToPixels(doc.DefaultTabWidth, pixelsPerInch));
    int y = area.Top;
    for (const TRichParagraph& p : doc.Paragraphs) {
        TFlatParagraph flat = Flatten(p, fonts);
        const int n = static_cast<int>(flat.Text.size());
        const int markFormat = fonts.IndexOf(p.MarkFormat);
        y += TwipsToPixels(p.SpaceBefore, pixelsPerInch);
        const int right = area.Right - TwipsToPixels(p.RightIndent, pixelsPerInch);
        int start = 0;
        bool firstLine = true;
        // For "a" plus a line break, n is 2: the first line ends at 1 with Next at 2, so one more
        // line without characters is due. That pass has start equal to n, which clears the flag
        // and ends the loop.
        bool emptyLineDue = n == 0;  // an empty paragraph, or a line break at the very end
        while (start < n || emptyLineDue) {
            // The first-line indent is added in twips before converting, so the sum is rounded
            // once.
            const int left =
                area.Left +
                TwipsToPixels(p.LeftIndent + (firstLine ? p.FirstLineIndent : 0), pixelsPerInch);
            const TLineBreak br =
                start < n
                    ? BreakLine(flat, start, left, std::max(right, left + 1), tabWidth, area.Left)
                    : TLineBreak{n, n, false};
            emptyLineDue = start < n && br.Forced && br.Next == n;
            // Blanks at the line's end are left out of the width and the pieces, so centred and
            // right-aligned text is placed by its visible part. A tab there stays.
            int contentEnd = br.End;
            while (contentEnd > start && flat.Text[contentEnd - 1] == u' ') --contentEnd;

            int ascent = 0, descent = 0;
            auto grow = [&](int format) {
                const TTextMetric& m = fonts.Font(format).TextMetric();
                ascent = std::max(ascent, m.tmAscent);
                descent = std::max(descent, m.tmDescent);
            };
            // The trimmed blanks still count for the height, as this runs to br.End and not to
            // contentEnd.
            if (br.End > start) {
                for (int i = start; i < br.End; ++i) grow(flat.Formats[static_cast<size_t>(i)]);
            } else {
                // A line without characters takes its height from the line break that ends it, or
                // from the paragraph's last character after a final break; a paragraph without
                // text uses its mark.
                grow(start < n ? flat.Formats[static_cast<size_t>(start)]
                               : (n > 0 ? flat.Formats.back() : markFormat));
            }
            // A line ending exactly at area.Bottom still fits. Pieces of earlier lines stay in the
            // result.
            if (y + ascent + descent > area.Bottom) {
                layout.Complete = false;
                layout.Bottom = y;
                return layout;
            }

            int width = 0;
            int blanks = 0;
            for (int i = start; i < contentEnd; ++i) {
                width += flat.Advances[static_cast<size_t>(i)];
                if (flat.Text[i] == u' ') ++blanks;
            }
            // Must use the same right edge as the BreakLine call; the minimum of one pixel covers
            // indents that cross.
            const int avail = std::max(right, left + 1) - left;
            const bool lastLine = br.Next >= n && !emptyLineDue;
            int x = left;
            int extra = 0;
            switch (p.Alignment) {
            case TRichAlignment::raLeft: break;
            // A line wider than the space, such as one oversized character, stays at the left edge
            // instead of moving out past it.
            case TRichAlignment::raCenter: x += std::max(0, (avail - width) / 2); break;
            case TRichAlignment::raRight: x += std::max(0, avail - width); break;
            case TRichAlignment::raJustify:
                // Lines ended by a line break keep their natural width, like the last line. The
                // blanks test also protects the division by blanks below.
                if (!lastLine && !br.Forced && blanks > 0) extra = std::max(0, avail - width);
                break;
            }

            int blankIndex = 0;
            for (int i = start; i < contentEnd;) {
                TRichTextPiece piece;
                const int format = flat.Formats[static_cast<size_t>(i)];
                piece.Format = fonts.Format(format);
                piece.X = x;
                piece.Baseline = y + ascent;
                for (; i < contentEnd && flat.Formats[static_cast<size_t>(i)] == format; ++i) {
                    const QChar c = flat.Text[i];
                    int advance = flat.Advances[static_cast<size_t>(i)];
                    if (c == u' ' && extra > 0) {
                        // The remainder goes to the first blanks, one pixel each: 10 extra pixels
                        // over 3 blanks are shared as 4, 3 and 3, so the line ends exactly at the
                        // right edge.
                        advance += extra / blanks + (blankIndex < extra % blanks ? 1 : 0);
                        ++blankIndex;
                    }
                    // One character in, one character and one advance out: the blank that replaces
                    // a tab keeps the tab's width.
                    piece.Text += c == u'\t' ? QChar(u' ') : c;
                    piece.Advances.push_back(advance);
                    x += advance;
                }
                layout.Pieces.push_back(std::move(piece));
            }
            y += ascent + descent;
            start = br.Next;
            firstLine = false;
        }
        y += TwipsToPixels(p.SpaceAfter, pixelsPerInch);
    }
    // Space after the last paragraph may reach past the area, so the result is cut at its bottom;
    // an area whose bottom lies above its top counts as ending at the top.
    layout.Bottom = std::min(y, std::max(area.Top, area.Bottom));
    return layout;
}

int FormatRichTextRange(TCanvas& canvas, const TRichTextDocument& doc, const TRect& pageTwips,
                        int pixelsPerInch, bool render) {
    const TRect area{TwipsToPixels(pageTwips.Left, pixelsPerInch),
                     TwipsToPixels(pageTwips.Top, pixelsPerInch),
                     TwipsToPixels(pageTwips.Right, pixelsPerInch),
                     TwipsToPixels(pageTwips.Bottom, pixelsPerInch)};
    // Laid out whether or not it is drawn, so a measuring call returns the same bottom as a
    // drawing one.
    const TRichTextLayout layout = LayoutRichText(doc, area, pixelsPerInch);
    if (render && !layout.Pieces.empty()) {
        const TFont savedFont = canvas.Font();
        const unsigned savedAlign = canvas.TextAlign();
        const TBackgroundMode savedMode = canvas.BkMode();
        // The pieces carry baseline positions, so the canvas must take y as the baseline and x as
        // the left edge.
        canvas.SetTextAlign(TA_LEFT | TA_BASELINE);
        canvas.SetBkMode(TBackgroundMode::TRANSPARENT);
        for (const TRichTextPiece& piece : layout.Pieces) {
            canvas.SetFont(FontOf(piece.Format, pixelsPerInch));
            canvas.ExtTextOut(piece.X, piece.Baseline, 0, nullptr, piece.Text, piece.Advances);
        }
        canvas.SetFont(savedFont);
        canvas.SetTextAlign(savedAlign);
        canvas.SetBkMode(savedMode);
    }
    // Just the height is converted back and added to the original top, so rounding the top to
    // pixels does not shift the result: 32 pixels at 96 per inch add 480 twips.
    return pageTwips.Top + PixelsToTwips(layout.Bottom - area.Top, pixelsPerInch);
}

}  // namespace klv
