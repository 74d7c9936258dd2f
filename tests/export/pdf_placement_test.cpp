// Where the PDF filter puts recorded texts and pictures: at the reference point the page
// recorded, on the text's baseline, in points of the recording's resolution.

#include "export/ExportToPDF.h"
#include "export/PdfNumbers.h"
#include "export/PdfPlacement.h"
#include "platform/gfx/FontEngine.h"
#include "platform/gfx/MetafileCanvas.h"
#include "tests/export/PdfTestSupport.h"

#include <gtest/gtest.h>

namespace klv {
namespace {

constexpr int kWidth = 200, kHeight = 100;

TFont TitleFont() {
    TFont font;
    font.SetName(QStringLiteral("Arial"));
    font.SetHeight(-16);
    return font;
}

// One text drawn with `align` at (x, y), optionally clipped to `clip`, exported alone; returns
// the content stream of its PDF page.
QByteArray ExportedText(unsigned align, int x, int y, const TRect* clip = nullptr) {
    TMetafile page;
    page.SetWidth(kWidth);
    page.SetHeight(kHeight);
    {
        TMetafileCanvas canvas(page, nullptr, QStringLiteral("Kalvento"), QString());
        canvas.SetBkMode(TBackgroundMode::TRANSPARENT);
        canvas.Font().Assign(TitleFont());
        canvas.SetTextAlign(align);
        canvas.ExtTextOut(x, y, clip ? ETO_CLIPPED : 0, clip, QStringLiteral("Wide"), {});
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
    } cases[] = {
        {TA_LEFT | TA_TOP, 20, 20, nullptr, td(20, 20 + ascent)},
        {TA_LEFT | TA_BASELINE, 20, 40, nullptr, td(20, 40)},
        {TA_LEFT | TA_BOTTOM, 20, 60, nullptr, td(20, 60 - descent)},
        {TA_RIGHT | TA_TOP, 120, 20, nullptr, td(120 - width, 20 + ascent)},
        {TA_CENTER | TA_BASELINE, 120, 40, nullptr, td(120 - width / 2.0, 40)},
        {TA_LEFT | TA_TOP, 20, 20, &clip, td(20, 20 + ascent)},
    };
    for (const auto& c : cases) {
        const QByteArray content = ExportedText(c.Align, c.X, c.Y, c.Clip);
        EXPECT_TRUE(content.contains("/F0 12 Tf\r\n14 TL\r\n" + c.Td)) << c.Align << "\n" << content.toStdString();
    }
}

TEST(PdfPlacement, PointsPerUnitFollowTheRecordingsPixelsPerInch) {
    for (int ppi : {96, 120, 300}) {
        TMetafile page;
        page.SetWidth(10);
        page.SetHeight(10);
        const TDeviceCaps device = TDeviceCaps::Screen(ppi);
        { TMetafileCanvas canvas(page, &device, QStringLiteral("Kalvento"), QString()); }
        EXPECT_DOUBLE_EQ(PdfPointsPerUnit(page), 72.0 / ppi) << ppi;
    }
}

}  // namespace
}  // namespace klv
