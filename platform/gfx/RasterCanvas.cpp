#include "platform/gfx/RasterCanvas.h"

#include "platform/gfx/Bitmap.h"
#include "platform/gfx/FontEngine.h"

#include <QGlyphRun>

#include <algorithm>
#include <cmath>

namespace klv {

namespace {

Qt::BrushStyle HatchPattern(TBrushStyle style) {
    switch (style) {
    case TBrushStyle::bsHorizontal: return Qt::HorPattern;
    case TBrushStyle::bsVertical: return Qt::VerPattern;
    case TBrushStyle::bsFDiagonal: return Qt::FDiagPattern;
    case TBrushStyle::bsBDiagonal: return Qt::BDiagPattern;
    case TBrushStyle::bsCross: return Qt::CrossPattern;
    case TBrushStyle::bsDiagCross: return Qt::DiagCrossPattern;
    case TBrushStyle::bsSolid: return Qt::SolidPattern;
    case TBrushStyle::bsClear: break;
    }
    return Qt::NoBrush;
}

Qt::PenStyle DashPattern(TPenStyle style) {
    switch (style) {
    case TPenStyle::psDash: return Qt::DashLine;
    case TPenStyle::psDot: return Qt::DotLine;
    case TPenStyle::psDashDot: return Qt::DashDotLine;
    case TPenStyle::psDashDotDot: return Qt::DashDotDotLine;
    case TPenStyle::psClear: return Qt::NoPen;
    case TPenStyle::psSolid:
    case TPenStyle::psInsideFrame: break;
    }
    return Qt::SolidLine;
}

// Qt turns clip and fill rectangles into int device rectangles without range checks. Edges past
// this many units lie far outside any image or page, so they are pulled in to it first.
constexpr double PaintLimit = 1 << 24;

QRectF PaintRect(const TRect& rect) {
    const auto edge = [](int v) { return std::clamp<double>(v, -PaintLimit, PaintLimit); };
    return QRectF(QPointF(edge(rect.Left), edge(rect.Top)),
                  QPointF(edge(rect.Right), edge(rect.Bottom)));
}

}  // namespace

TRasterCanvas::TRasterCanvas(QImage* image) : FImage(image) { FPainter.begin(FImage); }

TRasterCanvas::TRasterCanvas(QPaintDevice* device) { FPainter.begin(device); }

TRasterCanvas::~TRasterCanvas() {
    if (FPainter.isActive()) FPainter.end();
}

void TRasterCanvas::SetAntialiasing(bool on) { FAntialiasing = on; }

void TRasterCanvas::SetTransform(const QTransform& transform) { FTransform = transform; }

TColor TRasterCanvas::Pixel(int x, int y) const {
    if (!FImage || !FImage->valid(x, y)) return -1;
    return FromQColor(QColor(FImage->pixel(x, y)));
}

void TRasterCanvas::Begin() {
    FPainter.setRenderHint(QPainter::Antialiasing, FAntialiasing);
    FPainter.setRenderHint(QPainter::SmoothPixmapTransform, FAntialiasing);
    FPainter.setRenderHint(QPainter::TextAntialiasing, true);
    FPainter.setTransform(FTransform);
    if (const auto clip = ClipRect())
        FPainter.setClipRect(PaintRect(*clip));
    else
        FPainter.setClipping(false);
}

void TRasterCanvas::PaintPath(const QPainterPath& path, bool fill, bool stroke) {
    // Qt's aliased rasteriser covers the pixel k when its centre k + 0.5 lies in (a, b]: a fill of
    // [a, b) covers a..b-1 and a one-pixel stroke along x = k covers column k, as the platform.
    Begin();
    const TBrush& brush = Brush();
    if (fill && brush.Style() != TBrushStyle::bsClear) {
        if (brush.Style() != TBrushStyle::bsSolid && BkMode() == TBackgroundMode::OPAQUE)
            FPainter.fillPath(path, ToQColor(BkColor()));
        FPainter.fillPath(path, QBrush(ToQColor(brush.Color()), HatchPattern(brush.Style())));
    }
    const TPen& pen = Pen();
    if (stroke && pen.Style() != TPenStyle::psClear) {
        const int width = std::max(1, pen.Width());
        const Qt::PenStyle style = width > 1 ? Qt::SolidLine : DashPattern(pen.Style());
        if (style != Qt::SolidLine &&
            BkMode() == TBackgroundMode::OPAQUE)  // the gaps take the background
            FPainter.strokePath(
                path, QPen(ToQColor(BkColor()), width, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
        FPainter.strokePath(path,
                            QPen(ToQColor(pen.Color()), width, style, Qt::FlatCap, Qt::MiterJoin));
    }
}

void TRasterCanvas::FillRect(const TRect& rect) {
    const TBrush& brush = Brush();
    if (rect.IsEmpty() || brush.Style() == TBrushStyle::bsClear) return;
    if (brush.Style() != TBrushStyle::bsSolid) {
        TCanvas::FillRect(rect);
        return;
    }
    Begin();
    FPainter.fillRect(PaintRect(rect), ToQColor(brush.Color()));
}

void TRasterCanvas::StretchBitmap(const TRect& dest, const TBitmap& bitmap, const TRect& src) {
    if (bitmap.Empty() || dest.Width() == 0 || dest.Height() == 0) return;
    Begin();
    // A negative size mirrors the picture, as the platform's stretch does.
    QTransform mirror;
    if (dest.Width() < 0 || dest.Height() < 0) {
        mirror.translate(dest.Left, dest.Top);
        mirror.scale(dest.Width() < 0 ? -1 : 1, dest.Height() < 0 ? -1 : 1);
        mirror.translate(-double(dest.Left), -double(dest.Top));
        FPainter.setTransform(mirror * FTransform);
    }
    const QRectF target(dest.Left, dest.Top, std::abs(double(dest.Right) - dest.Left),
                        std::abs(double(dest.Bottom) - dest.Top));
    FPainter.drawImage(target, bitmap.Image(), src.ToQRectF());
}

void TRasterCanvas::DrawTextDecorations(const TFontInstance& font, double width, int baseline) {
    const TOutlineTextMetric& otm = font.OutlineTextMetric();
    const QColor color = ToQColor(TextColor());
    if (font.LogFont().lfUnderline)
        FPainter.fillRect(
            QRectF(0, baseline - otm.otmsUnderscorePosition, width, otm.otmsUnderscoreSize), color);
    if (font.LogFont().lfStrikeOut)
        FPainter.fillRect(
            QRectF(0, baseline - otm.otmsStrikeoutPosition, width, otm.otmsStrikeoutSize), color);
}

void TRasterCanvas::ExtTextOut(int x, int y, unsigned options, const TRect* rect,
                               const QString& text, std::span<const int> dx) {
    const TFontInstance& font = FontInstance();
    const TTextMetric& tm = font.TextMetric();
    std::vector<int> storage;
    const std::span<const int> advances = ResolveAdvances(text, dx, storage);
    // Advances may come from a stored file: summed in 64 bits, the text's extent cannot overflow.
    long long width = 0;
    for (int a : advances) width += a;

    const unsigned align = TextAlign();
    if (align & TA_UPDATECP) {
        x = PenPos().X;
        y = PenPos().Y;
    }
    Begin();
    if (rect && (options & ETO_OPAQUE)) FPainter.fillRect(PaintRect(*rect), ToQColor(BkColor()));
    if (rect && (options & ETO_CLIPPED)) FPainter.setClipRect(PaintRect(*rect), Qt::IntersectClip);

    // Work in the text's own frame: origin at the reference point, x along the baseline.
    QTransform frame;
    frame.translate(x, y);
    frame.rotate(-(font.LogFont().lfEscapement / 10.0));  // negated as a double: -INT_MIN overflows
    const unsigned horz = align & TA_HORZMASK;
    const unsigned vert = align & TA_VERTMASK;
    const double left = horz == TA_CENTER  ? -double(width / 2)
                        : horz == TA_RIGHT ? -double(width)
                                           : 0;
    const int baseline = vert == TA_BASELINE ? 0 : vert == TA_BOTTOM ? -tm.tmDescent : tm.tmAscent;
    frame.translate(left, 0);
    FPainter.setTransform(frame * FTransform);

    if (BkMode() == TBackgroundMode::OPAQUE)
        FPainter.fillRect(QRectF(0, baseline - tm.tmAscent, double(width), tm.tmHeight),
                          ToQColor(BkColor()));

    QVector<quint32> glyphs;
    QVector<QPointF> positions;
    glyphs.reserve(text.size());
    positions.reserve(text.size());
    long long pen = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        char32_t ch = text[i].unicode();
        int advance = advances[size_t(i)];
        const bool pair =
            text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate();
        if (pair) {
            ch = QChar::surrogateToUcs4(text[i], text[i + 1]);
            advance += advances[size_t(i + 1)];
        }
        if (ch >= 0x20 && ch != 0x7F) {
            glyphs << font.GlyphIndex(ch);
            positions << QPointF(double(pen), baseline);
        }
        pen += advance;
        if (pair) ++i;
    }
    if (!glyphs.isEmpty()) {
        QGlyphRun run;
        // Screen and bitmap text keeps the engine loaded from the font's bytes (the pixels tests
        // and previews expect); other devices get the file-backed one they can embed.
        run.setRawFont(FImage ? font.RawFont() : font.EmbeddableRawFont());
        run.setGlyphIndexes(glyphs);
        run.setPositions(positions);
        if (font.SimulatedItalic())
            FPainter.setTransform(QTransform(1, 0, -0.2, 1, 0.2 * baseline, 0) * frame *
                                  FTransform);
        FPainter.setPen(ToQColor(TextColor()));
        FPainter.drawGlyphRun(QPointF(0, 0), run);
        // Bold asked of a face without a bold variant: overstrike one pixel to the right.
        if (font.SimulatedBold()) FPainter.drawGlyphRun(QPointF(1, 0), run);
        FPainter.setTransform(frame * FTransform);
    }
    DrawTextDecorations(font, double(width), baseline);

    if (align & TA_UPDATECP)
        TCanvas::MoveTo(horz == TA_RIGHT    ? SaturatedInt(x - width)
                        : horz == TA_CENTER ? x
                                            : SaturatedInt(x + width),
                        y);
}

}  // namespace klv
