// The metafile walker: which records make which pieces, where, with which state.

#include "export/EmfTextRun.h"
#include "export/ExportAttributes.h"
#include "platform/core/CodePage.h"
#include "platform/gfx/MetafileCanvas.h"
#include "tests/export/ExportTestSupport.h"

#include <gtest/gtest.h>

namespace klv {
namespace {

using test::TBox;
using test::TEmfBuilder;
using RT = TEmfRecordType;

// Walks one page with the given offsets and returns the walker with its pieces unsorted.
std::unique_ptr<TKlvExportAttributes> Walk(const TEmfBuilder& page,
                                           TKlvMFERecordKinds kinds = {TKlvMFERecordKind::rkText},
                                           int offsetX = 0, int offsetY = 0) {
    // The offsets have to be set before the enumeration, which adds them to the pieces as it makes
    // them. The export is left open, and the caller reads the pieces from the walker it now owns.
    auto walker = std::make_unique<TKlvExportAttributes>();
    walker->SetRecordKinds(kinds);
    walker->StartExport();
    walker->NewPage(0, 0);
    walker->intOffsetX = offsetX;
    walker->intOffsetY = offsetY;
    TReferenceDevice device;
    EnumerateIntoFilter(page.Metafile(), device, *walker);
    return walker;
}

// Gives one entry for each piece in the order the walker made them, whatever the kind, so an
// unwanted piece shows up as an extra entry.
QStringList Texts(const TKlvExportAttributes& walker) {
    QStringList texts;
    for (const auto& piece : walker.Records()) texts.append(piece->Text);
    return texts;
}

// Bounds grow by one on each side before the offsets are added: left 10 - 1 + 100 = 109 and top 20
// - 1 + 1000 = 1019. The width is 50 - 9 = 41 and the height 36 - 19 = 17.
TEST(Walker, TextPieceIsTheGrownBoundsPlusThePageOffsets) {
    const auto walker = Walk(TEmfBuilder().TextW({10, 20, 49, 35}, QStringLiteral("Total")),
                             {TKlvMFERecordKind::rkText}, 100, 1000);
    ASSERT_EQ(walker->Records().size(), 1u);
    const TKlvMFERecord& p = *walker->Records()[0];
    EXPECT_EQ(p.Text, QStringLiteral("Total"));
    EXPECT_EQ(p.Left, 109);
    EXPECT_EQ(p.Top, 1019);
    EXPECT_EQ(p.Width, 41);
    EXPECT_EQ(p.Height, 17);
    EXPECT_EQ(p.BackColor, clWhite);
    EXPECT_EQ(p.Alignment, TAlignment::taLeftJustify);
}

TEST(Walker, AdjacentRunsMergeOnlyWhenTheGapIsBelowFiveAndTheStateMatches) {
    // The first run ends at 50 (grown right edge); a second run starting at grown x = 50 + gap.
    struct Case {
        const char* name;
        // Distance from the first run's grown right edge to the second run's grown left edge; a
        // negative value makes them overlap.
        int gap;
        bool changeBackground;
        bool changeAlignment;
        // Moves only the top of the second run; its bottom stays at 35.
        int topShift;
        QStringList expected;
    };
    // clang-format off
    const Case cases[] = {
        {"gap 4 joins", 4, false, false, 0, {QStringLiteral("AB")}},
        {"gap 5 splits", 5, false, false, 0, {QStringLiteral("A"), QStringLiteral("B")}},
        {"overlap of 4 joins", -4, false, false, 0, {QStringLiteral("AB")}},
        {"other background splits", 0, true, false, 0, {QStringLiteral("A"), QStringLiteral("B")}},
        {"other alignment splits", 0, false, true, 0, {QStringLiteral("A"), QStringLiteral("B")}},
        {"other top splits", 0, false, false, 1, {QStringLiteral("A"), QStringLiteral("B")}},
    };
    // clang-format on
    for (const Case& c : cases) {
        TEmfBuilder page;
        page.TextW({10, 20, 49, 35}, QStringLiteral("A"));
        // State records go between the two runs, so they affect only B and the runs differ in just
        // that one respect.
        if (c.changeBackground) page.U32(RT::EMR_SETBKCOLOR, 0x00FF00);
        if (c.changeAlignment) page.U32(RT::EMR_SETTEXTALIGN, 2);
        // The extra 1 makes up for the growth to the left: for gap 4 the bounds start at 55, grow
        // to 54, and lie 4 past the edge at 50.
        const int left = 50 + c.gap + 1;
        page.TextW({left, 20 + c.topShift, left + 20, 35}, QStringLiteral("B"));
        const auto walker = Walk(page);
        EXPECT_EQ(Texts(*walker), c.expected) << c.name;
    }
}

// The second run grows to 52..71, so it adds 19 to the width of 41; the gap of 2 between the runs
// is not counted. Its height is added too, giving 34 although both runs share one line. A
// different text colour does not prevent the join, and the joined piece shows the later colour.
// The blank in "A B" belongs to the second run, as joining adds none.
TEST(Walker, JoinedRunGrowsByTheNewRunsExtentAndTakesItsFont) {
    TEmfBuilder page;
    page.TextW({10, 20, 49, 35}, QStringLiteral("A"));
    page.U32(RT::EMR_SETTEXTCOLOR, 0x0000FF);
    page.TextW({53, 20, 70, 35}, QStringLiteral(" B"));
    const auto walker = Walk(page);
    ASSERT_EQ(walker->Records().size(), 1u);
    const TKlvMFERecord& p = *walker->Records()[0];
    EXPECT_EQ(p.Text, QStringLiteral("A B"));
    EXPECT_EQ(p.Width, 41 + 19);
    EXPECT_EQ(p.Height, 17 + 17);
    EXPECT_EQ(p.Font.Color(), TColor(0x0000FF));
}

// Tabs and line ends count as blank like spaces do. With the glyph index option the values are
// glyph numbers of a font and not characters, so there is no text to read from them.
TEST(Walker, BlankTextsAndGlyphIndexesMakeNoPiece) {
    TEmfBuilder page;
    page.TextW({10, 20, 49, 35}, QStringLiteral(" \t\r\n "));
    page.TextW({10, 60, 49, 75}, QStringLiteral("glyphs"), kEtoGlyphIndex);
    page.SmallText(10, 100, QStringLiteral("glyphs"), 0x100 | 0x10);
    EXPECT_TRUE(Walk(page)->Records().empty());
}

TEST(Walker, SmallTextIsReadFromItsReferencePointWithOrWithoutClipRectangle) {
    struct Case {
        uint32_t options;
        QString expected;
        int width;
    };
    // The expected width is that of the clip rectangle, or 0 where the options say there is none.
    // The third case has its characters after the rectangle, so reading them from the place used
    // by the first two would give a wrong text.
    const Case cases[] = {
        {0x100 | 0x200, QStringLiteral("bytes"), 0},  // no clip rectangle, 8-bit characters
        {0x100, QStringLiteral("wide"), 0},           // no clip rectangle, UTF-16
        {0x200, QStringLiteral("clipped"), 60 - 30},  // characters behind the clip rectangle
    };
    for (const Case& c : cases) {
        const auto walker =
            Walk(TEmfBuilder().SmallText(30, 40, c.expected, c.options, {30, 40, 60, 55}));
        ASSERT_EQ(walker->Records().size(), 1u) << c.options;
        const TKlvMFERecord& p = *walker->Records()[0];
        EXPECT_EQ(p.Text, c.expected);
        EXPECT_EQ(p.Left, 30);  // not grown
        EXPECT_EQ(p.Top, 40);
        EXPECT_EQ(p.Width, c.width);
    }
}

TEST(Walker, EightBitTextIsReadInTheAnsiCodePage) {
    const int saved = AnsiCodePage();
    SetAnsiCodePage(1251);
    const auto walker = Walk(TEmfBuilder().TextA({10, 20, 49, 35}, QByteArray("\xC0\xE1", 2)));
    // The code page is global to the process and is put back before the first ASSERT, which would
    // leave the test early and let 1251 leak into later tests.
    SetAnsiCodePage(saved);
    ASSERT_EQ(walker->Records().size(), 1u);
    // In code page 1251 the bytes C0 and E1 are the Cyrillic letters U+0410 and U+0431.
    EXPECT_EQ(walker->Records()[0]->Text, QString::fromUtf8("\u0410\u0431"));
}

// Only the bits of TA_CENTER, which is 6, decide the result: 2 | 8 = 10 leaves 2 and is right, 6 |
// 24 = 30 leaves 6 and is centred, and 1 leaves 0 and is left.
TEST(Walker, TextAlignFlagsMapToTheirHorizontalAlignment) {
    struct Case {
        uint32_t flags;
        TAlignment expected;
    };
    // clang-format off
    const Case cases[] = {
        {0, TAlignment::taLeftJustify},     // TA_LEFT
        {2, TAlignment::taRightJustify},    // TA_RIGHT
        {6, TAlignment::taCenter},          // TA_CENTER
        {2 | 8, TAlignment::taRightJustify},  // with TA_BOTTOM
        {6 | 24, TAlignment::taCenter},     // with TA_BASELINE
        {1, TAlignment::taLeftJustify},     // TA_UPDATECP alone is left
    };
    // clang-format on
    for (const Case& c : cases) {
        TEmfBuilder page;
        // Centring first makes sure that an expected left alignment comes from the tested record
        // and not from the walker's starting state.
        page.U32(RT::EMR_SETTEXTALIGN, 6);  // something else first
        page.U32(RT::EMR_SETTEXTALIGN, c.flags);
        page.TextW({10, 20, 49, 35}, QStringLiteral("x"));
        const auto walker = Walk(page);
        ASSERT_EQ(walker->Records().size(), 1u);
        EXPECT_EQ(walker->Records()[0]->Alignment, c.expected) << c.flags;
    }
}

TLogFont CourierBold() {
    TLogFont f;
    f.lfHeight = -13;
    f.lfWeight = 700;
    f.lfItalic = 1;
    f.lfUnderline = 2;  // only 1 counts as underlined
    f.lfStrikeOut = 1;
    f.lfCharSet = RUSSIAN_CHARSET;
    f.lfPitchAndFamily = FIXED_PITCH | FF_MODERN;
    f.lfFaceName = QStringLiteral("Courier New");
    return f;
}

// The font is created under handle 1 and must be selected before the text to count for it. The
// style set has no underline because lfUnderline is 2, and the pitch is fixed although
// lfPitchAndFamily also carries the family bits of FF_MODERN.
TEST(Walker, SelectingAFontReadsTheDeviceFontBack) {
    TEmfBuilder page;
    page.Font(1, CourierBold())
        .U32(RT::EMR_SELECTOBJECT, 1)
        .TextW({10, 20, 49, 35}, QStringLiteral("x"));
    const auto walker = Walk(page);
    ASSERT_EQ(walker->Records().size(), 1u);
    const TFont& font = walker->Records()[0]->Font;
    EXPECT_EQ(font.Name(), QStringLiteral("Courier New"));
    EXPECT_EQ(font.Height(), -13);
    EXPECT_EQ(font.Style(),
              (TFontStyles{TFontStyle::fsBold, TFontStyle::fsItalic, TFontStyle::fsStrikeOut}));
    EXPECT_EQ(font.Charset(), RUSSIAN_CHARSET);
    EXPECT_EQ(font.Pitch(), TFontPitch::fpFixed);
}

// Handle 2 is a pen, so selecting it must not disturb the font chosen through handle 1. The stock
// object is itself a font and is selected last, yet the text still reports Courier New.
TEST(Walker, StockObjectsAndPensLeaveTheFontUnchanged) {
    TEmfBuilder page;
    page.Font(1, CourierBold()).U32(RT::EMR_SELECTOBJECT, 1).Pen(2);
    page.U32(RT::EMR_SELECTOBJECT, 2);
    page.U32(RT::EMR_SELECTOBJECT, StockIndex(TStockObject::SYSTEM_FONT));
    page.TextW({10, 20, 49, 35}, QStringLiteral("x"));
    const auto walker = Walk(page);
    ASSERT_EQ(walker->Records().size(), 1u);
    EXPECT_EQ(walker->Records()[0]->Font.Name(), QStringLiteral("Courier New"));
}

// The piece keeps the pen position as its left and top, even for a line running to the left: from
// (10, 20) to (5, 40) it is left 10, not 5, with the distances 5 and 20 as its size. The second
// line starts where the first ended, and lines are not grown by one.
TEST(Walker, LineStartsAtThePenPositionAndMovesIt) {
    TEmfBuilder page;
    page.Point(RT::EMR_MOVETOEX, 10, 20).Point(RT::EMR_LINETO, 5, 40).Point(RT::EMR_LINETO, 25, 40);
    const auto walker = Walk(page, {TKlvMFERecordKind::rkLine});
    ASSERT_EQ(walker->Records().size(), 2u);
    const TKlvMFERecord& first = *walker->Records()[0];
    EXPECT_EQ(first.Kind, TKlvMFERecordKind::rkLine);
    EXPECT_EQ((std::array{first.Left, first.Top, first.Width, first.Height}),
              (std::array{10, 20, 5, 20}));
    const TKlvMFERecord& second = *walker->Records()[1];
    EXPECT_EQ((std::array{second.Left, second.Top, second.Width, second.Height}),
              (std::array{5, 40, 20, 0}));
}

// With offsets 5 and 7 the rectangle lands at 10 - 1 + 5 = 14 and 20 - 1 + 7 = 26, and each side
// measures 20 + 2 = 22.
TEST(Walker, BoxesAreTheirBoundingBoxGrownByOne) {
    TEmfBuilder page;
    page.U32(RT::EMR_SETBKCOLOR, 0x123456);
    page.Box(RT::EMR_RECTANGLE, {10, 20, 30, 40}).Box(RT::EMR_ELLIPSE, {0, 0, 8, 4});
    const auto walker =
        Walk(page, {TKlvMFERecordKind::rkRectangle, TKlvMFERecordKind::rkEllipse}, 5, 7);
    ASSERT_EQ(walker->Records().size(), 2u);
    const TKlvMFERecord& r = *walker->Records()[0];
    EXPECT_EQ(r.Kind, TKlvMFERecordKind::rkRectangle);
    EXPECT_EQ((std::array{r.Left, r.Top, r.Width, r.Height}), (std::array{14, 26, 22, 22}));
    EXPECT_EQ(r.BackColor, TColor(0x123456));
    EXPECT_EQ(walker->Records()[1]->Kind, TKlvMFERecordKind::rkEllipse);
}

TEST(Walker, OnlyTheChosenKindsAreCollected) {
    TEmfBuilder page;
    page.Box(RT::EMR_RECTANGLE, {10, 20, 30, 40})
        .Point(RT::EMR_LINETO, 5, 40)
        .TextW({10, 20, 49, 35}, QStringLiteral("x"));
    // An empty set of kinds collects nothing, while the default of Walk() collects texts only.
    EXPECT_EQ(Walk(page, {})->Records().size(), 0u);
    const auto texts = Walk(page);
    ASSERT_EQ(texts->Records().size(), 1u);
    EXPECT_EQ(texts->Records()[0]->Kind, TKlvMFERecordKind::rkText);
}

TEST(Walker, BitBltWithABitmapMakesAPictureOfTheDestinationSize) {
    QImage image(3, 2, QImage::Format_RGB32);
    image.fill(QColor(255, 0, 0));
    // One blue pixel in the last column of the last row would end up elsewhere if the rows were
    // read upside down or the columns mirrored.
    image.setPixel(2, 1, qRgb(0, 0, 255));
    const auto walker = Walk(TEmfBuilder().BitBlt({40, 50, 42, 51}, &image, 0x00ABCDEF),
                             {TKlvMFERecordKind::rkPicture});
    ASSERT_EQ(walker->Records().size(), 1u);
    const TKlvMFERecord& p = *walker->Records()[0];
    EXPECT_EQ(p.Kind, TKlvMFERecordKind::rkPicture);
    // The destination bounds include their last pixel, so 40..42 by 50..51 is the 3 by 2 image;
    // grown by one it starts at 39, 49 and measures 4 by 3.
    EXPECT_EQ((std::array{p.Left, p.Top, p.Width, p.Height}), (std::array{39, 49, 4, 3}));
    // The colour is the one given to the BitBlt record; no EMR_SETBKCOLOR comes before it.
    EXPECT_EQ(p.BackColor, TColor(0x00ABCDEF));
    ASSERT_TRUE(p.Bitmap);
    EXPECT_EQ(p.Bitmap->PixelFormat(), TPixelFormat::pf24bit);
    ASSERT_EQ(p.Bitmap->Image().size(), QSize(3, 2));
    EXPECT_EQ(p.Bitmap->Image().pixel(0, 0) & 0xFFFFFF, 0xFF0000u);
    EXPECT_EQ(p.Bitmap->Image().pixel(2, 1) & 0xFFFFFF, 0x0000FFu);
}

TEST(Walker, SourcelessBitBltIsAFillAndMakesNoPicture) {
    EXPECT_TRUE(
        Walk(TEmfBuilder().BitBlt({40, 50, 42, 51}, nullptr), {TKlvMFERecordKind::rkPicture})
            ->Records()
            .empty());
}

// Hostile source positions must not overflow when the source rectangle is built; the piece keeps
// its destination and shows white where the source lies outside the bitmap.
TEST(Walker, BitBltWithASourceFarOutsideTheBitmapStillMakesAPicture) {
    QImage image(3, 2, QImage::Format_RGB32);
    image.fill(Qt::green);
    // A page built this way is a 108-byte header, the one record and a 20-byte end record. Patch
    // offsets are therefore 108 plus the field's place in the record, and cutting off both ends
    // leaves the bare record for Raw().
    QByteArray bytes = TEmfBuilder().BitBlt({40, 50, 42, 51}, &image).Build();
    // These are the largest and the smallest 32-bit integers, so adding even the 3 columns of the
    // image to xSrc would overflow.
    test::PatchU32(bytes, 108 + 44, 0x7FFFFFFF);  // xSrc
    test::PatchU32(bytes, 108 + 48, 0x80000000);  // ySrc
    TEmfBuilder page;
    page.Raw(bytes.mid(108, bytes.size() - 108 - 20));
    const auto walker = Walk(page, {TKlvMFERecordKind::rkPicture});
    ASSERT_EQ(walker->Records().size(), 1u);
    const TKlvMFERecord& p = *walker->Records()[0];
    ASSERT_TRUE(p.Bitmap);
    EXPECT_EQ(p.Bitmap->Image().size(), QSize(3, 2));
    // The image is all green, so a white pixel shows that nothing was read from the bitmap.
    EXPECT_EQ(p.Bitmap->Image().pixel(0, 0) & 0xFFFFFF, 0xFFFFFFu);
}

// A damaged record makes no piece, and the walk goes on with the next record.
TEST(Walker, RecordsWhoseFieldsDoNotFitAreSkipped) {
    // Each case overwrites one field of a sound record. A count of 0x40000000 needs 0x80000000
    // bytes of UTF-16. The offset 0xFFFFFFFE plus the 6 bytes of "bad" wraps to 4 in 32 bits,
    // which would look like a place inside the record, and 0xFFFFFFF0 is -16 as a signed size.
    struct Case {
        const char* name;
        uint32_t at;     // field offset inside the record
        uint32_t value;  // what the damage writes there
        TKlvMFERecordKind kind;
    };
    // clang-format off
    const Case cases[] = {
        {"text count beyond the record", 44, 0x40000000, TKlvMFERecordKind::rkText},
        {"text offset beyond the record", 48, 4000, TKlvMFERecordKind::rkText},
        {"text offset wrapping around", 48, 0xFFFFFFFE, TKlvMFERecordKind::rkText},
        {"bitmap header offset beyond", 84, 9999, TKlvMFERecordKind::rkPicture},
        {"bitmap header size beyond", 88, 0x7FFFFFFF, TKlvMFERecordKind::rkPicture},
        {"pixels shorter than the rows", 96, 4, TKlvMFERecordKind::rkPicture},
        {"destination too large", 32, 0x7FFFFFFF, TKlvMFERecordKind::rkPicture},
        {"negative destination", 36, 0xFFFFFFF0, TKlvMFERecordKind::rkPicture},
    };
    // clang-format on
    QImage image(2, 2, QImage::Format_RGB32);
    image.fill(Qt::green);
    for (const Case& c : cases) {
        TEmfBuilder damaged;
        if (c.kind == TKlvMFERecordKind::rkText)
            damaged.TextW({10, 20, 49, 35}, QStringLiteral("bad"));
        else
            damaged.BitBlt({0, 0, 1, 1}, &image);
        QByteArray bytes = damaged.Build();
        test::PatchU32(bytes, 108 + c.at, c.value);
        TEmfBuilder page;
        // The sound text follows the damaged record, so finding it proves that the walk went on.
        page.Raw(bytes.mid(108, bytes.size() - 108 - 20))
            .TextW({10, 60, 49, 75}, QStringLiteral("good"));
        // Texts are always among the kinds, so "good" is collected in the picture cases too, and a
        // picture made from the damaged record would add a second entry.
        const auto walker = Walk(page, {c.kind, TKlvMFERecordKind::rkText});
        EXPECT_EQ(Texts(*walker), QStringList{QStringLiteral("good")}) << c.name;
    }
}

TEST(Walker, ARecordRefusedByOnRecordIsSkipped) {
    TEmfBuilder page;
    page.TextW({10, 20, 49, 35}, QStringLiteral("keep"))
        .TextW({10, 60, 49, 75}, QStringLiteral("drop"));
    auto walker = std::make_unique<TKlvExportAttributes>();
    walker->OnRecord = [](TComponent*, const TEmfRecord& r, bool& accept) {
        // Offset 12 holds the top of the record's bounds, after type, size and left, so only the
        // text at top 60 is refused. Records of other types are accepted.
        accept = !(r.Type() == EmfType(RT::EMR_EXTTEXTOUTW) && r.I32(12) == 60);
    };
    walker->StartExport();
    TReferenceDevice device;
    EnumerateIntoFilter(page.Metafile(), device, *walker);
    EXPECT_EQ(Texts(*walker), QStringList{QStringLiteral("keep")});
}

// Both state records come from a page without text and still apply to the next page of the same
// export. Ending the export and starting a new one resets the background to white but leaves the
// alignment right.
TEST(Walker, WalkStateCarriesOverToTheNextPageButTheBackgroundStartsWhite) {
    auto walker = std::make_unique<TKlvExportAttributes>();
    TReferenceDevice device;
    walker->StartExport();
    EnumerateIntoFilter(
        TEmfBuilder().U32(RT::EMR_SETTEXTALIGN, 2).U32(RT::EMR_SETBKCOLOR, 0xFF).Metafile(), device,
        *walker);
    EnumerateIntoFilter(TEmfBuilder().TextW({10, 20, 49, 35}, QStringLiteral("x")).Metafile(),
                        device, *walker);
    ASSERT_EQ(walker->Records().size(), 1u);
    EXPECT_EQ(walker->Records()[0]->Alignment, TAlignment::taRightJustify);
    EXPECT_EQ(walker->Records()[0]->BackColor, TColor(0xFF));
    walker->EndExport();
    walker->StartExport();
    EnumerateIntoFilter(TEmfBuilder().TextW({10, 20, 49, 35}, QStringLiteral("x")).Metafile(),
                        device, *walker);
    // Index 0 is now the new text: the piece of the first export had the background 0xFF, so it
    // must be gone after the restart.
    EXPECT_EQ(walker->Records()[0]->Alignment, TAlignment::taRightJustify);
    EXPECT_EQ(walker->Records()[0]->BackColor, clWhite);
}

TEST(Walker, APageRecordedByOurCanvasGivesItsTextsFontsAndColours) {
    TMetafile mf;
    mf.SetWidth(400);
    mf.SetHeight(300);
    {
        // The canvas has a block of its own so that it is destroyed, and its recording over,
        // before the metafile is walked.
        TMetafileCanvas canvas(mf, nullptr, QStringLiteral("Kalvento"), QStringLiteral("walker"));
        canvas.Font().SetName(QStringLiteral("Arial"));
        canvas.Font().SetHeight(-16);
        canvas.Font().SetStyle({TFontStyle::fsBold});
        canvas.Font().SetColor(clNavy);
        canvas.TextOut(20, 30, QStringLiteral("Invoice"));
        canvas.Font().SetStyle({});
        canvas.Font().SetColor(clBlack);
        // Alignment 2 is right, so the x of 380 in the next call is where the amount ends, not
        // where it starts.
        canvas.SetTextAlign(2);
        canvas.TextOut(380, 80, QStringLiteral("42.00"));
    }
    TKlvExportAttributes walker;
    walker.StartExport();
    TReferenceDevice device;
    EnumerateIntoFilter(mf, device, walker);
    ASSERT_EQ(Texts(walker), (QStringList{QStringLiteral("Invoice"), QStringLiteral("42.00")}));
    const TKlvMFERecord& title = *walker.Records()[0];
    EXPECT_EQ(title.Font.Name(), QStringLiteral("Arial"));
    EXPECT_EQ(title.Font.Height(), -16);
    EXPECT_TRUE(title.Font.Style().Contains(TFontStyle::fsBold));
    EXPECT_EQ(title.Font.Color(), clNavy);
    EXPECT_EQ(title.Alignment, TAlignment::taLeftJustify);
    // The text was put at 20, 30 and its bounds grow by one, which gives 19 and 29 with one unit
    // of slack.
    EXPECT_NEAR(title.Left, 19, 1);
    EXPECT_NEAR(title.Top, 29, 1);
    const TKlvMFERecord& amount = *walker.Records()[1];
    EXPECT_FALSE(amount.Font.Style().Contains(TFontStyle::fsBold));
    EXPECT_EQ(amount.Alignment, TAlignment::taRightJustify);
    // The limit is the reference point 380 with two units to spare, one of them for the growth of
    // the bounds.
    EXPECT_LE(amount.Left + amount.Width, 382)
        << "a right-aligned text ends at its reference point";
}

}  // namespace
}  // namespace klv
