/*
 * Draws a metafile onto a canvas, scaled into a rectangle. PlayMetafile brackets the run with a
 * save and restore and feeds each enumerated record to TPlayer, which finds a handler in a table
 * and ignores types not listed. The reference device tracks the file's selected objects;
 * SyncObjects copies them to the canvas just before a drawing record, and only when they changed.
 * Coordinates are mapped from the file's frame to the destination in double precision and then
 * clamped to int.
 */
#include "platform/gfx/MetafilePlayer.h"

#include "platform/gfx/Bitmap.h"
#include "platform/gfx/Canvas.h"
#include "platform/gfx/EmfDib.h"
#include "platform/gfx/EmfRecords.h"
#include "platform/gfx/EmfTextRecord.h"
#include "platform/gfx/Metafile.h"
#include "platform/gfx/MetafileEnumerator.h"

#include <QPainterPath>
#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

namespace klv {

namespace {

constexpr uint32_t kFillWinding = 2;
// Limits the font height and width given to the canvas, in either direction.
constexpr double kMaxFontPixels = 16384;
// Mapped coordinates and lengths stay within +-2^24 pixels (far beyond any page), so that a
// canvas can add and subtract them without overflowing, whatever numbers a file holds.
constexpr double kMaxCoord = double(1 << 24);

// The clamp must come before the cast, since converting an out-of-range double to int is
// undefined. 2.5 gives 3, and 1e12 gives 16777216.
int ClampToInt(double v) {
    return static_cast<int>(std::clamp(std::round(v), -kMaxCoord, kMaxCoord));
}

struct TPlayEntry;
const TPlayEntry* FindEntry(uint32_t type);

// Holds the state of one playback. It keeps a reference to the canvas and a pointer to the device,
// so both must outlive it.
class TPlayer {
public:
    TPlayer(TCanvas& canvas, const TMetafile& metafile, const TRect& dest);
    bool Play(const TEmfRecord& r, TReferenceDevice& device);

    using THandler = void (TPlayer::*)(const TEmfRecord&);

private:
    friend const TPlayEntry* FindEntry(uint32_t type);

    // Takes 64 bits so that callers can pass sums such as x + cx without overflow. With the
    // destination at 100, origin 10 and scale 2, x 35 maps to 100 + 25 * 2 = 150.
    int X(int64_t x) const { return ClampToInt(FDest.Left + (double(x) - FOriginX) * FScaleX); }
    int Y(int64_t y) const { return ClampToInt(FDest.Top + (double(y) - FOriginY) * FScaleY); }
    // Lengths are scaled but not shifted: with scale 2, a length of 35 becomes 70 wherever the
    // frame starts.
    int LengthX(int64_t v) const { return ClampToInt(double(v) * FScaleX); }
    int LengthY(int64_t v) const { return ClampToInt(double(v) * FScaleY); }
    TPoint Map(QPoint p) const { return {X(p.x()), Y(p.y())}; }
    // A stored box (left, top, right, bottom as drawing calls take them).
    TRect MapBox(const TEmfRecord& r, uint32_t at) const {
        return {X(r.I32(at)), Y(r.I32(at + 4)), X(r.I32(at + 8)), Y(r.I32(at + 12))};
    }
    // A stored inclusive RECTL as a half-open rectangle.
    TRect MapInclusive(const QRect& q) const {
        // The right and bottom edges are widened to 64 bits before adding 1, so the largest int
        // does not wrap. At scale 1, columns 10 to 19 become 10 to 20.
        return {X(q.left()), Y(q.top()), X(int64_t(q.right()) + 1), Y(int64_t(q.bottom()) + 1)};
    }
    void SyncObjects();

    void BkMode(const TEmfRecord& r);
    void BkColor(const TEmfRecord& r) {
        // The mask drops the top byte of the stored colour, leaving red, green and blue.
        FCanvas.SetBkColor(static_cast<TColor>(r.U32(8) & 0xFFFFFF));
    }
    void TextColor(const TEmfRecord& r) {
        FCanvas.SetTextColor(static_cast<TColor>(r.U32(8) & 0xFFFFFF));
    }
    void TextAlign(const TEmfRecord& r) { FCanvas.SetTextAlign(r.U32(8)); }
    // Kept in the player instead of on the canvas; PolyPoly turns it into the fill rule of its
    // path.
    void PolyFillMode(const TEmfRecord& r) { FPolyFillMode = r.U32(8); }
    void MoveTo(const TEmfRecord& r) { FCanvas.MoveTo(X(r.I32(8)), Y(r.I32(12))); }
    void LineTo(const TEmfRecord& r);
    void Poly16(const TEmfRecord& r) { Poly(r, 2); }
    void Poly32(const TEmfRecord& r) { Poly(r, 4); }
    void Poly(const TEmfRecord& r, uint32_t coordSize);
    void PolyPoly16(const TEmfRecord& r) { PolyPoly(r, 2); }
    void PolyPoly32(const TEmfRecord& r) { PolyPoly(r, 4); }
    void PolyPoly(const TEmfRecord& r, uint32_t coordSize);
    void Rectangle(const TEmfRecord& r);
    void Ellipse(const TEmfRecord& r);
    void RoundRect(const TEmfRecord& r);
    void Text(const TEmfRecord& r);
    void BitBlt(const TEmfRecord& r);
    void StretchDIBits(const TEmfRecord& r);
    void Picture(const TEmfRecord& r, const TRect& dest, const TRect& src, uint32_t infoAt,
                 uint32_t bitsAt);
    void Clip(const TEmfRecord& r) { FCanvas.IntersectClipRect(MapBox(r, 8)); }
    void SaveDC(const TEmfRecord&) { FCanvas.SaveDC(); }
    void RestoreDC(const TEmfRecord& r);

    TCanvas& FCanvas;
    TRect FDest;
    double FOriginX = 0, FOriginY = 0;
    double FScaleX = 1, FScaleY = 1;
    TReferenceDevice* FDevice = nullptr;
    int FBaseDepth = 0;  // the canvas's save depth once playback has saved the caller's state
    uint32_t FPolyFillMode = 1;
    // What the canvas was last given, to set fonts, pens and brushes only when they change.
    std::optional<TLogFont> FFont;
    std::optional<TLogPen> FPen;
    std::optional<TLogBrush> FBrush;
};

// One row of the dispatch table. Draws is false for records that only change state, which spares
// them the object comparison.
struct TPlayEntry {
    TEmfRecordType Type;
    TPlayer::THandler Handler;
    bool Draws;  // needs the device's objects on the canvas first
};

using T = TEmfRecordType;

// The records the player draws, and how.
const TPlayEntry* FindEntry(uint32_t type) {
    // clang-format off
    static constexpr TPlayEntry kPlayTable[] = {
        {T::EMR_SETBKMODE, &TPlayer::BkMode, false},
        {T::EMR_SETBKCOLOR, &TPlayer::BkColor, false},
        {T::EMR_SETTEXTCOLOR, &TPlayer::TextColor, false},
        {T::EMR_SETTEXTALIGN, &TPlayer::TextAlign, false},
        {T::EMR_SETPOLYFILLMODE, &TPlayer::PolyFillMode, false},
        {T::EMR_MOVETOEX, &TPlayer::MoveTo, false},
        {T::EMR_LINETO, &TPlayer::LineTo, true},
        {T::EMR_POLYLINE16, &TPlayer::Poly16, true},
        {T::EMR_POLYGON16, &TPlayer::Poly16, true},
        {T::EMR_POLYLINE, &TPlayer::Poly32, true},
        {T::EMR_POLYGON, &TPlayer::Poly32, true},
        {T::EMR_POLYPOLYGON16, &TPlayer::PolyPoly16, true},
        {T::EMR_POLYPOLYLINE16, &TPlayer::PolyPoly16, true},
        {T::EMR_POLYPOLYGON, &TPlayer::PolyPoly32, true},
        {T::EMR_POLYPOLYLINE, &TPlayer::PolyPoly32, true},
        {T::EMR_RECTANGLE, &TPlayer::Rectangle, true},
        {T::EMR_ELLIPSE, &TPlayer::Ellipse, true},
        {T::EMR_ROUNDRECT, &TPlayer::RoundRect, true},
        {T::EMR_EXTTEXTOUTW, &TPlayer::Text, true},
        {T::EMR_EXTTEXTOUTA, &TPlayer::Text, true},
        {T::EMR_BITBLT, &TPlayer::BitBlt, true},
        {T::EMR_STRETCHDIBITS, &TPlayer::StretchDIBits, true},
        {T::EMR_INTERSECTCLIPRECT, &TPlayer::Clip, false},
        {T::EMR_SAVEDC, &TPlayer::SaveDC, false},
        {T::EMR_RESTOREDC, &TPlayer::RestoreDC, false},
    };
    // clang-format on

    static const std::array<const TPlayEntry*, 128> index = [] {
        // Built once, on first use, so that lookup is a single index. A type listed in the table
        // must be below 128, the size of this array; types without a row stay null.
        std::array<const TPlayEntry*, 128> result{};
        for (const TPlayEntry& e : kPlayTable) result[static_cast<size_t>(e.Type)] = &e;
        return result;
    }();
    return type < index.size() ? index[type] : nullptr;
}

// A source rectangle of a bitmap record; the canvas clips it to the bitmap.
TRect SourceRect(int64_t x, int64_t y, int64_t cx, int64_t cy) {
    // Source coordinates are bitmap pixels, so they are clamped but neither shifted nor scaled.
    // The callers' 32-bit values are added as 64-bit ones, so x + cx cannot overflow.
    return {ClampToInt(double(x)), ClampToInt(double(y)), ClampToInt(double(x + cx)),
            ClampToInt(double(y + cy))};
}

// Lets one handler serve both the closed, filled types and the open line types.
bool IsPolygon(uint32_t type) {
    return type == EmfType(T::EMR_POLYGON16) || type == EmfType(T::EMR_POLYGON) ||
           type == EmfType(T::EMR_POLYPOLYGON16) || type == EmfType(T::EMR_POLYPOLYGON);
}

TPlayer::TPlayer(TCanvas& canvas, const TMetafile& metafile, const TRect& dest)
    : FCanvas(canvas), FDest(dest), FBaseDepth(canvas.SaveDepth()) {
    const TEmfHeader& h = metafile.Header();
    // Falls back to 96 pixels per inch when the header gives no usable resolution; an inch is 2540
    // units of 0.01 mm.
    const double pxX = h.PixelsPer01mmX() > 0 ? h.PixelsPer01mmX() : 96 / 2540.0;
    const double pxY = h.PixelsPer01mmY() > 0 ? h.PixelsPer01mmY() : 96 / 2540.0;
    // The frame is in 0.01 mm while records use device pixels, so its corner is converted: a left
    // edge of 2540 at 96 pixels per inch puts the origin at 96.
    FOriginX = h.Frame.left() * pxX;
    FOriginY = h.Frame.top() * pxY;
    // A size of 0 leaves the scale at 1 and avoids a division by zero. A metafile 200 wide drawn
    // into 100 gets 0.5.
    if (metafile.Width() > 0) FScaleX = double(dest.Width()) / metafile.Width();
    if (metafile.Height() > 0) FScaleY = double(dest.Height()) / metafile.Height();
}

void TPlayer::SyncObjects() {
    // The comparison uses the file's unscaled font, so a rounded or clamped size on the canvas
    // does not look like a change. The cached value starts empty, which makes the first drawing
    // record set everything.
    if (FFont != FDevice->Font()) {
        FFont = FDevice->Font();
        TLogFont scaled = *FFont;
        // Heights beyond what any page shows are clamped: a font engine asked for glyphs of a
        // billion pixels would spend its time (and memory) on nothing visible.
        scaled.lfHeight = static_cast<int>(std::clamp<double>(std::round(scaled.lfHeight * FScaleY),
                                                              -kMaxFontPixels, kMaxFontPixels));
        // A height of 0 asks for a default size, so tiny text would suddenly become large. A
        // height of -12 at scale 0.03 rounds to 0 and is set to -1; the sign is kept because it
        // tells character height from cell height.
        if (scaled.lfHeight == 0 && FFont->lfHeight != 0)
            scaled.lfHeight = FFont->lfHeight < 0 ? -1 : 1;
        scaled.lfWidth = static_cast<int>(std::clamp<double>(std::round(scaled.lfWidth * FScaleX),
                                                             -kMaxFontPixels, kMaxFontPixels));
        scaled.lfEscapement %= 3600;  // tenths of a degree: one turn is enough
        scaled.lfOrientation %= 3600;
        FCanvas.Font().SetLogFont(scaled);
    }
    if (FPen != FDevice->Pen()) {
        FPen = FDevice->Pen();
        const uint32_t style = FPen->lopnStyle & kPenStyleMask;
        // The canvas styles share the numbers 0 to 6 with the stored ones; anything above is drawn
        // solid.
        FCanvas.Pen().SetStyle(style <= 6 ? static_cast<TPenStyle>(style) : TPenStyle::psSolid);
        // The width follows the horizontal scale alone, and a negative one becomes 0.
        FCanvas.Pen().SetWidth(std::max(0, LengthX(FPen->lopnWidth)));
        FCanvas.Pen().SetColor(static_cast<TColor>(FPen->lopnColor & 0xFFFFFF));
    }
    if (FBrush != FDevice->Brush()) {
        FBrush = FDevice->Brush();
        static constexpr TBrushStyle kHatches[] = {
            TBrushStyle::bsHorizontal, TBrushStyle::bsVertical, TBrushStyle::bsFDiagonal,
            TBrushStyle::bsBDiagonal,  TBrushStyle::bsCross,    TBrushStyle::bsDiagCross};
        // An unknown hatch number or any other brush style is drawn as a solid fill in the brush's
        // colour.
        const TBrushStyle style = FBrush->lbStyle == kBrushStyleNull ? TBrushStyle::bsClear
                                  : FBrush->lbStyle == kBrushStyleHatched && FBrush->lbHatch < 6
                                      ? kHatches[FBrush->lbHatch]
                                      : TBrushStyle::bsSolid;
        FCanvas.Brush().SetColor(static_cast<TColor>(FBrush->lbColor & 0xFFFFFF));
        FCanvas.Brush().SetStyle(style);
    }
    // Font and brush changes reset the canvas's colours and modes: the file's own values win.
    FCanvas.SetTextColor(static_cast<TColor>(FDevice->TextColor() & 0xFFFFFF));
    // These values are set again before each drawing record, even when no object changed.
    FCanvas.SetBkColor(static_cast<TColor>(FDevice->BkColor() & 0xFFFFFF));
    FCanvas.SetBkMode(FDevice->BkMode() == kBkModeTransparent ? TBackgroundMode::TRANSPARENT
                                                              : TBackgroundMode::OPAQUE);
}

bool TPlayer::Play(const TEmfRecord& r, TReferenceDevice& device) {
    // The enumerator has already played this record onto the device, so the handlers see the state
    // after it.
    FDevice = &device;
    if (const TPlayEntry* entry = FindEntry(r.Type())) {
        if (entry->Draws) SyncObjects();
        (this->*entry->Handler)(r);
    }
    // Playback is never stopped from here; a handler that cannot go on throws instead.
    return true;
}

void TPlayer::BkMode(const TEmfRecord& r) {
    FCanvas.SetBkMode(r.U32(8) == kBkModeTransparent ? TBackgroundMode::TRANSPARENT
                                                     : TBackgroundMode::OPAQUE);
}

void TPlayer::LineTo(const TEmfRecord& r) { FCanvas.LineTo(X(r.I32(8)), Y(r.I32(12))); }

void TPlayer::Poly(const TEmfRecord& r, uint32_t coordSize) {
    const uint32_t count = r.U32(24);
    // Called for its range check alone. It must come before the reserve, so that a false count
    // cannot ask for a huge allocation, and the product is 64-bit so that it cannot wrap.
    r.Span(28, uint64_t(count) * 2 * coordSize);
    std::vector<TPoint> points;
    points.reserve(count);
    for (uint32_t i = 0; i < count; ++i) {
        // A point takes 4 bytes with 16-bit coordinates and 8 with 32-bit ones, so point 3 is at
        // 40 or 52.
        const uint32_t at = 28 + i * 2 * coordSize;
        points.push_back(coordSize == 2 ? TPoint{X(r.I16(at)), Y(r.I16(at + 2))}
                                        : TPoint{X(r.I32(at)), Y(r.I32(at + 4))});
    }
    if (IsPolygon(r.Type()))
        FCanvas.Polygon(points);
    else
        FCanvas.Polyline(points);
}

void TPlayer::PolyPoly(const TEmfRecord& r, uint32_t coordSize) {
    const uint32_t polygons = r.U32(24);
    const uint32_t total = r.U32(28);
    // The point counts of the polygons come first, then all points in one run; this checks both
    // arrays together.
    r.Span(32, uint64_t(polygons) * 4 + uint64_t(total) * 2 * coordSize);
    QPainterPath path;
    path.setFillRule(FPolyFillMode == kFillWinding ? Qt::WindingFill : Qt::OddEvenFill);
    // With 3 polygons the points start at 32 + 12 = 44. The position carries on from one polygon
    // to the next.
    uint32_t at = 32 + polygons * 4;
    uint64_t used = 0;
    for (uint32_t p = 0; p < polygons; ++p) {
        const uint32_t count = r.U32(32 + p * 4);
        // The running total is checked before this polygon's points are read, so the counts can
        // never lead past the array checked above. It is 64-bit, so large counts cannot wrap back
        // under the limit.
        used += count;
        if (used > total)
            r.Fail(QStringLiteral("polygon point counts exceed the %1 points given").arg(total));
        for (uint32_t i = 0; i < count; ++i, at += 2 * coordSize) {
            const QPointF point = coordSize == 2 ? QPointF(X(r.I16(at)), Y(r.I16(at + 2)))
                                                 : QPointF(X(r.I32(at)), Y(r.I32(at + 4)));
            if (i == 0)
                path.moveTo(point);
            else
                path.lineTo(point);
        }
        // Line types stay open, and below they are painted without a fill.
        if (IsPolygon(r.Type())) path.closeSubpath();
    }
    FCanvas.PaintPath(path, IsPolygon(r.Type()), true);
}

void TPlayer::Rectangle(const TEmfRecord& r) { FCanvas.Rectangle(MapBox(r, 8)); }

void TPlayer::Ellipse(const TEmfRecord& r) { FCanvas.Ellipse(MapBox(r, 8)); }

void TPlayer::RoundRect(const TEmfRecord& r) {
    const TRect box = MapBox(r, 8);
    // The corner sizes are lengths, so they are scaled without the origin.
    FCanvas.RoundRect(box.Left, box.Top, box.Right, box.Bottom, LengthX(r.I32(24)),
                      LengthY(r.I32(28)));
}

void TPlayer::Text(const TEmfRecord& r) {
    const TEmfTextRecord record(r);
    const QPoint ref = record.Reference();
    const uint32_t options = record.Options();
    const QString text = record.Text();
    std::vector<int> dx;
    const std::vector<int32_t> spacing = record.Spacing();
    dx.reserve(spacing.size());
    // Rounding the running sum keeps errors from adding up along the line. Three advances of 5 at
    // scale 0.5 end at 3, 5 and 8, giving 3, 2 and 3; rounded one by one they would give 3, 3 and
    // 3, a pixel too long.
    int64_t sum = 0;
    int placed = 0;
    for (const int32_t advance : spacing) {
        sum += advance;
        const int next = LengthX(sum);
        dx.push_back(next - placed);
        placed = next;
    }
    // The rectangle is used only when the text is clipped to it or painted over it; otherwise the
    // canvas gets a null pointer. Other option bits are not passed on.
    const bool hasRect = (options & (ETO_OPAQUE | ETO_CLIPPED)) != 0;
    const TRect rect = hasRect ? MapInclusive(record.Rect()) : TRect{};
    FCanvas.ExtTextOut(X(ref.x()), Y(ref.y()), options & (ETO_OPAQUE | ETO_CLIPPED),
                       hasRect ? &rect : nullptr, text, dx);
}

// infoAt and bitsAt are the places in the record where an offset and size pair for the bitmap
// header and for the pixels is stored.
void TPlayer::Picture(const TEmfRecord& r, const TRect& dest, const TRect& src, uint32_t infoAt,
                      uint32_t bitsAt) {
    const TBitmap bitmap(
        DecodeDib(r, r.U32(infoAt), r.U32(infoAt + 4), r.U32(bitsAt), r.U32(bitsAt + 4)));
    // The test compares the mapped destination with the source, so a block copy played at another
    // scale goes through StretchBitmap.
    if (dest.Width() == src.Width() && dest.Height() == src.Height())
        FCanvas.CopyRect(dest, bitmap, src);
    else
        FCanvas.StretchBitmap(dest, bitmap, src);
}

void TPlayer::BitBlt(const TEmfRecord& r) {
    const int32_t x = r.I32(24), y = r.I32(28), cx = r.I32(32), cy = r.I32(36);
    // Both edges are mapped instead of one edge and a length, so neighbouring blocks that share an
    // edge in the file still meet after rounding.
    const TRect dest{X(x), Y(y), X(int64_t(x) + cx), Y(int64_t(y) + cy)};
    if (r.U32(88) == 0) {  // no bitmap: a fill with the selected brush
        FCanvas.FillRect(dest);
        return;
    }
    const int32_t xSrc = r.I32(44), ySrc = r.I32(48);
    // This record holds no separate source size, so the source takes the destination's unscaled
    // width and height.
    Picture(r, dest, SourceRect(xSrc, ySrc, cx, cy), 84, 92);
}

void TPlayer::StretchDIBits(const TEmfRecord& r) {
    const int32_t x = r.I32(24), y = r.I32(28), cx = r.I32(72), cy = r.I32(76);
    const int32_t xSrc = r.I32(32), ySrc = r.I32(36), cxSrc = r.I32(40), cySrc = r.I32(44);
    // Without a bitmap header there is nothing to draw; unlike BitBlt, this record does not fall
    // back to a brush fill.
    if (r.U32(52) == 0) return;
    Picture(r, {X(x), Y(y), X(int64_t(x) + cx), Y(int64_t(y) + cy)},
            SourceRect(xSrc, ySrc, cxSrc, cySrc), 48, 56);
}

void TPlayer::RestoreDC(const TEmfRecord& r) {
    // The file's levels count from the save that brackets the playback; a restore reaching
    // below it (more restores than saves) is ignored so the caller's state stays safe.
    const int32_t level = r.I32(8);
    const int depth = FCanvas.SaveDepth();
    // A zero-based level, computed in 64 bits because the file may hold any number. With base
    // depth 1 and current depth 3, level -1 gives 2 and level 1 gives 1, while -3 gives 0 and is
    // ignored. The canvas counts levels from 1, hence the + 1 below.
    const int64_t target = level < 0 ? int64_t(depth) + level : int64_t(FBaseDepth) + level - 1;
    if (level == 0 || target < FBaseDepth || target >= depth) return;
    if (FCanvas.RestoreDC(static_cast<int>(target) + 1)) {
        // The canvas's objects went back to the saved ones: set them again before the next draw.
        FFont.reset();
        FPen.reset();
        FBrush.reset();
    }
}

}  // namespace

void PlayMetafile(TCanvas& canvas, const TMetafile& metafile, const TRect& dest) {
    if (metafile.Empty() || dest.IsEmpty()) return;
    // Must come before the player is built, since its constructor takes the canvas's save depth as
    // the floor for the file's restores.
    const int depth = canvas.SaveDC();
    TPlayer player(canvas, metafile, dest);
    TReferenceDevice device;
    try {
        EnumerateMetafile(metafile, device,
                          [&player](const TEmfRecord& r, THandleTable&, TReferenceDevice& d) {
                              return player.Play(r, d);
                          });
    } catch (...) {
        // Restoring to this fixed level also drops saves the file left open. The exception goes on
        // to the caller, and whatever was drawn before the fault stays on the canvas.
        canvas.RestoreDC(depth);
        throw;
    }
    canvas.RestoreDC(depth);
}

}  // namespace klv
