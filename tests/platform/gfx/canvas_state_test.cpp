/*
 * Checks the drawing state of a canvas and how its text calls turn into output. A subclass of the
 * canvas stores each text run instead of painting it, so a test sets font, brush, clip or
 * alignment, draws, and then compares the stored runs or the state left behind. Expected widths
 * and line heights come from the canvas's own font metrics, so they hold whichever font is matched
 * to the requested name.
 */
#include "platform/gfx/Canvas.h"

#include "platform/gfx/FontEngine.h"
#include "platform/gfx/TextLayout.h"

#include <gtest/gtest.h>

#include <QStringList>

using namespace klv;

namespace {

// A device that only records the text runs it is asked to draw.
class TTextRecorder : public TCanvas {
public:
    struct TRun {
        int X, Y;
        unsigned Options;
        std::optional<TRect> Rect;
        QString Text;
        std::vector<int> Dx;
    };
    std::vector<TRun> Runs;
    int Paths = 0;

    void ExtTextOut(int x, int y, unsigned options, const TRect* rect, const QString& text,
                    std::span<const int> dx) override {
        // The rectangle and the advances belong to the caller and may be gone after this call, so
        // both are copied. A null rectangle is kept as an empty optional, which lets a test tell
        // "none given" from an empty one.
        Runs.push_back({x,
                        y,
                        options,
                        rect ? std::optional<TRect>(*rect) : std::nullopt,
                        text,
                        {dx.begin(), dx.end()}});
    }
    void PaintPath(const QPainterPath&, bool, bool) override { ++Paths; }
    void StretchBitmap(const TRect&, const TBitmap&, const TRect&) override {}
};

}  // namespace

TEST(CanvasState, BrushDecidesTheBackgroundAndFontTheTextColour) {
    TTextRecorder c;
    EXPECT_EQ(c.BkMode(), TBackgroundMode::OPAQUE);
    EXPECT_EQ(c.BkColor(), clWhite);
    c.Brush().SetStyle(TBrushStyle::bsClear);
    EXPECT_EQ(c.BkMode(), TBackgroundMode::TRANSPARENT);
    c.Brush().SetColor(clBtnFace);  // a colour makes a clear brush solid again
    EXPECT_EQ(c.BkMode(), TBackgroundMode::OPAQUE);
    // clBtnFace names a system colour. The background colour has to be the resolved value, not the
    // constant that was set.
    EXPECT_EQ(c.BkColor(), GetSysColor(15));
    c.Font().SetColor(clRed);
    EXPECT_EQ(c.TextColor(), clRed);
    c.SetTextColor(clBlue);  // explicit settings hold until the next change of font or brush
    EXPECT_EQ(c.TextColor(), clBlue);
}

TEST(CanvasState, RestoreDCBringsBackEverythingSaved) {
    TTextRecorder c;
    c.Font().SetName(QStringLiteral("Courier New"));
    c.Pen().SetWidth(3);
    c.MoveTo(4, 5);
    EXPECT_EQ(c.SaveDC(), 1);
    c.Font().SetName(QStringLiteral("Arial"));
    c.Pen().SetWidth(7);
    c.Brush().SetStyle(TBrushStyle::bsClear);
    c.SetTextAlign(TA_BASELINE);
    c.MoveTo(40, 50);
    c.IntersectClipRect(Rect(0, 0, 10, 10));
    EXPECT_EQ(c.SaveDC(), 2);
    // Goes back past the second save straight to the first and drops both, so the depth becomes 0.
    // No clip was set at the first save, so afterwards there must be none, not the 10 by 10 one.
    EXPECT_TRUE(c.RestoreDC(1));
    EXPECT_EQ(c.SaveDepth(), 0);
    EXPECT_EQ(c.Font().Name(), QStringLiteral("Courier New"));
    EXPECT_EQ(c.Pen().Width(), 3);
    EXPECT_EQ(c.Brush().Style(), TBrushStyle::bsSolid);
    EXPECT_EQ(c.BkMode(), TBackgroundMode::OPAQUE);
    EXPECT_EQ(c.TextAlign(), TA_TOP);
    EXPECT_EQ(c.PenPos(), Point(4, 5));
    EXPECT_FALSE(c.ClipRect());
}

// A positive level names a save counted from the oldest, and the depth afterwards is one less:
// level 2 of 3 leaves 1. A negative one counts back from the newest: -3 of 3 leaves 0. Level 0 and
// levels beyond the saves are refused and leave the depth as it was.
TEST(CanvasState, RestoreDCLevels) {
    struct {
        int Saves;
        int Level;
        bool Restored;
        int DepthAfter;
    } cases[] = {
        {3, -1, true, 2}, {3, -3, true, 0},  {3, 2, true, 1},   {3, 0, false, 3},
        {3, 4, false, 3}, {3, -4, false, 3}, {0, -1, false, 0},
    };
    for (const auto& k : cases) {
        TTextRecorder c;
        for (int i = 0; i < k.Saves; ++i) c.SaveDC();
        EXPECT_EQ(c.RestoreDC(k.Level), k.Restored) << k.Level;
        EXPECT_EQ(c.SaveDepth(), k.DepthAfter) << k.Level;
    }
}

TEST(CanvasState, ClipRectanglesOnlyNarrow) {
    TTextRecorder c;
    c.IntersectClipRect(Rect(0, 0, 100, 100));
    c.IntersectClipRect(Rect(50, 50, 200, 200));
    EXPECT_EQ(c.ClipRect(), Rect(50, 50, 100, 100));
    c.IntersectClipRect(Rect(300, 300, 400, 400));
    // Rectangles that do not meet leave an empty clip that is still set. Were it dropped, the
    // canvas would be back to having no clip at all.
    EXPECT_TRUE(c.ClipRect()->IsEmpty());
}

TEST(CanvasState, DrawTextDrawsEachLineWithItsAdvancesClippedToTheRectangle) {
    TTextRecorder c;
    c.Font().SetName(QStringLiteral("Arial"));
    c.Font().SetHeight(-16);
    const TFontInstance& font = c.FontInstance();
    const int lineHeight = font.TextMetric().tmHeight;
    // Exactly as wide as the first two words, so "gamma" has to wrap. The first line then has no
    // room to spare and starts at the left edge, while the second is moved right by half of what
    // is left over.
    TRect rect = Rect(10, 20, 10 + font.TextWidth(u"alpha beta"), 200);
    const int height =
        c.DrawText(QStringLiteral("alpha beta gamma"), rect, DT_WORDBREAK | DT_CENTER);
    ASSERT_EQ(c.Runs.size(), 2u);
    EXPECT_EQ(height, 2 * lineHeight);
    EXPECT_EQ(c.Runs[0].Text, QStringLiteral("alpha beta"));
    EXPECT_EQ(c.Runs[0].X, 10);
    EXPECT_EQ(c.Runs[1].Text, QStringLiteral("gamma"));
    EXPECT_EQ(c.Runs[1].X, 10 + (rect.Width() - font.TextWidth(u"gamma")) / 2);
    EXPECT_EQ(c.Runs[1].Y, 20 + lineHeight);
    EXPECT_EQ(c.Runs[1].Dx, font.Advances(u"gamma"));
    // Without DT_NOCLIP each run carries the whole rectangle as its clip, not just the strip of
    // its own line.
    EXPECT_EQ(c.Runs[1].Options, ETO_CLIPPED);
    EXPECT_EQ(c.Runs[1].Rect, rect);
}

// The text itself has to stay in the rectangle's corner under each alignment; only the point
// handed to the device moves. With TA_RIGHT and TA_BASELINE that point is the right end of the
// baseline, so x is 10 plus the text width and y is 20 plus the ascent.
TEST(CanvasState, DrawTextPutsEachLinesReferencePointWhereTheTextAlignmentWantsIt) {
    TTextRecorder probe;
    probe.Font().SetName(QStringLiteral("Arial"));
    probe.Font().SetHeight(-16);
    const TTextMetric& tm = probe.FontInstance().TextMetric();
    const int width = probe.TextWidth(QStringLiteral("ab"));
    struct {
        unsigned Align;
        int X, Y;  // of the first line's reference point, from the rectangle's corner
    } cases[] = {
        {TA_LEFT | TA_TOP, 0, 0},
        {TA_RIGHT | TA_BASELINE, width, tm.tmAscent},
        {TA_CENTER | TA_BOTTOM, width / 2, tm.tmHeight},
    };
    for (const auto& c : cases) {
        TTextRecorder canvas;
        canvas.SetFont(probe.Font());
        canvas.SetTextAlign(c.Align);
        TRect rect = Rect(10, 20, 500, 200);
        canvas.DrawText(QStringLiteral("ab\ncd"), rect, DT_NOCLIP);
        ASSERT_EQ(canvas.Runs.size(), 2u);
        EXPECT_EQ(Point(canvas.Runs[0].X, canvas.Runs[0].Y), Point(10 + c.X, 20 + c.Y)) << c.Align;
        // Only the height is compared here, because "cd" may differ in width from "ab", and with
        // it the x of its reference point.
        EXPECT_EQ(canvas.Runs[1].Y, 20 + c.Y + tm.tmHeight) << c.Align;
        EXPECT_EQ(canvas.Runs[0].Options, 0u);
        EXPECT_FALSE(canvas.Runs[0].Rect.has_value());
    }
}

// The rectangle is an output here. Its bottom grows from 0 to the height of three lines, and its
// right edge shrinks from 1000 to the width of the longest line.
TEST(CanvasState, DrawTextWithCalcRectOnlyMeasures) {
    TTextRecorder c;
    TRect rect = Rect(0, 0, 1000, 0);
    const int height = c.DrawText(QStringLiteral("one\ntwo\nthree"), rect, DT_CALCRECT);
    EXPECT_TRUE(c.Runs.empty());
    EXPECT_EQ(height, 3 * c.TextHeight(QStringLiteral("x")));
    EXPECT_EQ(rect.Bottom, height);
    EXPECT_EQ(rect.Right, c.TextWidth(QStringLiteral("three")));
}

// The tab is replaced by a blank whose advance is stretched to reach the tab stop, eight average
// characters from the start. With an average width of 7 the stop is at 56, so after an "a" of 9
// the blank gets 47.
TEST(CanvasState, DrawTextShowsExpandedTabsAsBlanks) {
    TTextRecorder c;
    TRect rect = Rect(0, 0, 1000, 100);
    c.DrawText(QStringLiteral("a\tb"), rect, DT_EXPANDTABS | DT_NOCLIP);
    ASSERT_EQ(c.Runs.size(), 1u);
    EXPECT_EQ(c.Runs[0].Text, QStringLiteral("a b"));
    EXPECT_EQ(c.Runs[0].Options, 0u);
    const int tab = 8 * c.FontInstance().TextMetric().tmAveCharWidth;
    EXPECT_EQ(c.Runs[0].Dx[0] + c.Runs[0].Dx[1], tab);
}

TEST(CanvasState, TextOutMovesThePenPastTheText) {
    TTextRecorder c;
    c.TextOut(5, 6, QStringLiteral("abc"));
    EXPECT_EQ(c.PenPos(), Point(5 + c.TextWidth(QStringLiteral("abc")), 6));
    EXPECT_EQ(c.TextExtent(QStringLiteral("abc")).cy, c.FontInstance().TextMetric().tmHeight);
}

// A text's lines are found once and placed again while text, width, breaking flags and font are
// those it was laid out with; a change of any of them lays it out anew.
TEST(CanvasState, TextLaidOutAgainFollowsItsWidthFlagsAndFont) {
    TTextRecorder c;
    c.Font().SetName(QStringLiteral("Arial"));
    c.Font().SetHeight(-16);
    const QString text = QStringLiteral("one two three four five six");
    // Measures first and then draws the same text, and both calls must give the same height. The
    // drawing uses its own rectangle because measuring changes the one it is given. The result is
    // the drawn lines joined by bars.
    const auto lines = [&](int width, unsigned flags) {
        c.Runs.clear();
        TRect measured = Rect(0, 0, width, 500);
        const int height = c.DrawText(text, measured, flags | DT_CALCRECT);
        TRect drawn = Rect(0, 0, width, 500);
        EXPECT_EQ(c.DrawText(text, drawn, flags | DT_NOCLIP), height);  // every unit drawn
        QStringList shown;
        for (const auto& run : c.Runs) shown << run.Text;
        return shown.join(QLatin1Char('|'));
    };
    const QString wide = lines(1000, DT_WORDBREAK);
    const QString narrow = lines(60, DT_WORDBREAK);
    EXPECT_EQ(wide, text);
    EXPECT_GT(narrow.count(QLatin1Char('|')), 2);
    EXPECT_EQ(lines(60, 0), text);  // no word breaks: one line whatever the width
    // Going back to an earlier width must give the earlier lines again, not those of the layout
    // made last.
    EXPECT_EQ(lines(1000, DT_WORDBREAK), wide);
    EXPECT_EQ(lines(60, DT_WORDBREAK), narrow);
    c.Font().SetHeight(-32);  // twice the size: more lines in the same width
    EXPECT_GT(lines(60, DT_WORDBREAK).count(QLatin1Char('|')), narrow.count(QLatin1Char('|')));
}

TEST(CanvasState, FontInstanceFollowsTheLogicalFontAndSurvivesOtherChanges) {
    TTextRecorder c;
    c.Font().SetName(QStringLiteral("Arial"));
    c.Font().SetHeight(-16);
    // This pointer is read again after the height has changed, so the canvas must not destroy an
    // instance when it selects another.
    const TFontInstance* first = &c.FontInstance();
    TFont same = c.Font();
    same.SetColor(clRed);
    c.SetFont(same);  // another colour selects the same glyphs
    EXPECT_EQ(&c.FontInstance(), first);
    EXPECT_EQ(c.TextColor(), clRed);
    c.Font().SetHeight(-20);
    TFont twenty = c.Font();
    c.SetFont(twenty);  // the font it has now, but not the one realized
    // The height was changed to -20 without asking for the instance in between. If setting an
    // equal font counted as no change, the instance for -16 would still be returned here.
    EXPECT_EQ(c.FontInstance().LogFont(), c.Font().LogFont());
    EXPECT_NE(c.FontInstance().TextMetric().tmHeight, first->TextMetric().tmHeight);
    c.SaveDC();
    c.Font().SetStyle(TFontStyles{TFontStyle::fsBold});
    c.RestoreDC(-1);  // a restore brings the saved font back, and its instance with it
    EXPECT_EQ(c.FontInstance().LogFont(), c.Font().LogFont());
}
