/*
 * Checks where an image control puts its picture, first as plain arithmetic through FitPicture and
 * then through a complete draw. The drawing tests go through Pictures, which records what the
 * control paints and keeps the picture items, so an expectation is a recorded position and not a
 * pixel comparison.
 */
#include "RecordedItems.h"

#include "model/ImageDrawing.h"
#include "model/KlvImage.h"

#include <gtest/gtest.h>

namespace klv {
namespace {

TEST(FitPicture, ScalesCentresOrKeepsTheNaturalSize) {
    struct TCase {
        const char* Rule;
        int Pw, Ph, Aw, Ah;
        TPictureFit Fit;
        TRect Expected;
        // clang-format off
    } cases[] = {
        {"NaturalSize", 30, 20, 100, 100, {false, false, false}, {0, 0, 30, 20}},
        {"NaturalSizeCentred", 30, 20, 100, 100, {false, false, true}, {35, 40, 65, 60}},
        {"StretchedToTheRectangle", 30, 20, 100, 80, {true, false, false}, {0, 0, 100, 80}},
        {"LandscapeKeepsItsAspect", 200, 100, 100, 100, {true, true, false}, {0, 0, 100, 50}},
        {"LandscapeCentredMovesDown", 200, 100, 100, 100, {true, true, true}, {0, 25, 100, 75}},
        {"LandscapeTooTallFitsTheHeight", 200, 100, 100, 30, {true, true, false}, {0, 0, 60, 30}},
        {"PortraitFitsTheHeight", 50, 100, 100, 80, {true, true, false}, {0, 0, 40, 80}},
        {"PortraitTooWideFitsTheWidth", 90, 100, 30, 80, {true, true, false}, {0, 0, 30, 33}},
        {"EmptyPictureWithAspectStretches", 0, 0, 100, 80, {true, true, false}, {0, 0, 100, 80}},
    };
    // clang-format on
    for (const auto& c : cases) {
        // With the aspect kept, the side that runs out first decides the scale: 200 x 100 in 100 x
        // 30 would be 100 x 50, which is too tall, so it becomes 60 x 30. Fractions are dropped:
        // 90 x 100 in 30 x 80 gives a height of 33 from 33.3.
        const TRect r = FitPicture(c.Pw, c.Ph, c.Aw, c.Ah, c.Fit);
        EXPECT_EQ(r, c.Expected) << c.Rule << ": " << r.Left << "," << r.Top << "," << r.Right
                                 << "," << r.Bottom;
    }
}

TEST(FieldPart, ReferenceWithoutDatasetIsTheFieldName) {
    EXPECT_EQ(FieldPart(QStringLiteral("Items.Photo")), QStringLiteral("Photo"));
    EXPECT_EQ(FieldPart(QStringLiteral("Photo")), QStringLiteral("Photo"));
}

std::vector<test::TRecordedItem> Pictures(TKlvImage& image, const TRect& rect) {
    return test::OfKind(test::Record([&](TCanvas& canvas) {
                            TRect r = rect;
                            image.Draw(canvas, r, 0, 0);
                        }),
                        test::TRecordedKind::rkPicture);
}

TEST(ImageDrawing, StoredPictureWithAspectRatioIsCentredInsideTheFrame) {
    TKlvImage image;
    image.SetImageKind(TKlvImageKind::ikPicture);
    const TBitmap bitmap(200, 100);
    TPicture picture;
    picture.SetGraphic(&bitmap);
    image.SetPicture(picture);
    image.SetAspectRatio(true);
    image.SetCenter(true);
    // Without a frame the full 100 x 100 is available, so the picture shrinks to 100 x 50 and
    // moves down by (100 - 50) / 2 = 25, from 10 to 35.
    image.Frame().SetWidth(0);
    const auto pictures = Pictures(image, TRect{10, 10, 110, 110});
    // This check is fatal because pictures[0] on an empty vector is undefined.
    ASSERT_EQ(pictures.size(), 1u);
    EXPECT_EQ(pictures[0].X, 10);
    EXPECT_EQ(pictures[0].Y, 35);
    EXPECT_EQ(pictures[0].X2, 110);
    EXPECT_EQ(pictures[0].Y2, 85);
}

TEST(ImageDrawing, MissingFileDrawsNoPicture) {
    TKlvImage image;
    image.SetFileName(QStringLiteral("/nonexistent/picture.bmp"));
    EXPECT_TRUE(Pictures(image, TRect{0, 0, 50, 50}).empty());
}

}  // namespace
}  // namespace klv
