/*
 * Shows a report's bands stacked on one widget and turns mouse, keyboard and clipboard input into
 * edits of its controls. Layout computes the title, area and splitter rectangles that painting and
 * HitAt both read, so it must run again after a band is added, removed, resized or collapsed. A
 * press records what is being dragged, moves apply it step by step, and the release clears it.
 * Edits call BeforeChange before touching the model and then repaint. Control positions are
 * relative to their band's area, while painting and mouse points use widget coordinates.
 */
#include "designer/DesignSurface.h"

#include "controls/GuardedCommand.h"
#include "designer/ControlClipboard.h"
#include "designer/KvRuler.h"
#include "designer/PropertyCommands.h"
#include "model/KlvLabel.h"
#include "platform/gfx/RasterCanvas.h"
#include "platform/gfx/Rect.h"
#include "resources/MessageIds.h"
#include "resources/Messages.h"

#include <qdrawutil.h>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

namespace klv {

namespace {

// Clicks at x 0 to 12 of a title toggle the band; the navy triangle starts at 13.
constexpr int kTitleToggleWidth = 13;  // the plus/minus mark at the start of a title
constexpr int kMarkSize = 5;
const QString kNudgeKey = QStringLiteral("nudge");  // a run of keyboard nudges is one edit

// The bounds are in band coordinates, with 0, 0 at the top left of the band's area. They need
// translating by that corner before they are used for painting or repainting.
QRect BoundsOf(const TKlvControl& control) {
    return {control.Left(), control.Top(), control.Width(), control.Height()};
}

// The band's title bar: its name (and group expression) in Arial 8 bold, a raised border, the
// navy triangle and the expand/collapse mark.
void PaintTitle(QPainter& painter, const QRect& r, const TKlvBand& band, bool collapsed,
                const QColor& colour, const QPalette& palette) {
    painter.fillRect(r, colour);
    qDrawShadePanel(&painter, r, palette, false, 1);
    painter.setPen(Qt::black);
    QFont font(QStringLiteral("Arial"));
    font.setPointSize(8);
    font.setBold(true);
    painter.setFont(font);
    // The nine leading spaces keep the text clear of the mark and the triangle at the left end of
    // the bar.
    QString title = QString(9, QLatin1Char(' ')) + band.GetBandName();
    if (!band.Expression().isEmpty()) title += QStringLiteral(" / ") + band.Expression();
    painter.drawText(r, Qt::AlignLeft | Qt::AlignVCenter, title);
    painter.setBrush(QColor(0, 0, 0x80));
    painter.drawPolygon(QPolygon({{r.left() + 13, r.top() + 6},
                                  {r.left() + 23, r.top() + 6},
                                  {r.left() + 18, r.bottom() - 6}}));
    const QRect mark(r.left() + 2, r.top() + 6, 8, 8);
    painter.setBrush(Qt::white);
    painter.setPen(Qt::gray);
    painter.drawRect(mark);
    painter.setPen(Qt::black);
    painter.drawLine(mark.left() + 2, mark.center().y(), mark.right() - 2, mark.center().y());
    // The vertical stroke turns the minus into a plus while the band is collapsed.
    if (collapsed)
        painter.drawLine(mark.center().x(), mark.top() + 2, mark.center().x(), mark.bottom() - 2);
    painter.setBrush(Qt::NoBrush);
}

bool ShowsColumns(TBandType type) {
    switch (type) {
    case TBandType::btColumnHeader:
    case TBandType::btGroupHeader:
    case TBandType::btDetail:
    case TBandType::btGroupFooter:
    case TBandType::btColumnFooter:
    case TBandType::btSubDetail: return true;
    default: return false;
    }
}

}  // namespace

// The lines between the bars (page-wide strips) of a wide design, and, on the bands printed once
// per column, columns 2 and up of every strip hatched, with the column space before each filled.
void TKlvDesignSurface::PaintBarsAndColumns(QPainter& painter, const QRect& area,
                                            const TKlvBand& band) const {
    // A bar or column count below 1 is taken as 1, which also keeps the divisions below from
    // dividing by zero.
    const int bars = std::max(1, FReport->BarNumber());
    const int columns = std::max(1, FReport->ColumnNumber());
    const int space = FReport->ColumnSpace();
    const int strip = area.width() / bars;
    const QColor shadow = palette().color(QPalette::Dark);
    if (columns > 1 && ShowsColumns(band.BandType())) {
        // With one bar, three columns, a space of 20 and an area 700 wide, a column is (700 - 40)
        // / 3 = 220. The loop then hatches from 220 and from 460, each 240 wide, so the last one
        // ends exactly at 700.
        const int columnWidth = (area.width() - (columns - 1) * space) / (columns * bars);
        for (int b = 0; b < bars; ++b)
            for (int c = 1; c < columns; ++c) {
                const int left = area.left() + b * strip + c * (columnWidth + space) - space;
                const QRect column(left, area.top(), columnWidth + space, area.height());
                painter.fillRect(column, QBrush(shadow, Qt::BDiagPattern));
                // The gap is painted over the hatching and is one pixel wider than the space, so
                // columns with a space of 0 are still separated by a one-pixel line.
                painter.fillRect(QRect(left, area.top(), space + 1, area.height()), shadow);
            }
    }
    painter.setPen(Qt::black);
    // The left edge of the first bar needs no line: three bars in a width of 600 get lines at 200
    // and 400.
    for (int b = 1; b < bars; ++b)
        painter.drawLine(area.left() + b * strip, area.top(), area.left() + b * strip,
                         area.bottom());
}

TKlvDesignSurface::TKlvDesignSurface(QWidget* parent) : QWidget(parent) {
    setFocusPolicy(Qt::StrongFocus);
    // Without tracking, moves would arrive only while a button is down, and the hint, cursor and
    // position status could not follow the pointer.
    setMouseTracking(true);
    // Qt does not erase the background with this set, so paintEvent has to cover the whole clip
    // itself; its first fill does that.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAcceptDrops(true);
}

TKlvDesignSurface::~TKlvDesignSurface() { Detach(); }

// The report's callbacks capture this surface, so they are cleared before it goes away or turns to
// another report. FReport is dereferenced here, so the old report must still exist when SetReport
// or the destructor runs.
void TKlvDesignSurface::Detach() {
    if (!FReport) return;
    FReport->OnDesignerMessage = nullptr;
    FReport->OnRepaintControl = nullptr;
}

void TKlvDesignSurface::SetReport(TKalvento* report) {
    Detach();
    FReport = report;
    // FActive and FCollapsed hold pointers into the previous report and are dropped before
    // anything is laid out for the new one.
    FActive = nullptr;
    FCollapsed.clear();
    if (FReport) {
        FReport->OnRepaintControl = [this](TKlvControl& control) { RepaintControl(control); };
        FReport->OnDesignerMessage = [this](TKlvControl*, int message, intptr_t wParam,
                                            intptr_t lParam) {
            return DesignerMessage(message, wParam, lParam);
        };
    }
    ReCreateBands();
}

// Returns 1 only when WMKlvEChangeSelected names a band or object that does not exist; everything
// else, unhandled messages included, returns 0.
intptr_t TKlvDesignSurface::DesignerMessage(int message, intptr_t wParam, intptr_t lParam) {
    switch (message) {
    case WMChangeSelected: SelectionChanged(); break;
    case WMInsertedControl:
        // PressOnArea clears FPaletteClass before it inserts, so a message caused by that
        // insertion stops here and OnPaletteReset is not called twice.
        if (!FPaletteClass) break;
        FPaletteClass = nullptr;
        if (OnPaletteReset) OnPaletteReset();
        break;
    case WMClipboard:  // wParam: 0 cut, 1 copy, 2 paste into band lParam, 3 delete
        if (wParam == 0) CutToClipboard();
        if (wParam == 1) CopyToClipboard();
        if (wParam == 2) PasteFromClipboard(int(lParam));
        if (wParam == 3) DeleteSelected();
        break;
    case WMKlvEChangeSelected: {
        // wParam is a band index. A negative lParam selects the band itself, 0 and up one of its
        // objects. Both lookups come before the old selection is cleared, so an index that finds
        // nothing leaves the selection alone.
        TKlvBand* band = FReport->GetBand(int(wParam));
        if (!band) return 1;
        TKlvControl* target = lParam < 0 ? band : band->Object(int(lParam));
        if (!target) return 1;
        FReport->SelectElements(TKlvSelectMode::kvUnSelect);
        target->SetSelected(true);
        SelectionChanged();
        break;
    }
    case WMBandChanged: ReCreateBands(); break;
    default: break;
    }
    return 0;
}

void TKlvDesignSurface::SetOptions(const TDesignOptions& options) {
    // The grid steps are normalized on the way in because PaintBand divides by them and advances
    // its loops by them, so neither may be 0.
    FOptions = options;
    FOptions.GridSize = {NormalizedGridSize(options.GridSize.width()),
                         NormalizedGridSize(options.GridSize.height())};
    update();
}

// A collapsed band is stacked with height 0 while its Height in the model stays as it is, so
// expanding it brings the old size back.
void TKlvDesignSurface::Layout() {
    std::vector<int> heights;
    int width = 0;
    if (FReport) {
        const TKlvPrinter& page = FReport->PrinterSetting();
        width = DesignWidth(page.PageWidthPixels(), page.GetPageOffsetLeft(),
                            page.GetPageOffsetRight(), FReport->BarNumber());
        for (const TKlvBand* band : FReport->Bands())
            heights.push_back(IsCollapsed(band) ? 0 : band->Height());
    }
    FStack = BandStack(heights, std::max(0, width));
    // Rulers and places are paired by index. The second bound matters when Layout runs while the
    // number of bands differs from the number of rulers made by the last ReCreateBands.
    for (size_t i = 0; i < FStack.size() && i < FRulers.size(); ++i) {
        const QRect area = FStack[i].Area;
        FRulers[i]->setGeometry(0, area.top(), kRulerWidth, area.height());
    }
    // QRect::bottom is the last row inside the rectangle, so a splitter ending in row 299 gives a
    // height of 300. A default QRect has bottom -1, which gives 0 for an empty stack.
    const QRect last = FStack.empty() ? QRect() : FStack.back().Splitter;
    setMinimumSize(kRulerWidth + std::max(0, width), last.bottom() + 1);
    resize(minimumSize());
}

// Makes one ruler per band, in band order, and only then calls Layout, which positions them.
// Needed whenever bands come, go or change order, since FStack and FRulers are indexed by band.
void TKlvDesignSurface::ReCreateBands() {
    for (TKvRuler* ruler : FRulers) delete ruler;
    FRulers.clear();
    if (FReport) {
        for (size_t i = 0; i < FReport->Bands().size(); ++i) {
            auto* ruler = new TKvRuler(this);
            ruler->SetDirection(TKvDirection::kvdVerticalLeft);
            ruler->SetMeasure(FMeasure);
            ruler->SetPosition(-1);
            ruler->show();
            FRulers.push_back(ruler);
        }
    }
    Layout();
    update();
    if (OnBandsChanged) OnBandsChanged();
}

void TKlvDesignSurface::SetRulerMeasure(TKvMeasure measure) {
    FMeasure = measure;
    for (TKvRuler* ruler : FRulers) ruler->SetMeasure(measure);
}

// An index outside the stack gives an empty rectangle with its corner at 0, 0, so callers can
// translate by it without checking first.
QRect TKlvDesignSurface::BandAreaRect(int bandIndex) const {
    return bandIndex >= 0 && bandIndex < int(FStack.size()) ? FStack[bandIndex].Area : QRect();
}

// Uses the size stored in the control; ShownBounds is the one that includes the extra height of a
// stretching label.
QRect TKlvDesignSurface::ControlRect(const TKlvControl& control) const {
    const TKlvBand* band = control.ParentBand();
    if (!band || !FReport) return {};
    const QRect area = BandAreaRect(band->Index());
    return BoundsOf(control).translated(area.topLeft());
}

// A stretching label is shown at its measured height when that exceeds its own. A label 20 high
// whose text needs 34 is shown 34 high; one whose text needs 12 stays at 20. Other controls keep
// their stored bounds.
QRect TKlvDesignSurface::ShownBounds(const TKlvControl& control) const {
    const QRect bounds = BoundsOf(control);
    const auto* label = dynamic_cast<const TKlvLabel*>(&control);
    if (!label || !label->Stretch() || !control.ParentBand()) return bounds;
    // The one-pixel image only gives the canvas a device to measure on; nothing from it reaches
    // the screen.
    QImage device(1, 1, QImage::Format_ARGB32_Premultiplied);
    TRasterCanvas canvas(&device);
    TRect rect = Bounds(0, 0, bounds.width(), bounds.height());
    // Measuring (DT_CALCRECT) changes nothing of the control: no value is recorded, nothing drawn.
    const int height = const_cast<TKlvLabel*>(label)->Draw(
        canvas, rect, control.ParentBand()->Height(), DT_CALCRECT);
    return height > bounds.height() ? QRect(bounds.topLeft(), QSize(bounds.width(), height))
                                    : bounds;
}

// The rectangle to repaint for a control, with room for its frame and selection marks. A control
// at 10, 20 sized 100 by 30, with a frame width of 1, in an area starting at 40, 60, grows by 6 on
// each side to 44, 74 sized 112 by 42.
QRect TKlvDesignSurface::MarkedRect(const TKlvControl& control) const {
    const TKlvBand* band = control.ParentBand();
    if (!band) return {};
    const int grow = control.Frame().Width() + kMarkSize;
    return ShownBounds(control)
        .translated(BandAreaRect(band->Index()).topLeft())
        .adjusted(-grow, -grow, grow, grow);
}

// Schedules the paint and also adds the rectangle to FRepainted until TakeRepainted fetches it.
// Plain update() calls elsewhere in this class are not recorded there.
void TKlvDesignSurface::RepaintBounds(const QRect& bounds) {
    FRepainted += bounds;
    update(bounds);
}

// A control inside a band repaints its marked rectangle. A band has its whole area repainted, and
// a control that is neither in a band nor a band itself has no place here, so nothing happens.
void TKlvDesignSurface::RepaintControl(const TKlvControl& control) {
    if (control.ParentBand())
        RepaintBounds(MarkedRect(control));
    else if (auto* band = dynamic_cast<const TKlvBand*>(&control))
        RepaintBounds(BandAreaRect(band->Index()));
}

// Hands over what has gathered since the last call and starts again from an empty region.
QRegion TKlvDesignSurface::TakeRepainted() {
    QRegion out = FRepainted;
    FRepainted = QRegion();
    return out;
}

// Reports the first selected control to both listeners. With no selection the status text is empty
// and OnSelectionChanged receives null, so listeners must accept that.
void TKlvDesignSurface::SelectionChanged() {
    TKlvControl* first = FReport ? FReport->GetFirstSelected() : nullptr;
    if (OnControlStatus) OnControlStatus(first ? ControlStatusText(BoundsOf(*first)) : QString());
    if (OnSelectionChanged) OnSelectionChanged(first);
}

// --- painting ------------------------------------------------------------------------------------

void TKlvDesignSurface::PaintBand(QPainter& painter, int index, const QRect& clip) const {
    const TKlvBand* band = FReport->Bands()[index];
    const TBandPlace& place = FStack[index];
    // The title and splitter are drawn before the area is looked at, because a collapsed band
    // still shows both and leaves at the check below with an empty area.
    PaintTitle(painter, place.Title, *band, IsCollapsed(band), ToQColor(FOptions.Color), palette());
    painter.fillRect(place.Splitter, ToQColor(FOptions.Color));
    const QRect area = place.Area;
    if (area.isEmpty() || !area.intersects(clip)) return;
    painter.fillRect(area,
                     band->Selected() ? QColor(0xe8, 0xf0, 0xff) : ToQColor(band->BackColor()));
    PaintBarsAndColumns(painter, area, *band);
    qDrawShadePanel(&painter, area, palette(), false, 1);
    if (!FOptions.DisplayGrid) return;
    painter.setPen(QColor(0xc0, 0xc0, 0xc0));
    const QRect dots = area.intersected(clip);
    const int gx = FOptions.GridSize.width(), gy = FOptions.GridSize.height();
    // Finds the first grid point inside the clip by rounding up, so dots stay anchored to the area
    // however small the repainted part is. With the area at 30, the clip at 45 and a step of 8,
    // (15 + 7) / 8 = 2, and the first dot is at 46.
    const int firstX = (dots.left() - area.left() + gx - 1) / gx,
              firstY = (dots.top() - area.top() + gy - 1) / gy;
    for (int y = area.top() + firstY * gy; y <= dots.bottom(); y += gy)
        for (int x = area.left() + firstX * gx; x <= dots.right(); x += gx) painter.drawPoint(x, y);
}

void TKlvDesignSurface::PaintMarks(QPainter& painter, const QRect& clip) const {
    for (const TKlvBand* band : FReport->Bands()) {
        if (IsCollapsed(band)) continue;
        for (const TKlvControl* control : band->Objects()) {
            // MarkedRect is tested rather than the plain bounds, since marks reach past the
            // control and may be in the clip when the control is not.
            if (!control->Selected() || !MarkedRect(*control).intersects(clip)) continue;
            // Marks are black at rest and gray while the control is being moved or resized.
            const QColor colour = control->KlvControlState() == TKlvControlState::scsNothing
                                      ? QColor(Qt::black)
                                      : QColor(Qt::gray);
            const QPoint origin = BandAreaRect(band->Index()).topLeft();
            // Each 5 by 5 mark is centred on its point by stepping back 2: a point at 10, 10 fills
            // 8 to 12 both ways.
            for (QPoint mark : SelectionMarks(BoundsOf(*control), control->Frame().Width(), false))
                painter.fillRect(QRect(origin + mark - QPoint(2, 2), QSize(kMarkSize, kMarkSize)),
                                 colour);
        }
    }
    // FRubberBand is the index of the band the drag started in, or -1 when there is none. The
    // rectangle's points are relative to that band's area.
    if (FRubberBand >= 0) {
        painter.setPen(QPen(Qt::black, 1, Qt::DotLine));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(RubberBandRect(FRubberStart, FRubberEnd)
                             .translated(BandAreaRect(FRubberBand).topLeft()));
    }
}

// Paints in three passes: bands with their grid, then the controls, then marks and the rubber band
// on top. The order is what keeps marks visible over neighbouring controls.
void TKlvDesignSurface::paintEvent(QPaintEvent* event) {
    const QRect clip = event->rect();
    {
        // Qt allows one active painter per widget, so this one is confined to its block and ends
        // before the canvas starts on the same widget.
        QPainter painter(this);
        painter.fillRect(clip, QColor(0x80, 0x80, 0x80));
        if (!FReport) return;
        for (int i = 0; i < int(FStack.size()); ++i)
            if (FStack[i].Panel.united(FStack[i].Splitter).intersects(clip))
                PaintBand(painter, i, clip);
    }
    {
        // The controls draw themselves exactly as on the page: the canvas generation uses.
        TRasterCanvas canvas(this);
        for (int i = 0; i < int(FStack.size()); ++i) {
            const TKlvBand* band = FReport->Bands()[i];
            if (IsCollapsed(band) || !FStack[i].Area.intersects(clip)) continue;
            const QRect area = FStack[i].Area;
            // Clipping to the area stops a control that hangs over its band from painting on the
            // next title. The state is restored after each band, because clips intersect and a
            // second area would otherwise leave nothing to draw in.
            const int saved = canvas.SaveDC();
            canvas.IntersectClipRect(Bounds(area.left(), area.top(), area.width(), area.height()));
            for (TKlvControl* control : band->Objects()) {
                const QRect bounds = ShownBounds(*control).translated(area.topLeft());
                if (!control->Visible() || !bounds.intersects(clip)) continue;
                TRect rect = Bounds(bounds.left(), bounds.top(), bounds.width(), bounds.height());
                try {
                    control->Draw(canvas, rect, band->Height(), 0);
                } catch (const std::exception&) {
                    // A control that cannot draw (a picture gone bad) leaves its place empty
                    // rather than stopping the whole surface's painting.
                }
            }
            canvas.RestoreDC(saved);
        }
    }
    // This painter does not have the bands' clips, so a mark on a control at the very edge of an
    // area is drawn whole.
    QPainter painter(this);
    PaintMarks(painter, clip);
}

// --- mouse ---------------------------------------------------------------------------------------

TKlvDesignSurface::THit TKlvDesignSurface::HitAt(QPoint p) const {
    THit hit;
    if (!FReport) return hit;
    for (int i = 0; i < int(FStack.size()); ++i) {
        const TBandPlace& place = FStack[i];
        // Local stays unset for a splitter; the drag works from the widget's y coordinate instead.
        if (place.Splitter.contains(p)) {
            hit.Band = i;
            hit.Part = THit::hpSplitter;
            return hit;
        }
        if (place.Title.contains(p)) {
            hit.Band = i;
            hit.Part = THit::hpTitle;
            hit.Local = p - place.Title.topLeft();
            return hit;
        }
        if (place.Area.contains(p)) {
            hit.Band = i;
            hit.Part = THit::hpArea;
            hit.Local = p - place.Area.topLeft();
            const auto& objects = FReport->Bands()[i]->Objects();
            // Objects are painted first to last, so searching backwards finds the one on top. The
            // bounds are one pixel larger to the right and below: with left 10 and width 50, x 60
            // still hits.
            for (auto it = objects.rbegin(); it != objects.rend(); ++it)
                if ((*it)->Visible() && BoundsOf(**it).adjusted(0, 0, 1, 1).contains(hit.Local)) {
                    hit.Control = *it;
                    break;
                }
            return hit;
        }
    }
    return hit;
}

// A press on the area has three outcomes: with a palette class armed it inserts a new control, on
// empty ground it starts a rubber band, and on a control it selects, unselects or starts a drag.
void TKlvDesignSurface::PressOnArea(const THit& hit, Qt::KeyboardModifiers modifiers) {
    TKlvBand* band = FReport->Bands()[hit.Band];
    const bool shift = modifiers & Qt::ShiftModifier;
    if (FPaletteClass) {
        // The class is copied out first because FPaletteClass is cleared before the insertion.
        // Clearing it early also makes the palette good for one control per choice.
        const TClassInfo* created = FPaletteClass;
        FPaletteClass = nullptr;
        if (OnPaletteReset) OnPaletteReset();
        BeforeChange();
        const int index = band->AddElement(*created);
        if (TKlvControl* control = band->Object(index)) {
            control->SetLeft(hit.Local.x());
            control->SetTop(hit.Local.y());
            FReport->SelectElements(TKlvSelectMode::kvUnSelect);
            control->SetSelected(true);
            RepaintControl(*control);
        }
        return;
    }
    TKlvControl* control = hit.Control;
    if (!control) {
        if (!shift) FReport->SelectElements(TKlvSelectMode::kvUnSelect);
        FRubberBand = hit.Band;
        FRubberStart = FRubberEnd = hit.Local;
        // Shift is remembered from the press, as EndRubberBand decides by it whether a plain click
        // unselects the band.
        FRubberShift = shift;
        return;
    }
    // A press on an unselected control only selects it and leaves FActive unset. Dragging needs a
    // press on a control that is already selected.
    if (!control->Selected()) {
        if (!shift) FReport->SelectElements(TKlvSelectMode::kvUnSelect);
        control->SetSelected(true);
    } else if (shift) {
        control->SetSelected(false);
    } else {
        // The pointer's place within the control decides the drag: on a handle it resizes,
        // anywhere else it moves, with the grab point kept so that MoveActive can hold the control
        // at the same spot under the pointer.
        const QPoint local = hit.Local - QPoint(control->Left(), control->Top());
        control->KlvControlResize = HandleAt(local, {control->Width(), control->Height()});
        if (control->KlvControlResize != TKlvControlResize::scrNone) {
            control->SetKlvControlState(TKlvControlState::scsResize);
        } else {
            control->StartMouseDownX = local.x();
            control->StartMouseDownY = local.y();
            control->SetKlvControlState(TKlvControlState::scsMove);
        }
        FActive = control;
        RepaintControl(*control);
    }
}

void TKlvDesignSurface::PressRight(const THit& hit, QPoint global) {
    TKlvControl* component = hit.Control ? hit.Control : FReport->Bands()[hit.Band];
    // A right click on a control that is already selected keeps the whole selection; on an
    // unselected one it becomes the only one selected.
    if (!component->Selected()) {
        FReport->SelectElements(TKlvSelectMode::kvUnSelect);
        component->SetSelected(true);
    }
    if (OnPopup) OnPopup(component, global);
}

void TKlvDesignSurface::mousePressEvent(QMouseEvent* event) {
    RunGuarded([&] {
        const THit hit = HitAt(event->position().toPoint());
        if (hit.Band < 0) return;
        // Right clicks count only on a band's area. On a title or splitter they end at the next
        // check and do nothing.
        if (event->button() == Qt::RightButton && hit.Part == THit::hpArea)
            return PressRight(hit, event->globalPosition().toPoint());
        if (event->button() != Qt::LeftButton) return;
        // Rearms BeforeDragChange for the drag that may follow this press.
        FDragChanged = false;
        TKlvBand* band = FReport->Bands()[hit.Band];
        switch (hit.Part) {
        case THit::hpSplitter:
            FSplitBand = hit.Band;
            FSplitStartY = event->position().toPoint().y();
            // A collapsed band is shown with height 0, so the drag starts from 0 rather than from
            // its stored height.
            FSplitStartHeight = IsCollapsed(band) ? 0 : band->Height();
            break;
        case THit::hpTitle:
            if (hit.Local.x() < kTitleToggleWidth) {
                // erase returns how many entries it removed, so 0 means the band was expanded and
                // is now entered as collapsed.
                if (!FCollapsed.erase(band)) FCollapsed.insert(band);
                Layout();
                update();
            }
            break;
        case THit::hpArea: PressOnArea(hit, event->modifiers()); break;
        case THit::hpNone: break;
        }
    });
}

// Applies one mouse move to the dragged control, then lets BandCrossing decide whether it stays,
// enters a neighbouring band or makes its own band taller.
void TKlvDesignSurface::MoveActive(QPoint p) {
    TKlvControl* control = FActive;
    TKlvBand* band = control->ParentBand();
    const QRect area = BandAreaRect(band->Index());
    const QPoint local = p - area.topLeft() - QPoint(control->Left(), control->Top());
    // Taken before the bounds change, so the place the control leaves is repainted as well as the
    // one it reaches.
    const QRect before = MarkedRect(*control);
    BeforeDragChange();
    if (control->KlvControlState() == TKlvControlState::scsResize) {
        const QRect bounds = ResizedBounds(BoundsOf(*control), control->KlvControlResize, local);
        control->SetLeft(bounds.left());
        control->SetTop(bounds.top());
        control->SetWidth(bounds.width());
        control->SetHeight(bounds.height());
    } else {
        const QPoint moved = MovedPosition({control->Left(), control->Top()}, local,
                                           {control->StartMouseDownX, control->StartMouseDownY},
                                           FOptions.SnapToGrid, FOptions.GridSize);
        control->SetLeft(moved.x());
        control->SetTop(moved.y());
    }
    RepaintBounds(before);
    const int index = band->Index();
    const auto& bands = FReport->Bands();
    TKlvBand* previous = index > 0 ? bands[index - 1] : nullptr;
    TKlvBand* next = index + 1 < int(bands.size()) ? bands[index + 1] : nullptr;
    // A previous height of -1 says there is no band above; 0 would not do, because a band can have
    // that height.
    const TCrossingResult crossing =
        BandCrossing(control->Top(), control->Height(), band->Height(),
                     previous ? previous->Height() : -1, next != nullptr);
    control->SetTop(crossing.Top);
    switch (crossing.Kind) {
    case TBandCrossing::bcToPrevious:
    case TBandCrossing::bcToNext:
        control->MoveToBand(crossing.Kind == TBandCrossing::bcToNext ? next : previous);
        // Entering another band ends the drag: later moves with the button down only track the
        // pointer. The local pointer still serves for the repaint below.
        FActive = nullptr;
        break;
    case TBandCrossing::bcGrowBand:
        band->SetHeight(crossing.BandHeight);
        // A taller band pushes down everything beneath it, so the stack is recomputed and the
        // whole surface repainted, not just the control.
        Layout();
        update();
        break;
    case TBandCrossing::bcStay: break;
    }
    RepaintBounds(MarkedRect(*control));
    if (OnControlStatus) OnControlStatus(ControlStatusText(BoundsOf(*control)));
}

void TKlvDesignSurface::mouseMoveEvent(QMouseEvent* event) {
    RunGuarded([&] {
        const QPoint p = event->position().toPoint();
        // A splitter drag takes precedence over a control drag, and both return before the hover
        // work, so hint, cursor and position status stand still during them.
        if (FSplitBand >= 0) {
            TKlvBand* band = FReport->Bands()[FSplitBand];
            BeforeDragChange();
            FCollapsed.erase(band);
            // Counted from the press, not from the last move, so rounding or clamping does not add
            // up. Pressed at y 200 on a band 80 high, y 230 gives 110, and y 100 gives -20, which
            // becomes 0.
            band->SetHeight(std::max(0, FSplitStartHeight + p.y() - FSplitStartY));
            Layout();
            update();
            return;
        }
        if (FActive) {
            MoveActive(p);
            return;
        }
        const THit hit = HitAt(p);
        if (OnMouseStatus && hit.Part == THit::hpArea) OnMouseStatus(MouseStatusText(hit.Local));
        ShowHint(hit);
        if (FRubberBand >= 0) {
            const QRect area = BandAreaRect(FRubberBand);
            // The old and new rectangles are repainted together to wipe the previous outline. One
            // extra pixel is added around them because a one-pixel outline is drawn just outside
            // the right and bottom of a QRect.
            const QRect before =
                RubberBandRect(FRubberStart, FRubberEnd).translated(area.topLeft());
            FRubberEnd = p - area.topLeft();
            RepaintBounds(
                before.united(RubberBandRect(FRubberStart, FRubberEnd).translated(area.topLeft()))
                    .adjusted(-1, -1, 1, 1));
            return;
        }
        // The arrow is the default, and a splitter gets the split cursor. Handles matter only on a
        // selected control, since only there would a press start a resize.
        Qt::CursorShape shape = hit.Part == THit::hpSplitter ? Qt::SplitVCursor : Qt::ArrowCursor;
        if (hit.Control && hit.Control->Selected()) {
            const QPoint local = hit.Local - QPoint(hit.Control->Left(), hit.Control->Top());
            shape = HandleCursor(HandleAt(local, {hit.Control->Width(), hit.Control->Height()}));
        }
        setCursor(shape);
    });
}

void TKlvDesignSurface::EndRubberBand(QPoint p) {
    const QRect area = BandAreaRect(FRubberBand);
    FRubberEnd = p - area.topLeft();
    const QRect rubber = RubberBandRect(FRubberStart, FRubberEnd);
    TKlvBand* band = FReport->Bands()[FRubberBand];
    // A click without a drag is a click on the band: it selects the band (Shift on a selected
    // band unselects it). A drag selects controls only, so Delete after it keeps the band.
    if (FRubberStart == FRubberEnd) band->SetSelected(!(FRubberShift && band->Selected()));
    // Runs for a plain click too, so each control of this band has its selection set by the
    // rectangle; controls in other bands are not touched.
    for (TKlvControl* control : band->Objects())
        control->SetSelected(RubberBandSelects(rubber, BoundsOf(*control)));
    RepaintBounds(rubber.translated(area.topLeft()).adjusted(-1, -1, 1, 1));
    FRubberBand = -1;
}

void TKlvDesignSurface::mouseReleaseEvent(QMouseEvent* event) {
    RunGuarded([&] {
        // The state of the drag is cleared on release of any button, whichever kind of drag it
        // was. The control returns to scsNothing so that its marks turn black again.
        FSplitBand = -1;
        if (FActive) {
            FActive->SetKlvControlState(TKlvControlState::scsNothing);
            FActive->StartMouseDownX = FActive->StartMouseDownY = 0;
            RepaintControl(*FActive);
            FActive = nullptr;
        }
        if (FRubberBand >= 0) EndRubberBand(event->position().toPoint());
    });
}

// Qt sends a double click in place of the second press, so cases not handled here are passed on to
// mousePressEvent. Otherwise a quick second press on a splitter would be lost.
void TKlvDesignSurface::mouseDoubleClickEvent(QMouseEvent* event) {
    RunGuarded([&] {
        const THit hit = HitAt(event->position().toPoint());
        if (hit.Band < 0 || event->button() != Qt::LeftButton ||
            (hit.Part != THit::hpArea && hit.Part != THit::hpTitle))
            return mousePressEvent(event);
        // Ensures that the release following the double click does not finish a rubber band.
        FRubberBand = -1;
        TKlvControl* component = hit.Control ? hit.Control : FReport->Bands()[hit.Band];
        if (OnEditControl) OnEditControl(component);
    });
}

void TKlvDesignSurface::ShowHint(const THit& hit) {
    QString hint;
    if (hit.Part == THit::hpSplitter)
        hint = QString(GetString(FReport->GetLanguageShift(), msg::ChangeBandHeight))
                   .replace(QStringLiteral("%s"), FReport->Bands()[hit.Band]->GetBandName());
    else if (hit.Control)
        hint = hit.Control->Hint();
    // Moves arrive constantly, so OnHint is called only when the text differs. Leaving a control
    // for empty ground gives an empty text, which tells the listener to drop the hint.
    if (hint == FHint) return;
    FHint = hint;
    if (OnHint) OnHint(hint);
}

void TKlvDesignSurface::BeforeChange(const QString& mergeKey) {
    if (OnBeforeChange) OnBeforeChange(mergeKey);
}

// Called on every move of a drag but passes on only the first, so a drag of fifty moves is
// announced once and a press without a move not at all.
void TKlvDesignSurface::BeforeDragChange() {
    if (FDragChanged) return;
    FDragChanged = true;
    BeforeChange();
}

// --- keyboard and commands -----------------------------------------------------------------------

void TKlvDesignSurface::keyPressEvent(QKeyEvent* event) {
    RunGuarded([&] {
        if (!FReport) return;
        if (event->key() == Qt::Key_Delete) {
            DeleteSelected();
            return;
        }
        if (event->matches(QKeySequence::Copy)) return CopyToClipboard();
        if (event->matches(QKeySequence::Cut)) return CutToClipboard();
        if (event->matches(QKeySequence::Paste)) return PasteFromClipboard(PasteBand());
        bool nudged = false;
        // Each selected control in every band is nudged by the same key. Keys that leave the
        // bounds unchanged fall through without an edit.
        for (TKlvBand* band : FReport->Bands())
            for (TKlvControl* control : band->Objects()) {
                if (!control->Selected()) continue;
                const QRect before = MarkedRect(*control);
                const QRect bounds =
                    NudgedBounds(BoundsOf(*control), event->key(), event->modifiers());
                if (bounds == BoundsOf(*control)) continue;
                // Announced just before the first control that really changes, and once per key
                // press however many controls are selected.
                if (!nudged) BeforeChange(kNudgeKey);
                nudged = true;
                control->SetLeft(bounds.left());
                control->SetTop(bounds.top());
                control->SetWidth(bounds.width());
                control->SetHeight(bounds.height());
                RepaintBounds(before.united(MarkedRect(*control)));
            }
        SelectionChanged();
    });
}

void TKlvDesignSurface::CopyToClipboard() {
    if (FReport) TControlClipboard::Instance().Copy(FReport->Bands());
}

// The copy must come first, as DeleteSelected destroys the controls. Only the deletion announces a
// change.
void TKlvDesignSurface::CutToClipboard() {
    CopyToClipboard();
    DeleteSelected();
}

// Pastes go to the band holding the first selected control. Band 0 is used when nothing is
// selected or the selected item has no parent band.
int TKlvDesignSurface::PasteBand() const {
    const TKlvControl* first = FReport ? FReport->GetFirstSelected() : nullptr;
    return first && first->ParentBand() ? first->ParentBand()->Index() : 0;
}

void TKlvDesignSurface::PasteFromClipboard(int bandIndex) {
    TKlvBand* band = FReport ? FReport->GetBand(bandIndex) : nullptr;
    // Checked before BeforeChange, so pasting an empty clipboard or into a missing band is not
    // announced as an edit.
    if (!band || TControlClipboard::Instance().IsEmpty()) return;
    BeforeChange();
    for (TKlvControl* control : TControlClipboard::Instance().Paste(*band))
        RepaintControl(*control);
    // Pasting cancels a class armed in the palette, so the next click does not insert a control as
    // well.
    if (FPaletteClass) {
        FPaletteClass = nullptr;
        if (OnPaletteReset) OnPaletteReset();
    }
    SelectionChanged();
}

// Deletes selected controls, and selected bands together with all their controls. Nothing is
// announced when the selection is empty.
void TKlvDesignSurface::DeleteSelected() {
    if (!FReport) return;
    if (!HasSelection(*FReport)) return;
    BeforeChange();
    // The control being dragged may be among those deleted below, so the drag is given up first.
    FActive = nullptr;
    bool bandDeleted = false;
    const auto& bands = FReport->Bands();
    // Runs from the last band down so that deleting band b leaves the indexes still to be visited
    // unchanged.
    for (int b = int(bands.size()) - 1; b >= 0; --b) {
        TKlvBand* band = bands[b];
        // A copy, because each deleted control removes itself from the band's own list while this
        // loop is running.
        const std::vector<TKlvControl*> objects = band->Objects();
        for (auto it = objects.rbegin(); it != objects.rend(); ++it)
            if ((*it)->Selected() || band->Selected()) {
                RepaintBounds(MarkedRect(**it));
                delete *it;  // leaves Objects by itself
            }
        if (band->Selected()) {
            // FCollapsed is keyed by pointer, so the entry goes before the band does.
            FCollapsed.erase(band);
            FReport->DeleteBand(b);
            bandDeleted = true;
        }
    }
    // Deleting a band shifts the indexes of those after it, so rulers and stack are rebuilt.
    // Deleting controls alone needs only the repaints above.
    if (bandDeleted) ReCreateBands();
    SelectionChanged();
}

void TKlvDesignSurface::ChangeOrder(bool bringToFront) {
    if (!FReport || !HasSelection(*FReport)) return;
    BeforeChange();
    // Every band is asked to reorder its own objects. Since the order decides both painting and
    // hits, the surface is repainted as a whole.
    for (TKlvBand* band : FReport->Bands()) band->ChangeOrder(bringToFront);
    update();
}

void TKlvDesignSurface::Align(TAlignCommand command) {
    if (!FReport) return;
    // The two lists are filled side by side, so items[i] always describes controls[i]. All are
    // gathered before any moves, because AlignedBounds gets the original bounds of the whole
    // selection.
    std::vector<TAlignItem> items;
    std::vector<TKlvControl*> controls;
    for (TKlvBand* band : FReport->Bands())
        for (TKlvControl* control : band->Objects())
            if (control->Selected()) {
                // Bounds are relative to each control's own band, and the area's size goes with
                // them.
                items.push_back({BoundsOf(*control), BandAreaRect(band->Index()).size()});
                controls.push_back(control);
            }
    if (controls.empty()) return;
    BeforeChange();
    const std::vector<QRect> aligned = AlignedBounds(items, command);
    for (size_t i = 0; i < controls.size(); ++i) {
        // Repainted before and after the move, so both the old and the new place are refreshed.
        // Only the position is taken from the result; the size stays.
        RepaintBounds(MarkedRect(*controls[i]));
        controls[i]->SetLeft(aligned[i].left());
        controls[i]->SetTop(aligned[i].top());
        RepaintBounds(MarkedRect(*controls[i]));
    }
    SelectionChanged();
}

}  // namespace klv
