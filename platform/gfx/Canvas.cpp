#include "platform/gfx/Canvas.h"

#include "platform/core/Caches.h"
#include "platform/gfx/Bitmap.h"
#include "platform/gfx/FontEngine.h"
#include "platform/gfx/Graphic.h"
#include "platform/gfx/TextLayout.h"

#include <QPolygonF>

#include <array>
#include <memory>

namespace klv {

namespace {

QPolygonF ToPolygon(std::span<const TPoint> points) {
    QPolygonF polygon;
    polygon.reserve(static_cast<qsizetype>(points.size()));
    for (const TPoint& p : points) polygon << QPointF(p.X, p.Y);
    return polygon;
}

// The outline rectangle of a figure bounded by (x1, y1)-(x2, y2): the pen runs along the pixels
// x1 and x2 - 1, so the figure covers exactly x1..x2-1 like the platform's.
QRectF FigureRect(int x1, int y1, int x2, int y2) {
    if (x2 < x1) std::swap(x1, x2);
    if (y2 < y1) std::swap(y1, y2);
    return QRectF(x1, y1, std::max(0.0, double(x2) - x1 - 1), std::max(0.0, double(y2) - y1 - 1));
}

// The units [From, To) of a line that can show between the x bounds of a clip, and the x of the
// first one's cell.
struct TShownPart {
    qsizetype From = 0;
    qsizetype To = 0;
    long long Left = 0;
};

// The part of line (its cells starting at `left`) that can show in [clipLeft, clipRight): the
// units whose cells reach into it, plus one on each side for a glyph that overhangs its cell.
// Empty when no cell reaches into the clip. A surrogate pair is kept or dropped whole. Cells are
// placed by the summed advances alone, so the part draws every kept glyph where the whole line
// would: what the clip lets through is the same pixels.
TShownPart ShownPart(const TPlacedLine& line, long long left, int clipLeft, int clipRight) {
    const auto advance = [&line](qsizetype i) { return line.Advances[size_t(i - line.From)]; };
    const auto lowSurrogate = [&line](qsizetype i) {
        return i < line.To && line.Text[i].isLowSurrogate();
    };
    qsizetype i = line.From;
    long long x = left;
    while (i < line.To && x + advance(i) <= clipLeft) x += advance(i++);
    if (i == line.To || x >= clipRight) return {};
    TShownPart part{i, i, x};
    if (part.From > line.From) part.Left -= advance(--part.From);
    if (lowSurrogate(part.From) && part.From > line.From) part.Left -= advance(--part.From);
    while (i < line.To && x < clipRight) x += advance(i++);
    part.To = std::min(i + 1, line.To);
    if (lowSurrogate(part.To)) ++part.To;
    return part;
}

// The lines of the texts laid out last on this thread, by text, width, breaking flags and font.
// A stretching control lays its text out up to three times per record (measuring its band,
// measuring itself, drawing): the lines are found once. The font instance is held, so its
// address stands for it while kept. Long texts are laid out each time rather than kept.
class TKeptLineBreaks {
public:
    static constexpr qsizetype kMaxKeptUnits = 4096;

    const TLineBreaks& Find(const QString& text, int width, unsigned format,
                            const std::shared_ptr<const TFontInstance>& font,
                            const TLayoutMetrics& metrics) {
        const unsigned breaking = format & kLineBreakingFlags;
        TKept& kept = FSlots[SlotOf(text, width)];
        if (kept.Font != font || kept.Width != width || kept.Format != breaking ||
            kept.Text != text) {
            kept.Font = font;
            kept.Width = width;
            kept.Format = breaking;
            kept.Text = text;
            BreakText(text, width, breaking, metrics, kept.Breaks);
        }
        return kept.Breaks;
    }

private:
    struct TKept {
        std::shared_ptr<const TFontInstance> Font;
        int Width = 0;
        unsigned Format = 0;
        QString Text;
        TLineBreaks Breaks;
    };
    static constexpr size_t kSlots = 32;
    // A text is laid out again from the same characters (the caller's copies share them).
    static size_t SlotOf(const QString& text, int width) {
        return ((reinterpret_cast<uintptr_t>(text.constData()) >> 4) ^ size_t(width)) % kSlots;
    }
    std::array<TKept, kSlots> FSlots;
};

// The kept lines of text, or nullptr when they are to be found anew (caches off, a long text).
const TLineBreaks* KeptLineBreaks(const QString& text, int width, unsigned format,
                                  const std::shared_ptr<const TFontInstance>& font,
                                  const TLayoutMetrics& metrics) {
    if (!CachesEnabled() || text.size() > TKeptLineBreaks::kMaxKeptUnits) return nullptr;
    thread_local TKeptLineBreaks kept;
    return &kept.Find(text, width, format, font, metrics);
}

}  // namespace

TCanvas::TCanvas() {
    WireOwnedObjects();
    FTextColor = ColorToRGB(FFont.Color());
}

TCanvas::~TCanvas() = default;

void TCanvas::WireOwnedObjects() {
    FFont.OnChange = [this](TFont&) {
        FFontChanged = true;
        FTextColor = ColorToRGB(FFont.Color());
    };
    FBrush.OnChange = [this](TBrush&) {
        FBkColor = ColorToRGB(FBrush.Color());
        FBkMode = FBrush.Style() == TBrushStyle::bsSolid ? TBackgroundMode::OPAQUE
                                                         : TBackgroundMode::TRANSPARENT;
    };
}

TCanvas::TState TCanvas::CaptureState() const {
    return TState{FFont, FPen, FBrush, FPenPos, FBkMode, FBkColor, FTextColor, FTextAlign, FClip};
}

void TCanvas::ApplyState(const TState& state) {
    FFont.Assign(state.Font);
    FPen.Assign(state.Pen);
    FBrush.Assign(state.Brush);
    FPenPos = state.PenPos;
    FBkMode = state.BkMode;
    FBkColor = state.BkColor;
    FTextColor = state.TextColor;
    FTextAlign = state.TextAlign;
    FClip = state.Clip;
}

void TCanvas::IntersectClipRect(const TRect& rect) {
    FClip = FClip ? IntersectRect(*FClip, rect) : rect;
}

int TCanvas::SaveDC() {
    FSaved.push_back(CaptureState());
    return SaveDepth();
}

bool TCanvas::RestoreDC(int level) {
    const int depth = SaveDepth();
    const int index = level < 0 ? depth + level : level - 1;
    if (level == 0 || index < 0 || index >= depth) return false;
    ApplyState(FSaved[index]);
    FSaved.resize(index);
    return true;
}

void TCanvas::MoveTo(int x, int y) { FPenPos = {x, y}; }

void TCanvas::LineTo(int x, int y) {
    QPainterPath path(QPointF(FPenPos.X, FPenPos.Y));
    path.lineTo(x, y);
    PaintPath(path, false, true);
    FPenPos = {x, y};
}

void TCanvas::Polyline(std::span<const TPoint> points) {
    if (points.size() < 2) return;
    QPainterPath path;
    path.addPolygon(ToPolygon(points));
    PaintPath(path, false, true);
}

void TCanvas::Polygon(std::span<const TPoint> points) {
    if (points.size() < 2) return;
    QPainterPath path;
    path.addPolygon(ToPolygon(points));
    path.closeSubpath();
    PaintPath(path, true, true);
}

void TCanvas::Rectangle(int x1, int y1, int x2, int y2) {
    QPainterPath path;
    path.addRect(FigureRect(x1, y1, x2, y2));
    PaintPath(path, true, true);
}

void TCanvas::RoundRect(int x1, int y1, int x2, int y2, int x3, int y3) {
    QPainterPath path;
    path.addRoundedRect(FigureRect(x1, y1, x2, y2), x3 / 2.0, y3 / 2.0);
    PaintPath(path, true, true);
}

void TCanvas::Ellipse(int x1, int y1, int x2, int y2) {
    QPainterPath path;
    path.addEllipse(FigureRect(x1, y1, x2, y2));
    PaintPath(path, true, true);
}

void TCanvas::FillRect(const TRect& rect) {
    if (rect.IsEmpty()) return;
    QPainterPath path;
    path.addRect(rect.ToQRectF());
    PaintPath(path, true, false);
}

void TCanvas::FrameRect(const TRect& rect) {
    if (rect.IsEmpty()) return;
    QPainterPath path;
    path.setFillRule(Qt::OddEvenFill);
    const QRectF outer = rect.ToQRectF();
    path.addRect(outer);
    if (outer.width() > 2 && outer.height() > 2) path.addRect(outer.adjusted(1, 1, -1, -1));
    PaintPath(path, true, false);
}

void TCanvas::TextOut(int x, int y, const QString& text) {
    ExtTextOut(x, y, 0, nullptr, text, {});
    MoveTo(SaturatedInt((long long)x + TextWidth(text)), y);
}

int TCanvas::DrawText(const QString& text, TRect& rect, unsigned format) {
    const TFontInstance& font = FontInstance();
    const TTextMetric& tm = font.TextMetric();
    const TLayoutMetrics metrics{[&font](char32_t ch) { return font.Advance(ch); }, tm.tmHeight,
                                 tm.tmExternalLeading, tm.tmAveCharWidth, font.AdvanceTable()};
    const TLineBreaks* kept = KeptLineBreaks(text, rect.Width(), format, FFontInstance, metrics);
    const auto place = [&](const std::function<void(const TPlacedLine&)>& each) {
        return kept ? PlaceLines(*kept, rect, format, metrics, each)
                    : PlaceLines(text, rect, format, metrics, each);
    };
    if (format & DT_CALCRECT) {
        const TTextExtent extent = place(nullptr);
        rect.Right = extent.Rect.Right;
        rect.Bottom = extent.Rect.Bottom;
        return extent.Height;
    }
    // Lines are placed by their top-left corner; the reference point follows the text alignment.
    const unsigned vert = FTextAlign & TA_VERTMASK;
    const struct {
        const TRect* Clip;  // null with DT_NOCLIP
        unsigned Options;
        unsigned Horz;  // TA_LEFT, TA_CENTER or TA_RIGHT
        TPoint Origin;  // where a line's top-left at (0, 0) puts its reference point
    } d{(format & DT_NOCLIP) ? nullptr : &rect,
        (format & DT_NOCLIP) ? 0u : ETO_CLIPPED,
        FTextAlign & TA_HORZMASK,
        {rect.Left, rect.Top + (vert == TA_BASELINE ? tm.tmAscent
                                : vert == TA_BOTTOM ? tm.tmHeight
                                                    : 0)}};
    // Clipped, only what can show is recorded: a long text in a small control costs what it shows.
    // Rotated text and text at the current position are drawn whole.
    const bool trim = d.Clip && !(FTextAlign & TA_UPDATECP) && FFont.Orientation() % 3600 == 0;
    return place([this, &d, &tm, trim](const TPlacedLine& line) {
               if (line.From == line.To) return;
               TShownPart part{line.From, line.To, (long long)d.Origin.X + line.X};
               if (trim) {
                   const int top = d.Clip->Top + line.Y;
                   if (top >= d.Clip->Bottom || top + tm.tmHeight <= d.Clip->Top) return;
                   part = ShownPart(line, part.Left, d.Clip->Left, d.Clip->Right);
                   if (part.From == part.To) return;
               }
               const std::span<const int> advances = line.Advances.subspan(
                   size_t(part.From - line.From), size_t(part.To - part.From));
               long long width = 0;
               for (int a : advances) width += a;
               const int x = SaturatedInt(part.Left + (d.Horz == TA_CENTER  ? width / 2
                                                       : d.Horz == TA_RIGHT ? width
                                                                            : 0));
               QString shown = line.Text.mid(part.From, part.To - part.From);
               if (shown.contains(QLatin1Char('\t')))
                   shown.replace(QLatin1Char('\t'), QLatin1Char(' '));  // expanded tabs are blanks
               ExtTextOut(x, d.Origin.Y + line.Y, d.Options, d.Clip, shown, advances);
           })
        .Height;
}

void TCanvas::SetFont(const TFont& font) {
    // Controls set their font before every drawing, mostly the one the canvas has already: then
    // the realized instance stays valid without a look at it.
    const bool keepInstance = CachesEnabled() && !FFontChanged && FFont.SameLogFont(font);
    FFont = font;
    if (keepInstance) FFontChanged = false;
}

const TFontInstance& TCanvas::FontInstance() const {
    if (FFontChanged) {
        if (!CachesEnabled() || !FFontInstance || !FFont.Selects(FFontInstance->LogFont())) {
            FFontInstance = TFontEngine::Instance().Realize(FFont.LogFont());
            ++FFontSerial;
        }
        FFontChanged = false;
    }
    return *FFontInstance;
}

int TCanvas::TextWidth(const QString& text) const { return FontInstance().TextWidth(text); }

int TCanvas::TextHeight(const QString&) const { return FontInstance().TextMetric().tmHeight; }

TSize TCanvas::TextExtent(const QString& text) const { return {TextWidth(text), TextHeight(text)}; }

std::span<const int> TCanvas::ResolveAdvances(const QString& text, std::span<const int> dx,
                                              std::vector<int>& storage) const {
    const auto units = static_cast<std::size_t>(text.size());
    if (dx.size() >= units) return dx.first(units);
    storage = FontInstance().Advances(text);
    std::copy(dx.begin(), dx.end(), storage.begin());
    return storage;
}

void TCanvas::Draw(int x, int y, const TGraphic& graphic) {
    StretchDraw(Bounds(x, y, graphic.Width(), graphic.Height()), graphic);
}

void TCanvas::StretchDraw(const TRect& rect, const TGraphic& graphic) {
    if (!graphic.Empty()) graphic.Draw(*this, rect);
}

void TCanvas::CopyRect(const TRect& dest, const TBitmap& source, const TRect& src) {
    StretchBitmap(dest, source, src);
}

}  // namespace klv
