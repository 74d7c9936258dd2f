#pragma once
// The arithmetic of the design surface, as pure functions: which sizing handle lies under the
// pointer, resizing by a handle, moving with the grid, crossing into the next or previous band,
// the rubber band, the align commands, the keyboard nudges, the selection marks and the band
// stack at page width. Everything in surface pixels, relative to the band area unless noted.

#include "model/KlvControl.h"

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <array>
#include <vector>

namespace klv {

inline constexpr int kBandTitleHeight = 21;  // a band panel is the band's height plus its title
inline constexpr int kBandSplitterHeight = 3;
inline constexpr int kRulerWidth = 25;      // the vertical ruler left of every band area
inline constexpr int kDefaultGridSize = 8;  // what a grid size below 1 becomes

// A grid size as the designer takes it: below 1 (which would divide by zero) becomes 8.
int NormalizedGridSize(int size);

// The handle under point p of a control of size: the left strip first, then the horizontal
// middle, then the right strip; each strip is 5 pixels wide, both ends included.
TKlvControlResize HandleAt(QPoint p, QSize size);

// The cursor a handle shows.
Qt::CursorShape HandleCursor(TKlvControlResize handle);

// The bounds after dragging handle to p (relative to the control); a drag that would make the
// control less than one pixel wide or high leaves that side unchanged.
QRect ResizedBounds(const QRect& bounds, TKlvControlResize handle, QPoint p);

// The top-left after a move: shifted by p - press, then, with snap, each coordinate rounded
// towards zero to a multiple of the grid (a grid below 1 taken as 8). Resizing never snaps.
QPoint MovedPosition(QPoint topLeft, QPoint p, QPoint press, bool snap, QSize grid);

// What a control at top with height does after a move in a band of bandHeight.
enum class TBandCrossing { bcStay, bcToPrevious, bcToNext, bcGrowBand };
struct TCrossingResult {
    TBandCrossing Kind = TBandCrossing::bcStay;
    int Top = 0;         // the control's top afterwards (in the target band)
    int BandHeight = 0;  // the band's height afterwards (bcGrowBand) or the target's
};
// previousBandHeight is negative when there is no band before; hasNext says there is one after.
TCrossingResult BandCrossing(int top, int height, int bandHeight, int previousBandHeight,
                             bool hasNext);

// The rubber band spanned by two corners in either order, and whether it takes a control.
QRect RubberBandRect(QPoint a, QPoint b);
bool RubberBandSelects(const QRect& rubber, const QRect& bounds);

// The align commands by toolbar tag (0 to 9).
enum class TAlignCommand {
    acLeftEdges,
    acHorizontalCenters,
    acCenterHorizontally,
    acSpaceHorizontally,
    acRightEdges,
    acTops,
    acVerticalCenters,
    acCenterVertically,
    acSpaceVertically,
    acBottoms
};
struct TAlignItem {
    QRect Bounds;
    QSize Area;  // the client size of the control's band area
};
// The new bounds of the selected controls, given in band order then list order.
std::vector<QRect> AlignedBounds(const std::vector<TAlignItem>& items, TAlignCommand command);

// An arrow key with Shift (resize, never below one pixel) or Ctrl (move); Shift wins. Other
// keys and neither modifier leave the bounds.
QRect NudgedBounds(const QRect& bounds, int key, Qt::KeyboardModifiers modifiers);

// The eight 5-pixel marks of a selected control (corners, then edge middles), the bounds
// widened by the frame width on every side except for lines.
std::array<QPoint, 8> SelectionMarks(const QRect& bounds, int frameWidth, bool isLine);

// A band panel in the stack: the panel with its title on top and the band area beside the
// ruler; the splitter lies under the panel. Coordinates on the page.
struct TBandPlace {
    QRect Panel;
    QRect Title;
    QRect Area;
    QRect Splitter;
};
// Page width = (paper width - left - right) x bars; the bands, heights given top first.
int DesignWidth(int paperWidth, int leftOffset, int rightOffset, int barNumber);
std::vector<TBandPlace> BandStack(const std::vector<int>& bandHeights, int designWidth);

// The status panels: "(L:%d,T:%d),(W:%d,H:%d)" for a control, "X:x,Y:y" for the pointer.
QString ControlStatusText(const QRect& bounds);
QString MouseStatusText(QPoint p);

}  // namespace klv
