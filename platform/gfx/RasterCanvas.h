#pragma once
// TRasterCanvas: the canvas contract drawn with QPainter on a QImage (bitmaps, metafile playback,
// preview pages, the design surface) or on any other paint device (QPrinter, QPdfWriter), which
// then receives vector output: shapes, and text as glyph runs.
//
// Antialiasing: off by default, so that lines and fills land on whole pixels exactly where the
// platform puts them and pixel tests are stable; text is always drawn with antialiased glyphs
// (grey edges), which is what readers expect of text on screen and in BMP/TIFF exports.
// SetAntialiasing(true) smooths shapes and scaled bitmaps too (preview zoomed out). Dashed and
// dotted pens draw Qt's dash patterns for one-pixel pens only (wider ones are solid, like the
// platform's), with the gaps in the background colour in OPAQUE mode; psInsideFrame draws as
// psSolid.
//
// A world transform (SetTransform) scales and moves everything drawn, including text and pen
// widths: playback uses it to fit a page into a target rectangle.

#include "platform/gfx/Canvas.h"

#include <QImage>
#include <QPainter>
#include <QTransform>

namespace klv {

class TRasterCanvas : public TCanvas {
public:
    // Draws on *image, which must outlive the canvas and must not be replaced while it exists.
    explicit TRasterCanvas(QImage* image);
    // Draws on *device (a printer or PDF writer), which must outlive the canvas. Text is drawn
    // with fonts loaded from their files, so that a PDF device can embed them. Whether painting
    // could begin is the device's paintingActive().
    explicit TRasterCanvas(QPaintDevice* device);
    ~TRasterCanvas() override;

    // The image painted on; null for a canvas over another paint device.
    QImage* Image() { return FImage; }

    bool Antialiasing() const { return FAntialiasing; }
    void SetAntialiasing(bool on);
    const QTransform& Transform() const { return FTransform; }
    void SetTransform(const QTransform& transform);

    void FillRect(const TRect& rect) override;
    void ExtTextOut(int x, int y, unsigned options, const TRect* rect, const QString& text,
                    std::span<const int> dx) override;
    void PaintPath(const QPainterPath& path, bool fill, bool stroke) override;
    void StretchBitmap(const TRect& dest, const TBitmap& bitmap, const TRect& src) override;

    // Pixel colour (0x00BBGGRR) at image coordinates; -1 outside the image or with no image.
    TColor Pixel(int x, int y) const;

private:
    // Sets the painter's render hints, world transform and clip from the canvas state.
    void Begin();
    void DrawTextDecorations(const class TFontInstance& font, double width, int baseline);

    QImage* FImage = nullptr;  // null when painting on another device
    QPainter FPainter;
    bool FAntialiasing = false;
    QTransform FTransform;
};

}  // namespace klv
