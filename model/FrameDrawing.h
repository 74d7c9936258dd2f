#pragma once
// Drawing of a TKlvFrame around a rectangle: the back colour, the background picture (centred,
// stretched, tiled, tiled along the edges, or in the corners) and the chosen sides.

#include "platform/gfx/Rect.h"

#include <vector>

namespace klv {

class TCanvas;
class TKlvFrame;
enum class TKvPicType;

// One copy of the picture: the part `Source` of the picture (picture pixels) goes to `Dest`.
struct TFrameTile {
    TRect Dest;
    TRect Source;
};

// Where the picture goes for the tiled kinds (btTile, btTileAsFrame) and btCorners over `rect`,
// each copy clipped to the rectangle (copies clipped away are left out). A picture with no width
// or no height has no copies. Other kinds give no tiles.
std::vector<TFrameTile> FrameTiles(TKvPicType kind, const TRect& rect, int pictureWidth,
                                   int pictureHeight);

// The whole frame: brush solid and the frame's pen; a back colour other than white fills the
// rectangle; then the picture, then the sides (TKlvFrame::DrawFrame). The brush colour is put
// back and the brush left clear.
void DrawKlvFrame(TCanvas& canvas, const TKlvFrame& frame, const TRect& rect);

}  // namespace klv
