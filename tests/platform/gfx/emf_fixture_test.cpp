// Files made by another writer (hand-made fixtures), and inputs that once broke the reader.

#include "EmfTestSupport.h"
#include "platform/gfx/EmfRecords.h"
#include "platform/gfx/MetafilePlayer.h"
#include "platform/gfx/RasterCanvas.h"
#include "platform/gfx/WmfWriter.h"

#include <QDir>
#include <QFile>

namespace klv {
namespace {

QByteArray Fixture(const QString& name) {
    QFile file(QStringLiteral(KLV_TEST_DATA "/gfx/emf/") + name);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
    return file.readAll();
}

// foreign_page.emf: header with description "K\0P", a bold Arial font, a red pen of width 2, a
// green brush then the stock null brush, "Hi" with advances 8 and 9, rectangle, ellipse, line,
// polyline, a 2 x 2 bitmap (red, green) at (60, 60), clip, save/restore, stock pen, delete.
TEST(EmfFixture, ForeignPageEnumeratesWithItsObjects) {
    TMetafile page;
    page.SetData(Fixture(QStringLiteral("foreign_page.emf")));
    EXPECT_EQ(page.Width(), 100);
    EXPECT_EQ(page.CreatedBy(), QStringLiteral("K"));
    EXPECT_EQ(page.Description(), QStringLiteral("P"));
    bool sawText = false;
    TReferenceDevice device;
    EnumerateMetafile(
        page, device, [&sawText](const TEmfRecord& r, THandleTable&, TReferenceDevice& d) {
            if (r.Type() != EmfType(TEmfRecordType::EMR_EXTTEXTOUTW)) return true;
            sawText = true;
            EXPECT_EQ(d.Font().lfFaceName, QStringLiteral("Arial"));
            EXPECT_EQ(d.Font().lfWeight, FW_BOLD);
            EXPECT_EQ(d.Pen(), (TLogPen{0, 2, 0x0000FF}));
            EXPECT_EQ(d.Brush().lbStyle,
                      kBrushStyleNull);  // stock object selected after the green brush
            return true;
        });
    EXPECT_TRUE(sawText);
    EXPECT_EQ(test::RecordTypes(page).size(), page.Header().Records);
    EXPECT_EQ(page.Header().Records, 21u);
}

TEST(EmfFixture, ForeignPagePlaysItsBitmapAndShapes) {
    TMetafile page;
    page.SetData(Fixture(QStringLiteral("foreign_page.emf")));
    QImage image(100, 100, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        TRasterCanvas canvas(&image);
        PlayMetafile(canvas, page, {0, 0, 100, 100});
    }
    EXPECT_EQ(image.pixel(60, 60), qRgb(255, 0, 0));
    EXPECT_EQ(image.pixel(61, 61), qRgb(0, 255, 0));
    EXPECT_EQ(image.pixel(1, 20), qRgb(255, 0, 0));  // left edge of the rectangle, red pen
}

TEST(EmfFixture, RegressionInputsAreRejectedOrPlayedSafely) {
    const QDir dir(QStringLiteral(KLV_TEST_DATA "/gfx/emf/regressions"));
    const QStringList files = dir.entryList({QStringLiteral("*.emf")}, QDir::Files);
    ASSERT_FALSE(files.isEmpty());
    for (const QString& name : files) {
        SCOPED_TRACE(name.toStdString());
        TMetafile metafile;
        try {
            metafile.SetData(Fixture(QStringLiteral("regressions/") + name));
            QImage image(64, 64, QImage::Format_RGB32);
            TRasterCanvas canvas(&image);
            PlayMetafile(canvas, metafile, {0, 0, 64, 64});
            EmfToWmf(metafile.Data());
        } catch (const EMetafileError&) {
        } catch (const ERangeError&) {  // a frame too large for a Windows metafile
        }
    }
}

}  // namespace
}  // namespace klv
