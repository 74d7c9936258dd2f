/*
 * Checks how a logical font becomes a real face and what that face reports: names, metrics,
 * widths, file data and embedding permission. Most tests go through Realize, which fills a
 * TLogFont and asks the one shared TFontEngine, then query the returned TFontInstance. Expected
 * numbers come from the design values of the Liberation faces, so those fonts, and DejaVu Sans for
 * some tests, must be installed. Licence bits and font file parsing are also tested directly,
 * without a realized font.
 */
#include "platform/gfx/FontEngine.h"
#include "platform/gfx/FontFile.h"

#include <gtest/gtest.h>

#include <climits>
#include <tuple>

#include <QFile>
#include <QFileInfo>

using namespace klv;

namespace {

// The sign of height matters: negative gives the em in pixels, positive the height of the whole
// cell. Fields not set here keep the defaults of TLogFont.
std::shared_ptr<const TFontInstance> Realize(const char* face, int height, int weight = FW_NORMAL,
                                             bool italic = false) {
    TLogFont lf;
    lf.lfFaceName = QString::fromLatin1(face);
    lf.lfHeight = height;
    lf.lfWeight = weight;
    lf.lfItalic = italic ? 1 : 0;
    return TFontEngine::Instance().Realize(lf);
}

}  // namespace

TEST(FontEngine, PlatformFaceNamesFindTheirMetricCompatibleFaces) {
    struct {
        const char* Asked;
        int Weight;
        bool Italic;
        const char* Face;
        const char* Style;
        const char* File;
        // clang-format off
    } cases[] = {
        {"Arial", FW_NORMAL, false, "Liberation Sans", "Regular", "LiberationSans-Regular.ttf"},
        {"Arial", FW_BOLD, false, "Liberation Sans", "Bold", "LiberationSans-Bold.ttf"},
        {"Arial", FW_BOLD, true, "Liberation Sans", "Bold Italic", "LiberationSans-BoldItalic.ttf"},
        {"Times New Roman", FW_NORMAL, true, "Liberation Serif", "Italic", "LiberationSerif-Italic.ttf"},
        {"Courier New", FW_NORMAL, false, "Liberation Mono", "Regular", "LiberationMono-Regular.ttf"},
    };
    // clang-format on
    for (const auto& c : cases) {
        const auto font = Realize(c.Asked, -16, c.Weight, c.Italic);
        EXPECT_EQ(font->FaceName(), QString::fromLatin1(c.Face)) << c.Asked;
        EXPECT_EQ(font->StyleName(), QString::fromLatin1(c.Style)) << c.Asked;
        EXPECT_EQ(QFileInfo(font->FilePath()).fileName(), QString::fromLatin1(c.File)) << c.Asked;
        // Bold and italic must come from faces of their own, not be imitated from the regular one.
        EXPECT_FALSE(font->SimulatedBold() || font->SimulatedItalic()) << c.Asked;
    }
    EXPECT_EQ(TFontEngine::Instance().MatchFace(QStringLiteral("Arial")),
              QStringLiteral("Liberation Sans"));
}

TEST(FontEngine, MetricsAreTheLiberationDesignValuesScaledToTheEm) {
    // Liberation Sans: 2048 units per em, win ascent 1854, win descent 434, hhea line gap 67,
    // W advance 1933; at an em of 1000 pixels these round to the values below.
    const auto sans = Realize("Arial", -1000);
    const TTextMetric& tm = sans->TextMetric();
    // Design units times 1000 / 2048: 1854 gives 905.3, 434 gives 211.9. The height is the sum of
    // the rounded values, 905 + 212 = 1117, and the internal leading is what exceeds the em, 117.
    EXPECT_EQ(tm.tmAscent, 905);
    EXPECT_EQ(tm.tmDescent, 212);
    EXPECT_EQ(tm.tmHeight, 1117);
    EXPECT_EQ(tm.tmInternalLeading, 117);
    EXPECT_EQ(tm.tmExternalLeading, 33);
    EXPECT_EQ(tm.tmWeight, 400);
    EXPECT_EQ(tm.tmItalic, 0);
    EXPECT_EQ(tm.tmFirstChar, 32);
    EXPECT_EQ(tm.tmLastChar, 255);
    // 1933 * 1000 / 2048 = 943.8, rounded to 944.
    EXPECT_EQ(sans->Advance('W'), 944);
    EXPECT_GT(tm.tmMaxCharWidth, tm.tmAveCharWidth);
    EXPECT_GT(tm.tmAveCharWidth, 400);
}

TEST(FontEngine, PositiveHeightIsTheCellHeight) {
    EXPECT_EQ(Realize("Arial", 1117)->TextMetric().tmHeight, 1117);
    // The cell spans 1854 + 434 = 2288 units, so the em is 1117 * 2048 / 2288 = 999.8 pixels: near
    // 1000 but not equal, hence the tolerance.
    EXPECT_NEAR(Realize("Arial", 1117)->EmPixels(), 1000.0, 0.5);
    EXPECT_EQ(Realize("Arial", -16)->EmPixels(), 16.0);
}

TEST(FontEngine, ExtremeHeightsAreRealizedAtTheLargestSize) {
    // INT_MIN has no positive counterpart in an int, so it cannot simply be negated to get the em.
    // The third height is one pixel beyond the limit of 262144.
    for (const int height : {INT_MIN, INT_MAX, -(1 << 18) - 1}) {
        const auto font = Realize("Arial", height);
        EXPECT_EQ(font->EmPixels(), double(1 << 18)) << height;
        EXPECT_GT(font->TextMetric().tmHeight, 1 << 18) << height;
        // At this size a W is about 247,000 pixels wide, and 10000 of them come to some 2.47
        // billion, more than an int holds. The width must still be positive, not wrapped round.
        EXPECT_GT(font->TextWidth(QString(10000, QLatin1Char('W'))), 0) << height;
    }
    // The limit itself is still a permitted size.
    EXPECT_EQ(Realize("Arial", -(1 << 18))->EmPixels(), double(1 << 18));
}

TEST(FontEngine, PitchAndFamilyBitsDescribeTheFace) {
    struct {
        const char* Face;
        std::uint8_t Expected;
    } cases[] = {
        // TMPF_FIXED_PITCH is set for variable-pitch faces (the platform's naming).
        {"Arial", FF_SWISS | TMPF_TRUETYPE | TMPF_VECTOR | TMPF_FIXED_PITCH},
        {"Times New Roman", FF_ROMAN | TMPF_TRUETYPE | TMPF_VECTOR | TMPF_FIXED_PITCH},
        {"Courier New", FF_MODERN | TMPF_TRUETYPE | TMPF_VECTOR},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Realize(c.Face, -16)->TextMetric().tmPitchAndFamily, c.Expected) << c.Face;
}

// Text width is the plain sum of whole-pixel advances. Pairs such as "AV" would break the equality
// if kerning entered TextWidth, and so would rounding the total instead of each character.
TEST(FontEngine, AbcWidthsOfATextSumToItsWidth) {
    for (int height : {-11, -16, -37, -1000}) {
        const auto font = Realize("Arial", height);
        const QString text = QStringLiteral("Hello, World! fij AVA 1234");
        int sum = 0;
        for (QChar c : text) sum += font->CharABC(c.unicode()).Advance();
        EXPECT_EQ(sum, font->TextWidth(text)) << height;
        EXPECT_GT(font->CharABC('A').abcB, 0u);
    }
}

TEST(FontEngine, ControlCharactersHaveNoWidthAndSurrogatesCountOnce) {
    const auto font = Realize("DejaVu Sans", -16);
    EXPECT_EQ(font->Advance('\t'), 0);
    EXPECT_EQ(font->TextWidth(u"a\r\nb"), font->TextWidth(u"ab"));
    const QString pair = QString::fromUcs4(U"\U0001D400");  // mathematical bold A
    const std::vector<int> advances = font->Advances(pair);
    // An assertion, because the next line reads element 1. The character's whole advance belongs
    // to the first half of the pair and the second gets 0, which keeps one entry per UTF-16 unit.
    ASSERT_EQ(advances.size(), 2u);
    EXPECT_EQ(advances[1], 0);
}

TEST(FontEngine, FontDataIsTheWholeFontFile) {
    const auto font = Realize("Arial", -16);
    QFile file(font->FilePath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(font->FontData(), file.readAll());
}

// Devices that embed fonts get the face opened from its file: the same face, size and glyphs.
TEST(FontEngine, EmbeddableFaceIsTheMeasuredFaceFromItsFile) {
    for (const auto& [face, weight, italic] :
         {std::tuple{"Arial", FW_NORMAL, false}, std::tuple{"Times New Roman", FW_BOLD, false},
          std::tuple{"DejaVu Sans", FW_BOLD, true}}) {
        const auto font = Realize(face, -13, weight, italic);
        const QRawFont& measured = font->RawFont();
        const QRawFont& embeddable = font->EmbeddableRawFont();
        ASSERT_TRUE(embeddable.isValid()) << face;
        // Had both been the same QRawFont, the comparisons below would prove nothing.
        EXPECT_FALSE(embeddable == measured) << face;  // another engine: Qt's, opened from the file
        EXPECT_EQ(embeddable.fontTable("head"), measured.fontTable("head")) << face;
        EXPECT_EQ(embeddable.pixelSize(), font->EmPixels()) << face;
        // Glyph indexes must agree, as text measured with one face is written out with glyphs of
        // the other.
        EXPECT_EQ(embeddable.glyphIndexesForString(QStringLiteral("Qyé")),
                  measured.glyphIndexesForString(QStringLiteral("Qyé")))
            << face;
    }
}

TEST(FontEngine, LiberationFacesMayBeEmbedded) {
    const TOutlineTextMetric& otm = Realize("Arial", -16)->OutlineTextMetric();
    EXPECT_EQ(otm.otmRawFsType, 0);
    EXPECT_TRUE(otm.EmbeddingAllowed());
    EXPECT_EQ(otm.otmEMSquare, 2048u);
}

// Of several permission levels the most permissive counts, so 0x0006 is treated as 0x0004. Bit
// 0x0200 outweighs them: 0x0008 alone gives 0, but 0x0208 is restricted.
TEST(FontEngine, LicenceBitsFollowTheLeastRestrictivePermission) {
    struct {
        std::uint16_t FsType;
        unsigned Bits;
        // clang-format off
    } cases[] = {
        {0x0000, 0},                      // installable
        {0x0002, OTM_EMBED_RESTRICTED},   // restricted licence
        {0x0004, OTM_EMBED_READONLY},     // preview and print
        {0x0008, 0},                      // editable
        {0x0006, OTM_EMBED_READONLY},     // restricted + preview: preview wins
        {0x000A, 0},                      // restricted + editable: editable wins
        {0x0100, 0},                      // no subsetting alone still embeds (whole file)
        {0x0208, OTM_EMBED_RESTRICTED},   // bitmap embedding only
    };
    // clang-format on
    for (const auto& c : cases) EXPECT_EQ(LicenceBits(c.FsType), c.Bits) << std::hex << c.FsType;
}

TEST(FontEngine, FontFileReadsFsTypeAndRejectsTruncatedFiles) {
    QFile file(Realize("Arial", -16)->FilePath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray data = file.readAll();
    EXPECT_EQ(TFontFile::Parse(data).UnitsPerEm, 2048);
    // 20 bytes end inside the first table entry, which takes bytes 12 to 27, after the 12-byte
    // file header.
    EXPECT_THROW(TFontFile::Parse(data.left(20)), EInvalidFont);
    EXPECT_THROW(TFontFile::Parse(QByteArray()), EInvalidFont);
    // The length is given because the literal holds zero bytes, at the first of which the array
    // would otherwise end. What remains is a bare collection header with no face behind it.
    EXPECT_THROW(TFontFile::Parse(QByteArray("ttcf\0\1\0\0\0\0\0\5", 12), 9), EInvalidFont);
}

TEST(FontEngine, RealizedFontsAreCached) {
    // Both pointers live until the comparison is done, so a second object could not reuse the
    // first one's address and pass for it.
    EXPECT_EQ(Realize("Arial", -13).get(), Realize("Arial", -13).get());
    EXPECT_NE(Realize("Arial", -13).get(), Realize("Arial", -14).get());
}

TEST(FontEngine, PostScriptOutlineFacesMeasureButAreNotTrueType) {
    const auto font = Realize("Helvetica", -16);
    // Which face answers to Helvetica depends on the fonts installed; without an .otf one there is
    // nothing to check.
    if (!font->FilePath().endsWith(QLatin1String(".otf")))
        GTEST_SKIP() << "no CFF face for Helvetica here";
    // The mask keeps two bits, and just TMPF_VECTOR may be set: the outlines scale but are not
    // TrueType.
    EXPECT_EQ(font->TextMetric().tmPitchAndFamily & (TMPF_TRUETYPE | TMPF_VECTOR), TMPF_VECTOR);
    EXPECT_GT(font->TextWidth(u"Hello"), 20);
    EXPECT_EQ(font->CharABC('H').Advance(), font->Advance('H'));
}
