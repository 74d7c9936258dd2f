// Playback: a recorded page played onto a raster matches the same drawing made directly, and
// playback scales into its target and records into another metafile.

#include "EmfTestSupport.h"
#include "platform/gfx/Bitmap.h"
#include "platform/gfx/EmfRecords.h"
#include "platform/gfx/EmfTextRecord.h"
#include "platform/gfx/EmfWriter.h"
#include "platform/gfx/MetafileCanvas.h"
#include "platform/gfx/MetafilePlayer.h"
#include "platform/gfx/RasterCanvas.h"

namespace klv {
namespace {

// One drawing of every kind the report controls make, on any canvas.
void DrawSample(TCanvas& c) {
    // This fill comes first and covers the whole 120 x 80 area, giving later steps a known
    // background: the hole of the frame and the inside of the clear rectangle must still show
    // yellow.
    c.Brush().SetColor(clYellow);
    c.FillRect({0, 0, 120, 80});
    c.Pen().SetColor(clBlue);
    c.Pen().SetWidth(1);
    // Leaves the inside of the rectangle unpainted. The next SetColor makes the brush solid again,
    // so the ellipse is filled.
    c.Brush().SetStyle(TBrushStyle::bsClear);
    c.Rectangle(5, 5, 60, 40);
    c.Brush().SetColor(clLime);
    c.Ellipse(65, 5, 115, 40);
    c.Pen().SetColor(clRed);
    c.MoveTo(5, 50);
    c.LineTo(115, 50);
    c.Font().SetName(QStringLiteral("Arial"));
    c.Font().SetHeight(-14);
    c.Font().SetColor(clBlack);
    // Keeps the text from painting a background box over the yellow.
    c.SetBkMode(TBackgroundMode::TRANSPARENT);
    c.TextOut(8, 55, QStringLiteral("Total 42"));
    c.Brush().SetColor(clNavy);
    c.FrameRect({70, 45, 90, 48});  // a shape with a hole: a poly-polygon
    // The colour has to come before the hatch style, because setting a colour resets the brush to
    // solid.
    c.Brush().SetColor(clTeal);
    c.Brush().SetStyle(TBrushStyle::bsDiagCross);
    c.RoundRect(10, 62, 40, 78, 6, 6);
    const TPoint triangle[] = {{50, 78}, {60, 62}, {70, 78}};
    c.Polygon(triangle);
    TBitmap bitmap(4, 4);
    bitmap.Canvas().Brush().SetColor(clPurple);
    bitmap.Canvas().FillRect({0, 0, 4, 4});
    c.CopyRect({100, 60, 104, 64}, bitmap, {0, 0, 4, 4});
}

// A new QImage has undefined pixels, so it is filled before use. One fixed format lets two such
// images be compared whole.
QImage White(int w, int h) {
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

TMetafile Record(int w, int h, const std::function<void(TCanvas&)>& draw) {
    TMetafile page;
    page.SetWidth(w);
    page.SetHeight(h);
    TMetafileCanvas canvas(page, nullptr, QString(), QString());
    draw(canvas);
    return page;
}

// Draws the sample twice, once directly and once through a recording, and compares the images. The
// target rectangle equals the page size, so playback neither scales nor moves anything. Each
// raster canvas goes out of scope before its image is read.
TEST(MetafilePlayer, PlaybackToRasterMatchesDirectDrawing) {
    QImage direct = White(120, 80);
    {
        TRasterCanvas canvas(&direct);
        DrawSample(canvas);
    }
    // The canvas is destroyed before the copy is taken: recording ends with it.
    TMetafile page;
    page.SetWidth(120);
    page.SetHeight(80);
    {
        TMetafileCanvas canvas(page, nullptr, QString(), QString());
        DrawSample(canvas);
    }
    QImage played = White(120, 80);
    {
        TRasterCanvas canvas(&played);
        PlayMetafile(canvas, page, {0, 0, 120, 80});
    }
    // These checks look at the direct drawing alone. Without them, two equally blank images would
    // pass the comparison.
    ASSERT_EQ(direct.pixel(2, 2), qRgb(255, 255, 0));
    ASSERT_EQ(direct.pixel(60, 50), qRgb(255, 0, 0));
    ASSERT_EQ(direct.pixel(101, 61), qRgb(128, 0, 128));
    ASSERT_EQ(direct.pixel(70, 46), qRgb(0, 0, 128));
    ASSERT_EQ(direct.pixel(75, 46), qRgb(255, 255, 0));
    // Makes sure the frame really was recorded as a poly-polygon, so that the frame hole probe
    // covers playback of that record.
    const std::vector<uint32_t> types = test::RecordTypes(page);
    ASSERT_NE(std::find(types.begin(), types.end(), EmfType(TEmfRecordType::EMR_POLYPOLYGON16)),
              types.end());
    struct TProbe {
        int X, Y;
        const char* What;
    };
    // Named points come before the whole-image comparison so that a failure says which shape is
    // wrong. Right and bottom edges are exclusive: the rectangle ending at 60 has its last column
    // at 59.
    const TProbe probes[] = {{2, 2, "fill"},
                             {70, 46, "frame"},
                             {75, 46, "frame hole"},
                             {60, 75, "polygon"},
                             {5, 20, "rectangle left edge"},
                             {59, 20, "rectangle right edge"},
                             {30, 20, "clear brush inside"},
                             {90, 22, "ellipse fill"},
                             {60, 50, "line"},
                             {101, 61, "bitmap"},
                             {119, 79, "corner"}};
    for (const TProbe& p : probes)
        EXPECT_EQ(played.pixel(p.X, p.Y), direct.pixel(p.X, p.Y)) << p.What;
    EXPECT_EQ(played, direct);  // text included: the advances put every glyph in the same place
}

// The 50 x 40 page goes into a 100 x 80 target at (100, 20), a factor of 2. The square from 10 to
// 20 therefore covers x from 100 + 2 * 10 = 120 up to but not including 140, and y from 40 up to
// 60.
TEST(MetafilePlayer, PlaybackScalesIntoTheTargetRectangle) {
    const TMetafile page = Record(50, 40, [](TCanvas& c) {
        c.Brush().SetColor(clRed);
        c.FillRect({10, 10, 20, 20});
    });
    QImage image = White(200, 200);
    {
        TRasterCanvas canvas(&image);
        PlayMetafile(canvas, page, {100, 20, 200, 100});  // twice the size, moved
    }
    EXPECT_EQ(image.pixel(120, 40), qRgb(255, 0, 0));  // top-left of the scaled square
    EXPECT_EQ(image.pixel(139, 59), qRgb(255, 0, 0));  // its bottom-right pixel
    EXPECT_EQ(image.pixel(140, 60), qRgb(255, 255, 255));
    EXPECT_EQ(image.pixel(119, 39), qRgb(255, 255, 255));
}

// The page changes the brush and the text colour while it plays. The player has to undo both, and
// a save depth of zero shows that it leaves no saved state of its own behind.
TEST(MetafilePlayer, CallersCanvasStateSurvivesPlayback) {
    const TMetafile page = Record(10, 10, [](TCanvas& c) {
        c.Brush().SetColor(clRed);
        c.SetTextColor(clGreen);
        c.FillRect({0, 0, 5, 5});
    });
    QImage image = White(10, 10);
    TRasterCanvas canvas(&image);
    canvas.Brush().SetColor(clAqua);
    canvas.SetTextColor(clNavy);
    PlayMetafile(canvas, page, {0, 0, 10, 10});
    EXPECT_EQ(canvas.Brush().Color(), clAqua);
    EXPECT_EQ(canvas.TextColor(), clNavy);
    EXPECT_EQ(canvas.SaveDepth(), 0);
}

TEST(MetafilePlayer, FileWithMoreRestoresThanSavesCannotPopTheCallersState) {
    // Written record by record to get two restores with no save before them.
    TEmfWriter writer(TDeviceCaps::Screen(), QString(), QString());
    writer.RestoreDC(-1);
    writer.RestoreDC(-3);
    TMetafile page;
    page.SetData(writer.Finish({10, 10}));
    QImage image = White(10, 10);
    TRasterCanvas canvas(&image);
    // Gives the caller one saved state that the stray restores could reach. If one did, the depth
    // would fall to 0 and the maroon set after the save would be lost.
    canvas.SaveDC();
    canvas.SetTextColor(clMaroon);
    PlayMetafile(canvas, page, {0, 0, 10, 10});
    EXPECT_EQ(canvas.SaveDepth(), 1);
    EXPECT_EQ(canvas.TextColor(), clMaroon);
}

// Playing into a recording canvas writes new records with coordinates already mapped to the
// target. Both pages place their text at (10, 5); the second is moved down by 50, so its text is
// stored at (10, 55).
TEST(MetafilePlayer, PagesPlayedIntoOneRecordingStackAtTheirOffsets) {
    const TMetafile first =
        Record(100, 50, [](TCanvas& c) { c.TextOut(10, 5, QStringLiteral("one")); });
    const TMetafile second =
        Record(100, 50, [](TCanvas& c) { c.TextOut(10, 5, QStringLiteral("two")); });
    TMetafile picture;
    picture.SetWidth(100);
    picture.SetHeight(100);
    {
        TMetafileCanvas canvas(picture, nullptr, QString(), QString());
        PlayMetafile(canvas, first, {0, 0, 100, 50});
        PlayMetafile(canvas, second, {0, 50, 100, 100});
    }
    std::vector<std::pair<QString, QPoint>> texts;
    TReferenceDevice device;
    EnumerateMetafile(
        picture, device, [&texts](const TEmfRecord& r, THandleTable&, TReferenceDevice&) {
            if (r.Type() == EmfType(TEmfRecordType::EMR_EXTTEXTOUTW))
                texts.emplace_back(TEmfTextRecord(r).Text(), TEmfTextRecord(r).Reference());
            return true;
        });
    const std::vector<std::pair<QString, QPoint>> expected{{QStringLiteral("one"), {10, 5}},
                                                           {QStringLiteral("two"), {10, 55}}};
    EXPECT_EQ(texts, expected);
    EXPECT_EQ(picture.Height(), 100);
}

// A copy at the original size would end at pixel 9, so blue at (19, 19) shows that the page was
// scaled to fill the rectangle.
TEST(MetafilePlayer, StretchDrawOfAMetafilePlaysIt) {
    const TMetafile page = Record(10, 10, [](TCanvas& c) {
        c.Brush().SetColor(clBlue);
        c.FillRect({0, 0, 10, 10});
    });
    QImage image = White(20, 20);
    {
        TRasterCanvas canvas(&image);
        canvas.StretchDraw({0, 0, 20, 20}, page);
    }
    EXPECT_EQ(image.pixel(19, 19), qRgb(0, 0, 255));
}

}  // namespace
}  // namespace klv
