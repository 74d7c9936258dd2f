// The RTF filter: the exact bytes of its document (tables, cells, row definition), and where
// it keeps the body while writing.

#include "export/ExportToRTF.h"
#include "tests/export/MarkupTestSupport.h"

#include <gtest/gtest.h>
#include <QDir>

namespace klv {
namespace {

using test::Face;
using test::TEmfBuilder;
using test::UseFont;

// Feeds small EMF pages through the RTF filter and compares the bytes that come out. The constants
// here and RowDefinition hold the parts that repeat from document to document, so a test spells
// out just what its page changes. RtfFile runs the export with a fixed clock, without which the
// creation time would differ on each run. Pictures, dates and twips are checked directly on the
// functions that convert them.
const QByteArray kStart = "{\\rtf1\\ansi\\ansicpg1252\\uc1\r\n";
// Matches documents without title and author, whose groups would otherwise stand before the last
// brace. The time 15:05:30 is written as hr15 and min5, with no leading zero and no seconds.
const QByteArray kInfo =
    "{\\*\\generator Kalvento Designer;}{\\info{\\operator Dulcarin Metafile export engine 1.96}"
    "{\\*\\company Dulcarin Software}{\\creatim\\yr2026\\mo12\\dy21\\hr15\\min5}}\r\n";
const QByteArray kBorders =
    "\\clbrdrl\\brdrth \\clbrdrr\\brdrth \\clbrdrt\\brdrth \\clbrdrb\\brdrth \\cellx";

// The 800 x 600 test page: 11520 x 8640 twips.
QByteArray RowDefinition(std::initializer_list<int> cellx) {
    QByteArray s =
        "\\par\r\n\\paperw11520\\paperh8640\r\n\\trowd\\irow\\trautofit1\\trql\\trgaph0\\trleft0\r"
        "\n";
    // Each column gets the four borders followed by its right edge in twips, so the edges are
    // passed from left to right and the last one is the page width, 11520.
    for (int x : cellx) s += kBorders + QByteArray::number(x) + "\r\n";
    return s;
}

QByteArray RtfFile(const TEmfBuilder& page, const QString& title = QString(),
                   const QString& author = QString()) {
    TKlvExportToRTF filter;
    // Must be set before the export, as the time goes into the information group that is compared
    // byte by byte.
    filter.CurrentDateTime = [] { return QDateTime(QDate(2026, 12, 21), QTime(15, 5, 30)); };
    filter.Properties().SetTitle(title);
    filter.Properties().SetAuthor(author);
    QTemporaryDir dir;
    return test::ExportPage(filter, page, dir);
}

TEST(RtfExport, OneTextCellGivesTheTablesTheRowDefinitionAndTheCell) {
    TEmfBuilder page;
    UseFont(page, 1, Face("Arial", 10));
    page.TextAt(100, 10, QStringLiteral("Total"));
    // The text starts at x = 100, yet its cell spans the full width: the space to the left of the
    // first column makes no cell of its own. RTF font sizes are in half points, so 10 points
    // become fs20. The colour table opens with an empty entry, which makes black number 1.
    EXPECT_EQ(RtfFile(page),
              kStart + "{\\fonttbl{\\f0 Arial}}\r\n{\\colortbl;\\red0\\green0\\blue0;}\r\n" +
                  kInfo + RowDefinition({11520}) +
                  "\\pard\\intbl\\li30\\ri30{\\f0\\fs20\\cf1 Total}\\cell \\row\r\n" +
                  "\\pard\\par}");
}

TEST(RtfExport, EachCellxIsTheLeftOfTheNextColumnAndTheLastTheTotalWidth) {
    TEmfBuilder page;
    UseFont(page, 1, Face("Arial", 10));
    page.TextAt(100, 10, QStringLiteral("a"));
    page.TextAt(205, 10, QStringLiteral("b"));
    page.TextAt(300, 10, QStringLiteral("c"));
    const QByteArray rtf = RtfFile(page);
    // The edges are 205 * 14.4 = 2952 and 300 * 14.4 = 4320. The left of the first text, 100,
    // gives no edge.
    EXPECT_TRUE(rtf.contains(RowDefinition({2952, 4320, 11520})))
        << rtf.toStdString();  // 205 and 300 pixels
}

TEST(RtfExport, FontsAndColoursAreNumberedInOrderOfFirstUse) {
    TEmfBuilder page;
    UseFont(page, 1,
            Face("Times New Roman", 12,
                 {TFontStyle::fsBold, TFontStyle::fsItalic, TFontStyle::fsUnderline}),
            clRed);
    page.U32(TEmfRecordType::EMR_SETTEXTALIGN, 2);  // TA_RIGHT
    page.TextAt(100, 10, QStringLiteral("a"));
    // White gets no entry in the colour table and its cell has no cf word, so the blue used next
    // becomes number 2, not 3.
    UseFont(page, 2, Face("Courier New", 9), clWhite);
    page.U32(TEmfRecordType::EMR_SETTEXTALIGN, 6);  // TA_CENTER
    page.TextAt(300, 10, QStringLiteral("b"));
    // The face name alone decides the font number: this smaller, plain Times New Roman reuses f0,
    // and size and style are written in the cell.
    UseFont(page, 3, Face("Times New Roman", 8), clBlue);
    page.U32(TEmfRecordType::EMR_SETTEXTALIGN, 0);
    // At y = 40 this text opens a second row with nothing in the left column, which is why a
    // filler cell is expected there. The row definition appears once, before the first row.
    page.TextAt(300, 40, QStringLiteral("c"));
    EXPECT_EQ(RtfFile(page),
              kStart + "{\\fonttbl{\\f0 Times New Roman}{\\f1 Courier New}}\r\n" +
                  "{\\colortbl;\\red255\\green0\\blue0;\\red0\\green0\\blue255;}\r\n" + kInfo +
                  RowDefinition({4320, 11520}) +
                  "\\pard\\intbl\\li30\\ri30\\qr{\\f0\\fs24\\i\\b\\ul\\cf1 a}\\cell "
                  "\\pard\\intbl\\li30\\ri30\\qc{\\f1\\fs18 b}\\cell \\row\r\n"
                  // the filler cell: the font group of the piece it was made from
                  "\\pard\\intbl\\li30\\ri30{\\f0\\fs16\\cf2 }\\cell "
                  "\\pard\\intbl\\li30\\ri30{\\f0\\fs16\\cf2 c}\\cell \\row\r\n"
                  "\\pard\\par}");
}

TEST(RtfExport, TitleAndAuthorGoIntoTheInformationAndTheTitleIntoThePageHeader) {
    TEmfBuilder page;
    UseFont(page, 1, Face("Arial", 10));
    page.TextAt(100, 10, QStringLiteral("a\\b{c}"));
    const QByteArray rtf = RtfFile(page, QStringLiteral("Q{1}"), QStringLiteral("Me\\You"));
    // Title and author extend the information group, so kInfo cannot be used here. Braces and
    // backslashes must come out escaped, or they would be read as groups and control words; the
    // title needs this in both places where it appears.
    EXPECT_TRUE(rtf.contains(
        "{\\creatim\\yr2026\\mo12\\dy21\\hr15\\min5}{\\title Q\\{1\\}}{\\author Me\\\\You}}\r\n"
        "{\\header \\pard\\plain {Q\\{1\\} \\par }}\r\n\\par\r\n"))
        << rtf.toStdString();
    EXPECT_TRUE(rtf.contains("{\\f0\\fs20\\cf1 a\\\\b\\{c\\}}\\cell ")) << rtf.toStdString();
}

TEST(RtfExport, FontTableLinesStayWithin254CharactersAndNeverSplitAnEntry) {
    TEmfBuilder page;
    QStringList faces;
    // Each name has 28 characters, so an entry takes 34 or 35 and the whole table 525, which
    // cannot fit in two lines of 254. The last box of text starts at 20 + 50 * 14 = 720, still
    // inside the 800 wide page.
    for (int i = 0; i < 15; ++i) {
        faces.append(
            QStringLiteral("Long face name number %1 xyz").arg(i, 2, 10, QLatin1Char('0')));
        UseFont(page, uint32_t(i + 1), Face(faces.back(), 10));
        page.TextAt(20 + 50 * i, 10, QStringLiteral("x"));
    }
    const QByteArray rtf = RtfFile(page);
    const QByteArray table = rtf.mid(kStart.size(), rtf.indexOf("{\\colortbl") - kStart.size());
    const QList<QByteArray> lines = table.split('\n');
    ASSERT_GT(lines.size(), 2);
    QByteArray joined;
    // The table ends with a line break, so the last part of the split is empty and is left out.
    // The carriage return is not counted in the 254.
    for (const QByteArray& line : lines.mid(0, lines.size() - 1)) {
        ASSERT_TRUE(line.endsWith('\r'));
        EXPECT_LE(line.size() - 1, 254) << line.toStdString();
        joined += line.chopped(1);
    }
    // Joining the lines must give back the table with nothing lost or added at the breaks. That
    // the second line starts with an opening brace shows that the break fell between two entries.
    QByteArray expected = "{\\fonttbl";
    for (int i = 0; i < 15; ++i)
        expected += "{\\f" + QByteArray::number(i) + " " + faces[i].toLatin1() + "}";
    EXPECT_EQ(joined, expected + "}");
    EXPECT_TRUE(lines[1].startsWith("{\\f")) << lines[1].toStdString();
}

TEST(RtfExport, TheBodyIsNeverWrittenToAFileBesideTheOutput) {
    QTemporaryDir dir;
    // The file has the base name of the output and exists before the export, so a body kept under
    // that name would overwrite it. The folder listing then shows that no other file is left
    // behind.
    test::PutFile(dir.filePath("page.$$$"), "a user's file");
    TEmfBuilder page;
    page.TextAt(100, 10, QStringLiteral("x"));
    TKlvExportToRTF filter;
    test::ExportPage(filter, page, dir);
    EXPECT_EQ(test::ReadAll(dir.filePath("page.$$$")), QByteArray("a user's file"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), (QStringList{"page.$$$", "page.out"}));
}

TEST(RtfExport, PicturesAreHexOfTheir24BitPackedDib) {
    QImage image(1, 1, QImage::Format_RGB32);
    image.fill(qRgb(0x11, 0x22, 0x33));
    const QString rtf = TKlvExportToRTF::WriteBitmap(TBitmap(image));
    // Numbers are little-endian: 28000000 is the header size 40 and 1800 is 24 bits, although the
    // source image has 32. C40E0000 is 3780 pixels per metre, that is 96 dpi. The row of 3 bytes
    // is padded to 4, hence the image size of 04000000.
    EXPECT_EQ(rtf, QStringLiteral("{\\pict\\dibitmap "
                                  "28000000"
                                  "01000000"
                                  "01000000"
                                  "0100"
                                  "1800"
                                  "00000000"
                                  "04000000"
                                  "C40E0000"
                                  "C40E0000"
                                  "00000000"
                                  "00000000"  // BITMAPINFOHEADER, 96 dpi
                                  "33221100"  // one BGR pixel, padded
                                  " }"));
}

TEST(RtfExport, DatesAndTimesAsInformationFields) {
    // Exactly midnight counts as a date without a time, so hr and min are left out. One second
    // later they are written as zeros, although the seconds themselves are dropped. The result has
    // no leading backslash.
    EXPECT_EQ(TKlvExportToRTF::DateTimeToRTF(QDateTime(QDate(2026, 1, 2), QTime(0, 0))),
              "yr2026\\mo1\\dy2");
    EXPECT_EQ(TKlvExportToRTF::DateTimeToRTF(QDateTime(QDate(2026, 1, 2), QTime(0, 0, 1))),
              "yr2026\\mo1\\dy2\\hr0\\min0");
    EXPECT_EQ(TKlvExportToRTF::DateTimeToRTF(QDateTime(QDate(1999, 12, 31), QTime(23, 59))),
              "yr1999\\mo12\\dy31\\hr23\\min59");
}

TEST(RtfExport, TwipsAreTheIntegerPartOf14Point4PerUnit) {
    // 7 * 14.4 = 100.8 gives 100, not 101. The negative case shows that the fraction is cut
    // towards zero: -14.4 gives -14, where rounding down would give -15.
    const std::pair<int32_t, int64_t> cases[] = {{0, 0},   {1, 14},      {5, 72},
                                                 {7, 100}, {800, 11520}, {-1, -14}};
    for (const auto& [units, twips] : cases) EXPECT_EQ(Twips(units), twips) << units;
}

}  // namespace
}  // namespace klv
