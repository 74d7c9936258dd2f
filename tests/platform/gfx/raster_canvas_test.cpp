/*
 * Draws figures, text and bitmaps through a TRasterCanvas and checks the colour of the resulting
 * pixels. The fixture owns a white 80 by 60 image and a canvas over it; a test sets pen, brush or
 * font, draws, then reads back single points or the bounds of whatever is no longer white.
 * GoogleTest builds a new fixture for each test, so drawing state does not carry over from one to
 * the next. Text tests mostly compare ink with the canvas's own measurements, which keeps them
 * independent of exact glyph widths.
 */
#include "platform/gfx/RasterCanvas.h"

#include "platform/gfx/Bitmap.h"
#include "platform/gfx/FontEngine.h"
#include "platform/gfx/TextLayout.h"

#include <gtest/gtest.h>
#include <QPicture>

#include <climits>
#include <functional>

using namespace klv;

namespace {

class RasterCanvasTest : public ::testing::Test {
protected:
    RasterCanvasTest() : FImage(80, 60, QImage::Format_RGB32) {
        FImage.fill(Qt::white);
        FCanvas = std::make_unique<TRasterCanvas>(&FImage);
    }

    TRasterCanvas& C() { return *FCanvas; }
    TColor At(int x, int y) const { return FCanvas->Pixel(x, y); }

    // The columns and rows that hold non-white pixels: {left, top, right, bottom} half-open; all
    // zero when the image is white.
    TRect InkBounds() const {
        // The rectangle starts inside out, {80, 60, 0, 0}, so the first inked pixel sets all four
        // edges. A single dot at (3, 4) gives {3, 4, 4, 5}: right and bottom are one past the ink.
        TRect r{FImage.width(), FImage.height(), 0, 0};
        for (int y = 0; y < FImage.height(); ++y)
            for (int x = 0; x < FImage.width(); ++x)
                if (At(x, y) != clWhite) {
                    r.Left = std::min(r.Left, x);
                    r.Top = std::min(r.Top, y);
                    r.Right = std::max(r.Right, x + 1);
                    r.Bottom = std::max(r.Bottom, y + 1);
                }
        // Without ink the inside-out start value is still there; it becomes zeros so that callers
        // can test Right against 0.
        return r.IsEmpty() ? TRect{} : r;
    }

    // The tests pass negative heights, which in the GDI convention ask for a character height
    // without the internal leading, not a cell height.
    void UseFont(const char* face, int height) {
        C().Font().SetName(QString::fromLatin1(face));
        C().Font().SetHeight(height);
        C().Font().SetColor(clBlack);
    }

    struct TPixelCase {
        int X, Y;
        TColor Expected;
    };
    // EXPECT_EQ does not stop the test, so one run reports every wrong point, labelled with the
    // figure and its position.
    void ExpectPixels(const char* what, std::initializer_list<TPixelCase> cases) const {
        for (const TPixelCase& c : cases)
            EXPECT_EQ(At(c.X, c.Y), c.Expected) << what << " at " << c.X << "," << c.Y;
    }

    // Declared before the canvas that draws on it: members are destroyed in reverse order, so the
    // image outlives the canvas.
    QImage FImage;
    std::unique_ptr<TRasterCanvas> FCanvas;
};

}  // namespace

// The pen is left at its default, which the black points show. For 10 to 20 the outline lies on
// columns and rows 10 and 19, the fill covers 11 to 18, and 20 is untouched.
TEST_F(RasterCanvasTest, RectangleOutlinesLeftToRightMinusOneAndFillsInside) {
    C().Brush().SetColor(clRed);
    C().Rectangle(10, 10, 20, 20);
    ExpectPixels("rectangle", {{10, 10, clBlack},
                               {19, 19, clBlack},
                               {10, 15, clBlack},
                               {19, 15, clBlack},
                               {15, 15, clRed},
                               {11, 11, clRed},
                               {18, 18, clRed},
                               {20, 15, clWhite},
                               {15, 20, clWhite},
                               {9, 9, clWhite}});
}

// With no outline the fill does not grow to take its place: it covers 10 to 18, so row and column
// 19 stay white. FillRect with the same numbers reaches 19.
TEST_F(RasterCanvasTest, RectangleWithoutPenFillsOnePixelLessRightAndBottom) {
    C().Brush().SetColor(clRed);
    C().Pen().SetStyle(TPenStyle::psClear);
    C().Rectangle(10, 10, 20, 20);
    ExpectPixels("no pen",
                 {{10, 10, clRed}, {18, 18, clRed}, {19, 18, clWhite}, {18, 19, clWhite}});
}

TEST_F(RasterCanvasTest, FillRectCoversTheHalfOpenRectangleWithTheBrush) {
    C().Brush().SetColor(clBlue);
    C().FillRect(Rect(10, 10, 20, 20));
    ExpectPixels("fill",
                 {{10, 10, clBlue}, {19, 19, clBlue}, {20, 19, clWhite}, {19, 20, clWhite}});
}

// The frame takes its colour from the brush, not the pen. The white point at (11, 11) shows both
// that it is one pixel thick and that the inside is not filled.
TEST_F(RasterCanvasTest, FrameRectIsOnePixelOfBrushInsideTheRectangle) {
    C().Brush().SetColor(clGreen);
    C().FrameRect(Rect(10, 10, 20, 20));
    ExpectPixels("frame", {{10, 10, clGreen},
                           {19, 19, clGreen},
                           {15, 10, clGreen},
                           {10, 15, clGreen},
                           {11, 11, clWhite},
                           {20, 20, clWhite}});
}

// Pixels 0 to 9 are painted and 10 is not, yet the pen stands at 10. A LineTo that follows starts
// on the pixel this one left out.
TEST_F(RasterCanvasTest, LineToExcludesTheEndPointAndMovesThePen) {
    C().MoveTo(0, 5);
    C().LineTo(10, 5);
    ExpectPixels(
        "line",
        {{0, 5, clBlack}, {9, 5, clBlack}, {10, 5, clWhite}, {5, 4, clWhite}, {5, 6, clWhite}});
    EXPECT_EQ(C().PenPos(), Point(10, 5));
}

// A box of 21 pixels has its centre on pixel 10, so (10, 0) and (0, 10) are the topmost and
// leftmost points of the outline.
TEST_F(RasterCanvasTest, EllipseFillsItsCentreAndLeavesTheCorners) {
    C().Brush().SetColor(clYellow);
    C().Ellipse(0, 0, 21, 21);
    ExpectPixels("ellipse", {{10, 10, clYellow},
                             {0, 0, clWhite},
                             {19, 19, clWhite},
                             {10, 0, clBlack},
                             {0, 10, clBlack}});
}

TEST_F(RasterCanvasTest, ClearBrushLeavesTheInsideAlone) {
    C().Brush().SetStyle(TBrushStyle::bsClear);
    C().Rectangle(10, 10, 20, 20);
    EXPECT_EQ(At(15, 15), clWhite);
    EXPECT_EQ(At(10, 10), clBlack);
}

TEST_F(RasterCanvasTest, HatchedBrushPaintsLinesAndKeepsTheBackgroundWhenTransparent) {
    C().Brush().SetColor(clRed);
    C().Brush().SetStyle(TBrushStyle::bsHorizontal);
    // The mode is checked, not set, because it follows from choosing the hatched style. With an
    // opaque background the gaps would take the background colour and the count of white rows
    // below would mean nothing.
    ASSERT_EQ(C().BkMode(), TBackgroundMode::TRANSPARENT);
    C().FillRect(Rect(0, 0, 40, 40));
    // Counts down one column of the hatch, each comparison adding 0 or 1. A sum of 40 rules out
    // any third colour, such as blended line edges; the two lower limits leave the exact line
    // spacing open.
    int red = 0, white = 0;
    for (int y = 0; y < 40; ++y) {
        red += At(20, y) == clRed;
        white += At(20, y) == clWhite;
    }
    EXPECT_EQ(red + white, 40);
    EXPECT_GT(red, 2);
    EXPECT_GT(white, 20);
}

TEST_F(RasterCanvasTest, ClipRectangleLimitsDrawingUntilRestored) {
    C().Brush().SetColor(clBlue);
    // The saved level is what RestoreDC needs to bring back the state from before the clip.
    const int level = C().SaveDC();
    C().IntersectClipRect(Rect(0, 0, 10, 10));
    C().FillRect(Rect(0, 0, 30, 30));
    EXPECT_EQ(At(5, 5), clBlue);
    EXPECT_EQ(At(15, 15), clWhite);
    ASSERT_TRUE(C().RestoreDC(level));
    EXPECT_FALSE(C().ClipRect().has_value());
    // This rectangle lies wholly outside the old 10 by 10 clip, so blue at (25, 25) proves that
    // the clip no longer acts, beyond ClipRect merely reporting none.
    C().FillRect(Rect(20, 20, 30, 30));
    EXPECT_EQ(At(25, 25), clBlue);
}

// Five logical units become ten pixels, 0 to 9, so the half-open edge is scaled along with the
// rectangle and pixel 10 stays white.
TEST_F(RasterCanvasTest, WorldTransformScalesEverything) {
    C().SetTransform(QTransform::fromScale(2, 2));
    C().Brush().SetColor(clBlue);
    C().FillRect(Rect(0, 0, 5, 5));
    EXPECT_EQ(At(9, 9), clBlue);
    EXPECT_EQ(At(10, 10), clWhite);
}

TEST_F(RasterCanvasTest, TextInkStaysInsideItsCell) {
    UseFont("Arial", -20);
    // A clear brush keeps the text background from being painted, so InkBounds measures glyphs
    // alone.
    C().Brush().SetStyle(TBrushStyle::bsClear);
    C().TextOut(10, 10, QStringLiteral("HH"));
    const TRect ink = InkBounds();
    const TTextMetric& tm = C().FontInstance().TextMetric();
    EXPECT_FALSE(ink.IsEmpty());
    EXPECT_GE(ink.Left, 10);
    EXPECT_LE(ink.Right, 10 + C().TextWidth(QStringLiteral("HH")));
    // Capitals start below the internal leading at the top of the cell. The single pixel of slack
    // here and at the baseline allows for rounding of the glyph outlines.
    EXPECT_GE(ink.Top, 10 + tm.tmInternalLeading - 1);
    EXPECT_LE(ink.Bottom, 10 + tm.tmAscent + 1);  // capitals sit on the baseline
    // The pen moves right by the text's advance width and keeps the y of the call, which is the
    // top of the cell and not the baseline.
    EXPECT_EQ(C().PenPos(), Point(10 + C().TextWidth(QStringLiteral("HH")), 10));
}

TEST_F(RasterCanvasTest, OpaqueBackgroundFillsTheTextCell) {
    UseFont("Arial", -20);
    C().Brush().SetColor(clYellow);  // a solid brush makes the background opaque in its colour
    ASSERT_EQ(C().BkMode(), TBackgroundMode::OPAQUE);
    C().TextOut(10, 10, QStringLiteral("H"));
    const TTextMetric& tm = C().FontInstance().TextMetric();
    // The probes are the first and last rows of the cell, where an H has no ink to hide the
    // background. The cell spans tmHeight rows, so the row after them must still be white.
    EXPECT_EQ(At(10, 10), clYellow);
    EXPECT_EQ(At(10, 10 + tm.tmHeight - 1), clYellow);
    EXPECT_EQ(At(10, 10 + tm.tmHeight), clWhite);
}

TEST_F(RasterCanvasTest, TextAlignmentMovesTheReferencePoint) {
    UseFont("Arial", -20);
    C().Brush().SetStyle(TBrushStyle::bsClear);
    // The point given to TextOut is now the right end of the baseline. For (60, 40) the ink must
    // end by column 60 and its lower edge must fall between 38 and 41.
    C().SetTextAlign(TA_RIGHT | TA_BASELINE);
    C().TextOut(60, 40, QStringLiteral("H"));
    const TRect ink = InkBounds();
    EXPECT_LE(ink.Right, 60);
    EXPECT_GE(ink.Left, 60 - C().TextWidth(QStringLiteral("H")));
    EXPECT_LE(ink.Bottom, 41);
    EXPECT_GT(ink.Bottom, 37);
}

TEST_F(RasterCanvasTest, EscapementRotatesTextCounterClockwise) {
    UseFont("Arial", -20);
    // Angles are in tenths of a degree, so 900 is a quarter turn.
    C().Font().SetOrientation(900);
    C().Brush().SetStyle(TBrushStyle::bsClear);
    C().TextOut(10, 55, QStringLiteral("HHH"));
    const TRect ink = InkBounds();
    // TextWidth measures along the text whatever its angle, so here it limits the vertical extent
    // of the ink, while tmHeight limits the horizontal one.
    const int width = C().TextWidth(QStringLiteral("HHH"));
    EXPECT_LE(ink.Bottom, 56);  // the text runs upwards from the reference point
    EXPECT_GE(ink.Top, 55 - width - 1);
    EXPECT_GE(ink.Left, 10);  // the cell's top is on the left of the baseline
    EXPECT_LE(ink.Right, 10 + C().FontInstance().TextMetric().tmHeight);
    EXPECT_GT(ink.Height(), ink.Width());
}

TEST_F(RasterCanvasTest, ExtTextOutPlacesCharactersAtTheGivenAdvances) {
    UseFont("Arial", -20);
    C().Brush().SetStyle(TBrushStyle::bsClear);
    const int dx[] = {50, 0};
    C().ExtTextOut(5, 5, 0, nullptr, QStringLiteral("II"), dx);
    int columns = 0;
    for (int x = 15; x < 55; ++x)
        for (int y = 0; y < 60; ++y)
            if (At(x, y) != clWhite) {
                // The break counts a column once however many inked pixels it holds.
                ++columns;
                break;
            }
    EXPECT_EQ(columns, 0) << "nothing between the first I and the second";
    EXPECT_NE(InkBounds().Right, 0);
    // Right is one past the ink, so 56 means that something was drawn in column 55 or beyond.
    // Without this the empty gap could also come from a missing second letter.
    EXPECT_GE(InkBounds().Right, 56);
}

TEST_F(RasterCanvasTest, ClippedTextStaysInsideItsRectangle) {
    UseFont("Arial", -40);
    C().Brush().SetStyle(TBrushStyle::bsClear);
    const TRect box = Rect(10, 10, 30, 30);
    // The text starts ten rows above the box and is too large for it, so it would spill over
    // without the clip. Were nothing drawn at all, InkBounds would give Left 0 and the first check
    // would fail.
    C().ExtTextOut(10, 0, ETO_CLIPPED, &box, QStringLiteral("WWW"), {});
    const TRect ink = InkBounds();
    EXPECT_GE(ink.Left, 10);
    EXPECT_GE(ink.Top, 10);
    EXPECT_LE(ink.Right, 30);
    EXPECT_LE(ink.Bottom, 30);
}

TEST_F(RasterCanvasTest, DrawTextMeasuresWithoutDrawingAndDrawsWhereItMeasured) {
    UseFont("Arial", -16);
    const QString text = QStringLiteral("one two three four");
    // The width of 60 is the wrapping limit. The zero height is only a start value, since
    // DT_CALCRECT writes the needed bottom edge back into the rectangle.
    TRect measured = Rect(0, 0, 60, 0);
    const int height = C().DrawText(text, measured, DT_WORDBREAK | DT_CALCRECT);
    // TextHeight does not wrap, so it gives one line; the wrapped height must be a whole multiple
    // of it, and more than one line.
    const int lineHeight = C().TextHeight(text);
    EXPECT_EQ(height % lineHeight, 0);
    EXPECT_GT(height / lineHeight, 1);
    EXPECT_EQ(measured.Bottom, height);
    EXPECT_TRUE(InkBounds().IsEmpty()) << "measuring draws nothing";

    C().Brush().SetStyle(TBrushStyle::bsClear);
    // A separate rectangle, because the measuring call has changed the first one. Its bottom of 60
    // leaves room, so the same height must come from the text and not from the box.
    TRect box = Rect(0, 0, 60, 60);
    EXPECT_EQ(C().DrawText(text, box, DT_WORDBREAK), height);
    const TRect ink = InkBounds();
    EXPECT_LE(ink.Bottom, height);
    EXPECT_LE(ink.Right, measured.Right);
}

TEST_F(RasterCanvasTest, StretchDrawScalesABitmapIntoTheRectangle) {
    // Four different colours make a flipped or swapped axis visible. Scaled to 20 by 20, each
    // source pixel covers a 10 by 10 block, so the corners of the target show them unmixed.
    QImage pixels(2, 2, QImage::Format_RGB32);
    pixels.setPixel(0, 0, qRgb(255, 0, 0));
    pixels.setPixel(1, 0, qRgb(0, 255, 0));
    pixels.setPixel(0, 1, qRgb(0, 0, 255));
    pixels.setPixel(1, 1, qRgb(0, 0, 0));
    const TBitmap bitmap(pixels);
    C().StretchDraw(Rect(10, 10, 30, 30), bitmap);
    ExpectPixels("stretch", {{10, 10, clRed},
                             {29, 10, clLime},
                             {10, 29, clBlue},
                             {29, 29, clBlack},
                             {30, 30, clWhite}});
    // Draw keeps the bitmap's own size: column 41 is the second source pixel and column 42 is
    // already outside.
    C().Draw(40, 40, bitmap);
    EXPECT_EQ(At(41, 40), clLime);
    EXPECT_EQ(At(42, 40), clWhite);
}

TEST_F(RasterCanvasTest, BitmapCanvasDrawsOnTheBitmap) {
    TBitmap bitmap(10, 10);
    bitmap.Canvas().Brush().SetColor(clRed);
    bitmap.Canvas().FillRect(Rect(0, 0, 5, 5));
    EXPECT_EQ(FromQColor(QColor(bitmap.Image().pixel(2, 2))), clRed);
    // The untouched part shows that a new bitmap starts out white.
    EXPECT_EQ(FromQColor(QColor(bitmap.Image().pixel(7, 7))), clWhite);
}

TEST_F(RasterCanvasTest, DashGapsTakeTheBackgroundOnlyWhenOpaque) {
    for (const bool opaque : {false, true}) {
        FImage.fill(Qt::white);
        C().Pen().SetStyle(TPenStyle::psDot);
        C().SetBkColor(clRed);
        C().SetBkMode(opaque ? TBackgroundMode::OPAQUE : TBackgroundMode::TRANSPARENT);
        // The previous pass left the pen at (40, 5), so it has to go back to the start.
        C().MoveTo(0, 5);
        C().LineTo(40, 5);
        int black = 0, red = 0, white = 0;
        for (int x = 0; x < 40; ++x) {
            const TColor c = At(x, 5);
            black += c == clBlack;
            red += c == clRed;
            white += c == clWhite;
        }
        EXPECT_GT(black, 5) << opaque;
        // Comparing the result with the flag checks both directions: red gaps must appear when
        // opaque and must be absent when transparent. The white count is the mirror image.
        EXPECT_EQ(red > 5, opaque) << opaque;
        EXPECT_EQ(white > 5, !opaque) << opaque;
    }
}

// Coordinates, sizes and angles read from stored files may be anything: extreme ones draw what
// falls on the image and never overflow (the sanitizer build checks the arithmetic).
TEST_F(RasterCanvasTest, ExtremeCoordinatesDrawWithoutOverflow) {
    constexpr int lo = INT_MIN, hi = INT_MAX;
    struct TCase {
        const char* What;
        std::function<void(TRasterCanvas&)> Draw;
        bool CoversImage;  // the figure spans the whole image, which must come out black
    };
    const TBitmap bitmap = [] {
        TBitmap b;
        b.SetSize(2, 2);
        b.Canvas().Brush().SetColor(clBlack);
        b.Canvas().FillRect({0, 0, 2, 2});
        return b;
    }();
    // clang-format off
    const std::vector<TCase> cases = {
        {"Rectangle", [](TRasterCanvas& c) { c.Rectangle(lo, lo, hi, hi); }, true},
        {"reversed Rectangle", [](TRasterCanvas& c) { c.Rectangle(hi, hi, lo, lo); }, true},
        {"FillRect", [](TRasterCanvas& c) { c.FillRect({lo, lo, hi, hi}); }, true},
        {"clip", [](TRasterCanvas& c) { c.IntersectClipRect({lo, lo, hi, hi}); c.FillRect({0, 0, 80, 60}); }, true},
        {"StretchDraw", [&](TRasterCanvas& c) { c.StretchDraw({lo, lo, hi, hi}, bitmap); }, false},
        {"mirrored StretchDraw", [&](TRasterCanvas& c) { c.StretchDraw({hi, hi, lo, lo}, bitmap); }, false},
        {"mirrored StretchDraw from INT_MIN", [&](TRasterCanvas& c) { c.StretchDraw({lo + 5, lo, lo, lo + 5}, bitmap); }, false},
        {"FrameRect", [](TRasterCanvas& c) { c.FrameRect({lo, lo, hi, hi}); }, false},
        {"RoundRect", [](TRasterCanvas& c) { c.RoundRect(lo, lo, hi, hi, hi, lo); }, false},
        {"Ellipse", [](TRasterCanvas& c) { c.Ellipse(lo, lo, hi, hi); }, false},
        {"LineTo", [](TRasterCanvas& c) { c.MoveTo(lo, lo); c.LineTo(hi, hi); }, false},
        {"TextOut", [](TRasterCanvas& c) { c.TextOut(hi, hi, QStringLiteral("Wx")); }, false},
        {"font height", [](TRasterCanvas& c) { c.Font().SetHeight(lo); c.TextOut(10, 30, QStringLiteral("Wx")); }, false},
        {"font size", [](TRasterCanvas& c) { c.Font().SetHeight(hi); c.TextOut(10, 30, QStringLiteral("Wx")); }, false},
        {"escapement", [](TRasterCanvas& c) { c.Font().SetOrientation(lo); c.TextOut(10, 30, QStringLiteral("Wx")); }, false},
        {"advances", [](TRasterCanvas& c) {
             const TRect cell{lo, lo, hi, hi};
             // Three such advances add up to 6442450941, far beyond an int, so any sum or
             // alignment offset needs a wider type or saturation.
             const int dx[] = {hi, hi, hi};
             // With TA_UPDATECP the text starts at the pen and moves it, so the second call begins
             // wherever the first left off. Centre and right alignment derive different offsets
             // from the same huge total.
             c.SetTextAlign(TA_UPDATECP | TA_CENTER);
             c.ExtTextOut(0, 0, ETO_OPAQUE | ETO_CLIPPED, &cell, QStringLiteral("abc"), dx);
             c.SetTextAlign(TA_UPDATECP | TA_RIGHT);
             c.ExtTextOut(0, 0, 0, nullptr, QStringLiteral("abc"), dx);
         }, false},
    };
    // clang-format on
    for (const TCase& c : cases) {
        // Assigning the new canvas directly would build it while the old one still existed on the
        // same image.
        FCanvas.reset();  // a fresh canvas state for each case, one painter at a time
        FImage.fill(Qt::white);
        FCanvas = std::make_unique<TRasterCanvas>(&FImage);
        UseFont("Arial", -12);
        C().Brush().SetColor(clBlack);
        c.Draw(C());
        // The other figures have no fixed result here; for them it is enough that the call
        // finishes.
        if (c.CoversImage) {
            EXPECT_EQ(InkBounds(), (TRect{0, 0, 80, 60})) << c.What;
        }
    }
}

// A canvas over any paint device draws through it: here a QPicture, replayed onto an image.
TEST_F(RasterCanvasTest, CanvasOverAPaintDeviceDrawsOnThatDevice) {
    QPicture picture;
    {
        // The inner block ends the canvas, and with it the recording, before the picture is
        // replayed. The cast selects the paint device constructor; such a canvas has no image, so
        // Image gives null and Pixel gives -1.
        TRasterCanvas canvas(static_cast<QPaintDevice*>(&picture));
        EXPECT_EQ(canvas.Image(), nullptr);
        EXPECT_EQ(canvas.Pixel(0, 0), -1);
        canvas.Brush().SetColor(clBlack);
        canvas.FillRect({10, 10, 20, 15});
    }
    FCanvas.reset();  // one painter at a time on the image
    QPainter painter(&FImage);
    painter.drawPicture(0, 0, picture);
    // The painter has to let go of the image before a new canvas opens on it for reading back.
    painter.end();
    FCanvas = std::make_unique<TRasterCanvas>(&FImage);
    EXPECT_EQ(InkBounds(), (TRect{10, 10, 20, 15}));
}
