#pragma once
// TCanvas: the one drawing contract of Kalvento. The metafile recorder, the raster canvas, the
// printer and the design surface all implement it, and every control draws through it.
//
// All coordinates are device pixels (screen pixels at ScreenPixelsPerInch() for report pages).
// Rectangles follow the platform: TRect covers Left..Right-1 and Top..Bottom-1; Rectangle and
// Ellipse outline the pixels Left and Right-1 with a one-pixel pen and, without a pen, fill one
// pixel less on the right and bottom, as the platform does.
//
// Like Qt's paint engine, a device implements three primitives: PaintPath (fill and/or stroke a
// shape with the current brush and pen), ExtTextOut (a run of text with per-character advances)
// and StretchBitmap (a bitmap scaled into a rectangle). Every other operation has a default
// decomposition into those and is virtual so that a recorder can write its own record for it.
// State (font, pen, brush, colours, alignment, pen position, clip) lives here; a device reads it
// when it draws and never needs to be told that it changed.

#include "platform/gfx/Brush.h"
#include "platform/gfx/Font.h"
#include "platform/gfx/Pen.h"
#include "platform/gfx/Rect.h"

#include <QPainterPath>
#include <QString>
#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace klv {

class TBitmap;
class TGraphic;
class TFontInstance;

enum class TBackgroundMode { TRANSPARENT = 1, OPAQUE = 2 };

// Text alignment flags (the platform's TA_xxx values). Horizontal: TA_LEFT/TA_RIGHT/TA_CENTER;
// vertical: TA_TOP/TA_BOTTOM/TA_BASELINE; TA_UPDATECP draws at PenPos and advances it.
constexpr unsigned TA_NOUPDATECP = 0;
constexpr unsigned TA_UPDATECP = 1;
constexpr unsigned TA_LEFT = 0;
constexpr unsigned TA_RIGHT = 2;
constexpr unsigned TA_CENTER = 6;
constexpr unsigned TA_TOP = 0;
constexpr unsigned TA_BOTTOM = 8;
constexpr unsigned TA_BASELINE = 24;
constexpr unsigned TA_RTLREADING = 256;
constexpr unsigned TA_HORZMASK = TA_LEFT | TA_RIGHT | TA_CENTER;
constexpr unsigned TA_VERTMASK = TA_TOP | TA_BOTTOM | TA_BASELINE;

// ExtTextOut options.
constexpr unsigned ETO_OPAQUE = 0x0002;   // fill the rectangle with the background colour first
constexpr unsigned ETO_CLIPPED = 0x0004;  // clip the text to the rectangle

class TCanvas {
public:
    TCanvas();
    virtual ~TCanvas();
    TCanvas(const TCanvas&) = delete;
    TCanvas& operator=(const TCanvas&) = delete;

    // ---- state ------------------------------------------------------------------------------
    // The canvas owns its font, pen and brush; the setters copy. As on the platform, a change of
    // the brush sets the background (solid brush: OPAQUE in the brush colour, any other style:
    // TRANSPARENT) and a change of the font sets the text colour to the font colour. The canvas
    // uses the OnChange handlers of its own font and brush for this: do not replace them.
    TFont& Font() { return FFont; }
    const TFont& Font() const { return FFont; }
    void SetFont(const TFont& font);
    TPen& Pen() { return FPen; }
    const TPen& Pen() const { return FPen; }
    void SetPen(const TPen& pen) { FPen.Assign(pen); }
    TBrush& Brush() { return FBrush; }
    const TBrush& Brush() const { return FBrush; }
    void SetBrush(const TBrush& brush) { FBrush.Assign(brush); }

    TPoint PenPos() const { return FPenPos; }
    void SetPenPos(TPoint pos) { MoveTo(pos.X, pos.Y); }
    TBackgroundMode BkMode() const { return FBkMode; }
    virtual void SetBkMode(TBackgroundMode mode) { FBkMode = mode; }
    TColor BkColor() const { return FBkColor; }  // 0x00BBGGRR
    virtual void SetBkColor(TColor color) { FBkColor = ColorToRGB(color); }
    TColor TextColor() const { return FTextColor; }  // 0x00BBGGRR
    virtual void SetTextColor(TColor color) { FTextColor = ColorToRGB(color); }
    unsigned TextAlign() const { return FTextAlign; }
    virtual void SetTextAlign(unsigned flags) { FTextAlign = flags; }

    // The current clip rectangle; nullopt when nothing is clipped.
    std::optional<TRect> ClipRect() const { return FClip; }
    // Narrows the clip to its intersection with rect (an empty intersection clips everything).
    virtual void IntersectClipRect(const TRect& rect);
    // Saves the whole state (font, pen, brush, colours, modes, pen position, clip) and returns the
    // new depth (1 for the first save).
    virtual int SaveDC();
    // Restores the state saved at `level` (1-based) or, when negative, |level| saves back
    // (-1 = the last save), dropping newer saves. False (nothing changed) when no such save exists.
    virtual bool RestoreDC(int level);
    int SaveDepth() const { return static_cast<int>(FSaved.size()); }

    // ---- drawing ----------------------------------------------------------------------------
    virtual void MoveTo(int x, int y);
    // A line from PenPos to (x, y), the end point excluded; PenPos moves to (x, y).
    virtual void LineTo(int x, int y);
    // Connected lines through the points; PenPos is unchanged.
    virtual void Polyline(std::span<const TPoint> points);
    // A closed shape through the points, filled with the brush and outlined with the pen.
    virtual void Polygon(std::span<const TPoint> points);
    virtual void Rectangle(int x1, int y1, int x2, int y2);
    void Rectangle(const TRect& r) { Rectangle(r.Left, r.Top, r.Right, r.Bottom); }
    // Rounded corners of width x3 and height y3.
    virtual void RoundRect(int x1, int y1, int x2, int y2, int x3, int y3);
    virtual void Ellipse(int x1, int y1, int x2, int y2);
    void Ellipse(const TRect& r) { Ellipse(r.Left, r.Top, r.Right, r.Bottom); }
    // Fills rect with the brush, no outline.
    virtual void FillRect(const TRect& rect);
    // A one-pixel frame just inside rect, in the brush.
    virtual void FrameRect(const TRect& rect);

    // Text at (x, y) relative to the TextAlign reference point; PenPos then moves to
    // (x + TextWidth(text), y), as the platform's canvas does.
    virtual void TextOut(int x, int y, const QString& text);
    // Text with the advance of each character in dx (one entry per UTF-16 unit; missing entries use
    // the font's own advances). ETO_OPAQUE fills *rect with BkColor first, ETO_CLIPPED clips to
    // *rect; rect may be null without those options. The font's Orientation rotates the baseline
    // about the reference point. In OPAQUE background mode the text cell is filled with BkColor.
    virtual void ExtTextOut(int x, int y, unsigned options, const TRect* rect, const QString& text,
                            std::span<const int> dx) = 0;
    // Formats text into rect with DT_xxx flags (see TextLayout.h) and draws it line by line with
    // ExtTextOut. Returns the height of the text; with DT_CALCRECT nothing is drawn and rect's
    // Bottom (and, for single lines or without DT_WORDBREAK, Right) is set to what the text needs.
    int DrawText(const QString& text, TRect& rect, unsigned format);

    int TextWidth(const QString& text) const;
    int TextHeight(const QString& text) const;  // tmHeight of the font: one line
    TSize TextExtent(const QString& text) const;
    // The font engine instance of the current font (valid while the font is unchanged). It is
    // kept across font changes that leave the logical font as it was, such as a colour change or
    // the same font assigned again, so a canvas that draws many controls in one font realizes it
    // once.
    const TFontInstance& FontInstance() const;

    // Pictures: Draw at (x, y) in the graphic's own size; StretchDraw scaled into rect.
    void Draw(int x, int y, const TGraphic& graphic);
    virtual void StretchDraw(const TRect& rect, const TGraphic& graphic);
    // Copies the src part of a bitmap into dest, scaling when the sizes differ (a plain copy of
    // pixels, not a drawing: brush and background play no part).
    virtual void CopyRect(const TRect& dest, const TBitmap& source, const TRect& src);

    // ---- primitives of a device ---------------------------------------------------------------
    // Fills the path with the current brush (when fill and the brush is not bsClear) and strokes
    // it with the current pen (when stroke and the pen is not psClear). Path coordinates: a
    // one-pixel stroke along x = k covers the pixel column k (Qt's aliased convention).
    virtual void PaintPath(const QPainterPath& path, bool fill, bool stroke) = 0;
    // Draws the src part of bitmap scaled into dest.
    virtual void StretchBitmap(const TRect& dest, const TBitmap& bitmap, const TRect& src) = 0;

protected:
    struct TState {
        TFont Font;
        TPen Pen;
        TBrush Brush;
        TPoint PenPos;
        TBackgroundMode BkMode;
        TColor BkColor;
        TColor TextColor;
        unsigned TextAlign;
        std::optional<TRect> Clip;
    };
    // Changes whenever FontInstance() gives another logical font than before, so a device that
    // keeps the font it last used compares this number instead of two fonts.
    uint64_t FontSerial() const {
        FontInstance();
        return FFontSerial;
    }
    // Advances for text in the current font, with entries of dx taking precedence: dx itself when
    // it covers the text, else the font's advances completed in `storage`.
    std::span<const int> ResolveAdvances(const QString& text, std::span<const int> dx,
                                         std::vector<int>& storage) const;

private:
    void WireOwnedObjects();
    TState CaptureState() const;
    void ApplyState(const TState& state);

    TFont FFont;
    TPen FPen;
    TBrush FBrush;
    TPoint FPenPos;
    TBackgroundMode FBkMode = TBackgroundMode::OPAQUE;
    TColor FBkColor = clWhite;
    TColor FTextColor = clBlack;
    unsigned FTextAlign = TA_LEFT | TA_TOP;
    std::optional<TRect> FClip;
    std::vector<TState> FSaved;
    mutable std::shared_ptr<const TFontInstance> FFontInstance;
    mutable bool FFontChanged = true;  // FFontInstance may no longer match FFont
    mutable uint64_t FFontSerial = 0;
};

}  // namespace klv
