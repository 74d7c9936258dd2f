// The picture filters: EMF, WMF, BMP and TIFF replay whole pages onto one output picture.

#include "export/ExportTo.h"
#include "export/ExportToBMP.h"
#include "export/ExportToEMF.h"
#include "export/ExportToTIFF.h"
#include "export/ExportToWMF.h"
#include "export/TiffWriter.h"
#include "model/PageFileName.h"
#include "model/PrintBaseComponent.h"
#include "platform/gfx/MetafileCanvas.h"
#include "platform/gfx/WmfWriter.h"
#include "tests/export/ExportTestSupport.h"
#include "tests/model/RecordedItems.h"

#include <gtest/gtest.h>
#include <QImage>
#include <QTemporaryDir>
#include <QtEndian>

namespace klv {
namespace {

// Draws small pages with known marks, sends them through the picture filters and checks the files
// written: texts for EMF, header words for WMF, pixels for BMP and TIFF. Most tests build a report
// and let ExportTo drive the filter. The tests that need a surface size or a pixel format of their
// own call the filter directly, mostly through ExportOnePageAtTheBottom, which sets the sizes
// itself. Each box has an x that depends on its page and bar, so a page drawn at the wrong place
// shows up as a wrong pixel.
constexpr int kWidth = 200;
constexpr int kHeight = 100;

// Page p of bar b: its name as text, and a black 20 x 20 box at x = 20 + 50 p + 100 b, y = 20.
TMetafile BoxPage(int p, int b) {
    // Boxes stay inside the 200 pixel width while p + 2 b is at most 3: page 1 of bar 1 starts at
    // 20 + 50 + 100 = 170 and ends at 190. Page 2 of bar 0 and page 0 of bar 1 share x = 120, so
    // the box alone does not tell those two apart.
    TMetafile page;
    page.SetWidth(kWidth);
    page.SetHeight(kHeight);
    TMetafileCanvas canvas(page, nullptr, QString(), QString());
    canvas.Brush().SetColor(clBlack);
    canvas.FillRect(Bounds(20 + 50 * p + 100 * b, 20, 20, 20));
    canvas.SetBkMode(TBackgroundMode::TRANSPARENT);
    canvas.TextOut(10, 60, QStringLiteral("p%1b%2").arg(p).arg(b));
    return page;
}

std::unique_ptr<TKvPrintBaseComponent> Report(int pages, int bars) {
    auto report = std::make_unique<TKvPrintBaseComponent>();
    report->SetAnimatedStatus(false);
    std::vector<std::unique_ptr<TPageInfo>> store;
    // Pages are stored bar by bar, so Report(2, 2) holds p0b0, p1b0, p0b1, p1b1.
    for (int b = 0; b < bars; ++b)
        for (int p = 0; p < pages; ++p)
            store.push_back(test::Page(p, b, BoxPage(p, b), kWidth, kHeight));
    report->SetPages(std::move(store));
    return report;
}

QStringList AllPages(int count) {
    // Page numbers in the selection count from 1, while the page indexes given to BoxPage count
    // from 0: AllPages(2) gives "1" and "2" for pages 0 and 1.
    QStringList pages;
    for (int n = 1; n <= count; ++n) pages.append(QString::number(n));
    return pages;
}

// The point must lie inside the image, because QImage::pixel has no meaningful result outside it;
// the raster test asserts the size before it samples.
bool IsBlack(const QImage& image, int x, int y) { return qGray(image.pixel(x, y)) < 64; }

TEST(PictureExport, SingleFileEmfStacksPagesDownwardsAndBarsSideBySide) {
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("report.emf"));
    ExportTo(*Report(2, 2), file, false, AllPages(2), &TKlvExportToEMF::StaticClassInfo());
    TMetafile out;
    out.LoadFromFile(file);
    // Two bars of 200 side by side give 400, and two pages of 100 below each other give 200.
    EXPECT_EQ(out.Width(), 2 * kWidth);
    EXPECT_EQ(out.Height(), 2 * kHeight);
    const auto texts = test::OfKind(test::RecordedItems(out), test::TRecordedKind::rkText);
    ASSERT_EQ(texts.size(), 4u);
    // Looks texts up by name, so the test does not depend on the order in which the records were
    // written. ADD_FAILURE is used because an ASSERT cannot return from a lambda that yields a
    // QPoint.
    const auto at = [&](const QString& name) {
        for (const auto& t : texts)
            if (t.Text == name) return QPoint(t.X, t.Y);
        ADD_FAILURE() << name.toStdString();
        return QPoint();
    };
    // Positions are compared with p0b0, so a shift common to all texts cancels out and only the
    // page offsets count.
    const QPoint origin = at(QStringLiteral("p0b0"));
    EXPECT_EQ(at(QStringLiteral("p1b0")) - origin, QPoint(0, kHeight));
    EXPECT_EQ(at(QStringLiteral("p0b1")) - origin, QPoint(kWidth, 0));
    EXPECT_EQ(at(QStringLiteral("p1b1")) - origin, QPoint(kWidth, kHeight));
}

// Reads a BMP or TIFF file back through Qt's image readers.
QImage ReadImage(const QString& file) {
    QImage image(file);
    // Not fatal: a null image goes back to the caller, and in the raster test its size of 0 x 0
    // then fails the ASSERT there.
    EXPECT_FALSE(image.isNull()) << file.toStdString();
    return image;
}

TEST(PictureExport, RasterFiltersDrawEveryPageAtItsPlaceInBothModes) {
    struct {
        TKlvExportClass Filter;
        const char* Name;
    } filters[] = {{&TKlvExportToBMP::StaticClassInfo(), "report.bmp"},
                   {&TKlvExportToTIFF::StaticClassInfo(), "report.tif"}};
    for (const auto& f : filters) {
        SCOPED_TRACE(f.Name);
        QTemporaryDir dir;
        const QString file = dir.filePath(QString::fromLatin1(f.Name));
        const auto report = Report(3, 1);

        ExportTo(*report, file, false, AllPages(3), f.Filter);
        const QImage whole = ReadImage(file);
        ASSERT_EQ(whole.size(), QSize(kWidth, 3 * kHeight));
        // Samples the centre of each box: page 2 has its box at x 120 to 140 and y 220 to 240, so
        // the point is (130, 230). The second check looks where the next page's box would be,
        // wrapping from page 2 to x = 30, and catches pages drawn over each other.
        for (int p = 0; p < 3; ++p) {
            EXPECT_TRUE(IsBlack(whole, 30 + 50 * p, 30 + kHeight * p)) << p;
            EXPECT_FALSE(IsBlack(whole, 30 + 50 * ((p + 1) % 3), 30 + kHeight * p)) << p;
        }

        // With true, each page goes to a numbered file of its own, so y stays 30 for all of them
        // and just the page's own box may be black.
        ExportTo(*report, file, true, AllPages(3), f.Filter);
        for (int p = 0; p < 3; ++p) {
            const QImage page = ReadImage(PageNumberedFileName(file, p, 0));
            ASSERT_EQ(page.size(), QSize(kWidth, kHeight));
            for (int other = 0; other < 3; ++other)
                EXPECT_EQ(IsBlack(page, 30 + 50 * other, 30), other == p) << p << " " << other;
        }
    }
}

uint16_t U16At(const QByteArray& b, qsizetype at) {
    // Both bytes from this offset must lie within the array, as nothing here checks it.
    return qFromLittleEndian<uint16_t>(b.constData() + at);
}

TEST(PictureExport, WmfFilterWritesAPlaceableMetafileOfTheWholeSurface) {
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("report.wmf"));
    ExportTo(*Report(2, 1), file, false, AllPages(2), &TKlvExportToWMF::StaticClassInfo());
    const QByteArray wmf = test::ReadAll(file);
    // 40 bytes are the 22 of the placeable header and the 18 of the metafile header after it, so
    // the reads below stay in range.
    ASSERT_GE(wmf.size(), 40);
    EXPECT_EQ(test::U32At(wmf, 0), kWmfPlaceableKey);
    // Offsets 10 and 12 hold the right and bottom of the bounding box, and 14 the units per inch.
    // At 96 units one unit is one pixel.
    EXPECT_EQ(U16At(wmf, 10), kWidth);
    EXPECT_EQ(U16At(wmf, 12), 2 * kHeight);
    EXPECT_EQ(U16At(wmf, 14), 96);
}

// Runs the protocol by hand over one page at the bottom of a surface of the given size.
template <class F>
void ExportOnePageAtTheBottom(F& filter, int totalHeight, const QString& file) {
    const TMetafile page = BoxPage(0, 0);
    // The sizes must be set before StartExport, which checks the total size and throws when it is
    // out of range.
    filter.intPageWidth = filter.intTotalWidth = kWidth;
    filter.intPageHeight = kHeight;
    filter.intTotalHeight = totalHeight;
    filter.StartExport();
    filter.NewPage(0, 0);
    // For a height of 40000 the page starts at 39900, beyond what a signed 16-bit coordinate can
    // hold; for a height of kHeight the offset is 0.
    filter.intOffsetY = totalHeight - kHeight;
    filter.PageProcessed(page);
    filter.SaveToFile(file);
    filter.EndExport();
}

TEST(PictureExport, WmfSurfaceBeyondSixteenBitsIsScaledThroughItsUnitsPerInch) {
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("tall.wmf"));
    TKlvExportToWMF filter;
    ExportOnePageAtTheBottom(filter, 40000, file);
    const QByteArray wmf = test::ReadAll(file);
    // The division rounds down to 78, which gives a bottom of 40000 * 78 / 96 = 32500. With 79 it
    // would be 32916, above the 32767 limit.
    const int units = 32767 * 96 / 40000;  // 78 units per inch instead of 96 pixels
    EXPECT_EQ(U16At(wmf, 14), units);
    EXPECT_NEAR(U16At(wmf, 12), 40000 * units / 96, 1);
    EXPECT_LE(U16At(wmf, 12), 32767);
}

TEST(PictureExport, SurfacesTooLargeOrEmptyFailAtStartExportWithAClearError) {
    // The EMF and WMF heights end in + 1 to pass a limit by a single pixel, while the raster cases
    // are too large by area, 400 million pixels. A zero height and a negative width both count as
    // no picture.
    struct {
        TKlvExportClass Filter;
        int Width, Height;
        const char* Message;
        // clang-format off
    } cases[] = {
        {&TKlvExportToEMF::StaticClassInfo(), kWidth, (1 << 24) + 1, "too large for one EMF picture"},
        {&TKlvExportToWMF::StaticClassInfo(), kWidth, 4 * 32767 + 1, "too large for one WMF picture"},
        {&TKlvExportToBMP::StaticClassInfo(), 20000, 20000, "too large for one BMP picture"},
        {&TKlvExportToTIFF::StaticClassInfo(), 20000, 20000, "too large for one TIFF picture"},
        {&TKlvExportToEMF::StaticClassInfo(), kWidth, 0, "There is no EMF picture to write"},
        {&TKlvExportToTIFF::StaticClassInfo(), -5, kHeight, "There is no TIFF picture to write"},
    };
    // clang-format on
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Message);
        std::unique_ptr<TPersistent> created(c.Filter->Create(nullptr));
        // The cast to a reference throws if the created class is not an export filter, so a wrong
        // entry cannot pass unnoticed.
        auto& filter = dynamic_cast<TKlvExport&>(*created);
        filter.intTotalWidth = c.Width;
        filter.intTotalHeight = c.Height;
        try {
            filter.StartExport();
            ADD_FAILURE() << "no error";
        } catch (const ERangeError& e) {
            // Compares a part of the message, which leaves room for other text such as the sizes.
            EXPECT_TRUE(e.Message().contains(QLatin1String(c.Message)))
                << e.Message().toStdString();
        }
    }
}

// The depth written follows PixelFormat, and Monochrome when PixelFormat is left at pfDevice; a
// one-bit TIFF is an 8-bit palette image rather than an empty file.
TEST(PictureExport, BitmapDepthFollowsPixelFormatAndMonochrome) {
    // An explicit PixelFormat wins over Monochrome: true with pf8bit still gives 8 bits. In the
    // TIFF, 2 stands for RGB and 3 for a palette.
    struct {
        bool Monochrome;
        TPixelFormat Format;
        uint16_t BmpBits;
        uint16_t TiffPhotometric;
    } cases[] = {
        {false, TPixelFormat::pfDevice, 24, 2}, {true, TPixelFormat::pfDevice, 1, 3},
        {true, TPixelFormat::pf8bit, 8, 3},     {false, TPixelFormat::pf4bit, 4, 3},
        {false, TPixelFormat::pf16bit, 16, 2},
    };
    QTemporaryDir dir;
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.Format) * 2 + c.Monochrome);
        TKlvExportToBMP bmp;
        bmp.SetMonochrome(c.Monochrome);
        bmp.SetPixelFormat(c.Format);
        ExportOnePageAtTheBottom(bmp, kHeight, dir.filePath(QStringLiteral("page.bmp")));
        // Offset 28 is the bits per pixel field: 14 bytes of file header, then 14 into the info
        // header.
        EXPECT_EQ(U16At(test::ReadAll(dir.filePath(QStringLiteral("page.bmp"))), 28), c.BmpBits);

        TKlvExportToTIFF tiff;
        tiff.SetMonochrome(c.Monochrome);
        tiff.SetPixelFormat(c.Format);
        ExportOnePageAtTheBottom(tiff, kHeight, dir.filePath(QStringLiteral("page.tif")));
        const QByteArray bytes = test::ReadAll(dir.filePath(QStringLiteral("page.tif")));
        ASSERT_GT(bytes.size(), 8);
        // The directory starts with a two-byte count followed by entries of 12 bytes, each with
        // its tag first and its value at 8. The tag is checked before the value, since the
        // position assumes that five entries come earlier.
        const uint32_t ifd = test::U32At(bytes, 4);
        EXPECT_EQ(U16At(bytes, ifd + 2 + 12 * 5), 262);  // the sixth entry
        EXPECT_EQ(U16At(bytes, ifd + 2 + 12 * 5 + 8), c.TiffPhotometric);
        EXPECT_TRUE(IsBlack(ReadImage(dir.filePath(QStringLiteral("page.tif"))), 30, 30));
    }
}

}  // namespace
}  // namespace klv
