/*
 * Paints a control's frame: background, picture, then border lines. DrawKlvFrame draws centred and
 * stretched pictures directly; for the repeating kinds it asks FrameTiles for the positions and
 * paints each tile with DrawTile. FrameTiles only calculates and needs no canvas. Each tile pairs
 * a target area, already cut to the frame rectangle, with the part of the picture that belongs
 * there.
 */
#include "model/FrameDrawing.h"

#include "model/KlvFrame.h"
#include "platform/gfx/Bitmap.h"
#include "platform/gfx/Canvas.h"

#include <cmath>

namespace klv {

namespace {

int Nearest(double x) { return static_cast<int>(std::lround(x)); }

// Here x and y are offsets from the corner of rect. With rect from 10 to 110 and a picture 40 wide
// at x = 80, the tile spans 90 to 130, is cut to 90 to 110, and takes picture columns 0 to 20. A
// negative offset cuts the left or top part of the picture instead.
void AddClipped(std::vector<TFrameTile>& tiles, const TRect& rect, int x, int y, int pw, int ph) {
    const TRect dest = Bounds(rect.Left + x, rect.Top + y, pw, ph);
    const TRect clipped = IntersectRect(dest, rect);
    if (clipped.IsEmpty()) return;
    const TRect source{clipped.Left - dest.Left, clipped.Top - dest.Top, clipped.Right - dest.Left,
                       clipped.Bottom - dest.Top};
    tiles.push_back({clipped, source});
}

void DrawTile(TCanvas& canvas, const TGraphic& graphic, const TFrameTile& tile) {
    if (const auto* bitmap = dynamic_cast<const TBitmap*>(&graphic)) {
        canvas.CopyRect(tile.Dest, *bitmap, tile.Source);
        return;
    }
    // Other graphics (metafiles) are drawn whole at the tile's origin, clipped to the tile.
    canvas.SaveDC();
    // The clip area must be undone by RestoreDC after each tile; otherwise the next tiles and the
    // border would be limited to this one.
    canvas.IntersectClipRect(tile.Dest);
    // Subtracting the source offset gives the origin of the uncut tile, so the visible part of the
    // picture lands exactly in Dest.
    canvas.Draw(tile.Dest.Left - tile.Source.Left, tile.Dest.Top - tile.Source.Top, graphic);
    canvas.RestoreDC(-1);
}

}  // namespace

std::vector<TFrameTile> FrameTiles(TKvPicType kind, const TRect& rect, int pw, int ph) {
    std::vector<TFrameTile> tiles;
    // Also keeps the divisions below from dividing by zero.
    if (pw <= 0 || ph <= 0) return tiles;
    const int aw = rect.Width();
    const int ah = rect.Height();
    // The loops include this rounded count, so the tiles reach the far edge. A width of 90 with
    // pictures 40 wide gives 2 and offsets 0, 40 and 80; a width of 100 gives 3, and the tile at
    // 120 lies outside and is dropped by AddClipped.
    const int across = Nearest(double(aw) / pw);
    const int down = Nearest(double(ah) / ph);
    switch (kind) {
    case TKvPicType::btTile:
        for (int i = 0; i <= across; ++i)
            for (int j = 0; j <= down; ++j) AddClipped(tiles, rect, i * pw, j * ph, pw, ph);
        break;
    case TKvPicType::btTileAsFrame:
        for (int i = 0; i <= across; ++i) {
            AddClipped(tiles, rect, i * pw, 0, pw, ph);
            AddClipped(tiles, rect, i * pw, ah - ph, pw, ph);
        }
        // Starts at 1 because the top row already covers both upper corners. The lower side tiles
        // can overlap the bottom row, which is aligned to the bottom edge.
        for (int j = 1; j <= down; ++j) {
            AddClipped(tiles, rect, 0, j * ph, pw, ph);
            AddClipped(tiles, rect, aw - pw, j * ph, pw, ph);
        }
        break;
    // In a rectangle smaller than two pictures the corners overlap, and the later ones in this
    // order lie on top.
    case TKvPicType::btCorners:
        AddClipped(tiles, rect, 0, 0, pw, ph);
        AddClipped(tiles, rect, aw - pw, 0, pw, ph);
        AddClipped(tiles, rect, 0, ah - ph, pw, ph);
        AddClipped(tiles, rect, aw - pw, ah - ph, pw, ph);
        break;
    default: break;
    }
    return tiles;
}

void DrawKlvFrame(TCanvas& canvas, const TKlvFrame& frame, const TRect& rect) {
    canvas.Brush().SetStyle(TBrushStyle::bsSolid);
    frame.SetPen(canvas.Pen());
    const TColor brushColor = canvas.Brush().Color();
    // White counts as no background: nothing is filled, and what was painted under the frame stays
    // visible.
    if (frame.BackColor() != clWhite) {
        canvas.Brush().SetColor(frame.BackColor());
        canvas.FillRect(rect);
    }
    const TGraphic* picture = frame.Picture().Graphic();
    const int pw = frame.Picture().Width();
    const int ph = frame.Picture().Height();
    // A picture without width or height is no picture (tiling it would never advance).
    if (picture && !picture->Empty() && pw > 0 && ph > 0) {
        switch (frame.PicType()) {
        case TKvPicType::btNone: break;
        case TKvPicType::btCenter:
            canvas.Draw(rect.Left + (rect.Width() - pw) / 2, rect.Top + (rect.Height() - ph) / 2,
                        *picture);
            break;
        case TKvPicType::btStretch: canvas.StretchDraw(rect, *picture); break;
        case TKvPicType::btTile:
        case TKvPicType::btTileAsFrame:
        case TKvPicType::btCorners:
            for (const TFrameTile& tile : FrameTiles(frame.PicType(), rect, pw, ph))
                DrawTile(canvas, *picture, tile);
            break;
        }
    }
    // The border comes after the background and the picture so that neither covers it.
    frame.DrawFrame(canvas, rect);
    // The caller gets its brush colour back, but the style is left clear so that text drawn next
    // does not fill its background.
    canvas.Brush().SetColor(brushColor);
    canvas.Brush().SetStyle(TBrushStyle::bsClear);
}

}  // namespace klv
