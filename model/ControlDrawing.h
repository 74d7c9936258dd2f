#pragma once
// The drawing protocol every report control follows (TKlvControl::Draw, defined in
// ControlDrawing.cpp): suppression of repeated values, the background with highlights, the
// frame, and the rectangle shrunk by the frame width for the class's own content.

#include "platform/gfx/Color.h"

namespace klv {

class TCanvas;
class TKlvControl;
struct TRect;

// True while the control's report generates pages (rsPrepare or rsPrint).
bool IsGenerating(const TKlvControl& control);

// The background step: the canvas takes the control's font; during generation the first
// highlight whose condition is true replaces that font and the fill colour (conditions that fail
// to evaluate are skipped). A control that is not transparent, or one a highlight applied to, is
// filled with the colour in its BrushStyle. The brush is left clear for the text that follows.
void DrawDefault(const TKlvControl& control, TCanvas& canvas, const TRect& rect);

}  // namespace klv
