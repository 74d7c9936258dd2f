// Where the PDF filter puts recorded texts and pictures: at the reference point the page
// recorded, on the text's baseline, in points of the recording's resolution.

#include "export/ExportToPDF.h"
#include "export/PdfNumbers.h"
#include "export/PdfPlacement.h"
#include "platform/gfx/FontEngine.h"
#include "platform/gfx/MetafileCanvas.h"
#include "tests/export/PdfTestSupport.h"

#include <gtest/gtest.h>
#include <functional>

namespace klv {
namespace {

constexpr int kWidth = 200, kHeight = 100;

TFont TitleFont() {
    TFont font;
    font.SetName(QStringLiteral("Arial"));
    font.SetHeight(-16);
    return font;
}

// A page drawn by `draw` in the title font, exported alone; returns the content stream of its
// PDF page.
QByteArray ExportedPage(const std::function<void(TMetafileCanvas&)>& draw) {
    TMetafile page;
    page.SetWidth(kWidth);
    page.SetHeight(kHeight);
    {
        TMetafileCanvas canvas(page, nullptr, QStringLiteral("Kalvento"), QString());
        canvas.SetBkMode(TBackgroundMode::TRANSPARENT);
        canvas.Font().Assign(TitleFont());
        draw(canvas);
    }
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("t.pdf"));
    TKlvExportToPDF pdf;
    test::ExportPages(pdf, {page}, file);
    QFile f(file);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    const QByteArray body = test::PdfObject(bytes, 6);
    return body.mid(body.indexOf("stream\r\n") + 8);
}

// "Wide" drawn with `align` at (x, y), optionally clipped to `clip`.
QByteArray ExportedText(unsigned align, int x, int y, const TRect* clip = nullptr) {
    return ExportedPage([&](TMetafileCanvas& canvas) {
        canvas.SetTextAlign(align);
        canvas.ExtTextOut(x, y, clip ? ETO_CLIPPED : 0, clip, QStringLiteral("Wide"), {});
    });
}

TEST(PdfPlacement, TextStandsOnItsBaselineAtItsRecordedReferencePoint) {
    const std::shared_ptr<const TFontInstance> font = TFontEngine::Instance().Realize(TitleFont());
    const int ascent = font->TextMetric().tmAscent;
    const int descent = font->TextMetric().tmDescent;
    const int width = font->TextWidth(u"Wide");
    const auto td = [](double x, double baseline) {
        return PdfReal(x * 0.75) + ' ' + PdfReal((kHeight - baseline) * 0.75) + " Td (Wide) Tj ";
    };
    const TRect clip{30, 25, 60, 40};  // cuts the text's bounds on the left and at the top
    const struct {
        unsigned Align;
        int X, Y;
        const TRect* Clip;
        QByteArray Td;
        // clang-format off
    } cases[] = {
        {TA_LEFT | TA_TOP, 20, 20, nullptr, td(20, 20 + ascent)},
        {TA_LEFT | TA_BASELINE, 20, 40, nullptr, td(20, 40)},
        {TA_LEFT | TA_BOTTOM, 20, 60, nullptr, td(20, 60 - descent)},
        {TA_RIGHT | TA_TOP, 120, 20, nullptr, td(120 - width, 20 + ascent)},
        {TA_CENTER | TA_BASELINE, 120, 40, nullptr, td(120 - width / 2.0, 40)},
        {TA_LEFT | TA_TOP, 20, 20, &clip, td(20, 20 + ascent)},
    };
    // clang-format on
    for (const auto& c : cases) {
        const QByteArray content = ExportedText(c.Align, c.X, c.Y, c.Clip);
        EXPECT_TRUE(content.contains("/F0 12 Tf\r\n14 TL\r\n")) << content.toStdString();
        EXPECT_TRUE(content.contains(" Tc\r\n" + c.Td)) << c.Align << "\n" << content.toStdString();
    }
}

TEST(PdfPlacement, CharacterSpacingMakesTheTextAsWideAsItsRecordedAdvances) {
    // Helvetica's widths of "Wide" (944 + 222 + 556 + 556) make 27.336 pt at 12 pt; the page
    // recorded 50 pixels (37.5 pt) in one run, or 40 pixels (30 pt) in two runs that join.
    const QByteArray oneRun = ExportedPage([](TMetafileCanvas& canvas) {
        const int dx[] = {20, 10, 10, 10};
        canvas.ExtTextOut(20, 20, 0, nullptr, QStringLiteral("Wide"), dx);
    });
    EXPECT_TRUE(oneRun.contains("14 TL\r\n2.54 Tc\r\n15 ")) << oneRun.toStdString();
    const QByteArray twoRuns = ExportedPage([](TMetafileCanvas& canvas) {
        const int first[] = {15, 5}, second[] = {10, 10};
        canvas.ExtTextOut(20, 20, 0, nullptr, QStringLiteral("Wi"), first);
        canvas.ExtTextOut(40, 20, 0, nullptr, QStringLiteral("de"), second);
    });
    EXPECT_TRUE(twoRuns.contains("14 TL\r\n0.67 Tc\r\n15 ")) << twoRuns.toStdString();
    EXPECT_TRUE(twoRuns.contains("(Wide) Tj ")) << twoRuns.toStdString();
}

TEST(PdfPlacement, EachPdfPageHasTheSizeOfItsOwnRecordedPage) {
    std::vector<TMetafile> pages(2);
    for (int k = 0; k < 2; ++k) {
        pages[size_t(k)].SetWidth(k == 0 ? 200 : 100);
        pages[size_t(k)].SetHeight(k == 0 ? 100 : 200);
        TMetafileCanvas canvas(pages[size_t(k)], nullptr, QStringLiteral("Kalvento"), QString());
        canvas.Font().Assign(TitleFont());
        canvas.TextOut(10, 10, QStringLiteral("Turned"));
    }
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("t.pdf"));
    TKlvExportToPDF pdf;
    test::ExportPages(pdf, pages, file);
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    // Page 1: objects 5 to 9 and its font 10; page 2: 11 to 15.
    EXPECT_TRUE(test::PdfObject(bytes, 5).contains("/MediaBox [0 0 150 75] "));
    EXPECT_TRUE(test::PdfObject(bytes, 11).contains("/MediaBox [0 0 75 150] "));
    // The ascent of 14 puts the baseline at 24, 176 above the bottom of the 200 high page.
    EXPECT_TRUE(test::PdfObject(bytes, 12).contains(" Tc\r\n7.5 132 Td (Turned) Tj "));
}

TEST(PdfPlacement, PointsPerUnitFollowTheRecordingsPixelsPerInchWithinReach) {
    // A header naming a device far beyond any printer's resolution is held at 100,000.
    for (auto [ppi, expected] : {std::pair{96, 96}, {120, 120}, {300, 300}, {1000000, 100000}}) {
        TMetafile page;
        page.SetWidth(10);
        page.SetHeight(10);
        const TDeviceCaps device = TDeviceCaps::Screen(ppi);
        { TMetafileCanvas canvas(page, &device, QStringLiteral("Kalvento"), QString()); }
        EXPECT_DOUBLE_EQ(PdfPointsPerUnit(page), 72.0 / expected) << ppi;
    }
}

}  // namespace
}  // namespace klv
