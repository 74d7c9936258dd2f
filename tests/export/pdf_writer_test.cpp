// The PDF filter: file layout, page tree, page placement, operators, pictures.

#include "export/ExportToPDF.h"
#include "export/PdfObjectWriter.h"
#include "tests/export/PdfTestSupport.h"

#include <QBuffer>

#include <gtest/gtest.h>
#include <zlib.h>

namespace klv {
namespace {

using test::PdfObject;
using test::TPdfUnderTest;
using test::XrefOffsets;
using RK = TKlvMFERecordKind;

// Every line gets CR LF, the last one included. Expected page streams therefore add their final
// "ET\r" or "B\r" by hand, because the uncompressed page stream's length stops before the last LF.
QByteArray Lines(std::initializer_list<const char*> lines) {
    QByteArray out;
    for (const char* line : lines) out += QByteArray(line) + "\r\n";
    return out;
}

// The stream of object n as its /Length (given directly or by reference) delimits it.
QByteArray StreamOf(const QByteArray& pdf, int n) {
    const QByteArray object = PdfObject(pdf, n);
    // The optional second group tells the two forms apart: "/Length 7 0 R" names object 7, whereas
    // "/Length 7" is itself the size.
    const QRegularExpression direct(QStringLiteral("/Length (\\d+)( 0 R)?"));
    const auto m = direct.match(QString::fromLatin1(object));
    if (!m.hasMatch()) return {};
    qint64 length = m.captured(1).toLongLong();
    // The referenced object reads "11 0 obj", "13", "endobj", so the piece after the first LF
    // holds the number, and trimming removes its CR.
    if (!m.captured(2).isEmpty())
        length = PdfObject(pdf, int(length)).split('\n').value(1).trimmed().toLongLong();
    // The data begins after the eight bytes of "stream" and its line end. The first match is the
    // opening keyword, since "endstream" comes later in the object.
    const qsizetype at = object.indexOf("stream\r\n") + 8;
    return object.mid(at, length);
}

// Every xref entry points at its own "n 0 obj" line, and every stream's /Length ends right
// before the end-of-line and "endstream".
void ExpectConsistent(const QByteArray& pdf) {
    const std::vector<qint64> offsets = XrefOffsets(pdf);
    ASSERT_GT(offsets.size(), 1u);
    // Entry 0 is the head of the free list and belongs to no object, so the check begins at 1.
    for (size_t n = 1; n < offsets.size(); ++n)
        EXPECT_TRUE(pdf.mid(offsets[n]).startsWith(QByteArray::number(qint64(n)) + " 0 obj\r\n"))
            << "object " << n;
    // The two bytes added step over the line end before the keyword, because startxref must name
    // the "x" of "xref" itself.
    const qsizetype xref = pdf.lastIndexOf("\r\nxref\r\n") + 2;
    EXPECT_TRUE(pdf.endsWith("startxref\r\n" + QByteArray::number(xref) + "\r\n%%EOF\r\n"));
    for (size_t n = 1; n < offsets.size(); ++n) {
        const QByteArray object = PdfObject(pdf, int(n));
        const qsizetype at = object.indexOf("stream\r\n");
        if (at < 0) continue;
        const QByteArray data = StreamOf(pdf, int(n));
        const QByteArray rest = object.mid(at + 8 + data.size());
        // Three endings are accepted: a full line end after the data, as behind pictures; a lone
        // LF, where the counted data already ends in the CR, as in uncompressed pages; and nothing
        // at all for an empty stream.
        EXPECT_TRUE(rest.startsWith("\r\nendstream") || rest.startsWith("\nendstream") ||
                    (data.isEmpty() && rest.startsWith("endstream")))
            << "object " << n;
    }
}

// The objects do not stand in numeric order in the file: 5 and 9 come before 6, and 2, 3 and 4
// come last. The table still lists them by number, so the offset of object 2 (332) is larger than
// that of object 8 (298). /Size is 10 because the free entry 0 counts along with the nine objects.
TEST(PdfWriter, ExportWithoutPiecesIsOneEmptyPageWithTheFixedObjectNumbers) {
    TPdfUnderTest pdf;
    const QByteArray expected = Lines({
        "%PDF-1.2",
        "1 0 obj",
        "<< /Type /Catalog ",
        "/Pages 3 0 R >> ",
        "endobj",
        "5 0 obj",
        "<< /Type /Page ",
        "/Parent 4 0 R ",
        "/MediaBox [0 0 150 75] ",
        "/Resources 9 0 R",
        "/Contents 6 0 R >> ",
        "endobj",
        "9 0 obj",
        "<<",
        "/ProcSet 8 0 R",
        ">>",
        "endobj",
        "6 0 obj",
        "<< /Length 7 0 R >> ",
        "stream",
        "endstream",
        "endobj",
        "7 0 obj",
        "0",
        "endobj",
        "8 0 obj",
        "[ /PDF /Text ] ",
        "endobj",
        "2 0 obj",
        "<< /Creator (Dulcarin Metafile export engine 1.96)",
        "/CreationDate (D:20240102030405)",
        "/Title ()",
        "/Author ()",
        "/Producer (Dulcarin Kalvento)",
        "/Keywords ()",
        "/Subject () >>",
        "endobj",
        "3 0 obj",
        "<< /Type /Pages ",
        "/Kids [ 4 0 R  ] ",
        "/Count 1 >> ",
        "endobj",
        "4 0 obj",
        "<< /Type /Pages ",
        "/Kids [  5 0 R ] ",
        "/Count 1 ",
        "/Parent 3 0 R >> ",
        "endobj",
        "xref",
        "0 10",
        "0000000000 65535 f",
        "0000000010 00000 n",
        "0000000332 00000 n",
        "0000000519 00000 n",
        "0000000587 00000 n",
        "0000000065 00000 n",
        "0000000220 00000 n",
        "0000000278 00000 n",
        "0000000298 00000 n",
        "0000000179 00000 n",
        "trailer",
        "<< /Root 1 0 R ",
        "/Info 2 0 R ",
        "/Size 10 >> ",
        "startxref",
        "671",
        "%%EOF",
    });
    // The comparison covers the whole file, so one byte more or less in an object also shifts the
    // offsets of the objects after it and the startxref value.
    EXPECT_EQ(pdf.Write(), expected);
}

TEST(PdfWriter, TextPieceWritesItsOperatorsInPointsOnItsBaseline) {
    TPdfUnderTest pdf;
    // The text holds all three characters that need escaping, and its colour is not the default,
    // so both the escapes and the colour operator can be seen in the stream.
    pdf.Text(20, 30, QStringLiteral("a(b)c\\d")).Font.SetColor(clRed);
    const QByteArray bytes = pdf.Write();
    // Objects: node 4, page 5, content 6, length 7, procset 8, resources 9, font 10. At 96
    // pixels per inch a unit is 0.75 pt: the 10-pt font is 13 pixels high (9.75 pt), and its
    // ascent of 12 puts the baseline of the text whose top is at 30 at 42, 58 above the bottom.
    // A piece placed by hand has no recorded advances: no character spacing.
    EXPECT_EQ(StreamOf(bytes, 6),
              Lines({"BT", "1.000 0.000 0.000 rg", "/F0 9.75 Tf", "11.75 TL", "0 Tc",
                     "15 43.5 Td (a\\(b\\)c\\\\d) Tj ", "0.000 0.000 0.000 RG"}) +
                  "ET\r");
    // The resources name the font under the same /F0 that the page's Tf operator uses; without
    // this entry the operator would refer to nothing.
    EXPECT_EQ(PdfObject(bytes, 9),
              Lines({"9 0 obj", "<<", "/Font << /F0 10 0 R >>", "/ProcSet 8 0 R", ">>", "endobj"}));
    EXPECT_TRUE(PdfObject(bytes, 10).contains("/BaseFont /Helvetica "));
    ExpectConsistent(bytes);
}

TEST(PdfWriter, SkippedPiecesWriteNothing) {
    TPdfUnderTest pdf;
    // Blanks and tabs alone leave no marks on the page, so such a text yields neither operators
    // nor a font object.
    pdf.Text(20, 30, QStringLiteral(" \t "));
    pdf.Add(RK::rkRectangle, 1, 1, 10, 10);
    pdf.Add(RK::rkEllipse, 1, 1, 10, 10);
    pdf.Add(RK::rkPicture, 1, 1, 10, 10);  // no bitmap
    // This record does have a bitmap, but one without any pixels, which must be skipped just like
    // a missing one.
    pdf.Add(RK::rkPicture, 1, 1, 10, 10).Bitmap = std::make_unique<TBitmap>();
    const QByteArray bytes = pdf.Write();
    EXPECT_EQ(StreamOf(bytes, 6), QByteArray());
    // Ten entries are the free one and the nine objects of an empty page, so no font or picture
    // object was added for the skipped pieces.
    EXPECT_EQ(XrefOffsets(bytes).size(), 10u);
}

TEST(PdfWriter, EachPieceLandsOnThePageItsTopLiesOnAndEmptyPagesAreKept) {
    // Three exported pages 100 high; the middle one yields no piece, and a picture comes first
    // on page 3.
    TPdfUnderTest pdf(3);
    pdf.Text(0, 5, QStringLiteral("one"));
    QImage dot(1, 1, QImage::Format_RGB32);
    dot.fill(Qt::white);
    // The top at 250 is 50 on page 3. The one-unit picture's lower edge is 49 above the bottom,
    // and 49 * 0.75 gives the 36.75 in the matrix; x becomes 4 * 0.75 = 3.
    pdf.Picture(4, 250, dot);
    // The top at 260 is 60 on page 3, and the ascent of 12 puts the baseline at 72. That is 28
    // above the bottom, or 21 points.
    pdf.Text(0, 260, QStringLiteral("three"));
    const QByteArray bytes = pdf.Write();
    EXPECT_EQ(pdf.TotalPages(), 3);
    // Page 1: objects 5 to 9 and its font 10; page 2: 11 to 15; page 3: 16 to 20.
    EXPECT_TRUE(StreamOf(bytes, 6).contains("(one)"));
    // Object 12 is the content stream of page 2, which follows its page object 11. The page is
    // written in full although its stream is empty.
    EXPECT_TRUE(PdfObject(bytes, 12).contains("stream\r\nendstream"));
    const QByteArray third = StreamOf(bytes, 17);
    EXPECT_TRUE(third.startsWith(Lines({"q", "0.75 0 0 0.75 3 36.75 cm", "/Im1 Do", "Q"})));
    EXPECT_TRUE(third.contains("0 21 Td (three) Tj "));
    ExpectConsistent(bytes);
}

TEST(PdfWriter, ExportedPagesWithoutPiecesArePaddedAtTheEnd) {
    // Pages 2 to 4 receive nothing and no later piece follows them, so they can come only from the
    // number of exported pages.
    TPdfUnderTest pdf(4);
    pdf.Text(0, 5, QStringLiteral("first"));
    const QByteArray bytes = pdf.Write();
    EXPECT_EQ(pdf.TotalPages(), 4);
    EXPECT_TRUE(PdfObject(bytes, 3).contains("/Count 4 >> "));
}

TEST(PdfWriter, EleventhPageBeginsASecondPageTreeNode) {
    TPdfUnderTest pdf(11);
    // Without fonts or pictures each page takes five object numbers, which puts the first ten at
    // 5, 10 and so on to 50. Number 55 would be the next page, but the new node takes it first, so
    // page 11 gets 56.
    const QByteArray bytes = pdf.Write();
    const QByteArray root = PdfObject(bytes, 3);
    // Node 4 holds pages 5, 10, ... 50; node 55 holds page 56.
    EXPECT_TRUE(root.contains("/Kids [ 4 0 R 55 0 R  ] \r\n/Count 11 >> "));
    // A node's list begins with the blank that ends the node's own number's column.
    EXPECT_TRUE(
        PdfObject(bytes, 4).contains("/Kids [  5 0 R 10 0 R 15 0 R 20 0 R 25 0 R 30 0 R 35 0 R 40 "
                                     "0 R 45 0 R 50 0 R ] \r\n/Count 10 "));
    // The second node has its own /Count of 1, while the root's /Count of 11 covers the pages of
    // both nodes.
    EXPECT_TRUE(
        PdfObject(bytes, 55).contains("/Kids [  56 0 R ] \r\n/Count 1 \r\n/Parent 3 0 R >> "));
    ExpectConsistent(bytes);
}

TEST(PdfWriter, EachBarOfAPageIsAPdfPageOfPaperSizeInBarOrder) {
    TPdfUnderTest pdf(1, 200, 100);
    pdf.intTotalWidth = 400;  // two bars side by side on the output surface
    // With bars 200 wide, x = 250 falls into the second bar at 50, which is 37.5 points. This text
    // is added first so that the page order has to come from the bar's position and not from the
    // order of the records.
    pdf.Text(250, 10, QStringLiteral("bar two"));
    pdf.Text(10, 10, QStringLiteral("bar one"));
    const QByteArray bytes = pdf.Write();
    EXPECT_EQ(pdf.TotalPages(), 2);
    // Page 1: objects 5 to 9 and its font 10; page 2: 11 to 15.
    for (int page : {5, 11})
        EXPECT_TRUE(PdfObject(bytes, page).contains("/MediaBox [0 0 150 75] ")) << page;
    // One text operator on the first page shows that the other bar's text was not written there as
    // well.
    EXPECT_EQ(StreamOf(bytes, 6).count("Tj"), 1);
    EXPECT_TRUE(StreamOf(bytes, 6).contains("7.5 58.5 Td (bar one) Tj "));
    EXPECT_TRUE(StreamOf(bytes, 12).contains("37.5 58.5 Td (bar two) Tj "));
    ExpectConsistent(bytes);
}

// The line starts at x = 10 (7.5 pt) and y = 20, which is 80 above the bottom (60 pt). The 50
// units make a rectangle of 49 (36.75 pt), one unit high and extending downwards, hence the
// negative height.
TEST(PdfWriter, LineIsAFilledRectangleWithColoursOnlyWhereTheyDiffer) {
    struct Case {
        TColor Fill, Stroke;
        QByteArray Content;
    } cases[] = {
        {clBlack, clWhite, Lines({"7.5 60 36.75 -0.75 re"}) + "B\r"},
        {clWindowText, clWhite, Lines({"7.5 60 36.75 -0.75 re"}) + "B\r"},
        {clRed, clBlue,
         Lines({"1.000 0.000 0.000 rg", "0.000 0.000 1.000 RG", "7.5 60 36.75 -0.75 re", "B",
                "1.000 1.000 1.000 RG"}) +
             "0.000 0.000 0.000 rg\r"},
    };
    // Black fill and white stroke produce no colour operators, and clWindowText counts as black
    // once resolved. Other colours are set before the rectangle and put back after it, so that the
    // pieces that follow can rely on the same starting colours.
    for (const Case& c : cases) {
        TPdfUnderTest pdf;
        TKlvMFERecord& line = pdf.Add(RK::rkLine, 10, 20, 50, 0);
        // The fill colour comes from the record's font and the stroke colour from its background
        // colour.
        line.Font.SetColor(c.Fill);
        line.BackColor = c.Stroke;
        EXPECT_EQ(StreamOf(pdf.Write(), 6), c.Content);
    }
}

TEST(PdfWriter, HexPictureLengthCountsEveryByteUpToTheClosingBracket) {
    TPdfUnderTest pdf;
    QImage white(2, 1, QImage::Format_RGB32);
    white.fill(Qt::white);
    pdf.Picture(0, 0, white);
    const QByteArray bytes = pdf.Write();
    // Picture 10, its length 11.
    const QByteArray image = PdfObject(bytes, 10);
    EXPECT_TRUE(
        image.contains(Lines({"/Name /Im1", "/Width 2", "/Height 1", "/BitsPerComponent 8",
                              "/ColorSpace /DeviceRGB", "/Filter /ASCIIHexDecode ",
                              "/Length 11 0 R >> ", "stream", "FFFFFFFFFFFF>", "endstream"})));
    // Two white pixels make twelve digits, and the closing bracket is the thirteenth byte. The
    // line end before "endstream" is not counted.
    EXPECT_EQ(PdfObject(bytes, 11), Lines({"11 0 obj", "13", "endobj"}));
    // A picture on the page adds /ImageC to the procedure set, which names only /PDF and /Text in
    // a file without pictures.
    EXPECT_TRUE(PdfObject(bytes, 8).contains("[ /PDF /Text /ImageC ] "));
    EXPECT_TRUE(PdfObject(bytes, 9).contains("/XObject << /Im1 10 0 R >>"));
    ExpectConsistent(bytes);
}

TEST(PdfWriter, HexPixelsRunOnAcrossRowsInLinesOf78Digits) {
    TPdfUnderTest pdf;
    QImage image(7, 2, QImage::Format_RGB32);  // 14 pixels: one full line of 13 and one more
    image.fill(QColor(0x12, 0x34, 0x56));
    // This is the fourteenth pixel in reading order (1 * 7 + 6 = 13, counted from 0), so it stands
    // alone on the second line and shows that the digits do not break at the end of a row.
    image.setPixel(6, 1, qRgb(0xAB, 0xCD, 0xEF));
    pdf.Picture(0, 0, image);
    const QByteArray bytes = pdf.Write();
    EXPECT_EQ(StreamOf(bytes, 10), QByteArray("123456").repeated(13) + "\r\nABCDEF>");
    // The length covers 14 * 6 = 84 digits, the two bytes of the line end between them and the
    // closing bracket: 87.
    EXPECT_EQ(PdfObject(bytes, 11), Lines({"11 0 obj", "87", "endobj"}));
}

// Pictures of thousands of lines: the lines stay whole wherever the writer's buffer fills, also
// when the last full line ends the picture and '>' stands alone.
TEST(PdfWriter, HexPixelsOfLargePicturesKeepWholeLinesToTheEnd) {
    // 120 * 120 = 14400 pixels leave 9 over after 1107 full lines. 104 * 128 = 13312 pixels are
    // exactly 1024 lines of 13, which is the case where the bracket stands alone.
    for (const QSize size : {QSize(120, 120), QSize(104, 128)}) {
        QImage image(size, QImage::Format_RGB32);
        for (int y = 0; y < size.height(); ++y)
            for (int x = 0; x < size.width(); ++x) image.setPixel(x, y, qRgb(x, y, (x * y) & 0xFF));
        QByteArray expected;
        for (int i = 0; i < size.width() * size.height(); ++i) {
            // The index runs over all pixels row by row: the remainder by the width is the column
            // and the quotient is the row.
            const QRgb pixel = image.pixel(i % size.width(), i / size.width());
            // Adding 0x1000000 puts a 1 in front that keeps leading zeros, and mid(1) removes it
            // again: 0x00000A becomes "100000a" and then "00000A".
            expected += QByteArray::number(0x1000000 | (pixel & 0xFFFFFF), 16).mid(1).toUpper();
            if (i % 13 == 12) expected += "\r\n";
        }
        expected += '>';
        TPdfUnderTest pdf;
        pdf.Picture(0, 0, image);
        const QByteArray bytes = pdf.Write();
        EXPECT_EQ(StreamOf(bytes, 10), expected) << size.width();
        const QByteArray length = QByteArray::number(expected.size());
        EXPECT_EQ(PdfObject(bytes, 11), Lines({"11 0 obj", length.constData(), "endobj"}));
    }
}

TEST(PdfWriter, FlatePictureIsAZlibStreamOfTheRgbRowsAtTheChosenLevel) {
    QImage image(3, 2, QImage::Format_RGB32);
    // The three channels differ in every pixel, so swapped channels or misplaced rows would change
    // the data: pixel 5 is 200, 250, 5.
    for (int i = 0; i < 6; ++i) image.setPixel(i % 3, i / 3, qRgb(i * 40, 255 - i, i));
    QByteArray rows;
    for (int i = 0; i < 6; ++i) rows.append(char(i * 40)).append(char(255 - i)).append(char(i));
    for (TKlvECompressionMethod method :
         {TKlvECompressionMethod::cmFastest, TKlvECompressionMethod::cmNormal,
          TKlvECompressionMethod::cmMaxCompress}) {
        TPdfUnderTest pdf;
        pdf.SetCompression(TKlvECompression::seFlate);
        pdf.SetCompressionMethod(method);
        pdf.Picture(0, 0, image);
        const QByteArray bytes = pdf.Write();
        EXPECT_TRUE(PdfObject(bytes, 10).contains("/Filter /FlateDecode "));
        const QByteArray packed = StreamOf(bytes, 10);
        // The six pixels need 18 bytes, so 64 leave room for surplus data such as row padding,
        // which the comparison below would then reveal.
        QByteArray unpacked(64, '\0');
        // uncompress reads the room available from this variable and leaves the number of bytes
        // produced in it.
        uLongf size = uLongf(unpacked.size());
        ASSERT_EQ(
            uncompress(reinterpret_cast<Bytef*>(unpacked.data()), &size,
                       reinterpret_cast<const Bytef*>(packed.constData()), uLong(packed.size())),
            Z_OK);
        EXPECT_EQ(unpacked.left(qsizetype(size)), rows);
        // The zlib header's level field: 0 fastest, 2 default, 3 maximum.
        const int levelBits = (static_cast<unsigned char>(packed[1]) >> 6) & 3;
        EXPECT_EQ(levelBits, method == TKlvECompressionMethod::cmFastest  ? 0
                             : method == TKlvECompressionMethod::cmNormal ? 2
                                                                          : 3);
        ExpectConsistent(bytes);
    }
}

TEST(PdfWriter, EncodingsWithoutAnEncoderWriteHexadecimalPixels) {
    // For these settings the picture's dictionary must also name the hexadecimal filter, since a
    // reader decodes the data by that name.
    for (TKlvECompression compression :
         {TKlvECompression::seASCII85, TKlvECompression::seLZW, TKlvECompression::seDCT}) {
        TPdfUnderTest pdf;
        pdf.SetCompression(compression);
        QImage red(1, 1, QImage::Format_RGB32);
        red.fill(Qt::red);
        pdf.Picture(0, 0, red);
        const QByteArray bytes = pdf.Write();
        EXPECT_TRUE(PdfObject(bytes, 10).contains("/Filter /ASCIIHexDecode "));
        EXPECT_EQ(StreamOf(bytes, 10), "FF0000>");
    }
}

TEST(PdfWriter, InformationCarriesTheDocumentPropertiesAsLiteralStrings) {
    TPdfUnderTest pdf;
    pdf.Properties().SetTitle(QStringLiteral("Sales (2024)"));
    pdf.Properties().SetAuthor(QStringLiteral("M\u00fcller"));
    // The backslash is escaped as in page text, so the single one in the subject appears as two in
    // the file.
    pdf.Properties().SetSubject(QStringLiteral("a\\b"));
    pdf.Properties().SetKeywords(QStringLiteral("k"));
    const QByteArray info = PdfObject(pdf.Write(), 2);
    // The umlaut is in the code page, so it is written as the single byte FC in a literal string
    // and the value needs no UTF-16.
    EXPECT_TRUE(info.contains("/Title (Sales \\(2024\\))\r\n/Author (M\xfcller)\r\n"));
    EXPECT_TRUE(info.contains("/Keywords (k)\r\n/Subject (a\\\\b) >>\r\n"));
}

TEST(PdfWriter, TextIsWrittenInTheAnsiCodePage) {
    // The code page is a setting shared with the other tests, so it is put back to 1252 below,
    // before the check. By then the stream has been produced.
    SetAnsiCodePage(1251);
    TPdfUnderTest pdf;
    // With this left on, a text holding a character outside the code page would go to a composite
    // font instead of being converted.
    pdf.SetUnicodeFonts(false);
    pdf.Text(0, 0, QStringLiteral("\u0416\u00e9"));  // Zhe, and e-acute which 1251 lacks
    const QByteArray content = StreamOf(pdf.Write(), 6);
    SetAnsiCodePage(1252);
    // Zhe is the byte C6 in code page 1251, and the e-acute that it lacks becomes a question mark.
    EXPECT_TRUE(content.contains("Td (\xC6?) Tj "));
}

TEST(PdfWriter, PiecesAreDiscardedOnceTheirFileIsWritten) {
    TPdfUnderTest pdf;
    pdf.Text(0, 0, QStringLiteral("page one"));
    pdf.Write();
    EXPECT_TRUE(pdf.Records().empty());
    // The second file comes from the same object, so any record kept from the first one would show
    // up in it again.
    EXPECT_FALSE(StreamOf(pdf.Write(), 6).contains("page one"));
}

TEST(PdfWriter, FileThatCannotBeCreatedFailsAndLeavesNoFile) {
    TPdfUnderTest pdf;
    const QString path = QStringLiteral("/nonexistent-folder/out.pdf");
    EXPECT_THROW(pdf.SaveToFile(path), EFCreateError);
    // A file left behind after the exception could pass for a finished export.
    EXPECT_FALSE(QFile::exists(path));
}

}  // namespace
}  // namespace klv

// --- texts beyond the code page -------------------------------------------------------------

namespace klv {
namespace {

// The glyph numbers of text in the face Arial maps to, as a hexadecimal string.
QByteArray GlyphHex(const QString& text, const QString& face = QStringLiteral("Arial")) {
    TLogFont lf;
    lf.lfFaceName = face;
    const std::shared_ptr<const TFontInstance> instance = TFontEngine::Instance().Realize(lf);
    QByteArray hex;
    // toUcs4 yields whole code points, so a character stored as a surrogate pair is looked up
    // once. Each glyph number fills four digits, the two bytes per glyph that the composite font's
    // encoding expects.
    for (char32_t ch : text.toUcs4())
        hex += QByteArray::number(instance->GlyphIndex(ch), 16).toUpper().rightJustified(4, '0');
    return '<' + hex + '>';
}

TEST(PdfUnicode, TextBeyondTheCodePageShowsGlyphNumbersInACompositeFont) {
    TPdfUnderTest pdf;
    pdf.Text(20, 30, QStringLiteral("\u0416\u0443\u043A"));  // "Жук"
    const QByteArray bytes = pdf.Write();
    EXPECT_EQ(StreamOf(bytes, 6),
              Lines({"BT", "0.000 0.000 0.000 rg", "/U0 9.75 Tf", "11.75 TL", "0 Tc"}) +
                  "15 43.5 Td " + GlyphHex(QStringLiteral("\u0416\u0443\u043A")) + " Tj \r\n" +
                  Lines({"0.000 0.000 0.000 RG"}) + "ET\r");
    // The composite font appears in the resources under a U name, and there is no /F0, since no
    // text on this page needs the eight-bit font.
    EXPECT_EQ(PdfObject(bytes, 9),
              Lines({"9 0 obj", "<<", "/Font << /U0 10 0 R >>", "/ProcSet 8 0 R", ">>", "endobj"}));
    const QByteArray type0 = PdfObject(bytes, 10);
    // The six capitals before the plus sign are the subset tag. They depend on the glyphs used, so
    // the pattern checks their form and not their value.
    const QRegularExpression head(
        QStringLiteral("^10 0 obj\r\n<< /Type /Font /Subtype /Type0 /Name /U0 /BaseFont "
                       "/[A-Z]{6}\\+LiberationSans-Regular\r\n"
                       "/Encoding /Identity-H /DescendantFonts \\[ 11 0 R \\] /ToUnicode 12 0 R "
                       ">>\r\nendobj\r\n$"));
    EXPECT_TRUE(head.match(QString::fromLatin1(type0)).hasMatch()) << type0.constData();
    const QByteArray cid = PdfObject(bytes, 11);
    EXPECT_TRUE(cid.contains("/Subtype /CIDFontType2 ")) << cid.constData();
    EXPECT_TRUE(
        cid.contains("/CIDSystemInfo << /Registry (Adobe) /Ordering (Identity) /Supplement 0 >>"));
    EXPECT_TRUE(cid.contains("/FontDescriptor 13 0 R /CIDToGIDMap /Identity"));
    // One width a glyph used, at an em of 1000, glyphs in ascending order.
    TLogFont lf;
    lf.lfFaceName = QStringLiteral("Arial");
    // A negative height asks for the em size itself, so at 1000 pixels the advances are already in
    // the thousandths of an em that PDF widths use.
    lf.lfHeight = -1000;
    const auto face = TFontEngine::Instance().Realize(lf);
    std::map<std::uint32_t, int> widths;
    for (char32_t ch : std::u32string_view(U"\u0416\u0443\u043A"))
        widths[face->GlyphIndex(ch)] = face->Advance(ch);
    // The closing bracket is left out of the search, so only the start of each width entry is
    // compared.
    for (const auto& [glyph, width] : widths)
        EXPECT_TRUE(cid.contains(QByteArray::number(glyph) + " [" + QByteArray::number(width)))
            << glyph;
    const QByteArray map = StreamOf(bytes, 12);
    EXPECT_TRUE(map.contains("3 beginbfchar\n")) << map.constData();
    // The map leads from glyph number back to character, which is what allows a reader to search
    // and copy text shown by glyph numbers.
    EXPECT_TRUE(map.contains(GlyphHex(QStringLiteral("\u0416")) + " <0416>\n")) << map.constData();
    const QByteArray descriptor = PdfObject(bytes, 13);
    EXPECT_TRUE(descriptor.contains("/FontFile2 14 0 R")) << descriptor.constData();
    EXPECT_TRUE(PdfObject(bytes, 14).contains("/Length1 ")) << "the subset, in hexadecimal";
    ExpectConsistent(bytes);
}

TEST(PdfUnicode, CharactersTheFaceLacksAreShownInTheFaceFontconfigFallsBackTo) {
    // The result depends on the fonts installed on the machine, so the test is skipped where no
    // face can supply the ideographs.
    if (TFontEngine::Instance()
            .FallbackFace(U'\u5317', QStringLiteral("Liberation Sans"))
            .isEmpty())
        GTEST_SKIP() << "no installed face has CJK glyphs";
    TPdfUnderTest pdf;
    // The Cyrillic letter and the blank stay in the first face, while the two ideographs go to the
    // fallback, which gives two runs with a font each.
    pdf.Text(20, 30, QStringLiteral("\u0416 \u5317\u4EAC"));
    const QByteArray content = StreamOf(pdf.Write(), 6);
    const QList<QByteArray> lines = content.split('\n');
    ASSERT_GE(lines.size(), 8) << content.constData();
    EXPECT_EQ(lines[2], "/U0 9.75 Tf\r");
    EXPECT_TRUE(lines[5].endsWith(GlyphHex(QStringLiteral("\u0416 ")) + " Tj \r"))
        << content.constData();
    EXPECT_EQ(lines[6], "/U1 9.75 Tf\r");
    // Which face steps in is not known here, so only the form is checked: two brackets, four
    // digits for each of the two glyphs, and the four characters of " Tj" and CR make 14.
    EXPECT_TRUE(lines[7].startsWith('<') && lines[7].endsWith("> Tj\r") &&
                lines[7].size() == 2 + 8 + 4)
        << lines[7].constData();
}

TEST(PdfUnicode, TextTheCodePageHoldsKeepsItsBytesAndUnicodeFontsOffGivesTheEightBitFile) {
    const auto write = [](bool unicode, const QString& text) {
        TPdfUnderTest pdf;
        pdf.SetUnicodeFonts(unicode);
        // The e-acute and the euro sign are both in code page 1252, so this text needs no
        // composite font under either setting.
        pdf.Text(20, 30, QStringLiteral("Caf\u00E9 \u20AC 5"));
        pdf.Text(20, 60, text, QStringLiteral("Times New Roman"));
        return pdf.Write();
    };
    // When the code page holds all the text, switching the composite fonts on must not change a
    // single byte of the file.
    EXPECT_EQ(write(true, QStringLiteral("Na\u00EFve")),
              write(false, QStringLiteral("Na\u00EFve")));
    const QByteArray off = write(false, QStringLiteral("\u0141\u00F3d\u017A"));
    // The literal is split after F3 because a "d" directly behind it would be read as part of the
    // hexadecimal escape.
    EXPECT_TRUE(
        off.contains("Td (?\xF3"
                     "d?) Tj "))
        << "characters the code page lacks become ?";
    EXPECT_FALSE(off.contains("/Type0"));
    // Two of the four characters are outside the code page, which is enough to bring in the
    // composite font.
    EXPECT_TRUE(write(true, QStringLiteral("\u0141\u00F3d\u017A")).contains("/Type0"));
}

TEST(PdfUnicode, InformationBeyondTheCodePageIsAUtf16String) {
    const auto info = [](bool unicode) {
        TPdfUnderTest pdf;
        pdf.SetUnicodeFonts(unicode);
        pdf.Properties().SetTitle(QStringLiteral("\u0416\u0443\u043A"));
        pdf.Properties().SetAuthor(QStringLiteral("Caf\u00E9"));
        return PdfObject(pdf.Write(), 2);
    };
    // FEFF is the byte order mark by which PDF recognises UTF-16, followed by four digits for each
    // letter. The author fits the code page and stays a literal string, so the form is chosen for
    // each value separately.
    EXPECT_TRUE(info(true).contains("/Title <FEFF04160443043A>\r\n/Author (Caf\xE9)\r\n"))
        << info(true).constData();
    // The question marks are escaped so that the compiler cannot take them, together with the
    // bracket, for a trigraph.
    EXPECT_TRUE(info(false).contains("/Title (\?\?\?)\r\n")) << info(false).constData();
}

TEST(PdfUnicode, UnicodeFontsIsPublishedTrueByDefaultAndStoredWhenOff) {
    TKlvExportToPDF pdf;
    const TPropInfo& prop = GetPropInfo(pdf, QStringLiteral("UnicodeFonts"));
    EXPECT_TRUE(pdf.UnicodeFonts());
    // A property at its default is not stored, so saved settings without it read back as true;
    // switching it off is what makes it stored.
    EXPECT_FALSE(IsStoredProp(pdf, prop));
    SetOrdProp(pdf, prop, 0);
    EXPECT_FALSE(pdf.UnicodeFonts());
    EXPECT_TRUE(IsStoredProp(pdf, prop));
}

// The inflated bytes of a zlib stream.
QByteArray Inflated(const QByteArray& packed) {
    // The buffer holds 64 KiB. Larger content would make uncompress return an error and fail the
    // expectation below, so it cannot be cut short unnoticed.
    QByteArray unpacked(1 << 16, '\0');
    uLongf size = uLongf(unpacked.size());
    EXPECT_EQ(uncompress(reinterpret_cast<Bytef*>(unpacked.data()), &size,
                         reinterpret_cast<const Bytef*>(packed.constData()), uLong(packed.size())),
              Z_OK);
    return unpacked.left(qsizetype(size));
}

TEST(PdfUnicode, FlatePageStreamsAreZlibStreamsOfThePageContentLengthCountingExactlyTheStream) {
    // The two files differ in nothing but the compression, so the hexadecimal file's plain page
    // stream serves as the expected content of the packed one.
    const auto write = [](TKlvECompression compression, const QString& second) {
        TPdfUnderTest pdf;
        pdf.SetCompression(compression);
        pdf.Text(20, 30, QStringLiteral("Total (net)"));
        pdf.Text(20, 60, second);
        return pdf.Write();
    };
    const QByteArray hex = write(TKlvECompression::seASCIIHex, QStringLiteral("Caf\u00E9"));
    const QByteArray flate = write(TKlvECompression::seFlate, QStringLiteral("Caf\u00E9"));
    EXPECT_TRUE(PdfObject(flate, 6).contains("<< /Length 7 0 R /Filter /FlateDecode >> "))
        << PdfObject(flate, 6).constData();
    // The hexadecimal file's stream leaves out the last LF of the content; the zlib stream has it.
    EXPECT_EQ(Inflated(StreamOf(flate, 6)), StreamOf(hex, 6) + '\n');
    ExpectConsistent(flate);
}

TEST(PdfUnicode,
     CompressedCompositeTextIsALiteralStringOfTwoBytesAGlyphWithItsFontStreamsCompressed) {
    TPdfUnderTest pdf;
    pdf.SetCompression(TKlvECompression::seFlate);
    // This text fits the code page and so uses the plain font, which takes object 10 ahead of the
    // composite font's objects.
    pdf.Text(20, 30, QStringLiteral("Total (net)"));
    pdf.Text(20, 60, QStringLiteral("\u041C\u043E\u0441\u043A\u0432\u0430"));
    const QByteArray bytes = pdf.Write();
    QByteArray literal = "(";
    // The angle brackets are cut off before decoding, which leaves the two raw bytes of each glyph
    // number.
    const QByteArray glyphs = QByteArray::fromHex(
        GlyphHex(QStringLiteral("\u041C\u043E\u0441\u043A\u0432\u0430")).mid(1).chopped(1));
    // The string delimiters and the backslash get a backslash in front. CR and LF are written as
    // letters, because a reader turns a raw line end inside a literal string into LF, which would
    // change a glyph number.
    for (const char byte : glyphs) {
        if (byte == '(' || byte == ')' || byte == '\\') literal += '\\';
        literal += byte == '\r'   ? QByteArray("\\r")
                   : byte == '\n' ? QByteArray("\\n")
                                  : QByteArray(1, byte);
    }
    EXPECT_TRUE(Inflated(StreamOf(bytes, 6)).contains(literal + ") Tj "))
        << Inflated(StreamOf(bytes, 6)).toHex().constData();
    // Helvetica is 10, the composite font 11 with its descendant 12, map 13, descriptor 14 and
    // program 15.
    for (int object : {13, 15})
        EXPECT_TRUE(PdfObject(bytes, object).contains("/Filter /FlateDecode ")) << object;
    // The six letters of the word are all different, so the map has six entries.
    EXPECT_TRUE(Inflated(StreamOf(bytes, 13)).contains("6 beginbfchar\n"));
    ExpectConsistent(bytes);
}

TEST(PdfUnicode, GlyphNumbersHoldingStringDelimitersOrLineEndsAreEscapedInLiteralStrings) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    TPdfObjectWriter writer(buffer);
    TKlvPDFCompositeFonts fonts;
    TFont font;
    font.SetName(QStringLiteral("Arial"));
    TLogFont lf;
    lf.lfFaceName = QStringLiteral("Arial");
    const auto face = TFontEngine::Instance().Realize(lf);
    // Characters whose glyph numbers have a byte the string syntax gives a meaning to.
    QString text;
    QByteArray expected = "(";
    // Up to 40 characters are gathered from the face itself, so the test does not depend on fixed
    // glyph numbers. The limit of 0x2000 keeps each character within one QChar.
    for (char32_t ch = 0x20; ch < 0x2000 && text.size() < 40; ++ch) {
        const std::uint32_t glyph = face->GlyphIndex(ch);
        const char low = char(glyph & 0xFF);
        // Glyph numbers up to 0xFF have a high byte of zero, so the low byte alone decides about
        // escaping. Glyph 0x28, for example, is expected as a zero byte followed by an escaped
        // opening parenthesis.
        if (glyph == 0 || glyph > 0xFF || !QByteArrayView("()\\\r\n").contains(low)) continue;
        text += QChar(ch);
        expected += '\0';
        expected += low == '\r'   ? QByteArray("\\r")
                    : low == '\n' ? QByteArray("\\n")
                                  : QByteArray("\\") + low;
    }
    // Without this check a face lacking such glyphs would leave nothing to compare.
    ASSERT_FALSE(text.isEmpty());
    const std::vector<TKlvPDFCompositeFonts::TRun> runs = fonts.Encode(writer, font, text, true);
    // All the characters were found in the same face, so no fallback may split the text into
    // further runs.
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].Operand, expected + ')');
    // The last argument chooses between the literal and the hexadecimal form. The latter consists
    // of digits alone, so the same glyph needs no escape there.
    EXPECT_EQ(fonts.Encode(writer, font, text.left(1), false)[0].Operand,
              '<' +
                  QByteArray::number(face->GlyphIndex(text[0].unicode()), 16)
                      .toUpper()
                      .rightJustified(4, '0') +
                  '>');
}

}  // namespace
}  // namespace klv
