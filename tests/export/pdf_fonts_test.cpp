// PDF fonts: base-name mapping, charsets, entries, and the font objects they write.

#include "export/PdfFonts.h"
#include "export/PdfGlyphNames.h"
#include "export/PdfObjectWriter.h"
#include "export/PdfStandardWidths.h"
#include "platform/core/CodePage.h"
#include "platform/gfx/FontFile.h"

#include <gtest/gtest.h>
#include <QBuffer>

namespace klv {
namespace {

// The charset defaults to ANSI and not to DEFAULT_CHARSET, so the font does not depend on the
// process code page unless a test asks for it.
TFont MakeFont(const QString& face, TFontStyles style = {}, TFontCharset charset = ANSI_CHARSET) {
    TFont font;
    font.SetName(face);
    font.SetStyle(style);
    font.SetCharset(charset);
    return font;
}

// Fonts written by WriteFonts, as lines without their CR LF.
struct TWritten {
    QByteArray Bytes;
    // Splitting at LF leaves a CR at the end of each line, which chop removes, and an empty last
    // part, which is dropped. Output that did not end in CR LF would lose its last line. Blanks at
    // line ends stay, so the expected lines need theirs.
    QList<QByteArray> Lines() const {
        QList<QByteArray> lines = Bytes.split('\n');
        for (QByteArray& line : lines) line.chop(1);
        lines.removeLast();
        return lines;
    }
};

// Takes the font table through its two phases: FontFromTable registers each font and takes its
// object number, then WriteFonts writes the objects. The first font is object 4; for a lone font,
// the encoding, descriptor and program follow as 5, 6 and 7 where it needs them.
TWritten WriteFonts(TKlvPDFFonts& fonts, std::initializer_list<TFont> used) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    TPdfObjectWriter writer(buffer);
    for (const TFont& font : used) fonts.FontFromTable(writer, font);
    fonts.WriteFonts(writer);
    // The writer may still hold bytes, so they are flushed before the buffer is read; some tests
    // below end the writer's scope for this instead.
    writer.Flush();
    return {buffer.data()};
}

// The object "n 0 obj" ... "endobj" among written lines.
QList<QByteArray> Object(const QList<QByteArray>& lines, int n) {
    // The whole line is compared, so a search for object 4 does not stop at "14 0 obj". A missing
    // object gives an empty list, which a test can use to show that nothing was written under that
    // number.
    const qsizetype at = lines.indexOf(QByteArray::number(n) + " 0 obj");
    if (at < 0) return {};
    return lines.mid(at, lines.indexOf("endobj", at) - at + 1);
}

// The ANSI code page belongs to the whole process. The destructor puts back 1252, not the value
// found before, so scopes must not be nested.
class CodePageScope {
public:
    explicit CodePageScope(int codePage) { SetAnsiCodePage(codePage); }
    ~CodePageScope() { SetAnsiCodePage(1252); }
};

// For the East Asian charsets the name comes from the charset: Arial with 128 gives JapanFont.
// Otherwise parts of the face name are matched without regard to case, so "Arial Times" matches
// twice and ends as Times. Bold and italic choose the variant; underline has no effect.
TEST(PdfFonts, BaseNameFollowsTheFaceNameAndStyleWithLaterMatchesWinning) {
    using S = TFontStyle;
    struct Case {
        const char* Face;
        TFontStyles Style;
        // Handed to FontFamily beside the font, which itself keeps ANSI_CHARSET: the mapping goes
        // by this argument.
        TFontCharset Charset;
        const char* BaseName;
        // clang-format off
    } cases[] = {
        {"Arial", {}, 0, "Helvetica"},
        {"Arial", {S::fsBold}, 0, "Helvetica-Bold"},
        {"Arial", {S::fsBold, S::fsItalic}, 0, "Helvetica-BoldOblique"},
        {"MS Sans Serif", {S::fsItalic}, 0, "Helvetica-Oblique"},
        {"Courier New", {S::fsBold}, 0, "Courier-Bold"},
        {"courier", {S::fsBold, S::fsItalic}, 0, "Courier-BoldOblique"},
        {"Times New Roman", {S::fsItalic}, 0, "Times-Italic"},
        {"Times New Roman", {S::fsBold, S::fsItalic}, 0, "Times-BoldItalic"},
        {"Times New Roman", {S::fsUnderline}, 0, "Times-Roman"},
        {"Tahoma", {S::fsBold}, 0, "Times-Roman"},      // unknown faces keep no style
        {"Arial Times", {S::fsBold}, 0, "Times-Bold"},  // a later match wins
        {"Symbol", {}, 2, "Symbol"},
        {"Wingdings", {S::fsBold}, 2, "ZapfDingbats"},
        {"Arial", {}, 128, "JapanFont"},
        {"Arial", {}, 129, "KoreanFont"},
        {"Arial", {}, 136, "ChineseTraditionalFont"},
        {"Arial", {}, 134, "ChineseSimplifiedFont"},
    };
    // clang-format on
    for (const Case& c : cases)
        EXPECT_EQ(
            TKlvPDFFonts::FontFamily(MakeFont(QString::fromLatin1(c.Face), c.Style), c.Charset),
            c.BaseName)
            << c.Face;
}

// DEFAULT_CHARSET is looked up, so 1250 gives 238, for example, while the two charsets named
// outright come back unchanged under each code page.
TEST(PdfFonts, DefaultCharsetResolvesThroughTheAnsiCodePage) {
    const std::pair<int, TFontCharset> cases[] = {{1250, 238}, {1251, 204}, {1252, 0},
                                                  {1253, 161}, {1254, 162}, {1255, 177},
                                                  {1256, 178}, {1257, 186}};
    for (const auto& [codePage, charset] : cases) {
        CodePageScope scope(codePage);
        EXPECT_EQ(TKlvPDFFonts::GetFontCharset(DEFAULT_CHARSET), charset) << codePage;
        EXPECT_EQ(TKlvPDFFonts::GetFontCharset(RUSSIAN_CHARSET), RUSSIAN_CHARSET);
        EXPECT_EQ(TKlvPDFFonts::GetFontCharset(ANSI_CHARSET), ANSI_CHARSET);
    }
}

// A charset suffix follows a hyphen, by name or, as with 177, by number. In these cases a name
// with a hyphen is not standard, whether it comes from the style or the charset, so Times-Roman
// and Helvetica-Bold are non-standard even in charset 0.
TEST(PdfFonts, FontNameSuffixDecidesWhetherTheFontIsStandard) {
    struct Case {
        const char* BaseFont;
        const char* Face;
        TFontCharset Charset;
        const char* FontName;
        bool Standard;
        const char* Encoding;
        // clang-format off
    } cases[] = {
        {"Helvetica", "Arial", 0, "Helvetica", true, "WinAnsiEncoding"},
        {"Courier", "Courier New", 0, "Courier", true, "WinAnsiEncoding"},
        {"Times-Roman", "Times New Roman", 0, "Times-Roman", false, "WinAnsiEncoding"},
        {"Helvetica-Bold", "Arial", 0, "Helvetica-Bold", false, "WinAnsiEncoding"},
        {"Symbol", "Symbol", 0, "Symbol", true, "StandardEncoding"},
        {"ZapfDingbats", "Wingdings", 2, "ZapfDingbats-Symbol", false, "StandardEncoding"},
        {"Helvetica", "Arial", 77, "Helvetica-MAC", false, "MacRomanEncoding"},
        {"Helvetica", "Arial", 161, "Helvetica-Greek", false, "WinAnsiEncoding"},
        {"Helvetica", "Arial", 162, "Helvetica-Turkish", false, "WinAnsiEncoding"},
        {"Helvetica", "Arial", 186, "Helvetica-Baltic", false, "WinAnsiEncoding"},
        {"Helvetica", "Arial", 204, "Helvetica-Russian", false, "WinAnsiEncoding"},
        {"Helvetica", "Arial", 238, "Helvetica-EastEurope", false, "WinAnsiEncoding"},
        {"Helvetica", "Arial", 255, "Helvetica-OEM", false, "WinAnsiEncoding"},
        {"Helvetica", "Arial", 177, "Helvetica-177", false, "WinAnsiEncoding"},
        {"Times-Roman", "zapfdingbats", 0, "Times-Roman", false, "StandardEncoding"},
    };
    // clang-format on
    for (const Case& c : cases) {
        TKlvPDFFont font;
        font.BaseFont = c.BaseFont;
        // The encoding goes by the face name as well as the charset: the zapfdingbats row has
        // charset 0 and a Times base name and still gets StandardEncoding.
        font.Name = QString::fromLatin1(c.Face);
        font.CharSet = c.Charset;
        EXPECT_EQ(font.GetFontName(), c.FontName);
        EXPECT_EQ(font.IsStandardFont(), c.Standard) << c.FontName;
        EXPECT_EQ(font.EncodingString(), c.Encoding) << c.FontName;
    }
}

// The key of an entry is base name plus charset, not the face. Tahoma and Verdana both fall back
// to Times-Roman and share entry 0, while Arial takes two entries because the second request asks
// for Russian.
TEST(PdfFonts, FontsThatMapToOneBaseNameAndCharsetShareTheFirstOnesEntry) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    TPdfObjectWriter writer(buffer);
    TKlvPDFFonts fonts;
    EXPECT_EQ(fonts.FontFromTable(writer, MakeFont(QStringLiteral("Tahoma"))), 0);
    EXPECT_EQ(fonts.FontFromTable(writer, MakeFont(QStringLiteral("Arial"))), 1);
    EXPECT_EQ(fonts.FontFromTable(writer, MakeFont(QStringLiteral("Verdana"))), 0);
    EXPECT_EQ(fonts.FontFromTable(writer, MakeFont(QStringLiteral("Arial"), {}, RUSSIAN_CHARSET)),
              2);
    ASSERT_EQ(fonts.Count(), 3);
    EXPECT_EQ(fonts.GetFont(0)->Name, QStringLiteral("Tahoma"));
    EXPECT_EQ(fonts.GetFont(0)->BaseFont, "Times-Roman");
    // Object numbers are taken at first use only.
    EXPECT_EQ(fonts.GetFont(0)->RefIndex, 4);
    EXPECT_EQ(fonts.GetFont(1)->RefIndex, 5);
    EXPECT_EQ(fonts.GetFont(2)->RefIndex, 6);
    // Four requests used up three numbers, 4 to 6, so the next free one is 7.
    EXPECT_EQ(writer.ObjNo(), 7);
    EXPECT_EQ(fonts.GetFont(3), nullptr);
    EXPECT_EQ(fonts.GetFont(-1), nullptr);
    EXPECT_EQ(fonts.GetItemByFont("helvetica", ANSI_CHARSET), -1);  // names match case-sensitively
}

// A standard font needs one object: its encoding is named in place, and widths and descriptor are
// left out because PDF readers know the metrics of these fonts.
TEST(PdfFonts, StandardFontIsOnlyAFontDictionary) {
    TKlvPDFFonts fonts;
    const TWritten written = WriteFonts(fonts, {MakeFont(QStringLiteral("Arial"))});
    EXPECT_EQ(
        written.Lines(),
        (QList<QByteArray>{"4 0 obj", "<< /Type /Font ", "/Name /F0 ", "/BaseFont /Helvetica ",
                           "/Encoding /WinAnsiEncoding ", "/Subtype /TrueType >>", "endobj"}));
}

// The hyphen in Helvetica-BoldOblique makes the font non-standard, so it gets its own encoding
// object, widths and descriptor. Charset 0 adds neither differences to the encoding nor a
// FontFile2 line to the descriptor.
TEST(PdfFonts, StyledTrueTypeFaceGetsEncodingWidthsAndDescriptorButNoProgramInCharsetZero) {
    TKlvPDFFonts fonts;
    const TFont arial =
        MakeFont(QStringLiteral("Arial"), {TFontStyle::fsBold, TFontStyle::fsItalic});
    const QList<QByteArray> lines = WriteFonts(fonts, {arial}).Lines();
    TLogFont lf = arial.LogFont();
    // With an em of 1000 pixels, advances come out directly in thousandths of the em, the unit of
    // /Widths.
    lf.lfHeight = -1000;
    lf.lfCharSet = ANSI_CHARSET;
    const auto face = TFontEngine::Instance().Realize(lf);
    const TTextMetric& tm = face->TextMetric();

    // Font 4, encoding 5, descriptor 6.
    const QList<QByteArray> font = Object(lines, 4);
    ASSERT_GE(font.size(), 10);
    EXPECT_EQ(font.mid(0, 9),
              (QList<QByteArray>{"4 0 obj", "<< /Type /Font ", "/Name /F0 ",
                                 "/BaseFont /Helvetica-BoldOblique ", "/Encoding 5 0 R",
                                 "/Subtype /TrueType ",
                                 "/FirstChar " + QByteArray::number(tm.tmFirstChar),
                                 "/LastChar " + QByteArray::number(tm.tmLastChar), "/Widths ["}));
    EXPECT_EQ(font.mid(font.size() - 2), (QList<QByteArray>{"/FontDescriptor 6 0 R >>", "endobj"}));
    QByteArray widths;
    // Nine lines stand before the widths and two after them, hence the start at 9 and a length of
    // size minus 11.
    const QList<QByteArray> widthLines = font.mid(9, font.size() - 11);
    for (qsizetype i = 0; i < widthLines.size(); ++i) {
        if (i + 1 < widthLines.size()) {
            EXPECT_GT(widthLines[i].size(), 80) << "lines are cut once past 80 characters";
        }
        widths += widthLines[i];
    }
    ASSERT_TRUE(widths.endsWith(']'));
    const QList<QByteArray> numbers = widths.chopped(1).trimmed().split(' ');
    // Both end codes are included, so a range of 32 to 255, say, gives 224 widths. The index of a
    // width is its code minus the first code.
    ASSERT_EQ(numbers.size(), tm.tmLastChar - tm.tmFirstChar + 1);
    EXPECT_EQ(numbers['A' - tm.tmFirstChar].toInt(), face->Advance(U'A'));
    // In windows-1252 code 0xE9 is the character U+00E9, so the two can be compared directly;
    // another code page could need a conversion.
    EXPECT_EQ(numbers[0xE9 - tm.tmFirstChar].toInt(), face->Advance(U'\u00e9'));

    EXPECT_EQ(Object(lines, 5),
              (QList<QByteArray>{"5 0 obj", "<</Type /Encoding ", "/BaseEncoding /WinAnsiEncoding ",
                                 ">>", "endobj"}));
    EXPECT_EQ(Object(lines, 6),
              (QList<QByteArray>{"6 0 obj", "<< /Type /FontDescriptor ",
                                 "/FontName /Helvetica-BoldOblique", "/FontBBox [ 0 0 0 0 ] ",
                                 "/Flags 96", "/StemV 166", "/ItalicAngle 0",
                                 "/CapHeight " + QByteArray::number(tm.tmHeight), "/Ascent 1000",
                                 "/Descent -250", "/MaxWidth 1000", ">>", "endobj"}));
}

TEST(PdfFonts, NationalCharsetFontCarriesItsDifferencesAndEmbedsItsProgram) {
    // The scope has to come before WriteFonts, because DEFAULT_CHARSET turns into the Russian
    // charset only while the code page is 1251.
    CodePageScope scope(1251);
    TKlvPDFFonts fonts;
    const TFont arial = MakeFont(QStringLiteral("Arial"), {}, DEFAULT_CHARSET);
    const QList<QByteArray> lines = WriteFonts(fonts, {arial}).Lines();
    const QList<QByteArray> encoding = Object(lines, 5);
    ASSERT_GT(encoding.size(), 6);
    EXPECT_EQ(encoding[3], "/Differences [");
    // Four lines up to "/Differences [", 96 entries, then the closing bracket, the end of the
    // dictionary and endobj: 103 lines.
    EXPECT_EQ(encoding.size(), 4 + 96 + 3);
    EXPECT_EQ(encoding[4], "128 /afii10051");
    const QList<QByteArray> descriptor = Object(lines, 6);
    EXPECT_TRUE(descriptor.contains("/FontName /Helvetica-Russian"));
    EXPECT_TRUE(descriptor.contains("/StemV 88"));
    ASSERT_TRUE(descriptor.contains("/FontFile2 7 0 R"));
    const QList<QByteArray> program = Object(lines, 7);
    ASSERT_EQ(program.size(), 8);
    const QByteArray file = TFontEngine::Instance().Realize(arial)->FontData();
    EXPECT_EQ(program[1], "<< /Filter /ASCIIHexDecode ");
    // Each byte takes two hex digits, so /Length is twice the file size, while /Length1 gives the
    // size after decoding.
    EXPECT_EQ(program[2], "/Length " + QByteArray::number(2 * file.size()) + " /Length1 " +
                              QByteArray::number(file.size()));
    EXPECT_EQ(QByteArray::fromHex(program[5]), file);
    // Widths follow the code page: code 0xC0 is Cyrillic A.
    const auto face = TFontEngine::Instance().Realize(arial);
    EXPECT_NE(face->Advance(U'\u0410'), 0);
}

// An entry is written where the code page has another character than windows-1252 and that
// character has a glyph name. For Turkish the six entries listed are all there are.
TEST(PdfFonts, DifferencesListTheNationalGlyphsWhereTheCodePageLeavesWindows1252) {
    struct Case {
        TFontCharset Charset;
        int Entries;
        QList<QByteArray> First;
        // Codes that differ from windows-1252 but have no glyph name: 215 and 216 are the Hebrew
        // geresh and gershayim in windows-1255.
        QList<int> LeftOut;
        // clang-format off
    } cases[] = {
        {161, 72, {"161 /dieresistonos", "162 /Alphatonos", "175 /afii00208", "180 /tonos"}, {}},
        {238, 53, {"140 /Sacute", "141 /Tcaron", "143 /Zacute", "156 /sacute"}, {}},
        {204, 96, {"128 /afii10051", "129 /afii10052", "131 /afii10100", "136 /Euro"}, {}},
        {177, 54, {"164 /afii57636", "170 /multiply", "186 /divide", "192 /afii57799"}, {215, 216}},
        {186, 58, {"141 /dieresis", "142 /caron", "143 /cedilla", "157 /macron"}, {}},
        {162, 6, {"208 /Gbreve", "221 /Idotaccent", "222 /Scedilla", "240 /gbreve", "253 /dotlessi", "254 /scedilla"}, {}},
        {178, 61, {"129 /afii57506", "138 /afii57511", "141 /afii57507", "142 /afii57508"}, {152, 170, 192}},
    };
    // clang-format on
    for (const Case& c : cases) {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        {
            // The writer ends with this block and passes on its bytes, so the buffer is complete
            // when it is read below.
            TPdfObjectWriter writer(buffer);
            TKlvPDFFont font;
            font.CharSet = c.Charset;
            TKlvPDFFonts::WriteFontDifferences(writer, font);
        }
        QList<QByteArray> lines = buffer.data().split('\n');
        lines.removeLast();
        for (QByteArray& line : lines) line.chop(1);
        ASSERT_EQ(lines.size(), c.Entries + 2) << int(c.Charset);
        EXPECT_EQ(lines.front(), "/Differences [");
        EXPECT_EQ(lines.back(), "]");
        EXPECT_EQ(lines.mid(1, c.First.size()), c.First);
        for (int code : c.LeftOut)
            EXPECT_FALSE(std::any_of(lines.begin(), lines.end(), [&](const QByteArray& l) {
                // The blank after the number makes the comparison cover the whole code.
                return l.startsWith(QByteArray::number(code) + ' ');
            })) << code;
    }
    // These charsets give no output at all, not even an empty pair of brackets, so their encoding
    // stays a plain base encoding.
    for (TFontCharset other : {TFontCharset(0), TFontCharset(2), TFontCharset(136)}) {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        {
            TPdfObjectWriter writer(buffer);
            TKlvPDFFont font;
            font.CharSet = other;
            TKlvPDFFonts::WriteFontDifferences(writer, font);
        }
        EXPECT_TRUE(buffer.data().isEmpty());
    }
}

// The charset suffix makes the font name ZapfDingbats-Symbol and so non-standard, which is why
// there is an encoding object 5. /BaseFont carries the name without that suffix.
TEST(PdfFonts, SymbolCharsetFaceIsANonStandardZapfDingbatsWithStandardEncoding) {
    TKlvPDFFonts fonts;
    const QList<QByteArray> lines =
        WriteFonts(fonts, {MakeFont(QStringLiteral("Wingdings"), {}, SYMBOL_CHARSET)}).Lines();
    EXPECT_TRUE(Object(lines, 4).contains("/BaseFont /ZapfDingbats "));
    EXPECT_TRUE(Object(lines, 5).contains("/BaseEncoding /StandardEncoding "));
}

// The charset changes the base name but not the kind of font: no composite (Type0) font is written
// here.
TEST(PdfFonts, Big5FontIsASimpleTrueTypeFont) {
    TKlvPDFFonts fonts;
    const QList<QByteArray> lines =
        WriteFonts(fonts, {MakeFont(QStringLiteral("Arial"), {}, CHINESEBIG5_CHARSET)}).Lines();
    const QList<QByteArray> font = Object(lines, 4);
    EXPECT_TRUE(font.contains("/BaseFont /ChineseTraditionalFont "));
    EXPECT_TRUE(font.contains("/Subtype /TrueType "));
    EXPECT_FALSE(font.contains("/Subtype /Type0 "));
}

TEST(PdfFonts, LicenceDecidesWhetherTheProgramMayBeEmbedded) {
    // clang-format off
    const std::pair<std::uint16_t, bool> cases[] = {
        {0x0000, true},   // installable
        {0x0002, false},  // restricted
        {0x0004, true},   // preview and print
        {0x0008, true},   // editable
        {0x0006, true},   // several bits: the least restrictive applies
        {0x0200, false},  // bitmap embedding only
        {0x0001, true},   // reserved bit, no restriction
    };
    // clang-format on
    for (const auto& [fsType, allowed] : cases) EXPECT_EQ(PdfMayEmbed(fsType), allowed) << fsType;
}

TEST(PdfFonts, OnlyPlainTrueTypeFilesAreEmbeddable) {
    const QByteArray trueType =
        TFontEngine::Instance().Realize(MakeFont(QStringLiteral("Arial")))->FontData();
    ASSERT_FALSE(trueType.isEmpty());
    EXPECT_TRUE(IsPlainTrueTypeFile(trueType));
    QByteArray collection = trueType;
    // The first four bytes name the container: ttcf is a collection of fonts, and OTTO below marks
    // CFF outlines, which FontFile2 is not meant for.
    collection.replace(0, 4, "ttcf");
    EXPECT_FALSE(IsPlainTrueTypeFile(collection));
    QByteArray cff = trueType;
    cff.replace(0, 4, "OTTO");
    EXPECT_FALSE(IsPlainTrueTypeFile(cff));
    // The signature is intact here, but 40 bytes end inside the table directory: after 12 bytes of
    // header and 16 for each table, only one whole record fits.
    EXPECT_FALSE(IsPlainTrueTypeFile(trueType.left(40)));
    EXPECT_FALSE(IsPlainTrueTypeFile(QByteArray()));
}

TEST(PdfFonts, FaceWithoutTrueTypeOutlinesGetsNoWidthsOrDescriptor) {
    const TFont nimbus = MakeFont(QStringLiteral("Nimbus Sans"));
    // The installed fonts decide what this face resolves to, so an entry is probed first and the
    // test is skipped where the result is TrueType.
    TKlvPDFFont probe;
    probe.FontParameters(nimbus);
    if (probe.IsTrueType) GTEST_SKIP() << "Nimbus Sans resolves to a TrueType face here";
    TKlvPDFFonts fonts;
    const QList<QByteArray> lines = WriteFonts(fonts, {nimbus}).Lines();
    // The slice skips the object number, type, name and base name. The encoding is still a
    // separate object, but the dictionary closes right after /Subtype, without widths.
    EXPECT_EQ(Object(lines, 4).mid(4),
              (QList<QByteArray>{"/Encoding 5 0 R", "/Subtype /TrueType >>", "endobj"}));
    EXPECT_TRUE(Object(lines, 6).isEmpty());
}

TEST(PdfFonts, WidthsFallBackToTheStandardFontWhenTheFaceIsGone) {
    TKlvPDFFonts fonts;
    // The first Realize succeeds, so the font is entered as a TrueType one; each later call throws
    // as if the face had been removed in between. The widths must then come from the Times-Roman
    // table, and the writing must not fail.
    int calls = 0;
    fonts.Realize = [&](const TLogFont& lf) -> std::shared_ptr<const TFontInstance> {
        if (calls++ == 0) return TFontEngine::Instance().Realize(lf);
        throw EInvalidFont(QStringLiteral("gone"));
    };
    const QList<QByteArray> lines =
        WriteFonts(fonts, {MakeFont(QStringLiteral("Times New Roman"))}).Lines();
    const QList<QByteArray> font = Object(lines, 4);
    ASSERT_GT(font.size(), 9);
    // The fallback takes the range of the standard tables, 224 codes from 32, since the face can
    // no longer be asked.
    EXPECT_EQ(font[6], "/FirstChar 32");
    EXPECT_EQ(font[7], "/LastChar 255");
    EXPECT_TRUE(
        font[9].startsWith("250 333 408 500 500 833 778 180 333 333 500 564 250 333 250 278 "));
}

TEST(PdfFonts, TextWidthIsWhatTheFileGivesTheReader) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    TPdfObjectWriter writer(buffer);
    TKlvPDFFonts fonts;
    // Helvetica (standard: its published widths), Helvetica-Bold (the face's widths at 1000
    // pixels, as /Widths lists them), Courier (standard).
    const struct {
        TFont Font;
        // In thousandths of the em, summed over the four letters: 2278 for Helvetica, 2389 for
        // Helvetica-Bold and 2400 for Courier.
        double Width;
    } cases[] = {
        {MakeFont(QStringLiteral("Arial")), 944 + 222 + 556 + 556},
        {MakeFont(QStringLiteral("Arial"), {TFontStyle::fsBold}), 944 + 278 + 611 + 556},
        {MakeFont(QStringLiteral("Courier New")), 4 * 600},
    };
    for (const auto& c : cases) {
        const int index = fonts.FontFromTable(writer, c.Font);
        EXPECT_EQ(fonts.TextWidth(index, "Wide"), c.Width)
            << fonts.GetFont(index)->BaseFont.toStdString();
    }
    // An index with no entry gives no width, which a caller can tell apart from a width of 0.
    EXPECT_EQ(fonts.TextWidth(fonts.Count(), "Wide"), std::nullopt);
}

TEST(PdfFonts, StandardWidthTablesHoldThePublishedMetrics) {
    struct Case {
        const char* Font;
        int Code;
        int Width;
    } cases[] = {
        {"Helvetica", ' ', 278},   {"Helvetica", 'A', 667},    {"Helvetica-Bold", 'A', 722},
        {"Times-Roman", 'a', 444}, {"Times-Italic", 'A', 611}, {"Courier-BoldOblique", 0xE9, 600},
        {"Symbol", 'a', 631},      {"ZapfDingbats", ' ', 278}, {"Helvetica", 0x80, 556},  // Euro
        {"Helvetica", 0x81, 350},  // undefined in WinAnsiEncoding: a bullet
    };
    for (const Case& c : cases) {
        const std::span<const short> widths = StandardFontWidths(c.Font);
        // Codes 32 to 255 make 224 widths, so 'A', code 65, is at index 33.
        ASSERT_EQ(widths.size(), 224u) << c.Font;
        EXPECT_EQ(widths[size_t(c.Code - kStandardWidthFirstChar)], c.Width)
            << c.Font << " " << c.Code;
    }
    // A base name without a table gives an empty span, and the match is case-sensitive.
    EXPECT_TRUE(StandardFontWidths("JapanFont").empty());
    EXPECT_TRUE(StandardFontWidths("helvetica").empty());
}

// An empty view means no name. WriteFontDifferences leaves such a code out, so U+05F3 explains the
// missing 215 in the Hebrew case. The letter A has the same code in all these code pages and needs
// no entry.
TEST(PdfFonts, GlyphNamesCoverOnlyNamedNationalCharacters) {
    EXPECT_EQ(AdobeGlyphName(u'\u0402'), "afii10051");
    EXPECT_EQ(AdobeGlyphName(u'\u20AC'), "Euro");
    EXPECT_EQ(AdobeGlyphName(u'\u05F3'), QByteArrayView());  // geresh has no name
    EXPECT_EQ(AdobeGlyphName(u'A'), QByteArrayView());
}

// The text is turned into ANSI bytes, and the entry's encoding must show the same characters for
// them. Under 1250 with ANSI_CHARSET, U+0141 becomes byte A3, which WinAnsiEncoding shows as a
// pound sign, so the answer is false; U+00F3 is F3 in both, so it is true. For the symbol faces
// the answer is true even for characters the code page lacks.
TEST(PdfFonts, AnEntryShowsATextExactlyWhenTheAnsiBytesAndItsEncodingBothHoldEveryCharacter) {
    struct TCase {
        const char* Face;
        TFontCharset Charset;
        // Decides the bytes of the text and also what DEFAULT_CHARSET resolves to.
        int AnsiCodePage;
        const char16_t* Text;
        bool Shown;
    };
    // clang-format off
    const TCase cases[] = {
        {"Arial", ANSI_CHARSET, 1252, u"Caf\u00E9 \u20AC 5", true},
        {"Arial", ANSI_CHARSET, 1252, u"\u0141\u00F3d\u017A", false},           // not in 1252
        {"Arial", DEFAULT_CHARSET, 1250, u"\u0141\u00F3d\u017A", true},         // East Europe differences
        {"Arial", ANSI_CHARSET, 1250, u"\u0141\u00F3d\u017A", false},           // 1250 bytes, WinAnsi glyphs
        {"Arial", ANSI_CHARSET, 1250, u"\u00F3 stays", true},                   // the same code in both
        {"Arial", RUSSIAN_CHARSET, 1252, u"\u0421\u0447\u0451\u0442", false},  // the bytes cannot hold it
        {"Arial", DEFAULT_CHARSET, 1251, u"\u0421\u0447\u0451\u0442", true},
        {"Arial", MAC_CHARSET, 1252, u"plain", true},
        {"Arial", MAC_CHARSET, 1252, u"\u00E9", false},                         // MacRoman has it elsewhere
        {"Arial", GB2312_CHARSET, 1252, u"\u5317\u4EAC", false},
        {"Arial", GB2312_CHARSET, 1252, u"abc", true},
        {"Wingdings", SYMBOL_CHARSET, 1252, u"\u00FF\u0416", true},             // codes through its own table
        {"Symbol", ANSI_CHARSET, 1252, u"\u03A9", true},
    };
    // clang-format on
    for (const TCase& c : cases) {
        const CodePageScope scope(c.AnsiCodePage);
        EXPECT_EQ(TKlvPDFFonts::ShowsExactly(MakeFont(QString::fromLatin1(c.Face), {}, c.Charset),
                                             QString::fromUtf16(c.Text)),
                  c.Shown)
            << c.Face << " charset " << int(c.Charset) << " in " << c.AnsiCodePage << ": "
            << QString::fromUtf16(c.Text).toStdString();
    }
}

}  // namespace
}  // namespace klv
