// DrawText into a clipping rectangle records only what can show there, with the same pixels as
// the whole text drawn under the same clip.

#include "EmfTestSupport.h"
#include "platform/gfx/EmfRecords.h"
#include "platform/gfx/FontEngine.h"
#include "platform/gfx/MetafileCanvas.h"
#include "platform/gfx/MetafilePlayer.h"
#include "platform/gfx/RasterCanvas.h"
#include "platform/gfx/TextLayout.h"

namespace klv {
namespace {

// One EMR_EXTTEXTOUTW record as stored. Bounds takes the four edges unchanged, and the writer
// stores them inclusive, so Right and Bottom are one less than a TRect usually holds.
struct TTextRecord {
    QString Text;
    TRect Bounds;
};

// Walks the whole page and keeps the wide text records in the order they were written; text in
// other record types is not collected.
std::vector<TTextRecord> TextRecords(const TMetafile& page) {
    std::vector<TTextRecord> texts;
    TReferenceDevice device;
    EnumerateMetafile(
        page, device, [&texts](const TEmfRecord& r, THandleTable&, TReferenceDevice&) {
            if (r.Type() == EmfType(TEmfRecordType::EMR_EXTTEXTOUTW))
                texts.push_back(
                    {r.Utf16(r.U32(48), r.U32(44)), {r.I32(8), r.I32(12), r.I32(16), r.I32(20)}});
            return true;
        });
    return texts;
}

// Has to run before the canvas is asked for TextHeight or FontInstance, which measure the current
// font. The negative height asks for an em of 14 pixels, not a cell of 14.
void UseFont(TCanvas& canvas, bool italic) {
    canvas.Font().SetName(QStringLiteral("Arial"));
    canvas.Font().SetHeight(-14);
    canvas.Font().SetStyle(italic ? TFontStyles{TFontStyle::fsItalic} : TFontStyles{});
    canvas.Brush().SetStyle(TBrushStyle::bsClear);
}

TMetafile Recorded(const std::function<void(TCanvas&)>& draw) {
    TMetafile page;
    // The page has the size of the image in Played, so playback neither scales nor shifts and two
    // pages can be compared pixel by pixel.
    page.SetWidth(200);
    page.SetHeight(120);
    TMetafileCanvas canvas(page, nullptr, QString(), QString());
    draw(canvas);
    return page;
}

QImage Played(const TMetafile& page) {
    QImage image(200, 120, QImage::Format_RGB32);
    // QImage leaves new pixels uninitialised; without the fill, equal drawings could compare
    // unequal.
    image.fill(Qt::white);
    TRasterCanvas canvas(&image);
    PlayMetafile(canvas, page, {0, 0, 200, 120});
    return image;
}

// Each case draws the same line twice, once through DrawText and once whole through ExtTextOut
// under the same clip. The first must record a short run of the text, and both must play back to
// equal images.
TEST(ClippedText, ALongLineRecordsTheCharactersInsideTheClipPlusOneWithTheSamePixels) {
    QString text;
    for (int i = 0; i < 2000; ++i) text += QChar(u'a' + i % 26);
    // The pairs stand close to the end of the line, the part that the right-aligned case shows.
    text += QString::fromUtf16(u"\U0001D11E\U0001D11E tail");  // surrogate pairs are kept whole
    struct Case {
        const char* why;
        unsigned format;
        unsigned align;
        bool italic;
        TRect clip;
    };
    const Case cases[] = {
        {"left aligned", DT_SINGLELINE, TA_TOP, false, {30, 10, 90, 40}},
        {"centred: both ends cut", DT_SINGLELINE | DT_CENTER, TA_TOP, false, {30, 10, 90, 40}},
        {"right aligned: the start cut", DT_SINGLELINE | DT_RIGHT, TA_TOP, true, {30, 10, 90, 40}},
        {"baseline reference, centred text align",
         DT_SINGLELINE,
         TA_BASELINE | TA_CENTER,
         true,
         {5, 50, 37, 70}},
    };
    for (const Case& c : cases) {
        const auto trimmed = [&](TCanvas& canvas) {
            UseFont(canvas, c.italic);
            canvas.SetTextAlign(c.align);
            TRect r = c.clip;
            canvas.DrawText(text, r, c.format | DT_NOPREFIX);
        };
        // The whole line, placed as DrawText places it, under the same clip.
        const auto whole = [&](TCanvas& canvas) {
            UseFont(canvas, c.italic);
            canvas.SetTextAlign(c.align);
            const TFontInstance& font = canvas.FontInstance();
            // One advance per UTF-16 unit, so the vector matches the text's length even where
            // surrogates occur.
            const std::vector<int> advances = font.Advances(text);
            long long width = 0;
            for (int a : advances) width += a;
            const int room = c.clip.Width() - int(width);
            const int left = c.clip.Left + ((c.format & DT_CENTER)  ? room / 2
                                            : (c.format & DT_RIGHT) ? room
                                                                    : 0);
            const unsigned horz = c.align & TA_HORZMASK;
            // The text align says which point of the line x stands for. Adding half the width for
            // TA_CENTER, or all of it for TA_RIGHT, keeps the line's left edge at left.
            const int x = left + int(horz == TA_CENTER ? width / 2 : horz == TA_RIGHT ? width : 0);
            // With TA_BASELINE, y names the baseline, so it goes one ascent below the top of the
            // clip.
            const int y = c.clip.Top +
                          ((c.align & TA_VERTMASK) == TA_BASELINE ? font.TextMetric().tmAscent : 0);
            canvas.ExtTextOut(x, y, ETO_CLIPPED, &c.clip, text, advances);
        };
        const TMetafile page = Recorded(trimmed);
        const std::vector<TTextRecord> records = TextRecords(page);
        ASSERT_EQ(records.size(), 1u) << c.why;
        EXPECT_LT(records[0].Text.size(), 20) << c.why << ": " << records[0].Text.toStdString();
        EXPECT_TRUE(text.contains(records[0].Text)) << c.why;
        const QImage shown = Played(page);
        EXPECT_EQ(shown, Played(Recorded(whole))) << c.why;
        // Two white pages would also compare equal, so the clip must be shown to hold some ink.
        const QImage inside = shown.copy(c.clip.ToQRect());
        QImage blank(inside.size(), inside.format());
        blank.fill(Qt::white);
        EXPECT_NE(inside, blank) << c.why << ": text drawn";
    }
}

TEST(ClippedText, WrappedLinesBelowTheRectangleAreNotRecordedAndNoTextHasEmptyBounds) {
    const TMetafile page = Recorded([](TCanvas& canvas) {
        UseFont(canvas, false);
        TRect r{10, 10, 60, 10 + 2 * canvas.TextHeight(QStringLiteral("x"))};  // room for two lines
        canvas.DrawText(QStringLiteral("wraps wraps wraps wraps wraps wraps wraps wraps"), r,
                        DT_WORDBREAK);
    });
    const std::vector<TTextRecord> records = TextRecords(page);
    ASSERT_EQ(records.size(), 2u);
    for (const TTextRecord& r : records) {
        // Trimmed, so that a line may keep the space it was broken at. The rectangle is 50 pixels
        // wide, room for one word a line.
        EXPECT_EQ(r.Text.trimmed(), QStringLiteral("wraps"));
        EXPECT_FALSE(r.Bounds.IsEmpty());
    }
}

TEST(ClippedText, UnclippedTextIsRecordedWhole) {
    const QString text = QStringLiteral("a text far wider than its rectangle");
    const TMetafile page = Recorded([&text](TCanvas& canvas) {
        UseFont(canvas, false);
        TRect r{10, 10, 30, 30};
        // DT_NOCLIP lets the text run past the 20-pixel rectangle, so nothing may be cut from the
        // record.
        canvas.DrawText(text, r, DT_SINGLELINE | DT_NOCLIP);
    });
    const std::vector<TTextRecord> records = TextRecords(page);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].Text, text);
}

}  // namespace
}  // namespace klv
