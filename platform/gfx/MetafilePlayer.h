#pragma once
// Playback of an enhanced metafile onto any TCanvas: the raster canvas (pictures, preview,
// printing) or another recording canvas (several pages into one picture).
//
// The metafile's frame (Width x Height pixels of its recording device, from the frame's origin)
// is mapped onto dest; coordinates, font heights, pen widths and character advances are scaled
// with it (advances cumulatively, so a scaled line of text keeps its total width). The canvas
// state is saved before and restored after, so the caller's font, pen, brush and clip survive.
//
// Played: state and object records, MOVETOEX, LINETO, the polyline/polygon families (16- and
// 32-bit, poly-polygons), RECTANGLE, ROUNDRECT, ELLIPSE, EXTTEXTOUTW/A, BITBLT (bitmaps and
// pattern fills), STRETCHDIBITS, INTERSECTCLIPRECT, SAVEDC, RESTOREDC. Other records are
// skipped. A malformed file raises EMetafileError; what was drawn before the fault stays.

#include "platform/gfx/Rect.h"

namespace klv {

class TCanvas;
class TMetafile;

void PlayMetafile(TCanvas& canvas, const TMetafile& metafile, const TRect& dest);

}  // namespace klv
