// HTML we write, read by an HTML5 parser (python3-html5lib) and shown by headless Chromium: the
// parser finds the grid's texts in their cells, and the screenshot shows the page's coloured
// texts and its picture in the same arrangement as a raster of the recorded page.

#include "export/ExportToHTML.h"
#include "platform/gfx/MetafilePlayer.h"
#include "platform/gfx/RasterCanvas.h"
#include "tests/interop/MarkupInteropSupport.h"
#include "tests/support/GuiTestEnvironment.h"

#include <unistd.h>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <map>

namespace klv {
namespace {

const bool kGuiRegistered = test::RegisterGuiTestEnvironment();

// The parse errors the format's own bytes cause, and nothing else is allowed: the document has
// no DOCTYPE, and four of its character references and the empty cell's "&nbsp" have no ";".
const QStringList kFormatParseErrors{QStringLiteral("expected-doctype-but-got-start-tag"),
                                     QStringLiteral("named-entity-without-semicolon")};

class HtmlInterop : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(FDir.isValid());
        FFile = FDir.filePath(QStringLiteral("report.htm"));
        TKlvExportToHTML filter;
        filter.Properties().SetTitle(QStringLiteral("Sales <north> & south"));
        test::ExportMarkupPage(filter, FFile);
    }
    QTemporaryDir FDir;
    QString FFile;
};

TEST_F(HtmlInterop, AnHtml5ParserFindsTheGridInTheTable) {
    const std::optional<QString> python = test::PythonWith(QStringLiteral("html5lib"));
    if (!python) GTEST_SKIP() << "python3-html5lib is not installed";
    const QString script = QStringLiteral(
        "import html5lib, json, sys\n"
        "parser = html5lib.HTMLParser(strict=False, namespaceHTMLElements=False)\n"
        "doc = parser.parse(open(sys.argv[1], 'rb'))\n"
        "rows = [[''.join(td.itertext()) for td in tr.iter('td')] for tr in doc.iter('tr')]\n"
        "print(json.dumps({'errors': [e[1] for e in parser.errors], 'title': "
        "doc.find('head/title').text,\n"
        "                  'rows': rows, 'img': [i.get('src') for i in doc.iter('img')]}))\n");
    const test::TToolRun run = test::RunTool(*python, {QStringLiteral("-c"), script, FFile});
    ASSERT_EQ(run.ExitCode, 0) << run.Errors.toStdString();
    const QJsonObject read = QJsonDocument::fromJson(run.Output.toUtf8()).object();

    for (const QJsonValue& error : read[QStringLiteral("errors")].toArray())
        EXPECT_TRUE(kFormatParseErrors.contains(error.toString()))
            << error.toString().toStdString();
    EXPECT_EQ(read[QStringLiteral("title")].toString(), QStringLiteral("Sales <north> & south"));
    QJsonArray expected;
    for (const QStringList& row : test::MarkupPageTexts())
        expected.append(QJsonArray::fromStringList(row));
    expected.append(
        QJsonArray{QString(), QStringLiteral("\u00A0")});  // the picture, and "&nbsp" beside it
    EXPECT_EQ(read[QStringLiteral("rows")].toArray(), expected) << run.Output.toStdString();
    EXPECT_EQ(read[QStringLiteral("img")].toArray(), (QJsonArray{QStringLiteral("KLV1.bmp")}));
}

enum class TInk { Red, Green, Blue, Magenta, Cyan };

// The ink a pixel is in, if any: saturated colours only, so anti-aliased edges, black text and
// grey table borders count for none.
std::optional<TInk> InkOf(QRgb p) {
    const int r = qRed(p), g = qGreen(p), b = qBlue(p);
    const auto high = [](int v) { return v > 150; };
    const auto low = [](int v) { return v < 90; };
    if (high(r) && low(g) && low(b)) return TInk::Red;
    if (low(r) && high(g) && low(b)) return TInk::Green;
    if (low(r) && low(g) && high(b)) return TInk::Blue;
    if (high(r) && low(g) && high(b)) return TInk::Magenta;
    if (low(r) && high(g) && high(b)) return TInk::Cyan;
    return std::nullopt;
}

struct TInkSpot {
    int64_t Count = 0;
    double X = 0, Y = 0;  // centroid
};

std::map<TInk, TInkSpot> InkSpots(const QImage& image) {
    std::map<TInk, TInkSpot> spots;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (const auto ink = InkOf(image.pixel(x, y))) {
                TInkSpot& s = spots[*ink];
                ++s.Count;
                s.X += x;
                s.Y += y;
            }
    for (auto& [ink, s] : spots) {
        s.X /= double(s.Count);
        s.Y /= double(s.Count);
    }
    return spots;
}

QImage PageRaster() {
    QImage image(test::kMarkupPageWidth, test::kMarkupPageHeight, QImage::Format_RGB32);
    image.fill(Qt::white);
    TRasterCanvas canvas(&image);
    PlayMetafile(canvas, test::MarkupPage(), {0, 0, image.width(), image.height()});
    return image;
}

TEST_F(HtmlInterop, ChromiumShowsTheColouredTextsAndThePictureInThePageArrangement) {
    const QString chromium = QStandardPaths::findExecutable(QStringLiteral("chromium"));
    if (chromium.isEmpty()) GTEST_SKIP() << "chromium is not installed";
    QTemporaryDir profile;
    const QString shot = FDir.filePath(QStringLiteral("shot.png"));
    QStringList arguments{QStringLiteral("--headless"),
                          QStringLiteral("--disable-gpu"),
                          QStringLiteral("--no-first-run"),
                          QStringLiteral("--disable-background-networking"),
                          QStringLiteral("--disable-component-update"),
                          QStringLiteral("--disable-sync"),
                          QStringLiteral("--user-data-dir=") + profile.path(),
                          QStringLiteral("--window-size=800,600"),
                          QStringLiteral("--screenshot=") + shot,
                          QUrl::fromLocalFile(FFile).toString()};
    if (geteuid() == 0) arguments.prepend(QStringLiteral("--no-sandbox"));
    const test::TToolRun run = test::RunTool(chromium, arguments);
    ASSERT_EQ(run.ExitCode, 0) << run.Errors.toStdString();
    const QImage screenshot(shot);
    ASSERT_FALSE(screenshot.isNull()) << run.Errors.toStdString();

    const auto page = InkSpots(PageRaster());
    const auto shown = InkSpots(screenshot);
    const TInk inks[] = {TInk::Red, TInk::Green, TInk::Blue, TInk::Magenta, TInk::Cyan};
    for (TInk ink : inks) {
        ASSERT_TRUE(page.count(ink)) << "ink " << int(ink) << " missing on the page raster";
        ASSERT_TRUE(shown.count(ink)) << "ink " << int(ink) << " missing on the screenshot";
        EXPECT_GT(shown.at(ink).Count, 50) << "ink " << int(ink);
    }
    // Where one ink stands clearly left of (above) another on the page, so it does on screen.
    for (TInk a : inks)
        for (TInk b : inks) {
            const TInkSpot &pa = page.at(a), &pb = page.at(b), &sa = shown.at(a), &sb = shown.at(b);
            if (pb.X - pa.X > 20) {
                EXPECT_LT(sa.X, sb.X) << "ink " << int(a) << " left of ink " << int(b);
            }
            if (pb.Y - pa.Y > 20) {
                EXPECT_LT(sa.Y, sb.Y) << "ink " << int(a) << " above ink " << int(b);
            }
        }
}

}  // namespace
}  // namespace klv
