// TrueType subsets for embedding: the glyphs kept (with their components), their numbers and
// metrics unchanged, every other glyph empty, and a valid file checksum.

#include "export/PdfFontSubset.h"
#include "platform/core/Exception.h"
#include "platform/gfx/FontEngine.h"
#include "platform/gfx/FontFile.h"

#include <gtest/gtest.h>
#include <QRegularExpression>
#include <QtEndian>

namespace klv {
namespace {

const TFontFile& Sans() {
    // The static pointer keeps the face alive between tests, so the reference returned here stays
    // valid.
    static const std::shared_ptr<const TFontInstance> face =
        TFontEngine::Instance().Realize(TLogFont{});
    return *face->FontFile();
}

struct TBox {
    int XMin = 0, YMin = 0, XMax = 0, YMax = 0;
    // Found takes part in the comparison, so a glyph without an outline does not equal one whose
    // box happens to be all zeros.
    bool Found = false;
    bool operator==(const TBox&) const = default;
};

TBox BoxOf(const TFontFile& font, std::uint32_t glyph) {
    TBox box;
    box.Found = font.GlyphBox(glyph, box.XMin, box.YMin, box.XMax, box.YMax);
    return box;
}

// The first component of a composite glyph, or 0 when the glyph is a simple one.
std::uint32_t FirstComponent(const TFontFile& font, std::uint32_t glyph) {
    // Long entries are four-byte offsets; short ones are two bytes holding half the offset, hence
    // the doubling.
    const char* loca = font.Data.constData() + font.FLocaOffset;
    const qsizetype start = font.FLongLoca
                                ? qFromBigEndian<quint32>(loca + 4 * glyph)
                                : qsizetype(qFromBigEndian<quint16>(loca + 2 * glyph)) * 2;
    const char* outline = font.Data.constData() + font.FGlyfOffset + start;
    // A negative contour count marks a composite. The glyph header takes ten bytes and the
    // component's flags two, so the component's glyph number stands at byte 12.
    return qFromBigEndian<qint16>(outline) < 0 ? qFromBigEndian<quint16>(outline + 12) : 0;
}

TEST(PdfFontSubset, KeptGlyphsKeepNumbersMetricsAndOutlinesOthersAreEmpty) {
    const TFontFile& font = Sans();
    const std::uint32_t a = font.GlyphIndex(U'A'), zhe = font.GlyphIndex(U'\u0416'),
                        b = font.GlyphIndex(U'B');
    // B has to lie below Zhe so that its number is still within the range of the kept glyphs,
    // where its outline can be seen to be empty.
    ASSERT_TRUE(a != 0 && zhe != 0 && b != 0 && b < zhe);
    const QByteArray subset = TrueTypeSubset(font, {a, zhe});
    ASSERT_LT(subset.size(), font.Data.size() / 4);
    const TFontFile cut = TFontFile::Parse(subset);
    EXPECT_TRUE(cut.HasGlyf);
    EXPECT_EQ(cut.UnitsPerEm, font.UnitsPerEm);
    // Glyph 0 is not requested but is expected in the subset, as TrueType shows it for missing
    // characters.
    for (std::uint32_t kept : {0u, a, zhe}) {
        EXPECT_EQ(BoxOf(cut, kept), BoxOf(font, kept)) << kept;
        EXPECT_EQ(cut.Advance(kept), font.Advance(kept)) << kept;
    }
    EXPECT_FALSE(BoxOf(cut, b).Found) << "a glyph not asked for is empty";
    EXPECT_EQ(cut.GlyphIndex(U'A'), 0u) << "no character map";
    // The whole file sums to the checksum constant once head's adjustment is in.
    std::uint32_t sum = 0;
    // The sum is taken over big-endian 32-bit words and wraps modulo 2^32, as the format defines
    // it.
    for (qsizetype i = 0; i < subset.size(); i += 4)
        sum += qFromBigEndian<quint32>(subset.constData() + i);
    EXPECT_EQ(subset.size() % 4, 0);
    EXPECT_EQ(sum, 0xB1B0AFBAu);
}

TEST(PdfFontSubset, CompositeGlyphsBringTheirComponents) {
    const TFontFile& font = Sans();
    for (char32_t ch : std::u32string_view(U"\u00E9\u00C5\u017B\u0401\u00E0\u00F1")) {
        const std::uint32_t glyph = font.GlyphIndex(ch);
        const std::uint32_t part = glyph ? FirstComponent(font, glyph) : 0;
        // Letters the face lacks and letters drawn as simple glyphs prove nothing here; the first
        // composite found settles the test.
        if (part == 0) continue;
        const TFontFile cut = TFontFile::Parse(TrueTypeSubset(font, {glyph}));
        EXPECT_TRUE(BoxOf(cut, glyph).Found);
        EXPECT_EQ(BoxOf(cut, part), BoxOf(font, part)) << "component " << part << " of " << glyph;
        return;
    }
    GTEST_SKIP() << "the face has no composite glyph among the accented letters tried";
}

TEST(PdfFontSubset, AFaceWhoseTablesLieOutsideItsFileIsAReadError) {
    TFontFile broken = Sans();
    // A copy is cut, so the shared face stays whole, while the copy's recorded table offsets still
    // refer to the full length.
    broken.Data.truncate(broken.Data.size() / 2);
    EXPECT_THROW(TrueTypeSubset(broken, {1}), EReadError);
}

TEST(PdfFontSubset, TagIsSixCapitalsThatFollowTheGlyphs) {
    const QByteArray tag = SubsetTag("Face", {1, 2});
    EXPECT_TRUE(
        QRegularExpression(QStringLiteral("^[A-Z]{6}$")).match(QString::fromLatin1(tag)).hasMatch())
        << tag.constData();
    // The same face name and glyphs must give the same tag again, and changing either one must
    // change it.
    EXPECT_EQ(SubsetTag("Face", {1, 2}), tag);
    EXPECT_NE(SubsetTag("Face", {1, 3}), tag);
    EXPECT_NE(SubsetTag("Other", {1, 2}), tag);
}

}  // namespace
}  // namespace klv
