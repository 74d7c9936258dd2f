// The HTML filter: the exact bytes of its document, its tables of escapes, font sizes and
// colours, and the picture files it saves beside the document.

#include "export/ExportToHTML.h"
#include "platform/gfx/DibPacker.h"
#include "tests/export/MarkupTestSupport.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>

namespace klv {
namespace {

using test::Face;
using test::TEmfBuilder;
using test::UseFont;

// Gives the expected bytes up to the opening of the table. The arguments go in as they stand, so a
// caller passes them already escaped. The charset is fixed, so a comparison holds only while the
// ANSI code page is 1252.
QByteArray Head(const QByteArray& author = "", const QByteArray& keywords = "",
                const QByteArray& title = "") {
    return "<html>\r\n<head>\r\n<meta http-equiv=\"Content-Type\"\r\ncontent=\"text/html; "
           "charset=windows-1252\">\r\n"
           "<meta name=\"AUTHOR\" content=\"" +
           author +
           "\">\r\n"
           "<meta name=\"KEYWORDS\" content=\"" +
           keywords +
           "\">\r\n"
           "<meta name=\"GENERATOR\" content=\"Dulcarin Kalvento\">\r\n"
           "<title>" +
           title +
           "</title>\r\n</head>\r\n\r\n"
           "<body bgcolor=\"#FFFFFF\">\r\n<table border=1>\r\n";
}
const QByteArray kEnd = "</table>\r\n</body>\r\n</html>\r\n";

QByteArray HtmlFile(const TEmfBuilder& page) { return test::ExportedBytes<TKlvExportToHTML>(page); }

TEST(HtmlExport, AnEmptyExportWritesTheHeadAnEmptyTableAndTheEnd) {
    EXPECT_EQ(HtmlFile(TEmfBuilder()), Head() + kEnd);
}

// Colours and alignment are drawing state that lasts until the next record changes it: the right
// alignment set for "12" also holds for "7".
TEST(HtmlExport, CellsCarryTheirFontBackgroundAndAlignment) {
    TEmfBuilder page;
    UseFont(page, 1, Face("Arial", 12));
    page.TextAt(100, 10, QStringLiteral("A & B"));
    // The filter writes no face attribute for this face, so its cells show only size and colour.
    UseFont(page, 2, Face("MS Sans Serif", 8, {TFontStyle::fsBold}), clRed);
    page.U32(TEmfRecordType::EMR_SETBKCOLOR, 0x00FF00);
    page.U32(TEmfRecordType::EMR_SETTEXTALIGN, 2);  // TA_RIGHT
    page.TextAt(300, 10, QStringLiteral("12"));
    page.U32(TEmfRecordType::EMR_SETBKCOLOR, 0xFFFFFF);
    // With nothing at x 100 in this row, the text falls into the second column and the first needs
    // a filler. Its background is white like the body, so it gets no bgcolor.
    page.TextAt(300, 40, QStringLiteral("7"));
    EXPECT_EQ(HtmlFile(page),
              Head() +
                  "  <TR>\r\n"
                  "    <TD><font face=\"Arial\" size=3>A &amp; B</font></TD>\r\n"
                  "    <TD bgcolor=\"#00FF00\" align=\"right\"><font size=2 "
                  "color=\"#FF0000\"><b>12</b></font></TD>\r\n"
                  "  </TR>\r\n"
                  "  <TR>\r\n"
                  "    <TD>&nbsp</TD>\r\n"  // the filler cell
                  "    <TD align=\"right\"><font size=2 color=\"#FF0000\"><b>7</b></font></TD>\r\n"
                  "  </TR>\r\n" +
                  kEnd);
}

// GetHTMLColor returns an empty string for black, but the blank in front of the attribute is still
// written.
TEST(HtmlExport, ABlackCellBackgroundOnAWhiteBodyGivesABlankAttribute) {
    TEmfBuilder page;
    page.U32(TEmfRecordType::EMR_SETBKCOLOR, 0x000000);
    page.TextAt(100, 10, QStringLiteral("x"));
    page.U32(TEmfRecordType::EMR_SETBKCOLOR, 0xFFFFFF);
    EXPECT_TRUE(HtmlFile(page).contains("    <TD ><font size=2>x</font></TD>\r\n"));
}

// Author and face land inside quoted attributes and begin with the characters that would end them;
// the title begins with its own closing tag. Quotes, angle brackets and ampersands must come out
// as entities.
TEST(HtmlExport, DocumentPropertiesAndFontFacesCannotInjectMarkup) {
    TEmfBuilder page;
    UseFont(page, 1, Face("\"><script>", 10));
    page.TextAt(100, 10, QStringLiteral("<b>"));
    QTemporaryDir dir;
    TKlvExportToHTML filter;
    filter.Properties().SetAuthor(QStringLiteral("\"><script>alert(1)</script>"));
    filter.Properties().SetKeywords(QStringLiteral("a&b"));
    filter.Properties().SetTitle(QStringLiteral("</title><script>"));
    EXPECT_EQ(test::ExportPage(filter, page, dir),
              Head("&quot;&gt;&lt;script&gt;alert(1)&lt;/script&gt;", "a&amp;b",
                   "&lt;/title&gt;&lt;script&gt;") +
                  "  <TR>\r\n"
                  "    <TD><font face=\"&quot;&gt;&lt;script&gt;\" size=3>&lt;b&gt;</font></TD>\r\n"
                  "  </TR>\r\n" +
                  kEnd);
}

// The entities are compared byte for byte, including those the table writes without a semicolon
// (brvbar, deg, plusmn, para).
TEST(HtmlExport, TextsAreEscapedByTheTableOfTheFormat) {
    EXPECT_EQ(
        HtmlEscaped(QString::fromUtf8("\"&'<>|\xc2\xa9\xc2\xb0\xc2\xb1\xc2\xb6\xe2\x84\xa2 x")),
        "&quot;&amp;&apos;&lt;&gt;&brvbar&copy;&deg&plusmn&para&trade; x");
}

// The cases sit on both ends of each range: 6 to 7 gives 1, 8 to 9 gives 2, 10 to 13 gives 3, 14
// to 17 gives 4, 18 to 23 gives 5 and 24 to 35 gives 6. Sizes outside, negative ones included,
// give -1.
TEST(HtmlExport, FontSizesFollowTheTableOfPointRanges) {
    const std::pair<int, const char*> cases[] = {
        {5, "-1"}, {6, "1"},  {7, "1"},  {8, "2"},  {9, "2"},  {10, "3"},  {13, "3"},   {14, "4"},
        {17, "4"}, {18, "5"}, {23, "5"}, {24, "6"}, {35, "6"}, {36, "-1"}, {-12, "-1"},
    };
    for (const auto& [points, size] : cases)
        EXPECT_EQ(TKlvExportToHTML::GetHTMLFontSize(points), QLatin1String(size)) << points;
}

TEST(HtmlExport, ColoursAreUpperCaseHexAndBlackGivesNone) {
    EXPECT_EQ(TKlvExportToHTML::GetHTMLColor(clBlack, true), QString());
    EXPECT_EQ(TKlvExportToHTML::GetHTMLColor(clWhite, true), QStringLiteral("bgcolor=\"#FFFFFF\""));
    // RGB keeps red in the lowest byte, so the number is 0x0CAB12 and its bytes have to be turned
    // round to give 12AB0C.
    EXPECT_EQ(TKlvExportToHTML::GetHTMLColor(RGB(0x12, 0xAB, 0x0C), false),
              QStringLiteral("color=\"#12AB0C\""));
    EXPECT_EQ(TKlvExportToHTML::GetHTMLColor(clWindow, true),
              QStringLiteral("bgcolor=\"#FFFFFF\""));  // resolved
    // The system colour resolves to black first, and black gives no attribute.
    EXPECT_EQ(TKlvExportToHTML::GetHTMLColor(clWindowText, false), QString());
}

// Points outside the size table drop the size but keep the blank in front of it: 40 points leaves
// a blank before the closing bracket, and 5 points with a colour leaves two blanks in a row.
TEST(HtmlExport, FontTagsNestBoldOutsideItalicOutsideUnderline) {
    struct Case {
        const char* face;
        int points;
        TFontStyles style;
        TColor color;
        const char* html;
    };
    // clang-format off
    const Case cases[] = {
        {"Arial", 10, {TFontStyle::fsBold, TFontStyle::fsItalic, TFontStyle::fsUnderline}, clBlue,
         "<font face=\"Arial\" size=3 color=\"#0000FF\"><b><i><u>t</u></i></b></font>"},
        {"MS Sans Serif", 8, {}, clBlack, "<font size=2>t</font>"},
        {"Arial", 40, {TFontStyle::fsItalic}, clBlack, "<font face=\"Arial\" ><i>t</i></font>"},
        {"Arial", 5, {}, clRed, "<font face=\"Arial\"  color=\"#FF0000\">t</font>"},
    };
    // clang-format on
    for (const Case& c : cases) {
        TFont font;
        font.SetName(QLatin1String(c.face));
        font.SetSize(c.points);
        font.SetStyle(c.style);
        font.SetColor(c.color);
        EXPECT_EQ(TKlvExportToHTML::GetHTMLTextWithFont(QStringLiteral("t"), font),
                  QLatin1String(c.html))
            << c.html;
    }
}

// A page with a text over a 2 x 2 picture in the same column.
TEmfBuilder PicturePage(const QImage& image) {
    TEmfBuilder page;
    page.TextAt(100, 10, QStringLiteral("Logo"));
    // The right and bottom edges are inclusive, as EMF bounds are: 100 to 101 is two pixels wide.
    // Lying below the text, the picture becomes the table's second row, which TFailingHtml counts
    // on.
    page.BitBlt({100, 41, 101, 42}, &image);
    return page;
}

QImage Picture() {
    QImage image(2, 2, QImage::Format_RGB32);
    image.fill(qRgb(200, 10, 30));
    image.setPixel(1, 0, qRgb(0, 0, 255));
    return image;
}

TEST(HtmlExport, PicturesAreSavedBesideTheDocumentUnderNewNamesOnly) {
    QTemporaryDir dir;
    test::PutFile(dir.filePath("KLV1.bmp"), "a user's file");
    QTemporaryDir outside;
    const QString target = outside.filePath("victim");
    // QFile::exists follows links and reports false for a dangling one, so a check by that alone
    // would take KLV2 as free and write through it into the other folder.
    ASSERT_TRUE(
        QFile::link(target, dir.filePath("KLV2.bmp")));  // dangling: would create the target
    TKlvExportToHTML filter;
    const QImage image = Picture();
    const QByteArray html =
        test::ExportPage(filter, PicturePage(image), dir, QStringLiteral("report.htm"));

    EXPECT_TRUE(html.contains(
        "  <TR>\r\n    <TD><img src=\"KLV3.bmp\" width=\"2\" height=\"2\"></TD>\r\n  </TR>\r\n"))
        << html.toStdString();
    EXPECT_EQ(test::ReadAll(dir.filePath("KLV1.bmp")), QByteArray("a user's file"));
    EXPECT_FALSE(QFile::exists(target));
    EXPECT_EQ(test::ReadAll(dir.filePath("KLV3.bmp")), BmpFileBytes(PackDib(image, 24)));
}

// The src is the bare file name, because a browser resolves it against the document's own folder.
// With the folder in it, the # would begin a fragment.
TEST(HtmlExport, PicturesAreReferencedRelativeToTheDocumentFolder) {
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkpath("my report #1"));
    TKlvExportToHTML filter;
    const QByteArray html =
        test::ExportPage(filter, PicturePage(Picture()), dir, QStringLiteral("my report #1/r.htm"));
    EXPECT_TRUE(html.contains("<img src=\"KLV1.bmp\"")) << html.toStdString();
    EXPECT_TRUE(QFile::exists(dir.filePath("my report #1/KLV1.bmp")));
}

// Fails at the end of the row that holds the picture.
class TFailingHtml : public TKlvExportToHTML {
public:
    // The count goes up before the base writes anything: row 1, the text, passes through, and row
    // 2 throws.
    void WriteRowEnd() override {
        if (++FRows == 2) throw EWriteError(QStringLiteral("disk full"));
        TKlvExportToHTML::WriteRowEnd();
    }

private:
    int FRows = 0;
};

// The error must reach the caller and the folder must end up without the document too. The filter
// is still alive when the folder is listed, so the removal cannot wait for its destructor.
TEST(HtmlExport, AFailedExportRemovesThePictureFilesItSaved) {
    QTemporaryDir dir;
    TFailingHtml filter;
    EXPECT_THROW(test::ExportPage(filter, PicturePage(Picture()), dir, QStringLiteral("r.htm")),
                 EWriteError);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::NoDotAndDotDot), QStringList());
}

}  // namespace
}  // namespace klv
