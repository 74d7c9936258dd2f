// TMetafile as a file and as a graphic.

#include "EmfTestSupport.h"
#include "platform/gfx/EmfWriter.h"
#include "platform/gfx/MetafileCanvas.h"
#include "platform/gfx/Picture.h"

#include <QFile>
#include <QTemporaryDir>

namespace klv {
namespace {

// Returns the bytes of a small valid metafile. They are taken after the inner scope has closed, as
// the recording is complete only once its canvas is destroyed.
QByteArray Recording(const QString& description) {
    TMetafile page;
    page.SetWidth(300);
    page.SetHeight(150);
    {
        TMetafileCanvas canvas(page, nullptr, QStringLiteral("Kalvento"), description);
        canvas.Brush().SetColor(clRed);
        canvas.FillRect({10, 10, 20, 20});
    }
    return page.Data();
}

TEST(Metafile, SizeAndDescriptionComeFromTheHeader) {
    TMetafile m;
    m.SetData(Recording(QStringLiteral("Page 3")));
    EXPECT_EQ(m.Width(), 300);
    EXPECT_EQ(m.Height(), 150);
    // The unit is a hundredth of a millimetre, so 7937.5 is rounded up.
    EXPECT_EQ(m.MMWidth(), 7938);  // 300 px at 96 dpi = 79.375 mm
    EXPECT_EQ(m.CreatedBy(), QStringLiteral("Kalvento"));
    EXPECT_EQ(m.Description(), QStringLiteral("Page 3"));
    // The fill ends before 20, and bounds name the last pixel touched, 19.
    EXPECT_EQ(m.Header().Bounds, QRect(QPoint(10, 10), QPoint(19, 19)));
}

TEST(Metafile, SaveAndLoadRoundTripsTheBytes) {
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("page.emf"));
    TMetafile m;
    m.SetData(Recording(QStringLiteral("x")));
    m.SaveToFile(file);
    TMetafile loaded;
    loaded.LoadFromFile(file);
    EXPECT_EQ(loaded.Data(), m.Data());
    EXPECT_EQ(loaded.Width(), 300);
}

// Both ways of loading must refuse the damaged bytes without touching what the metafile held
// before, so the description still reads "good".
TEST(Metafile, FailedLoadKeepsTheOldContentAndSaysWhy) {
    QByteArray bad = Recording(QStringLiteral("bad"));
    test::PatchU32(bad, 4, 10);  // header size not a multiple of 4
    TMetafile m;
    m.SetData(Recording(QStringLiteral("good")));
    EXPECT_THROW(m.LoadFromBytes(bad), EInvalidGraphic);
    EXPECT_THROW(m.SetData(bad), EMetafileError);
    EXPECT_EQ(m.Description(), QStringLiteral("good"));
}

// With nothing recorded, saving still writes a header carrying the size and an end record, the
// types 1 and 14.
TEST(Metafile, EmptyMetafileSavesAValidFileOfItsSize) {
    TMetafile m;
    m.SetWidth(96);
    m.SetHeight(192);
    TMetafile loaded;
    loaded.SetData(m.SaveToBytes());
    EXPECT_EQ(loaded.Width(), 96);
    EXPECT_EQ(loaded.Height(), 192);
    EXPECT_EQ(test::RecordTypes(loaded), (std::vector<uint32_t>{1, 14}));
}

// The picture is given only bytes, with no file name, so it must choose the graphic class from the
// content.
TEST(Metafile, PictureRecognisesAnEnhancedMetafile) {
    TPicture picture;
    picture.LoadFromBytes(Recording(QStringLiteral("p")));
    ASSERT_NE(dynamic_cast<const TMetafile*>(picture.Graphic()), nullptr);
    EXPECT_EQ(picture.Width(), 300);
}

}  // namespace
}  // namespace klv
