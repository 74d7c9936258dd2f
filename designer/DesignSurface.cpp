#include "designer/DesignSurface.h"

#include "controls/GuardedCommand.h"
#include "designer/ControlClipboard.h"
#include "designer/KvRuler.h"
#include "platform/gfx/RasterCanvas.h"
#include "platform/gfx/Rect.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

namespace klv {

namespace {

constexpr int kTitleToggleWidth = 13;  // the plus/minus mark at the start of a title
constexpr int kMarkSize = 5;

QRect BoundsOf(const TKlvControl& control) {
    return {control.Left(), control.Top(), control.Width(), control.Height()};
}

}  // namespace

TKlvDesignSurface::TKlvDesignSurface(QWidget* parent) : QWidget(parent) {
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAcceptDrops(true);
}

TKlvDesignSurface::~TKlvDesignSurface() { Detach(); }

void TKlvDesignSurface::Detach() {
    if (!FReport) return;
    FReport->OnDesignerMessage = nullptr;
    FReport->OnRepaintControl = nullptr;
}

void TKlvDesignSurface::SetReport(TKalvento* report) {
    Detach();
    FReport = report;
    FActive = nullptr;
    FCollapsed.clear();
    if (FReport) {
        FReport->OnRepaintControl = [this](TKlvControl& control) { RepaintControl(control); };
        FReport->OnDesignerMessage = [this](TKlvControl*, int message, intptr_t,
                                            intptr_t) -> intptr_t {
            if (message == WMChangeSelected) SelectionChanged();
            return 0;
        };
    }
    ReCreateBands();
}

void TKlvDesignSurface::SetOptions(const TDesignOptions& options) {
    FOptions = options;
    FOptions.GridSize = {NormalizedGridSize(options.GridSize.width()),
                         NormalizedGridSize(options.GridSize.height())};
    update();
}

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
    for (size_t i = 0; i < FStack.size() && i < FRulers.size(); ++i) {
        const QRect area = FStack[i].Area;
        FRulers[i]->setGeometry(0, area.top(), kRulerWidth, area.height());
    }
    const QRect last = FStack.empty() ? QRect() : FStack.back().Splitter;
    setMinimumSize(kRulerWidth + std::max(0, width), last.bottom() + 1);
    resize(minimumSize());
}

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

QRect TKlvDesignSurface::BandAreaRect(int bandIndex) const {
    return bandIndex >= 0 && bandIndex < int(FStack.size()) ? FStack[bandIndex].Area : QRect();
}

QRect TKlvDesignSurface::ControlRect(const TKlvControl& control) const {
    const TKlvBand* band = control.ParentBand();
    if (!band || !FReport) return {};
    const QRect area = BandAreaRect(band->Index());
    return BoundsOf(control).translated(area.topLeft());
}

QRect TKlvDesignSurface::MarkedRect(const TKlvControl& control) const {
    const int grow = control.Frame().Width() + kMarkSize;
    return ControlRect(control).adjusted(-grow, -grow, grow, grow);
}

void TKlvDesignSurface::RepaintBounds(const QRect& bounds) {
    FRepainted += bounds;
    update(bounds);
}

void TKlvDesignSurface::RepaintControl(const TKlvControl& control) {
    if (control.ParentBand())
        RepaintBounds(MarkedRect(control));
    else if (auto* band = dynamic_cast<const TKlvBand*>(&control))
        RepaintBounds(BandAreaRect(band->Index()));
}

QRegion TKlvDesignSurface::TakeRepainted() {
    QRegion out = FRepainted;
    FRepainted = QRegion();
    return out;
}

void TKlvDesignSurface::SelectionChanged() {
    TKlvControl* first = FReport ? FReport->GetFirstSelected() : nullptr;
    if (OnControlStatus) OnControlStatus(first ? ControlStatusText(BoundsOf(*first)) : QString());
    if (OnSelectionChanged) OnSelectionChanged(first);
}

// --- painting ------------------------------------------------------------------------------------

void TKlvDesignSurface::PaintBand(QPainter& painter, int index, const QRect& clip) const {
    const TKlvBand* band = FReport->Bands()[index];
    const TBandPlace& place = FStack[index];
    painter.fillRect(place.Title, palette().color(QPalette::Button));
    painter.setPen(Qt::black);
    QFont font(QStringLiteral("Arial"));
    font.setPointSize(8);
    font.setBold(true);
    painter.setFont(font);
    QString title = QString(9, QLatin1Char(' ')) + band->GetBandName();
    if (!band->Expression().isEmpty()) title += QStringLiteral(" / ") + band->Expression();
    painter.drawText(place.Title, Qt::AlignLeft | Qt::AlignVCenter, title);
    painter.drawText(
        QRect(place.Title.left() + 1, place.Title.top(), kTitleToggleWidth, place.Title.height()),
        Qt::AlignCenter, IsCollapsed(band) ? QStringLiteral("+") : QStringLiteral("-"));
    painter.fillRect(place.Splitter, palette().color(QPalette::Window));
    const QRect area = place.Area;
    if (area.isEmpty() || !area.intersects(clip)) return;
    painter.fillRect(area,
                     band->Selected() ? QColor(0xe8, 0xf0, 0xff) : ToQColor(band->BackColor()));
    if (!FOptions.DisplayGrid) return;
    painter.setPen(QColor(0xc0, 0xc0, 0xc0));
    const QRect dots = area.intersected(clip);
    const int gx = FOptions.GridSize.width(), gy = FOptions.GridSize.height();
    const int firstX = (dots.left() - area.left() + gx - 1) / gx,
              firstY = (dots.top() - area.top() + gy - 1) / gy;
    for (int y = area.top() + firstY * gy; y <= dots.bottom(); y += gy)
        for (int x = area.left() + firstX * gx; x <= dots.right(); x += gx) painter.drawPoint(x, y);
}

void TKlvDesignSurface::PaintMarks(QPainter& painter, const QRect& clip) const {
    for (const TKlvBand* band : FReport->Bands()) {
        if (IsCollapsed(band)) continue;
        for (const TKlvControl* control : band->Objects()) {
            if (!control->Selected() || !MarkedRect(*control).intersects(clip)) continue;
            const QColor colour = control->KlvControlState() == TKlvControlState::scsNothing
                                      ? QColor(Qt::black)
                                      : QColor(Qt::gray);
            const QPoint origin = BandAreaRect(band->Index()).topLeft();
            for (QPoint mark : SelectionMarks(BoundsOf(*control), control->Frame().Width(), false))
                painter.fillRect(QRect(origin + mark - QPoint(2, 2), QSize(kMarkSize, kMarkSize)),
                                 colour);
        }
    }
    if (FRubberBand >= 0) {
        painter.setPen(QPen(Qt::black, 1, Qt::DotLine));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(RubberBandRect(FRubberStart, FRubberEnd)
                             .translated(BandAreaRect(FRubberBand).topLeft()));
    }
}

void TKlvDesignSurface::paintEvent(QPaintEvent* event) {
    const QRect clip = event->rect();
    {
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
            const int saved = canvas.SaveDC();
            canvas.IntersectClipRect(Bounds(area.left(), area.top(), area.width(), area.height()));
            for (TKlvControl* control : band->Objects()) {
                const QRect bounds = ControlRect(*control);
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
    QPainter painter(this);
    PaintMarks(painter, clip);
}

// --- mouse ---------------------------------------------------------------------------------------

TKlvDesignSurface::THit TKlvDesignSurface::HitAt(QPoint p) const {
    THit hit;
    if (!FReport) return hit;
    for (int i = 0; i < int(FStack.size()); ++i) {
        const TBandPlace& place = FStack[i];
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

void TKlvDesignSurface::PressOnArea(const THit& hit, Qt::KeyboardModifiers modifiers) {
    TKlvBand* band = FReport->Bands()[hit.Band];
    const bool shift = modifiers & Qt::ShiftModifier;
    if (FPaletteClass) {
        const TClassInfo* created = FPaletteClass;
        FPaletteClass = nullptr;
        if (OnPaletteReset) OnPaletteReset();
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
        return;
    }
    if (!control->Selected()) {
        if (!shift) FReport->SelectElements(TKlvSelectMode::kvUnSelect);
        control->SetSelected(true);
    } else if (shift) {
        control->SetSelected(false);
    } else {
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

void TKlvDesignSurface::mousePressEvent(QMouseEvent* event) {
    RunGuarded([&] {
        const THit hit = HitAt(event->position().toPoint());
        if (hit.Band < 0 || event->button() != Qt::LeftButton) return;
        TKlvBand* band = FReport->Bands()[hit.Band];
        switch (hit.Part) {
        case THit::hpSplitter:
            FSplitBand = hit.Band;
            FSplitStartY = event->position().toPoint().y();
            FSplitStartHeight = IsCollapsed(band) ? 0 : band->Height();
            break;
        case THit::hpTitle:
            if (hit.Local.x() < kTitleToggleWidth) {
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

void TKlvDesignSurface::MoveActive(QPoint p) {
    TKlvControl* control = FActive;
    TKlvBand* band = control->ParentBand();
    const QRect area = BandAreaRect(band->Index());
    const QPoint local = p - area.topLeft() - QPoint(control->Left(), control->Top());
    const QRect before = MarkedRect(*control);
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
    const TCrossingResult crossing =
        BandCrossing(control->Top(), control->Height(), band->Height(),
                     previous ? previous->Height() : -1, next != nullptr);
    control->SetTop(crossing.Top);
    switch (crossing.Kind) {
    case TBandCrossing::bcToPrevious:
    case TBandCrossing::bcToNext:
        control->MoveToBand(crossing.Kind == TBandCrossing::bcToNext ? next : previous);
        FActive = nullptr;
        break;
    case TBandCrossing::bcGrowBand:
        band->SetHeight(crossing.BandHeight);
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
        if (FSplitBand >= 0) {
            TKlvBand* band = FReport->Bands()[FSplitBand];
            FCollapsed.erase(band);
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
        if (FRubberBand >= 0) {
            const QRect area = BandAreaRect(FRubberBand);
            const QRect before =
                RubberBandRect(FRubberStart, FRubberEnd).translated(area.topLeft());
            FRubberEnd = p - area.topLeft();
            RepaintBounds(
                before.united(RubberBandRect(FRubberStart, FRubberEnd).translated(area.topLeft()))
                    .adjusted(-1, -1, 1, 1));
            return;
        }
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
    for (TKlvControl* control : FReport->Bands()[FRubberBand]->Objects())
        control->SetSelected(RubberBandSelects(rubber, BoundsOf(*control)));
    RepaintBounds(rubber.translated(area.topLeft()).adjusted(-1, -1, 1, 1));
    FRubberBand = -1;
}

void TKlvDesignSurface::mouseReleaseEvent(QMouseEvent* event) {
    RunGuarded([&] {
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

void TKlvDesignSurface::mouseDoubleClickEvent(QMouseEvent* event) { mousePressEvent(event); }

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
        if (event->matches(QKeySequence::Paste)) {
            const TKlvControl* first = FReport->GetFirstSelected();
            return PasteFromClipboard(first && first->ParentBand() ? first->ParentBand()->Index()
                                                                   : 0);
        }
        for (TKlvBand* band : FReport->Bands())
            for (TKlvControl* control : band->Objects()) {
                if (!control->Selected()) continue;
                const QRect before = MarkedRect(*control);
                const QRect bounds =
                    NudgedBounds(BoundsOf(*control), event->key(), event->modifiers());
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

void TKlvDesignSurface::CutToClipboard() {
    CopyToClipboard();
    DeleteSelected();
}

void TKlvDesignSurface::PasteFromClipboard(int bandIndex) {
    TKlvBand* band = FReport ? FReport->GetBand(bandIndex) : nullptr;
    if (!band) return;
    for (TKlvControl* control : TControlClipboard::Instance().Paste(*band))
        RepaintControl(*control);
    if (FPaletteClass) {
        FPaletteClass = nullptr;
        if (OnPaletteReset) OnPaletteReset();
    }
    SelectionChanged();
}

void TKlvDesignSurface::DeleteSelected() {
    if (!FReport) return;
    FActive = nullptr;
    bool bandDeleted = false;
    const auto& bands = FReport->Bands();
    for (int b = int(bands.size()) - 1; b >= 0; --b) {
        TKlvBand* band = bands[b];
        const std::vector<TKlvControl*> objects = band->Objects();
        for (auto it = objects.rbegin(); it != objects.rend(); ++it)
            if ((*it)->Selected() || band->Selected()) {
                RepaintBounds(MarkedRect(**it));
                delete *it;  // leaves Objects by itself
            }
        if (band->Selected()) {
            FCollapsed.erase(band);
            FReport->DeleteBand(b);
            bandDeleted = true;
        }
    }
    if (bandDeleted) ReCreateBands();
    SelectionChanged();
}

void TKlvDesignSurface::ChangeOrder(bool bringToFront) {
    if (!FReport) return;
    for (TKlvBand* band : FReport->Bands()) band->ChangeOrder(bringToFront);
    update();
}

void TKlvDesignSurface::Align(TAlignCommand command) {
    if (!FReport) return;
    std::vector<TAlignItem> items;
    std::vector<TKlvControl*> controls;
    for (TKlvBand* band : FReport->Bands())
        for (TKlvControl* control : band->Objects())
            if (control->Selected()) {
                items.push_back({BoundsOf(*control), BandAreaRect(band->Index()).size()});
                controls.push_back(control);
            }
    const std::vector<QRect> aligned = AlignedBounds(items, command);
    for (size_t i = 0; i < controls.size(); ++i) {
        RepaintBounds(MarkedRect(*controls[i]));
        controls[i]->SetLeft(aligned[i].left());
        controls[i]->SetTop(aligned[i].top());
        RepaintBounds(MarkedRect(*controls[i]));
    }
    SelectionChanged();
}

}  // namespace klv
