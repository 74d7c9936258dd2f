#pragma once
// Text output of the label family: DoDrawText places a (possibly rotated) text in a control's
// rectangle by its alignment and angle, DrawWrapText draws or measures it.

#include "platform/data/FieldType.h"
#include "platform/gfx/Rect.h"

#include <QString>

namespace klv {

class TCanvas;
class TKlvControl;
class TKlvLabel;

// Offset of a text's start from the rectangle's top-left for `alignment` and `angle` degrees
// (0..359, counter-clockwise): w, h the unrotated one-line text size; availW, availH the room
// inside the control's frame. Every product of a size and a sine or cosine is truncated toward
// zero. Unrotated text is aligned by this offset alone, so each wrapped line starts at it.
TPoint TextOffset(TAlignment alignment, int angle, int w, int h, int availW, int availH);

// Draws `text` for `label` into rect, moved by TextOffset; a non-zero angle selects a copy of
// the canvas font rotated by it for the drawing. Returns the height DrawWrapText reports.
int DoDrawText(const TKlvLabel& label, TCanvas& canvas, const TRect& rect, const QString& text,
               unsigned flags);

// An empty text becomes one blank (so it takes a line) unless the control's print-when
// RemoveBlankLine is set. With an angle: one text-out at the rectangle's top-left (nothing when
// measuring), returning one line's height; without: DrawText with `flags`, returning its height.
int DrawWrapText(const TKlvControl& control, TCanvas& canvas, const QString& text, int angle,
                 unsigned flags, const TRect& rect);

}  // namespace klv
