/*
 * Turns canvas drawing calls into metafile records. FFile mirrors what the file has selected and
 * set so far; before a drawing record, the Sync methods compare it with the canvas's current font,
 * pen, brush and colours and write only the differences. Realize supplies handles for non-stock
 * objects from one cache per kind, and Select makes them current. SaveDC and RestoreDC keep a
 * stack of FFile copies in step with the levels in the file. The bytes reach the metafile only in
 * the destructor, so the metafile must outlive the canvas.
 */
#include "platform/gfx/MetafileCanvas.h"

#include "platform/gfx/Bitmap.h"
#include "platform/gfx/FontEngine.h"
#include "platform/gfx/Metafile.h"
#include "platform/gfx/Screen.h"

#include <algorithm>
#include <cmath>

namespace klv {

namespace {

// The file state starts with this value, so no fill-mode record is written until a path needs
// winding fill.
constexpr uint32_t kFillAlternate = 1;
constexpr uint32_t kFillWinding = 2;

// Callers may give box corners in any order; bounds need them sorted, so (10, 8) and (2, 3) become
// {2, 3, 10, 8}.
TRect Normalized(int x1, int y1, int x2, int y2) {
    return {std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)};
}

// The half-open rectangle covering every point, one pixel wide at least.
TRect PointsBounds(std::span<const TPoint> points) {
    // Reads points[0] unconditionally, so the span must not be empty; the callers return early for
    // fewer than two points. Points (3, 5) and (10, 2) give {3, 2, 11, 6}.
    TRect r{points[0].X, points[0].Y, points[0].X + 1, points[0].Y + 1};
    for (TPoint p : points)
        r = {std::min(r.Left, p.X), std::min(r.Top, p.Y), std::max(r.Right, p.X + 1),
             std::max(r.Bottom, p.Y + 1)};
    return r;
}

// Rounds to the nearest pixel, halves away from zero: 2.5 becomes 3 and -2.5 becomes -3.
std::vector<TPoint> ToPoints(const QPolygonF& polygon) {
    std::vector<TPoint> points;
    points.reserve(static_cast<size_t>(polygon.size()));
    for (const QPointF& p : polygon)
        points.push_back(
            {static_cast<int>(std::lround(p.x())), static_cast<int>(std::lround(p.y()))});
    return points;
}

}  // namespace

TMetafileCanvas::TMetafileCanvas(TMetafile& metafile, const TDeviceCaps* referenceDevice,
                                 const QString& creator, const QString& description)
    : FMetafile(metafile),
      FWriter(referenceDevice ? *referenceDevice : TDeviceCaps::Screen(ScreenPixelsPerInch()),
              creator, description) {
    // These three fields have no default value, and Select compares against them, so they must be
    // set before the first drawing call. A call that needs the default object then writes no
    // select record.
    FFile.Font = StockIndex(TStockObject::SYSTEM_FONT);
    FFile.Pen = StockIndex(TStockObject::BLACK_PEN);
    FFile.Brush = StockIndex(TStockObject::WHITE_BRUSH);
}

// The order matters: the delete records must be in the file before Finish closes it. Width and
// Height are read here rather than in the constructor, so a size set during recording still
// counts.
TMetafileCanvas::~TMetafileCanvas() {
    DeleteObjects();
    FMetafile.Adopt(FWriter.Finish({FMetafile.Width(), FMetafile.Height()}));
}

void TMetafileCanvas::DeleteObjects() {
    // Objects are deleted only once nothing selects them: the stock defaults go back in first.
    Select(FFile.Font, StockIndex(TStockObject::SYSTEM_FONT));
    Select(FFile.Pen, StockIndex(TStockObject::BLACK_PEN));
    Select(FFile.Brush, StockIndex(TStockObject::WHITE_BRUSH));
    // The caches hold exactly the objects still alive: those evicted by Realize have left them, so
    // no handle is deleted twice.
    for (const auto& e : FFonts) FWriter.DeleteObject(e.Handle);
    for (const auto& e : FPens) FWriter.DeleteObject(e.Handle);
    for (const auto& e : FBrushes) FWriter.DeleteObject(e.Handle);
}

// `current` is a field of FFile, passed by reference so that the record and the mirrored state
// change together. Writing a select record past this method would leave FFile stale and suppress a
// later select that is needed.
void TMetafileCanvas::Select(uint32_t& current, uint32_t handle) {
    if (current == handle) return;
    FWriter.SelectObject(handle);
    current = handle;
}

// Returns the handle of an equal cached value, or creates the object and caches it. It does not
// select anything; the caller passes the result to Select. `selected` is the handle the file
// currently uses for this kind and protects that object from eviction.
template <class Key, class CreateFn>
uint32_t TMetafileCanvas::Realize(std::vector<TCacheEntry<Key>>& cache, const Key& value,
                                  uint32_t selected, CreateFn create) {
    for (const TCacheEntry<Key>& e : cache)
        if (e.Value == value) return e.Handle;
    // The limit is soft. Inside a SaveDC level nothing is evicted, so the cache can grow past 64,
    // and since one call removes at most one entry and adds one, a cache that reached 70 stays at
    // 70 afterwards.
    if (cache.size() >= kMaxObjectsPerKind && FFileSaved.empty()) {
        const auto victim =
            std::find_if(cache.begin(), cache.end(),
                         [selected](const TCacheEntry<Key>& e) { return e.Handle != selected; });
        if (victim != cache.end()) {
            FWriter.DeleteObject(victim->Handle);
            cache.erase(victim);
        }
    }
    // New entries go to the back, which keeps the vector in creation order; the eviction search
    // above relies on that to find the oldest first.
    const uint32_t handle = FWriter.AllocateHandle();
    create(handle, value);
    cache.push_back({value, handle});
    return handle;
}

void TMetafileCanvas::SyncPen() {
    const TPen& pen = Pen();
    // A clear pen needs neither a cached object nor background state, so it ends here.
    if (pen.Style() == TPenStyle::psClear) {
        Select(FFile.Pen, StockIndex(TStockObject::NULL_PEN));
        return;
    }
    // The cache key is the value as the file stores it, with the colour already resolved, so two
    // pens that differ only in how their colour is expressed share one object.
    const TLogPen value{static_cast<uint32_t>(pen.Style()), pen.Width(),
                        static_cast<uint32_t>(ColorToRGB(pen.Color()))};
    Select(FFile.Pen, Realize(FPens, value, FFile.Pen,
                              [this](uint32_t h, const TLogPen& v) { FWriter.CreatePen(h, v); }));
    // Solid and inside-frame lines have no gaps, so the background cannot show through and its
    // records would be wasted.
    if (pen.Style() != TPenStyle::psSolid && pen.Style() != TPenStyle::psInsideFrame)
        SyncBackground();
}

void TMetafileCanvas::SyncBrush() {
    const TBrush& brush = Brush();
    if (brush.Style() == TBrushStyle::bsClear) {
        Select(FFile.Brush, StockIndex(TStockObject::NULL_BRUSH));
        return;
    }
    // A negative index means the style is not a hatch. The hatch field is then forced to 0, so
    // that solid brushes of one colour compare equal and share a handle.
    const int hatch = HatchIndex(brush.Style());
    const TLogBrush value{hatch < 0 ? 0u : kBrushStyleHatched,
                          static_cast<uint32_t>(ColorToRGB(brush.Color())),
                          hatch < 0 ? 0u : static_cast<uint32_t>(hatch)};
    Select(FFile.Brush,
           Realize(FBrushes, value, FFile.Brush,
                   [this](uint32_t h, const TLogBrush& v) { FWriter.CreateBrushIndirect(h, v); }));
    if (hatch >= 0) SyncBackground();
}

// Mode and colour are compared separately, so a change of one writes one record. The assignment
// inside each call updates FFile and passes on the same value.
void TMetafileCanvas::SyncBackground() {
    // Opaque text cells, styled pens and hatched brushes paint in the background colour.
    if (FFile.BkMode != static_cast<uint32_t>(BkMode()))
        FWriter.SetBkMode(FFile.BkMode = static_cast<uint32_t>(BkMode()));
    if (FFile.BkColor != static_cast<uint32_t>(BkColor()))
        FWriter.SetBkColor(FFile.BkColor = static_cast<uint32_t>(BkColor()));
}

void TMetafileCanvas::SyncFont() {
    // Comparing serials avoids fetching the font instance and searching the cache for each piece
    // of text. RestoreDC clears the stored serial, which forces the full path the next time.
    const uint64_t serial = FontSerial();
    if (serial == FSyncedFontSerial) return;  // the logical font of the last sync, still selected
    const TLogFont& value = FontInstance().LogFont();
    Select(FFile.Font, Realize(FFonts, value, FFile.Font, [this](uint32_t h, const TLogFont& v) {
               FWriter.ExtCreateFontIndirectW(h, v);
           }));
    FSyncedFontSerial = serial;
}

void TMetafileCanvas::SyncText() {
    SyncFont();
    if (FFile.TextColor != static_cast<uint32_t>(TextColor()))
        FWriter.SetTextColor(FFile.TextColor = static_cast<uint32_t>(TextColor()));
    SyncBackground();
    // Alignment matters only to text, so it is written here and not by the shape methods.
    if (FFile.TextAlign != TextAlign()) FWriter.SetTextAlign(FFile.TextAlign = TextAlign());
}

void TMetafileCanvas::SyncPolyFillMode(uint32_t mode) {
    if (FFile.PolyFillMode != mode) FWriter.SetPolyFillMode(FFile.PolyFillMode = mode);
}

TRect TMetafileCanvas::PenBounds(const TRect& area) const {
    TRect r = area;
    if (Pen().Style() != TPenStyle::psClear) {
        // Half the pen width, rounded up, with width 0 counted as 1: widths 0 and 1 give 1, 3
        // gives 2, 4 gives 2 and 5 gives 3.
        const int half = (std::max(Pen().Width(), 1) + 1) / 2;
        r.Inflate(half, half);
    }
    return r;
}

TRect TMetafileCanvas::TextBounds(int x, int y, int width) const {
    const TTextMetric& tm = FontInstance().TextMetric();
    // Rotated text can extend in any direction from its reference point, so the bounds are a
    // square around it that holds every angle. A width of 100 and a height of 16 reach 116 pixels
    // each way. Whole turns of 3600 tenths of a degree count as unrotated.
    if (Font().Orientation() % 3600 != 0) {
        const int reach = width + tm.tmHeight;
        return {x - reach, y - reach, x + reach, y + reach};
    }
    const unsigned horz = TextAlign() & TA_HORZMASK;
    const unsigned vert = TextAlign() & TA_VERTMASK;
    // The reference point is the left edge, centre or right edge, and vertically the top, baseline
    // or bottom. Centred text 41 wide at x 100 spans 80 to 121; on baseline 50 with ascent 12 and
    // height 16 it spans 38 to 54.
    const int left = horz == TA_CENTER ? x - width / 2 : horz == TA_RIGHT ? x - width : x;
    const int top = vert == TA_BASELINE ? y - tm.tmAscent : vert == TA_BOTTOM ? y - tm.tmHeight : y;
    return {left, top, left + width, top + tm.tmHeight};
}

void TMetafileCanvas::IntersectClipRect(const TRect& rect) {
    TCanvas::IntersectClipRect(rect);
    FWriter.BoxRecord(TEmfRecordType::EMR_INTERSECTCLIPRECT, rect);
}

// FFile is pushed once per level, so FFileSaved[i] is the file state saved by level i + 1.
// RestoreDC indexes the stack on that basis.
int TMetafileCanvas::SaveDC() {
    const int depth = TCanvas::SaveDC();
    FWriter.SaveDC();
    FFileSaved.push_back(FFile);
    return depth;
}

bool TMetafileCanvas::RestoreDC(int level) {
    // The depth is read before the base class pops its levels. At depth 3, level -1 gives index 2
    // and level 1 gives index 0; the records then hold -1 and -3, so the file always stores a
    // relative level.
    const int depth = SaveDepth();
    const int index = level < 0 ? depth + level : level - 1;
    // When the base class refuses the level, nothing is recorded and the mirrored state stays as
    // it was.
    if (!TCanvas::RestoreDC(level)) return false;
    FWriter.RestoreDC(index - depth);
    // The copy must precede the resize, which drops this entry and those above it.
    FFile = FFileSaved[static_cast<size_t>(index)];
    FSyncedFontSerial = 0;  // the restored file state may select another font
    FFileSaved.resize(static_cast<size_t>(index));
    return true;
}

void TMetafileCanvas::MoveTo(int x, int y) {
    // The base class keeps the position that LineTo later reads through PenPos for its bounds.
    TCanvas::MoveTo(x, y);
    FWriter.MoveTo({x, y});
}

void TMetafileCanvas::LineTo(int x, int y) {
    SyncPen();
    // The start point must be read before the position moves at the end of this method.
    const TPoint from = PenPos();
    FWriter.LineTo({x, y});
    FWriter.IncludeBounds(PenBounds(Normalized(from.X, from.Y, x + 1, y + 1)));
    // Only the base position is updated: the line record already moves the player's position, so a
    // move record would be redundant.
    TCanvas::MoveTo(x, y);
}

void TMetafileCanvas::Polyline(std::span<const TPoint> points) {
    if (points.size() < 2) return;
    SyncPen();
    FWriter.Poly(false, points, PenBounds(PointsBounds(points)));
}

void TMetafileCanvas::Polygon(std::span<const TPoint> points) {
    if (points.size() < 2) return;
    SyncPen();
    SyncBrush();
    FWriter.Poly(true, points, PenBounds(PointsBounds(points)));
}

void TMetafileCanvas::Box(TEmfRecordType type, int x1, int y1, int x2, int y2) {
    SyncPen();
    // The record keeps the corners as given; only the bounds use sorted corners.
    SyncBrush();
    FWriter.BoxRecord(type, {x1, y1, x2, y2});
    FWriter.IncludeBounds(PenBounds(Normalized(x1, y1, x2, y2)));
}

void TMetafileCanvas::Rectangle(int x1, int y1, int x2, int y2) {
    Box(TEmfRecordType::EMR_RECTANGLE, x1, y1, x2, y2);
}

void TMetafileCanvas::Ellipse(int x1, int y1, int x2, int y2) {
    Box(TEmfRecordType::EMR_ELLIPSE, x1, y1, x2, y2);
}

void TMetafileCanvas::RoundRect(int x1, int y1, int x2, int y2, int x3, int y3) {
    SyncPen();
    SyncBrush();
    FWriter.RoundRect({x1, y1, x2, y2}, {x3, y3});
    FWriter.IncludeBounds(PenBounds(Normalized(x1, y1, x2, y2)));
}

void TMetafileCanvas::FillRect(const TRect& rect) {
    // Recorded as the platform records a brush fill: a pattern copy of the selected brush.
    if (rect.IsEmpty() || Brush().Style() == TBrushStyle::bsClear) return;
    // A pattern copy has no outline, so the pen is neither selected nor counted in the bounds.
    SyncBrush();
    FWriter.BitBlt(rect, {0, 0}, TDib{}, kRopPatCopy, 0);
}

void TMetafileCanvas::ExtTextOut(int x, int y, unsigned options, const TRect* rect,
                                 const QString& text, std::span<const int> dx) {
    // Empty text still matters with an opaque rectangle, because the record then paints just that
    // rectangle.
    if (text.isEmpty() && !(rect && (options & ETO_OPAQUE))) return;
    SyncText();
    // The resolved span may point into this vector, so it has to live until the record is written.
    std::vector<int> storage;
    const std::span<const int> advances = ResolveAdvances(text, dx, storage);
    int width = 0;
    for (int a : advances) width += a;
    TRect bounds = TextBounds(x, y, width);
    // Clipping can only shrink the text's bounds. An opaque rectangle is added in full after the
    // record, because it is painted even where no glyph falls.
    if (rect && (options & ETO_CLIPPED)) bounds = IntersectRect(bounds, *rect);
    FWriter.ExtTextOutW({x, y}, bounds, options, rect, text, advances);
    if (rect && (options & ETO_OPAQUE)) FWriter.IncludeBounds(*rect);
}

void TMetafileCanvas::StretchBitmap(const TRect& dest, const TBitmap& bitmap, const TRect& src) {
    // The bitmap is cut to src here, so the record's source rectangle starts at (0, 0) and has the
    // cut bitmap's size.
    const TDib dib = bitmap.CompactDib(&src);
    if (dest.IsEmpty() || dib.Width <= 0 || dib.Height <= 0) return;
    FWriter.StretchDIBits(dest, {0, 0, dib.Width, dib.Height}, dib, kRopSrcCopy);
}

void TMetafileCanvas::CopyRect(const TRect& dest, const TBitmap& source, const TRect& src) {
    // 24 bits: a player may paint a one-bit bitmap in the text and background colours here.
    const TDib dib = source.Dib24(&src);
    if (dest.IsEmpty() || dib.Width <= 0 || dib.Height <= 0) return;
    // Equal sizes need no scaling and become a plain block copy, such as 32 by 32 into 32 by 32; a
    // 48 by 48 destination takes the stretching record.
    if (dib.Width == dest.Width() && dib.Height == dest.Height())
        FWriter.BitBlt(dest, {0, 0}, dib, kRopSrcCopy, static_cast<uint32_t>(BkColor()));
    else
        FWriter.StretchDIBits(dest, {0, 0, dib.Width, dib.Height}, dib, kRopSrcCopy);
}

void TMetafileCanvas::PaintPath(const QPainterPath& path, bool fill, bool stroke) {
    const bool brush = fill && Brush().Style() != TBrushStyle::bsClear;
    const bool pen = stroke && Pen().Style() != TPenStyle::psClear;
    if (!brush && !pen) return;
    std::vector<std::vector<TPoint>> polygons;
    // Curves arrive here as straight segments. A subpath of one point draws nothing and is
    // dropped.
    for (const QPolygonF& polygon : path.toSubpathPolygons())
        if (polygon.size() >= 2) polygons.push_back(ToPoints(polygon));
    if (polygons.empty()) return;
    const QRect box = path.boundingRect().toAlignedRect();
    // QRect::right() is the last column inside, so adding 2 gives an exclusive edge one pixel
    // further out. A path from 0 to 10 has right() 9 and edge 11, which covers a point drawn at
    // 10.
    const TRect bounds = PenBounds({box.left(), box.top(), box.right() + 2, box.bottom() + 2});
    // Without a fill each subpath is a polyline, so open ones stay open; a polygon record would
    // close them.
    if (!brush) {
        SyncPen();
        for (const std::vector<TPoint>& polygon : polygons) FWriter.Poly(false, polygon, bounds);
        return;
    }
    if (pen)
        SyncPen();
    else
        Select(FFile.Pen, StockIndex(TStockObject::NULL_PEN));
    SyncBrush();
    SyncPolyFillMode(path.fillRule() == Qt::WindingFill ? kFillWinding : kFillAlternate);
    // Several contours must share one record, because the fill rule has to see them together:
    // written one by one, the inner ring of a frame would be filled instead of left as a hole.
    if (polygons.size() == 1)
        FWriter.Poly(true, polygons[0], bounds);
    else
        FWriter.PolyPolygon(polygons, bounds);
}

}  // namespace klv
