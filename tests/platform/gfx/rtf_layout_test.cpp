/*
 * Lays out small RTF texts and compares the pieces, baselines and bottom edge with values worked
 * out from the same font engine, so no glyph sizes are written into the tests. RTF goes through
 * ReadRtf to a document and then through LayoutRichText to positioned pieces. The last tests run
 * FormatRichTextRange on a metafile canvas and read the text records back. Layout areas are in
 * pixels at 96 per inch, while the range function takes and returns twips.
 */
#include "platform/gfx/EmfRecords.h"
#include "platform/gfx/EmfTextRecord.h"
#include "platform/gfx/FontEngine.h"
#include "platform/gfx/Metafile.h"
#include "platform/gfx/MetafileCanvas.h"
#include "platform/gfx/MetafileEnumerator.h"
#include "platform/gfx/RichTextLayout.h"
#include "platform/gfx/RtfReader.h"
#include "platform/gfx/Screen.h"

#include <gtest/gtest.h>
#include <numeric>

namespace klv {
namespace {

constexpr int kPpi = 96;

// Metrics of a format as the layout realises it.
const TFontInstance& FontFor(const TRichCharFormat& format) {
    TFont font;
    font.SetName(format.FontName);
    // A half-point is 1/144 inch, so 24 of them at 96 pixels per inch give 16 pixels. The minus
    // sign asks for a character height and not a cell height.
    font.SetHeight(-MulDiv(format.HalfPoints, kPpi, 144));
    if (format.Bold) font.SetStyle({TFontStyle::fsBold});
    // The function returns a plain reference, so the shared pointers are kept for the rest of the
    // run. Growth of the vector moves the pointers but not the fonts they own.
    static std::vector<std::shared_ptr<const TFontInstance>> keep;
    keep.push_back(TFontEngine::Instance().Realize(font));
    return *keep.back();
}

int LineHeight(const TRichCharFormat& format = {}) {
    const TTextMetric& m = FontFor(format).TextMetric();
    return m.tmAscent + m.tmDescent;
}
int Ascent(const TRichCharFormat& format = {}) { return FontFor(format).TextMetric().tmAscent; }
int Width(const QString& text, const TRichCharFormat& format = {}) {
    return FontFor(format).TextWidth(text);
}
int Sum(const std::vector<int>& v) { return std::accumulate(v.begin(), v.end(), 0); }

TRichTextDocument Doc(const char* rtf) { return ReadRtf(QByteArrayView(rtf)); }

TEST(RichTextLayout, WrapsAtBlanksAndStacksLinesByFontHeight) {
    // One pixel more than the first two words need, so the third cannot fit on the first line.
    const TRect area{10, 20, 10 + Width(QStringLiteral("aaa bbb")) + 1, 1000};
    const TRichTextLayout layout = LayoutRichText(Doc(R"({\rtf1 aaa bbb ccc})"), area, kPpi);
    ASSERT_EQ(layout.Pieces.size(), 2u);
    EXPECT_EQ(layout.Pieces[0].Text, QStringLiteral("aaa bbb"))
        << "the blank at the wrap is dropped";
    EXPECT_EQ(layout.Pieces[1].Text, QStringLiteral("ccc"));
    EXPECT_EQ(layout.Pieces[0].X, 10);
    EXPECT_EQ(layout.Pieces[1].X, 10);
    EXPECT_EQ(layout.Pieces[0].Baseline, 20 + Ascent());
    EXPECT_EQ(layout.Pieces[1].Baseline, 20 + LineHeight() + Ascent());
    EXPECT_EQ(layout.Bottom, 20 + 2 * LineHeight());
    EXPECT_TRUE(layout.Complete);
}

TEST(RichTextLayout, WordWiderThanTheLineBreaksAtTheCharacterThatNoLongerFits) {
    // The width takes exactly three letters, and a text that fills the line exactly still fits.
    // With no blank to break at, seven letters make three pieces and leave g alone.
    const TRect area{0, 0, Width(QStringLiteral("abc")), 1000};
    const TRichTextLayout layout = LayoutRichText(Doc(R"({\rtf1 abcdefg})"), area, kPpi);
    ASSERT_EQ(layout.Pieces.size(), 3u);
    EXPECT_EQ(layout.Pieces[0].Text, QStringLiteral("abc"));
    EXPECT_EQ(layout.Pieces[2].Text, QStringLiteral("g"));
}

TEST(RichTextLayout, AlignmentPlacesEachLineInTheAvailableWidth) {
    // The expected positions come from a width of 200 pixels. At 96 per inch, 1440 twips of right
    // indent take 96 pixels and 720 twips of left indent take 48.
    const int w = Width(QStringLiteral("xy"));
    struct TCase {
        const char* Rtf;
        int X;
    } cases[] = {{R"({\rtf1\ql xy})", 0},
                 {R"({\rtf1\qc xy})", (200 - w) / 2},
                 {R"({\rtf1\qr xy})", 200 - w},
                 {R"({\rtf1\qr\ri1440 xy})", 200 - 96 - w},
                 {R"({\rtf1\li720 xy})", 48}};
    for (const TCase& c : cases) {
        const TRichTextLayout layout = LayoutRichText(Doc(c.Rtf), TRect{0, 0, 200, 100}, kPpi);
        ASSERT_EQ(layout.Pieces.size(), 1u) << c.Rtf;
        EXPECT_EQ(layout.Pieces[0].X, c.X) << c.Rtf;
    }
}

TEST(RichTextLayout, JustifiedLinesFillTheWidthExceptTheLast) {
    // The five spare pixels are too few for another word, so the line wraps before dd and the
    // spare space must be spread over the advances of the first line. The last line keeps its
    // natural width.
    const int width = Width(QStringLiteral("aa bb cc")) + 5;
    const TRichTextLayout layout =
        LayoutRichText(Doc(R"({\rtf1\qj aa bb cc dd})"), TRect{0, 0, width, 1000}, kPpi);
    ASSERT_EQ(layout.Pieces.size(), 2u);
    EXPECT_EQ(Sum(layout.Pieces[0].Advances), width);
    EXPECT_EQ(Sum(layout.Pieces[1].Advances), Width(QStringLiteral("dd")));
}

TEST(RichTextLayout, RunsOfDifferentSizesShareTheTallestBaseline) {
    TRichCharFormat big;
    big.HalfPoints = 48;
    const TRichTextLayout layout =
        LayoutRichText(Doc(R"({\rtf1 small{\fs48 BIG}})"), TRect{0, 0, 500, 500}, kPpi);
    ASSERT_EQ(layout.Pieces.size(), 2u);
    // The area starts at 0, so the baseline equals the ascent of the larger font. The small run is
    // lowered to it although it comes first.
    EXPECT_EQ(layout.Pieces[0].Baseline, Ascent(big));
    EXPECT_EQ(layout.Pieces[1].Baseline, Ascent(big));
    EXPECT_EQ(layout.Pieces[1].X, Width(QStringLiteral("small")));
    EXPECT_EQ(layout.Bottom, LineHeight(big));
}

TEST(RichTextLayout, TabAdvancesToTheNextDefaultStop) {
    const TRichTextLayout layout =
        LayoutRichText(Doc(R"({\rtf1\deftab720 a\tab b})"), TRect{5, 0, 500, 100}, kPpi);
    ASSERT_EQ(layout.Pieces.size(), 1u);
    EXPECT_EQ(layout.Pieces[0].Text, QStringLiteral("a b"));
    // A tab becomes a blank inside the same piece, and its advance carries the jump. The stop of
    // 720 twips is 48 pixels, counted from the left edge of the area and not from 0, so the 5 does
    // not appear here.
    EXPECT_EQ(layout.Pieces[0].Advances.at(1), 48 - Width(QStringLiteral("a")));
}

TEST(RichTextLayout, SpacingAndEmptyParagraphsTakeHeight) {
    const TRichTextLayout layout =
        LayoutRichText(Doc(R"({\rtf1 a\par\par\sb150\sa300 b})"), TRect{0, 0, 500, 500}, kPpi);
    // Three paragraphs take three lines, the empty one included, though it yields no piece.
    // Spacing of 150 twips before and 300 after adds 10 and 20 pixels.
    EXPECT_EQ(layout.Bottom, 3 * LineHeight() + 10 + 20);
    ASSERT_EQ(layout.Pieces.size(), 2u);
    EXPECT_EQ(layout.Pieces[1].Baseline, 2 * LineHeight() + 10 + Ascent());
}

TEST(RichTextLayout, StopsBeforeTheFirstLineThatDoesNotFit) {
    const int h = LineHeight();
    // There is room for two and a half lines. The third is left out whole, Bottom stays at the end
    // of the second, and Complete tells the caller that text remains.
    const TRichTextLayout layout = LayoutRichText(Doc(R"({\rtf1 one\par two\par three})"),
                                                  TRect{0, 0, 500, 2 * h + h / 2}, kPpi);
    EXPECT_EQ(layout.Pieces.size(), 2u);
    EXPECT_EQ(layout.Bottom, 2 * h);
    EXPECT_FALSE(layout.Complete);
}

TEST(RichTextLayout, FormatsBeyondTheLimitShowInTheLastOne) {
    TRichTextDocument doc;
    doc.Paragraphs.emplace_back();
    // Each run has its own size, so no two would share a piece by having equal formats. The area
    // is wide enough that wrapping adds no pieces either.
    for (int i = 0; i < 300; ++i) {
        TRichCharFormat format;
        format.HalfPoints = 10 + i;
        doc.Paragraphs[0].Runs.push_back({QStringLiteral("x"), format});
    }
    const TRichTextLayout layout = LayoutRichText(doc, TRect{0, 0, 100000, 100000}, kPpi);
    ASSERT_EQ(layout.Pieces.size(), 256u) << "the runs past the limit join the last format's piece";
    // The first 255 pieces hold one letter each; the last takes the remaining 45 runs.
    EXPECT_EQ(layout.Pieces.back().Text.size(), 300 - 255);
}

TEST(RichTextLayout, EmptyDocumentHasNoHeight) {
    const TRichTextLayout layout = LayoutRichText(TRichTextDocument{}, TRect{0, 7, 100, 100}, kPpi);
    EXPECT_TRUE(layout.Pieces.empty());
    // Bottom is the top of the area, not 0.
    EXPECT_EQ(layout.Bottom, 7);
}

struct TRecordedText {
    QString Text;
    int X, Y;
};

// Records the drawing into a metafile and returns its text records in drawing order; the bottom
// edge comes back through the last parameter.
std::vector<TRecordedText> RecordRange(const TRichTextDocument& doc, const TRect& twips,
                                       bool render, int& bottom) {
    TMetafile metafile;
    {
        // The inner block ends the canvas before the metafile is enumerated, so the recording is
        // complete when it is read.
        TMetafileCanvas canvas(metafile, nullptr, QStringLiteral("test"), QString());
        bottom = FormatRichTextRange(canvas, doc, twips, kPpi, render);
    }
    std::vector<TRecordedText> texts;
    TReferenceDevice device;
    EnumerateMetafile(
        metafile, device, [&texts](const TEmfRecord& r, THandleTable&, TReferenceDevice&) {
            if (r.Type() == EmfType(TEmfRecordType::EMR_EXTTEXTOUTW)) {
                const TEmfTextRecord text(r);
                texts.push_back({text.Text(), text.Reference().x(), text.Reference().y()});
            }
            // Returning true keeps the enumeration going past records that are not text.
            return true;
        });
    return texts;
}

TEST(RichTextLayout, FormatRangeDrawsOneTextRecordPerRunAndReturnsTheBottomInTwips) {
    const TRichTextDocument doc = Doc(R"({\rtf1 plain {\b bold}\par next})");
    int bottom = 0;
    // At 96 pixels per inch, 1500 twips are 100 pixels, which is where both lines must start. The
    // change to bold splits the first line into two records, the second placed after the width of
    // the first.
    const std::vector<TRecordedText> texts =
        RecordRange(doc, TRect{1500, 3000, 15000, 15000}, true, bottom);
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[0].Text, QStringLiteral("plain "));
    EXPECT_EQ(texts[1].Text, QStringLiteral("bold"));
    EXPECT_EQ(texts[0].X, 100);
    EXPECT_EQ(texts[2].X, 100);
    TRichCharFormat bold;
    bold.Bold = true;
    EXPECT_EQ(texts[1].X, 100 + Width(QStringLiteral("plain ")));
    // The first line is as high as the taller of its two fonts, and the second adds a plain line.
    // The sum is converted to twips before the top of 3000 is added.
    EXPECT_EQ(bottom,
              3000 + PixelsToTwips(std::max(LineHeight(), LineHeight(bold)) + LineHeight(), kPpi));
}

// With rendering off no text record may appear, yet the bottom must still be worked out. The area
// starts at 0, so it is one line height in twips.
TEST(RichTextLayout, FormatRangeWithoutRenderingMeasuresOnly) {
    int bottom = 0;
    EXPECT_TRUE(
        RecordRange(Doc(R"({\rtf1 text})"), TRect{0, 0, 15000, 15000}, false, bottom).empty());
    EXPECT_EQ(bottom, PixelsToTwips(LineHeight(), kPpi));
}

}  // namespace
}  // namespace klv
