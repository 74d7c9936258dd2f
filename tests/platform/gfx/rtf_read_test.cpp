/*
 * Feeds RTF snippets to ReadRtf and compares the TRichTextDocument that comes back, first as
 * flattened text through a parameterized table, then run by run and paragraph by paragraph. The
 * text cases go through Read, which leaves the default format and alignment to ReadRtf, while the
 * tests of \plain and \pard pass their own defaults because those words return to them. The later
 * tests cover bounds on nesting and numbers, the header check, and FromPlainText, which builds the
 * same document type without any RTF.
 */
#include "platform/gfx/RtfReader.h"

#include <gtest/gtest.h>

namespace klv {
namespace {

// The view is measured up to the terminating null, so a snippet with a zero byte in it would be
// cut short there.
TRichTextDocument Read(const char* rtf) { return ReadRtf(QByteArrayView(rtf)); }

struct TTextCase {
    // Becomes the last part of the gtest name, so it must be unique in the table and hold only
    // letters, digits and underscores.
    const char* Name;
    const char* Rtf;
    const char16_t* Text;  // PlainText(): paragraphs joined by "\n"
};

class RtfText : public ::testing::TestWithParam<TTextCase> {};

TEST_P(RtfText, ReadsTheTextItHolds) {
    // fromUtf16 gets no length and stops at the terminating zero, so an expected text cannot
    // contain U+0000.
    EXPECT_EQ(Read(GetParam().Rtf).PlainText(), QString::fromUtf16(GetParam().Text))
        << GetParam().Rtf;
}

// clang-format off
const TTextCase kTextCases[] = {
    {"ParagraphsEndAtPar", R"({\rtf1 Hello\par World})", u"Hello\nWorld"},
    {"EmptyParagraphBetweenTwoPars", R"({\rtf1 a\par\par b})", u"a\n\nb"},
    {"TrailingParLeavesNoEmptyParagraph", "{\\rtf1 a\\par\r\n}", u"a"},
    {"LineBreaksInsideParagraph", R"({\rtf1 a\line b})", u"a\nb"},
    {"TabAndCellBecomeTabs", R"({\rtf1 a\tab b\cell c})", u"a\tb\tc"},
    {"DelimiterSpaceIsNotText", R"({\rtf1\b  bold})", u" bold"},
    {"ControlSymbolsEscapeBracesAndBackslash", R"({\rtf1 \{x\}\\})", u"{x}\\"},
    {"NonBreakingSpaceAndHyphen", R"({\rtf1 a\~b\_c\-d})", u"a\u00A0b\u2011cd"},
    {"HexEscapeInAnsiCodePage", R"({\rtf1\ansi \'e9\'80})", u"\u00E9\u20AC"},
    {"HexEscapeFollowsAnsicpg", R"({\rtf1\ansi\ansicpg1251 \'c4})", u"\u0414"},
    {"HexEscapeFollowsFontCharset", R"({\rtf1{\fonttbl{\f0 Arial;}{\f1\fcharset238 Arial CE;}}\f1 \'b9})", u"\u0105"},
    {"UnicodeEscapeSkipsOneFallbackByDefault", R"({\rtf1 \u1044?x})", u"\u0414x"},
    {"UnicodeSkipCountFromUc", R"({\rtf1\uc2 \u8364\'80\'80x})", u"\u20ACx"},
    {"UnicodeFallbackMayBeAControlWord", R"({\rtf1\uc1 \u8364\emdash x})", u"\u20ACx"},
    {"NegativeUnicodeCountsFrom65536", R"({\rtf1\uc0 \u-3913})", u"\uF0B7"},
    {"UcIsScopedToItsGroup", R"({\rtf1 {\uc0 \u65}\u66?})", u"AB"},
    {"StarredDestinationSkipped", R"({\rtf1 {\*\generator Riched20 10.0;}text})", u"text"},
    {"UnknownStarredDestinationSkipped", R"({\rtf1 a{\*\foo {\b x}y}b})", u"ab"},
    {"TablesAndInfoSkipped", R"({\rtf1{\fonttbl{\f0 Arial;}}{\colortbl;\red1\green2\blue3;}{\stylesheet{\s0 Normal;}}{\info{\title T}}x})", u"x"},
    {"BinaryDataIsSkippedWhateverItHolds", R"({\rtf1 a{\*\blip\bin4 }}{{}b})", u"ab"},
    {"FieldShowsItsResult", R"({\rtf1 {\field{\*\fldinst HYPERLINK "u"}{\fldrslt link}}})", u"link"},
    {"UnknownControlWordsIgnored", R"({\rtf1\viewkind4\lang1033\nowidctlpar x\zzz12 y})", u"xy"},
    {"TypographicSymbols", R"({\rtf1 \lquote a\rquote  \endash \bullet})", u"\u2018a\u2019 \u2013\u2022"},
    // Malformed input gives what was read.
    {"CutOffInsideGroup", R"({\rtf1 {\b bold)", u"bold"},
    {"CutOffInsideFontTable", R"({\rtf1 x{\fonttbl{\f0 Ari)", u"x"},
    {"StrayClosingBracesCloseNothing", R"(}}{\rtf1 a}}}b)", u"a\nb"},
    {"BadHexDigitsGiveNothing", R"({\rtf1 a\'zzb\'4)", u"azzb"},
    {"BackslashAtEnd", "{\\rtf1 a\\", u"a"},
    {"NoHeaderStillReadsText", "just text", u"just text"},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Cases, RtfText, ::testing::ValuesIn(kTextCases),
                         [](const auto& info) { return std::string(info.param.Name); });

// The brace after c ends bold and italic together, because the group restores the format that was
// current when it opened. Underline and strikeout are ended by their own words with a 0 parameter
// instead. No text stands between \strike0 and \fs36, so the two changes yield one new run, g, and
// seven runs in all.
TEST(RtfRead, CharacterFormatsSwitchOnAndOffAndAreScopedToGroups) {
    const TRichTextDocument doc = Read(R"({\rtf1 a{\b b\i c}\ul d\ul0 e\strike f\strike0\fs36 g})");
    ASSERT_EQ(doc.Paragraphs.size(), 1u);
    struct TExpected {
        const char* Text;
        bool Bold, Italic, Underline, StrikeOut;
        // Unit of \fs: 36 is 18 points. The 20 expected of the other runs, which have no \fs
        // before them, is 10 points.
        int HalfPoints;
    };
    const TExpected expected[] = {
        {"a", false, false, false, false, 20}, {"b", true, false, false, false, 20},
        {"c", true, true, false, false, 20},   {"d", false, false, true, false, 20},
        {"e", false, false, false, false, 20}, {"f", false, false, false, true, 20},
        {"g", false, false, false, false, 36}};
    const auto& runs = doc.Paragraphs[0].Runs;
    // Stops the test on a mismatch, since the loop indexes expected by the number of runs.
    ASSERT_EQ(runs.size(), std::size(expected));
    for (size_t i = 0; i < runs.size(); ++i) {
        SCOPED_TRACE(expected[i].Text);
        EXPECT_EQ(runs[i].Text, QString::fromLatin1(expected[i].Text));
        EXPECT_EQ(runs[i].Format.Bold, expected[i].Bold);
        EXPECT_EQ(runs[i].Format.Italic, expected[i].Italic);
        EXPECT_EQ(runs[i].Format.Underline, expected[i].Underline);
        EXPECT_EQ(runs[i].Format.StrikeOut, expected[i].StrikeOut);
        EXPECT_EQ(runs[i].Format.HalfPoints, expected[i].HalfPoints);
    }
}

TEST(RtfRead, FontsAndColoursComeFromTheirTables) {
    const TRichTextDocument doc =
        Read(R"({\rtf1\deff1{\fonttbl{\f0\fswiss Arial;}{\f1\froman Times New Roman;}})"
             R"({\colortbl;\red255\green0\blue0;\red0\green0\blue255;}x\f0\cf2 y\cf0\f7 z})");
    const auto& runs = doc.Paragraphs.at(0).Runs;
    // x, y and z each differ from their neighbour in font or colour, so none of them merge.
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_EQ(runs[0].Format.FontName, QStringLiteral("Times New Roman"));  // \deff1
    EXPECT_EQ(runs[0].Format.Color, clWindowText);
    EXPECT_EQ(runs[1].Format.FontName, QStringLiteral("Arial"));
    // Colour entries count from 0, and the empty entry before the first semicolon is number 0. Red
    // is therefore 1 and \cf2 picks blue.
    EXPECT_EQ(runs[1].Format.Color, RGB(0, 0, 255));
    EXPECT_EQ(runs[2].Format.FontName, QStringLiteral("Arial"))
        << "an unknown font keeps the default's face";
    EXPECT_EQ(runs[2].Format.Color, clWindowText) << "colour 0 is the automatic colour";
}

TEST(RtfRead, PlainReturnsToTheCallersDefaults) {
    TRichCharFormat defaults;
    defaults.FontName = QStringLiteral("Courier New");
    defaults.HalfPoints = 28;
    const TRichTextDocument doc = ReadRtf(QByteArrayView(R"({\rtf1\b\fs40 a\plain b})"), defaults);
    const auto& runs = doc.Paragraphs.at(0).Runs;
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_TRUE(runs[0].Format.Bold);
    // Compares the whole format, so \plain must drop the bold and also bring the size back from 40
    // to the caller's 28, not to the reader's own default.
    EXPECT_EQ(runs[1].Format, defaults);
}

// Three \par words end three paragraphs, and the closing brace ends the fourth without one. The
// default alignment passed in is right, which differs from every alignment set before \pard, so a
// reset to it can be told from a leftover.
TEST(RtfRead, ParagraphPropertiesApplyToTheParagraphTheyEndAndPardResetsThem) {
    const TRichTextDocument doc = ReadRtf(
        QByteArrayView(
            R"({\rtf1\qc\li720\fi-360\sb120\sa240 one\par two\par\pard three\par\qr\qj four})"),
        {}, TRichAlignment::raRight);
    ASSERT_EQ(doc.Paragraphs.size(), 4u);
    const TRichParagraph& one = doc.Paragraphs[0];
    EXPECT_EQ(one.Alignment, TRichAlignment::raCenter);
    EXPECT_EQ(one.LeftIndent, 720);
    // Indents are in twips, 1440 to the inch. The first line is offset from the left indent, so it
    // starts at 720 - 360 = 360, a hanging indent.
    EXPECT_EQ(one.FirstLineIndent, -360);
    EXPECT_EQ(one.SpaceBefore, 120);
    EXPECT_EQ(one.SpaceAfter, 240);
    EXPECT_EQ(doc.Paragraphs[1].Alignment, TRichAlignment::raCenter)
        << "properties carry on after \\par";
    EXPECT_EQ(doc.Paragraphs[2].Alignment, TRichAlignment::raRight)
        << "\\pard returns to the default alignment";
    EXPECT_EQ(doc.Paragraphs[2].LeftIndent, 0);
    EXPECT_EQ(doc.Paragraphs[3].Alignment, TRichAlignment::raJustify) << "the last setting wins";
}

TEST(RtfRead, NestingBeyondTheLimitIsSkippedWithItsContent) {
    QByteArray rtf = "{\\rtf1 before";
    // The skipped opening braces must still be counted. Otherwise their closing braces would end
    // the outer group too early, and " after" would no longer follow "before" in the same
    // paragraph.
    rtf += QByteArray(kMaxRtfDepth + 10, '{') + "lost" + QByteArray(kMaxRtfDepth + 10, '}');
    rtf += " after}";
    EXPECT_EQ(ReadRtf(rtf).PlainText(), QStringLiteral("before after"));
}

TEST(RtfRead, LongControlWordsAndHugeNumbersAreBounded) {
    // The \fs number does not fit in an int, so it has to be limited while it is read. The
    // 100-letter word is unknown and must leave neither text nor format behind.
    const QByteArray rtf = "{\\rtf1\\" + QByteArray(100, 'x') + " \\fs99999999999999999999 " +
                           QByteArray(5000, 'a') + "}";
    const TRichTextDocument doc = ReadRtf(rtf);
    ASSERT_EQ(doc.Paragraphs.size(), 1u);
    EXPECT_EQ(doc.Paragraphs[0].Runs.at(0).Format.HalfPoints, 3276);
}

// White space before the opening brace is accepted, but the backslash of the header is required.
TEST(RtfRead, LooksLikeRtfWantsTheHeader) {
    EXPECT_TRUE(LooksLikeRtf(" \r\n{\\rtf1\\ansi x}"));
    EXPECT_FALSE(LooksLikeRtf("{rtf1}"));
    EXPECT_FALSE(LooksLikeRtf(""));
}

// The pair \r\n is one break, and a lone \r or \n is one as well. The text gives a, b, c and,
// after the final \n, an empty fourth paragraph, which PlainText shows as the trailing line feed.
TEST(RichTextDocument, PlainTextGivesOneParagraphPerLine) {
    TRichCharFormat format;
    format.Bold = true;
    const TRichTextDocument doc =
        TRichTextDocument::FromPlainText(QStringLiteral("a\r\nb\rc\n"), format);
    ASSERT_EQ(doc.Paragraphs.size(), 4u);
    EXPECT_EQ(doc.PlainText(), QStringLiteral("a\nb\nc\n"));
    EXPECT_TRUE(doc.Paragraphs[0].Runs[0].Format.Bold);
    // With no runs there is no run format to read, so the paragraph's own MarkFormat has to carry
    // it.
    EXPECT_TRUE(doc.Paragraphs[3].Runs.empty());
    EXPECT_TRUE(doc.Paragraphs[3].MarkFormat.Bold)
        << "an empty line keeps the format for its height";
}

}  // namespace
}  // namespace klv
