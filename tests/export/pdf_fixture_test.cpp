// A page recorded on the metafile canvas, walked and written as PDF, byte for byte.

#include "export/ExportToPDF.h"
#include "platform/gfx/Bitmap.h"
#include "platform/gfx/MetafileCanvas.h"
#include "tests/export/PdfTestSupport.h"

#include <gtest/gtest.h>
#include <QFile>
#include <QTemporaryDir>

namespace klv {
namespace {

// A title in Arial, a rule under it and a 2 x 2 picture, on a 300 x 200 page.
TMetafile RecordedPage() {
    TMetafile page;
    page.SetWidth(300);
    page.SetHeight(200);
    TMetafileCanvas canvas(page, nullptr, QStringLiteral("Kalvento"),
                           QStringLiteral("PDF fixture"));
    canvas.SetBkMode(TBackgroundMode::TRANSPARENT);
    canvas.Font().SetName(QStringLiteral("Arial"));
    // A negative height is the height of the em rather than of the whole line, as in Windows
    // fonts: 16 pixels here.
    canvas.Font().SetHeight(-16);
    canvas.Font().SetColor(clNavy);
    canvas.TextOut(20, 20, QStringLiteral("Total (net)"));
    canvas.MoveTo(20, 44);
    canvas.LineTo(280, 44);
    TBitmap bitmap(2, 2);
    bitmap.Canvas().Brush().SetColor(clRed);
    // Right and bottom are exclusive, so only the left column turns red; the right one keeps what
    // a new bitmap holds.
    bitmap.Canvas().FillRect({0, 0, 1, 2});
    canvas.CopyRect({40, 60, 42, 62}, bitmap, {0, 0, 2, 2});
    return page;
}

// Each byte counts, object order and blanks included, so an intended change of the output needs a
// new fixture as well.
TEST(PdfFixture, RecordedPageWritesTheFixtureByteForByte) {
    QFile fixture(QStringLiteral(KLV_TEST_DATA "/export/pdf/recorded_page.pdf"));
    ASSERT_TRUE(fixture.open(QIODevice::ReadOnly));
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("page.pdf"));
    TKlvExportToPDF pdf;
    // The clock is replaced because the file must come out the same on each run.
    pdf.CurrentDateTime = [] { return QDateTime(QDate(2026, 12, 21), QTime(9, 30, 0)); };
    pdf.Properties().SetTitle(QStringLiteral("Fixture"));
    test::ExportPages(pdf, {RecordedPage()}, file);
    QFile written(file);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll(), fixture.readAll());
}

// A Polish name and a Russian word in Arial on a 300 x 100 page: text beyond the code page.
TMetafile RecordedNationalPage() {
    TMetafile page;
    page.SetWidth(300);
    page.SetHeight(100);
    TMetafileCanvas canvas(page, nullptr, QStringLiteral("Kalvento"),
                           QStringLiteral("PDF fixture"));
    canvas.SetBkMode(TBackgroundMode::TRANSPARENT);
    canvas.Font().SetName(QStringLiteral("Arial"));
    canvas.Font().SetHeight(-16);
    // U+0141 and U+017A are in windows-1250 but not in 1251 or 1252, and the Cyrillic word below
    // is in 1251 but not in the other two, so none of these code pages holds both texts. The
    // escapes keep the literals independent of the encoding of the source.
    canvas.TextOut(20, 20, QStringLiteral("\u0141\u00F3d\u017A"));
    canvas.TextOut(20, 50, QStringLiteral("\u0421\u0447\u0451\u0442 7"));
    return page;
}

TEST(PdfFixture, RecordedNationalPageWritesTheCompositeFixtureByteForByte) {
    QFile fixture(QStringLiteral(KLV_TEST_DATA "/export/pdf/national_page.pdf"));
    ASSERT_TRUE(fixture.open(QIODevice::ReadOnly));
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("page.pdf"));
    TKlvExportToPDF pdf;
    pdf.CurrentDateTime = [] { return QDateTime(QDate(2026, 12, 21), QTime(9, 30, 0)); };
    test::ExportPages(pdf, {RecordedNationalPage()}, file);
    QFile written(file);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll(), fixture.readAll());
}

// The filter is const and untouched, so the values come from its construction alone. The set is
// compared as a whole: one kind too many fails just as a missing one does.
TEST(PdfFixture, FilterCollectsTextsLinesAndPicturesWithHexPicturesByDefault) {
    const TKlvExportToPDF pdf;
    EXPECT_EQ(pdf.RecordKinds(),
              (TKlvMFERecordKinds{TKlvMFERecordKind::rkText, TKlvMFERecordKind::rkLine,
                                  TKlvMFERecordKind::rkPicture}));
    EXPECT_EQ(pdf.Compression(), TKlvECompression::seASCIIHex);
    EXPECT_EQ(pdf.CompressionMethod(), TKlvECompressionMethod::cmNormal);
}

}  // namespace
}  // namespace klv
