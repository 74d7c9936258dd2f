#pragma once
// PrintBand: lays one band out on the current page of its report (the report's MFCanvas). The
// generation engine calls it twice per band: with DT_CALCRECT to measure, then to draw.
//
// Horizontal placement folds the multi-bar design onto the page: a design x is drawn at
// (x mod intBarWidth) + intColumnLeft, and when drawing only the controls whose Left lies in
// the current bar are drawn. Vertically each control is placed by its ObjectPosition; a
// stretching band takes the lowest bottom edge of its controls, any other band its Height.

#include "model/KlvControl.h"

namespace klv {

class TKlvBand;

// Returns the height the band needs (measuring) or took (drawing), between the band's top y
// `ATop` and the lower limit `ABottom` (screen pixels). An invisible band yields 0, as does a
// band whose print-when condition failed (then without AfterBandPrint). Fires BeforeBandPrint,
// BeforeControlPrint, AfterControlPrint (its Abort ends the control loop) and AfterBandPrint;
// drawing a band with an OutlineExpression adds an outline entry. EInvalidOperation when the
// band has no report or the report no open page.
int PrintBand(TKlvBand& band, int ATop, int ABottom, unsigned Flags);

// True in a counting pass (TKvPrintBaseComponent::CountingPass) for an expression control of
// `band` whose value can change no height there: its band does not stretch, or it neither
// stretches nor hides repeated values. Its value need not be brought up to date then: every
// expression control's value starts again at the start of each bar and pass.
bool ValueUnusedWhileCounting(const TKlvBand& band, const TKlvControl& control);

// --- the layout rules, as pure functions ------------------------------------------------------

// The page x of design x `x`: (x mod barWidth) + columnLeft (barWidth <= 0: no folding).
int FoldedX(int x, int barWidth, int columnLeft);
// Whether design x `left` lies in bar `bar`: bar x barWidth <= left < (bar + 1) x barWidth.
bool InBar(int left, int bar, int barWidth);
// The top of a control of measured height `h` placed by `position` between top and bottom;
// `designedTop` is its Top in the band.
int PlacedTop(TKlvObjectPosition position, int top, int bottom, int h, int designedTop);

}  // namespace klv
