// PDF files we write, opened by other readers: qpdf checks the structure, poppler's tools
// count the pages, extract the texts and list the fonts, measure the pages and the texts and
// rasterize the demo's pages, which must look like our own playback of the recorded pages.

#include "examples/DemoDatabase.h"
#include "examples/SampleReports.h"
#include "export/EmfTextRun.h"
#include "export/ExportTo.h"
#include "export/ExportToPDF.h"
#include "model/ControlRegistry.h"
#include "model/DataManager.h"
#include "model/Kalvento.h"
#include "platform/core/CodePage.h"
#include "platform/data/SQLiteQuery.h"
#include "platform/gfx/Bitmap.h"
#include "platform/gfx/FontEngine.h"
#include "platform/gfx/MetafileCanvas.h"
#include "platform/gfx/MetafileEnumerator.h"
#include "platform/gfx/MetafilePlayer.h"
#include "platform/gfx/RasterCanvas.h"
#include "tests/export/PdfTestSupport.h"
#include "tests/interop/WorldTexts.h"
#include "tests/platform/gfx/EmfTestSupport.h"
#include "tests/support/GuiTestEnvironment.h"

#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace klv {
namespace {

// Initialised before main runs, so the environment is registered by the time the first test
// starts.
const bool kGuiRegistered = test::RegisterGuiTestEnvironment();

// Runs a reader on a file; skips the test when the program is missing. Returns stdout + stderr.
QString RunReader(const QString& program, const QStringList& arguments) {
    // GTEST_SKIP returns from the function it stands in and so cannot be used here, where a string
    // is due. The marker tells RUN_OR_SKIP to skip in the test's own body.
    const QString path = QStandardPaths::findExecutable(program);
    if (path.isEmpty()) return QStringLiteral("<missing>");
    QProcess process;
    // Merged so that warnings written to stderr are part of the text the tests search.
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(path, arguments);
    EXPECT_TRUE(process.waitForFinished(60000)) << program.toStdString();
    EXPECT_EQ(process.exitCode(), 0) << program.toStdString();
    return QString::fromUtf8(process.readAll());
}

// Expands to a declaration and an if, not to one statement, because `var` must stay visible to the
// rest of the test. `program` must be a string literal, as it is joined to others, and __VA_ARGS__
// keeps the commas of a braced argument list together.
#define RUN_OR_SKIP(var, program, ...)                                   \
    const QString var = RunReader(QStringLiteral(program), __VA_ARGS__); \
    if (var == QStringLiteral("<missing>")) GTEST_SKIP() << program " is not installed"

TMetafile NewPage(std::function<void(TMetafileCanvas&)> draw) {
    TMetafile page;
    page.SetWidth(400);
    page.SetHeight(300);
    {
        // The inner block ends the canvas's life, and with it the recording, before the page is
        // returned.
        TMetafileCanvas canvas(page, nullptr, QStringLiteral("Kalvento"),
                               QStringLiteral("PDF interop page"));
        canvas.SetBkMode(TBackgroundMode::TRANSPARENT);
        draw(canvas);
    }
    return page;
}

// Sets face, height and style at each call, so no text inherits them from the one before. Colour
// and charset stay as the caller left them; the Russian test relies on that for its charset.
void Text(TMetafileCanvas& canvas, int x, int y, const QString& face, TFontStyles style,
          const QString& text) {
    canvas.Font().SetName(face);
    canvas.Font().SetHeight(-14);
    canvas.Font().SetStyle(style);
    canvas.TextOut(x, y, text);
}

// Three pages: a titled page with a rule and a picture, a page without anything on it, and a
// page in another face.
std::vector<TMetafile> Report() {
    // The contents serve the checks below: four face and style pairs for the font list, brackets
    // that a PDF literal string must escape, and texts placed from top to bottom for the reading
    // order.
    std::vector<TMetafile> pages;
    pages.push_back(NewPage([](TMetafileCanvas& c) {
        Text(c, 20, 20, QStringLiteral("Arial"), {TFontStyle::fsBold},
             QStringLiteral("Invoice 2026"));
        c.MoveTo(20, 45);
        c.LineTo(380, 45);
        Text(c, 20, 60, QStringLiteral("Arial"), {}, QStringLiteral("Customer (north)"));
        Text(c, 20, 90, QStringLiteral("Times New Roman"), {TFontStyle::fsItalic},
             QStringLiteral("Total due 42"));
        TBitmap bitmap(8, 8);
        bitmap.Canvas().Brush().SetColor(clRed);
        bitmap.Canvas().FillRect({0, 0, 8, 8});
        c.CopyRect({200, 100, 208, 108}, bitmap, {0, 0, 8, 8});
    }));
    // An empty page must still count: pdfinfo has to report 3 pages, and pdftotext has to put
    // "Last page" after the second form feed.
    pages.push_back(NewPage([](TMetafileCanvas&) {}));
    pages.push_back(NewPage([](TMetafileCanvas& c) {
        Text(c, 20, 20, QStringLiteral("Courier New"), {}, QStringLiteral("Last page"));
    }));
    return pages;
}

// The parameter is the stream encoding. FDir is declared before FFile because members are
// initialised in that order and FFile's path is made from it.
class PdfInterop : public ::testing::TestWithParam<TKlvECompression> {
protected:
    QTemporaryDir FDir;
    QString FFile = FDir.filePath(QStringLiteral("report.pdf"));

    // The encoding comes from GetParam(), so this can be called only from a TEST_P body. The title
    // has brackets to show that they survive the export.
    void Export(const std::vector<TMetafile>& pages) {
        TKlvExportToPDF pdf;
        pdf.SetCompression(GetParam());
        pdf.Properties().SetTitle(QStringLiteral("Interop (check)"));
        test::ExportPages(pdf, pages, FFile);
    }
};

TEST_P(PdfInterop, QpdfFindsNoErrorOrWarning) {
    Export(Report());
    RUN_OR_SKIP(out, "qpdf", {QStringLiteral("--check"), FFile});
    EXPECT_TRUE(out.contains(QStringLiteral("No syntax or stream encoding errors found")))
        << out.toStdString();
    // Searched without regard to case, over stderr as well, so a warning fails the test even where
    // the success line is printed too.
    EXPECT_FALSE(out.contains(QStringLiteral("WARNING"), Qt::CaseInsensitive)) << out.toStdString();
}

TEST_P(PdfInterop, PdfinfoCountsEveryExportedPageAndReadsTheTitle) {
    Export(Report());
    RUN_OR_SKIP(out, "pdfinfo", {FFile});
    EXPECT_TRUE(out.contains(QRegularExpression(QStringLiteral("Pages:\\s+3\\n"))))
        << out.toStdString();
    EXPECT_TRUE(out.contains(QRegularExpression(QStringLiteral("Title:\\s+Interop \\(check\\)"))))
        << out.toStdString();
    EXPECT_TRUE(out.contains(QRegularExpression(QStringLiteral("Producer:\\s+Dulcarin Kalvento"))))
        << out.toStdString();
}

TEST_P(PdfInterop, PdftotextExtractsTheTextsInReadingOrder) {
    Export(Report());
    RUN_OR_SKIP(out, "pdftotext", {FFile, QStringLiteral("-")});
    const QStringList expected{QStringLiteral("Invoice 2026"), QStringLiteral("Customer (north)"),
                               QStringLiteral("Total due 42"), QStringLiteral("Last page")};
    // Each search starts where the previous text was found, so a text that comes too early is not
    // found and gives -1, which is below `at`.
    qsizetype at = 0;
    for (const QString& text : expected) {
        const qsizetype found = out.indexOf(text, at);
        EXPECT_GE(found, at) << text.toStdString() << " in\n" << out.toStdString();
        // After a failed search `at` keeps its value, so the remaining texts are still looked for.
        at = std::max(at, found);
    }
    // Pages are separated by form feeds: the third page holds the last text.
    EXPECT_EQ(out.split(u'\f').value(2).trimmed(), QStringLiteral("Last page"));
}

TEST_P(PdfInterop, PdffontsListsTheMappedFonts) {
    Export(Report());
    RUN_OR_SKIP(out, "pdffonts", {FFile});
    // The blank after "Helvetica" and "Courier" ends the name; without it "Helvetica-Bold" alone
    // would satisfy the check for the regular face.
    for (const char* name : {"Helvetica-Bold", "Helvetica ", "Times-Italic", "Courier "})
        EXPECT_TRUE(out.contains(QString::fromLatin1(name))) << name << "\n" << out.toStdString();
}

// Runs each PdfInterop test once per encoding. The fixture derived from it further down is a suite
// of its own and needs its own instantiation.
INSTANTIATE_TEST_SUITE_P(Encodings, PdfInterop,
                         ::testing::Values(TKlvECompression::seASCIIHex,
                                           TKlvECompression::seFlate));

TEST(PdfInteropNational, RussianTextIsExtractedThroughTheDifferencesAndTheEmbeddedFont) {
    // The code page is a setting shared by the whole process, and it has to hold while the page is
    // recorded as well as while it is exported.
    SetAnsiCodePage(1251);
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("russian.pdf"));
    {
        TKlvExportToPDF pdf;
        test::ExportPages(pdf, {NewPage([](TMetafileCanvas& c) {
                              // Set before Text, which leaves the charset alone.
                              c.Font().SetCharset(DEFAULT_CHARSET);
                              Text(c, 20, 20, QStringLiteral("Arial"), {},
                                   QStringLiteral("\u0421\u0447\u0451\u0442 \u2116 7"));
                          })},
                          file);
    }
    // Put back before the first RUN_OR_SKIP, since a skip leaves the test at once and later tests
    // would then run under 1251.
    SetAnsiCodePage(1252);
    RUN_OR_SKIP(check, "qpdf", {QStringLiteral("--check"), file});
    EXPECT_TRUE(check.contains(QStringLiteral("No syntax or stream encoding errors found")))
        << check.toStdString();
    EXPECT_FALSE(check.contains(QStringLiteral("WARNING"), Qt::CaseInsensitive))
        << check.toStdString();
    RUN_OR_SKIP(text, "pdftotext", {file, QStringLiteral("-")});
    EXPECT_TRUE(text.contains(QStringLiteral("\u0421\u0447\u0451\u0442 \u2116 7")))
        << text.toStdString();
    RUN_OR_SKIP(fonts, "pdffonts", {file});
    // Matches one row of the font table: the name, the type, an encoding of any name, and "yes" in
    // the column for embedded fonts.
    EXPECT_TRUE(
        fonts.contains(QRegularExpression(QStringLiteral("Helvetica\\s+TrueType\\s+\\S+\\s+yes"))))
        << fonts.toStdString();
}

// --- texts beyond the code page -------------------------------------------------------------

using test::WorldPage;
using test::WorldTexts;

// Adds nothing to PdfInterop; the separate name lets the tests of the six scripts form their own
// suite.
class PdfWorldInterop : public PdfInterop {};

TEST_P(PdfWorldInterop, EveryScriptComesBackExactlyThroughPdftotextAndQpdfIsClean) {
    Export({WorldPage()});
    RUN_OR_SKIP(check, "qpdf", {QStringLiteral("--check"), FFile});
    EXPECT_TRUE(check.contains(QStringLiteral("No syntax or stream encoding errors found")))
        << check.toStdString();
    EXPECT_FALSE(check.contains(QStringLiteral("WARNING"), Qt::CaseInsensitive))
        << check.toStdString();
    RUN_OR_SKIP(text, "pdftotext", {QStringLiteral("-layout"), FFile, QStringLiteral("-")});
    QStringList lines;
    for (const QString& line : text.split(u'\n')) {
        // A form feed counts as white space, so a line holding only the page's end becomes empty
        // and is dropped below.
        const QString trimmed = line.trimmed().remove(u'\f');
        if (!trimmed.isEmpty()) lines << trimmed;
    }
    // Compares whole lists, so a lost, additional or reordered line fails as well as a wrong
    // character.
    EXPECT_EQ(lines, WorldTexts()) << text.toStdString();
}

TEST(PdfWorldInfo, PdfinfoReadsATitleBeyondTheCodePage) {
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("title.pdf"));
    TKlvExportToPDF pdf;
    // Russian and Chinese together, so that no single-byte code page can hold the title; the
    // author's name fits into 1252.
    pdf.Properties().SetTitle(WorldTexts()[2] + u' ' + WorldTexts()[5]);
    pdf.Properties().SetAuthor(QStringLiteral("Caf\u00E9"));
    test::ExportPages(pdf, {WorldPage(1)}, file);
    RUN_OR_SKIP(out, "pdfinfo", {file});
    // Gives the rest of the line after the label. A label that is not there gives an empty string,
    // which fails the comparison.
    const auto field = [&out](const char* name) {
        return QRegularExpression(QLatin1String(name) + QStringLiteral(":\\s+(.*)\n"))
            .match(out)
            .captured(1);
    };
    EXPECT_EQ(field("Title"), WorldTexts()[2] + u' ' + WorldTexts()[5]) << out.toStdString();
    EXPECT_EQ(field("Author"), QStringLiteral("Caf\u00E9"))
        << "a text the code page holds stays a literal";
}

TEST_P(PdfWorldInterop, PdffontsListsTheCompositeFontsAsEmbeddedSubsetsWithUnicodeMaps) {
    Export({WorldPage()});
    RUN_OR_SKIP(fonts, "pdffonts", {FFile});
    // Six capitals and a plus sign are the tag of a subset font, and the name after them is
    // captured. The three "yes" are the columns embedded, subset and Unicode map; the leading line
    // break ties the match to the start of a row.
    const QRegularExpression composite(
        QStringLiteral("\\n[A-Z]{6}\\+(\\S+)\\s+CID TrueType\\s+Identity-H\\s+yes\\s+yes\\s+yes"));
    QStringList faces;
    for (const auto& m : composite.globalMatch(fonts)) faces << m.captured(1);
    EXPECT_TRUE(faces.contains(QStringLiteral("LiberationSans-Regular"))) << fonts.toStdString();
    // The Chinese text falls back to a face that has it, where one is installed.
    if (!TFontEngine::Instance()
             .FallbackFace(U'\u5317', QStringLiteral("Liberation Sans"))
             .isEmpty()) {
        // One face for the five European lines and one for the Chinese line. Without a fallback
        // face the number is left unchecked.
        EXPECT_EQ(faces.size(), 2) << fonts.toStdString();
    }
}

// Needed besides the instantiation of PdfInterop, which does not reach the tests of a derived
// fixture.
INSTANTIATE_TEST_SUITE_P(Encodings, PdfWorldInterop,
                         ::testing::Values(TKlvECompression::seASCIIHex,
                                           TKlvECompression::seFlate));

// Dark pixels of a gray image within a band of rows.
int DarkPixels(const QImage& image, int top, int bottom) {
    // The band is cut to the image, so rows outside it count as nothing instead of reading invalid
    // pixels.
    int count = 0;
    for (int y = std::max(0, top); y < std::min(bottom, image.height()); ++y)
        for (int x = 0; x < image.width(); ++x) count += qGray(image.pixel(x, y)) < 128 ? 1 : 0;
    return count;
}

// Declared ahead because the definition stands with the demo's tests below.
double DarkPixelsNear(const QImage& a, const QImage& b);

TEST(PdfWorldRaster, PopplerDrawsTheGlyphsAsOurRasterCanvasDoes) {
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("world.pdf"));
    const std::vector<TMetafile> pages{WorldPage()};
    {
        TKlvExportToPDF pdf;
        test::ExportPages(pdf, pages, file);
    }
    const QString prefix = dir.filePath(QStringLiteral("world"));
    // At 96 dpi one recorded unit becomes one pixel: 400 units are 300 points, and 300 * 96 / 72
    // is 400 again. With -singlefile no page number is added to the name, so the file is the
    // prefix plus ".pgm".
    RUN_OR_SKIP(out, "pdftoppm",
                {QStringLiteral("-r"), QStringLiteral("96"), QStringLiteral("-gray"),
                 QStringLiteral("-singlefile"), file, prefix});
    const QImage poppler(prefix + QStringLiteral(".pgm"));
    // Our canvas draws in the recorded face alone, without falling back: compare the lines the
    // face covers, and see that poppler drew the fallback face's glyphs on the last one.
    const TMetafile european = WorldPage(5);
    QImage ours(european.Width(), european.Height(), QImage::Format_RGB32);
    // A new QImage holds undefined pixels, and the canvas paints only what the page records.
    ours.fill(Qt::white);
    {
        TRasterCanvas canvas(&ours);
        PlayMetafile(canvas, european, {0, 0, european.Width(), european.Height()});
    }
    // Fatal, since the comparison below pairs pixels by their coordinates and means nothing for
    // images of different sizes.
    ASSERT_EQ(poppler.size(), ours.size());
    // Line i starts at 20 + 30 * i, so the first five lie above row 170 and the Chinese one begins
    // there. The cut keeps it out of the comparison.
    const QImage top = poppler.copy(0, 0, poppler.width(), 20 + 30 * 5);
    // Compared both ways: this one finds ink that only poppler has, the next one ink that only our
    // canvas has.
    EXPECT_GE(DarkPixelsNear(top, ours.copy(0, 0, ours.width(), top.height())), 0.95);
    EXPECT_GE(DarkPixelsNear(ours.copy(0, 0, ours.width(), top.height()), top), 0.95);
    // Rows 170 to 200 hold only the Chinese line; were nothing drawn there, the count would be 0.
    EXPECT_GE(DarkPixels(poppler, 20 + 30 * 5, 20 + 30 * 6), 100);
}

// --- the demo's reports ---------------------------------------------------------------------

// The demo database, built once (a smaller one than the shipped demo: a few dozen pages).
const QString& DemoDatabase() {
    // Declared before `path`, so the directory exists when the database is built, and it is kept
    // until the program ends. The lambda runs at the first call only.
    static QTemporaryDir dir;
    static const QString path = [] {
        const QString p = dir.filePath(QStringLiteral("demo.db"));
        demo::BuildDemoDatabase(p, {800, 1993});
        return p;
    }();
    return path;
}

// A sample report generated over the demo database; `holder` owns it and its data.
TKalvento& GenerateSample(TComponent& holder, const QString& name) {
    RegisterReportModelClasses();
    const demo::TSampleReport* sample = demo::FindSampleReport(name);
    EXPECT_NE(sample, nullptr) << name.toStdString();
    auto* query = new TSQLiteQuery(&holder);
    query->SetDatabaseName(DemoDatabase());
    query->SetSQL(sample->Sql);
    query->Open();
    auto* manager = new TKlvDataManager(&holder);
    TKlvDataset* item = manager->Datasets().Add();
    item->SetDataset(query);
    item->SetCaption(sample->DatasetName);
    // Returned by reference while the holder owns it, so the holder must outlive every use of the
    // report.
    auto* report = new TKalvento(&holder);
    report->SetDataManager(manager);
    demo::BuildSampleReport(*sample, *report);
    report->SetDataSet(query);
    report->SetAnimatedStatus(false);
    // Comes last, once the query is open and the layout, the data manager and the dataset are set.
    report->Prepare();
    return *report;
}

// Page numbers count from 1 and are passed as strings: three pages give "1", "2", "3", and a
// report without pages gives an empty list.
QStringList AllPages(const TKvPrintBaseComponent& report) {
    QStringList pages;
    for (int p = 1; p <= report.NumPages(); ++p) pages.append(QString::number(p));
    return pages;
}

// Members are destroyed in reverse order, so FHolder takes the reports and queries down before the
// directory goes.
class PdfDemoInterop : public ::testing::Test {
protected:
    QTemporaryDir FDir;
    QString FFile = FDir.filePath(QStringLiteral("demo.pdf"));
    TComponent FHolder;
};

// "Page size:      595.5 x 842.25 pts (A4)" and "Pages:          12" of pdfinfo.
std::pair<QSizeF, int> PdfinfoPageSizeAndCount(const QString& out) {
    // Where a pattern does not match, the captures are empty and convert to 0, so the callers'
    // checks fail instead of passing by chance.
    const auto size =
        QRegularExpression(QStringLiteral("Page size:\\s+([\\d.]+) x ([\\d.]+) pts")).match(out);
    const auto pages = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(out);
    return {{size.captured(1).toDouble(), size.captured(2).toDouble()}, pages.captured(1).toInt()};
}

TEST_F(PdfDemoInterop, PdfinfoSaysA4PointsAndOnePagePerBar) {
    for (const char* name : {"sales", "customers"}) {
        TKalvento& report = GenerateSample(FHolder, QString::fromLatin1(name));
        ExportTo(report, FFile, false, AllPages(report), &TKlvExportToPDF::StaticClassInfo());
        // Both reports use the same FFile, so each must be read before the next one is exported.
        RUN_OR_SKIP(out, "pdfinfo", {FFile});
        const auto [size, pages] = PdfinfoPageSizeAndCount(out);
        // A page of 794 x 1123 pixels at 96 dpi is 595.5 x 842.25 points; the tolerance of 1 takes
        // in such rounding to whole pixels.
        EXPECT_NEAR(size.width(), 595, 1) << name << "\n" << out.toStdString();
        EXPECT_NEAR(size.height(), 842, 1) << name << "\n" << out.toStdString();
        EXPECT_EQ(pages, report.PageCount()) << name;  // every stored page and bar
    }
}

// Share of the dark pixels of `a` that have a dark pixel of `b` at most 1 pixel away.
double DarkPixelsNear(const QImage& a, const QImage& b) {
    const auto dark = [](const QImage& image, int x, int y) {
        return qGray(image.pixel(x, y)) < 128;
    };
    qint64 total = 0, near = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            if (!dark(a, x, y)) continue;
            ++total;
            bool found = false;
            // Looks at the pixel and its eight neighbours, which forgives a shift of one pixel
            // between two rasterizers, and stops at the first dark one.
            for (int dy = -1; dy <= 1 && !found; ++dy)
                for (int dx = -1; dx <= 1 && !found; ++dx) {
                    const int u = x + dx, v = y + dy;
                    // The bounds are tested first, so dark() is not asked for a pixel outside `b`.
                    found = u >= 0 && v >= 0 && u < b.width() && v < b.height() && dark(b, u, v);
                }
            near += found ? 1 : 0;
        }
    // With no dark pixel in `a` the share is 1, so a blank image passes this way round; the call
    // with the images swapped catches it if the other has ink. For the limit of 0.95, 190 of 200
    // dark pixels are just enough.
    return total > 0 ? double(near) / double(total) : 1.0;
}

TEST_F(PdfDemoInterop, PopplerRasterOfTheDemoPagesMatchesOurPlayback) {
    TKalvento& report = GenerateSample(FHolder, QStringLiteral("sales"));
    ExportTo(report, FFile, false, AllPages(report), &TKlvExportToPDF::StaticClassInfo());
    for (int page : {1, 2, report.PageCount()}) {
        // Pages counts from 0, while `page` and pdftoppm count from 1.
        const TMetafile& recorded = report.Pages(page - 1)->Data();
        QImage ours(recorded.Width(), recorded.Height(), QImage::Format_RGB32);
        ours.fill(Qt::white);
        {
            TRasterCanvas canvas(&ours);
            PlayMetafile(canvas, recorded, {0, 0, recorded.Width(), recorded.Height()});
        }
        const QString prefix = FDir.filePath(QStringLiteral("page%1").arg(page));
        // The same number for -f and -l rasterizes this page alone.
        RUN_OR_SKIP(out, "pdftoppm",
                    {QStringLiteral("-r"), QStringLiteral("96"), QStringLiteral("-gray"),
                     QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"),
                     QString::number(page), QStringLiteral("-singlefile"), FFile, prefix});
        const QImage poppler(prefix + QStringLiteral(".pgm"));
        ASSERT_EQ(poppler.size(), ours.size()) << "page " << page;
        EXPECT_GE(DarkPixelsNear(poppler, ours), 0.95) << "page " << page;
        EXPECT_GE(DarkPixelsNear(ours, poppler), 0.95) << "page " << page;
    }
}

// The texts of a recorded page that stand alone (one run, no blank), with their recorded widths
// (the sum of the run's character advances).
QMap<QString, int> RecordedWordWidths(const TMetafile& page) {
    QMap<QString, int> widths;
    QSet<QString> repeated;
    TReferenceDevice device;
    EnumerateMetafile(page, device, [&](const TEmfRecord& r, THandleTable&, TReferenceDevice&) {
        const std::optional<TTextRun> run = ReadTextRun(r);
        // Leaves out short texts, texts with a blank, which pdftotext would split into several
        // words, and records without an advance array. The value at byte 72 is that array's
        // offset, and 0 means there is none.
        if (!run || run->Text.size() < 3 || run->Text.contains(u' ') || r.U32(72) == 0) return true;
        // The array holds one 32-bit advance per character: 10, 8 and 12 give a width of 30.
        int width = 0;
        for (qsizetype i = 0; i < run->Text.size(); ++i)
            width += r.I32(r.U32(72) + 4 * uint32_t(i));
        if (widths.contains(run->Text)) repeated.insert(run->Text);
        widths.insert(run->Text, width);
        return true;
    });
    // A text that occurs twice cannot be matched to one word of the PDF. It is removed only now,
    // because removing it during the enumeration would let a third occurrence in again.
    for (const QString& text : repeated) widths.remove(text);
    return widths;
}

TEST_F(PdfDemoInterop, TextWidthInThePdfIsItsRecordedWidthInPoints) {
    TKalvento& report = GenerateSample(FHolder, QStringLiteral("sales"));
    // Page "1" of the export is Pages(0), the page whose widths are read next.
    ExportTo(report, FFile, false, {QStringLiteral("1")}, &TKlvExportToPDF::StaticClassInfo());
    const QMap<QString, int> recorded = RecordedWordWidths(report.Pages(0)->Data());
    RUN_OR_SKIP(out, "pdftotext", {QStringLiteral("-bbox"), FFile, QStringLiteral("-")});
    const QRegularExpression word(
        QStringLiteral("<word xMin=\"([\\d.]+)\" yMin=\"[\\d.]+\" xMax=\"([\\d.]+)\" "
                       "yMax=\"[\\d.]+\">([^<]*)</word>"));
    int compared = 0;
    for (const auto& m : word.globalMatch(out)) {
        // The output is markup, so an ampersand arrives as an entity and has to be turned back
        // before the lookup.
        const QString text = m.captured(3).replace(QStringLiteral("&amp;"), QStringLiteral("&"));
        if (!recorded.contains(text)) continue;
        const double width = m.captured(2).toDouble() - m.captured(1).toDouble();
        // A unit is 1/96 inch and a point 1/72, hence 0.75: a text 40 units wide must measure 30
        // points, give or take 0.3.
        EXPECT_NEAR(width, recorded[text] * 0.75, recorded[text] * 0.75 * 0.01)
            << text.toStdString();
        ++compared;
    }
    // Words that were not recorded are passed over, so without this minimum the test would also
    // pass when nothing had been compared.
    EXPECT_GE(compared, 10) << out.toStdString();
}

}  // namespace
}  // namespace klv
