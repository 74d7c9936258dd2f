// The preview controls: zoom and placement arithmetic, page changes, margins and grid, the text
// search and its dialog, thumbnails and outlines.
#include "PreviewTestReport.h"
#include "preview/FindDialog.h"
#include "preview/Preview.h"
#include "preview/PreviewGeometry.h"

#include <gtest/gtest.h>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

namespace klv {
namespace {

TEST(PreviewGeometry, ZoomIsHundredForNothingAndStaysWithinTenToThousandPercent) {
    // Zero and negative requests mean "no zoom given" and yield 100, while positive ones are
    // clamped: 1 becomes 10 and 5000 becomes 1000.
    const std::pair<int, int> rows[] = {{0, 100},   {-20, 100},   {1, 10},     {10, 10},
                                        {150, 150}, {1000, 1000}, {5000, 1000}};
    for (auto [asked, taken] : rows) EXPECT_EQ(NormalizedZoom(asked), taken) << asked;
}

TEST(PreviewGeometry, PanelIsTheTruncatedZoomedPageCentredWhenItFits) {
    EXPECT_EQ(ZoomedPanelSize({794, 1123}, 75), QSize(595, 842));  // 595.5 and 842.25 truncate
    // In the first row the horizontal gap is (1000 - 500 - 20 - 5) / 2 = 237, truncated from
    // 237.5, and the vertical one (800 - 400 - 20 - 5) / 2 = 187. In the last row half of the
    // offset 3 truncates to 1.
    struct Row {
        QSize Client, Panel;
        int Offset, Left;
        QPoint Expected;
        // clang-format off
    } rows[] = {
        // Fits: (client - panel - offset - 5) / 2, the left offset added.
        {{1000, 800}, {500, 400}, 20, 20, {20 + 237, 187}},
        // Does not fit: half the offset from the edge (plus the left offset).
        {{400, 300}, {500, 400}, 20, 20, {30, 10}},
        {{400, 300}, {500, 400}, 3, 3, {4, 1}},
    };
    // clang-format on
    for (const Row& r : rows)
        EXPECT_EQ(PanelPosition(r.Client, r.Panel, r.Offset, r.Left), r.Expected);
}

TEST(PreviewGeometry, FitZoomsDivideTheClientLessTheOffsetByThePage) {
    // (814 - 20) * 100 / 794 is exactly 100.
    EXPECT_EQ(ZoomFitToWidth(814, 20, 794), 100);
    EXPECT_EQ(ZoomFitToWidth(417, 20, 794), 50);  // 397 * 100 / 794 = 50
    EXPECT_EQ(ZoomFitToPage(582, 20, 1123), 50);  // 56200 / 1123 = 50.04
}

TEST(PreviewGeometry, ClickZoomGoesByHalfTheModesWayAndTheOtherWayWithTheRightButton) {
    using M = TZoomByClick;
    using B = TClickButton;
    // A step up multiplies by 1.5 and a step down divides by it, so a left and a right click undo
    // each other here: 100 to 150 and back. Another button or the mode zcNone leaves the zoom
    // alone.
    struct Row {
        M Mode;
        B Button;
        int From, To;
    } rows[] = {
        {M::zcInc, B::cbLeft, 100, 150},  {M::zcInc, B::cbRight, 150, 100},
        {M::zcDec, B::cbLeft, 150, 100},  {M::zcDec, B::cbRight, 100, 150},
        {M::zcInc, B::cbOther, 100, 100}, {M::zcNone, B::cbLeft, 100, 100},
    };
    for (const Row& r : rows) EXPECT_EQ(ZoomAfterClick(r.From, r.Mode, r.Button), r.To);
    // The clicked spot, given as fractions of the panel, lands in the middle of the client area:
    // 0.5 * 1200 - 400 / 2 = 400 and 0.25 * 1600 - 300 / 2 = 250.
    EXPECT_EQ(ScrollToClickedSpot({1200, 1600}, 0.5, 0.25, {400, 300}), QPoint(400, 250));
}

TEST(PreviewGeometry, LensMagnifiesTheAreaUnderThePointerByItsScaleOverTheZoom) {
    // The factor f is Track * 100 / Zoom, and the source area is the lens box divided by f: 4 at
    // 100 % gives 200 / 4 by 100 / 4, or 50 x 25, centred on the pointer. Near an edge the area is
    // shifted rather than shrunk, so the magnification stays the same: at 799 its left side
    // becomes 800 - 50 = 750.
    struct Row {
        QPoint Pointer;
        int Track, Zoom;
        QRect Expected;  // of a 200 x 100 lens box on a 800 x 1000 surface
    } rows[] = {
        {{400, 500}, 4, 100, QRect(375, 488, 50, 25)},    // four times the preview's scale
        {{400, 500}, 2, 200, QRect(300, 450, 200, 100)},  // the preview's own scale: f is 1
        {{5, 5}, 4, 100, QRect(0, 0, 50, 25)},            // moved right and down into the surface
        {{799, 999}, 4, 100, QRect(750, 975, 50, 25)},    // and left and up
    };
    for (const Row& r : rows)
        EXPECT_EQ(LensSourceRect(r.Pointer, {200, 100}, r.Track, r.Zoom, {800, 1000}), r.Expected)
            << r.Track;
}

class PreviewTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Prepared first, so that the preview finds its pages when the report is assigned.
        FReport.Prepare();
        FPreview.resize(900, 700);
        FPreview.SetReport(&FReport);
        FPreview.show();
    }
    // Declared before FPreview and so destroyed after it, because the preview is given only a
    // pointer to the report. Bar 1 has five pages and bar 2 has two, which sets the limits used in
    // the tests.
    test::TLabelledReport FReport{{5, 2}};
    TKlvPreview FPreview;
};

TEST_F(PreviewTest, PageNumberOutsideTheReportOrUnchangedChangesNothing) {
    int events = 0;
    FPreview.PageNumberChangeEvent = [&](QWidget*) { ++events; };
    // Bar 1 has pages 1 to 5, so 0, -1 and 6 are outside, and 1 is already shown. None of them may
    // raise the event.
    for (int v : {0, -1, 6, 1}) FPreview.SetPageNumber(v);
    EXPECT_EQ(events, 0);
    EXPECT_EQ(FPreview.PageNumber(), 1);
    FPreview.SetPageNumber(4);
    EXPECT_EQ(events, 1);
    // The preview counts pages and bars from 1, the report's intCurPage and intCurBar from 0.
    EXPECT_EQ(FReport.intCurPage, 3);
    FPreview.SetBarNumber(2);
    EXPECT_EQ(FReport.intCurBar, 1);
    // There is no third bar, so bar 2 stays.
    FPreview.SetBarNumber(3);
    EXPECT_EQ(FPreview.BarNumber(), 2);
}

TEST_F(PreviewTest, RepeatedZoomInByClickStopsAtTheLimit) {
    FPreview.SetZoomByClick(TZoomByClick::zcInc);
    // Growing by half, a zoom of 100 passes 1000 at the sixth click, so twenty clicks are more
    // than enough to run into the limit.
    for (int i = 0; i < 20; ++i)
        QTest::mouseClick(FPreview.PaintSurface(), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(FPreview.Zoom(), kMaxZoom);
    EXPECT_LE(FPreview.PagePanel()->width(), FReport.GetPage(0, 0)->PageWidth() * kMaxZoom / 100);
}

TEST_F(PreviewTest, MarginsAndGridAreDrawnAtTheirPageUnits) {
    const TPageInfo& page = *FReport.GetPage(0, 0);
    const QSize size(page.PageWidth(), page.PageHeight());    // 100 %: one pixel a page unit
    const int y = page.PageHeight() - page.OffsetBottom / 2;  // below the margin, no text
    // The row lies in the bottom margin, clear of text, so this pixel is white until the grid is
    // drawn. Without this check the grey below would prove little.
    EXPECT_EQ(FPreview.RenderPage(size).pixel(96, y), qRgb(255, 255, 255));
    FPreview.SetShowGrid(true);
    EXPECT_EQ(FPreview.RenderPage(size).pixel(96, y), qRgb(0xC0, 0xC0, 0xC0));
    // The neighbouring column stays white, so the grid line at 96 has not spread to its left.
    EXPECT_EQ(FPreview.RenderPage(size).pixel(95, y), qRgb(255, 255, 255));
    // Switched off again, so that only the margin lines are left in the next picture.
    FPreview.SetShowGrid(false);
    FPreview.SetShowMargins(true);
    const QImage margins = FPreview.RenderPage(size);
    int green = 0;
    // Counts the pure green pixels along the row of the top margin. The line is dotted, so a share
    // of the width is asked for instead of all of it.
    for (int x = 0; x < size.width(); ++x)
        green += margins.pixel(x, page.OffsetTop) == qRgb(0, 255, 0);
    EXPECT_GT(green, size.width() / 4);  // a dotted line across the page
}

TEST(TextSearch, ModesMatchTheBeginningTheWholeTextOrAnyPlace) {
    using F = TFindMode;
    // Case false ignores letter case, as "total" finds "Total: 12". Each mode has a row that fails
    // only by its position or length rule, such as "Total" against "Totals" for fmExact.
    struct Row {
        const char *Find, *Record;
        bool Case;
        F Mode;
        bool Match;
        // clang-format off
    } rows[] = {
        {"total", "Total: 12", false, F::fmBeginning, true},
        {"total", "Subtotal", false, F::fmBeginning, false},
        {"total", "Subtotal", false, F::fmAnywhere, true},
        {"total", " Total", false, F::fmBeginning, false},  // a leading blank is part of the record
        {"total", "Total", true, F::fmBeginning, false},
        {"Total", "Total", true, F::fmExact, true},
        {"Total", "Totals", false, F::fmExact, false},
    };
    // clang-format on
    for (const Row& r : rows)
        EXPECT_EQ(
            TextMatches(QString::fromLatin1(r.Find), QString::fromLatin1(r.Record), r.Case, r.Mode),
            r.Match)
            << r.Find << " in " << r.Record;
}

TEST_F(PreviewTest, SearchHighlightsTheMatchingRecordsOfTheShownPageOnly) {
    // The report has no dense lines, so the shown page holds the single record "Page 1 bar 1" and
    // one match is the most a search can give.
    FPreview.FindTextOnShownPage(QStringLiteral("page 1"), false, TFindMode::fmBeginning);
    ASSERT_EQ(FPreview.HighlightRects.size(), 1u);
    EXPECT_EQ(FPreview.HighlightRects[0].Background, TColor(0x00FFFF));
    EXPECT_LE(FPreview.HighlightRects[0].r.Left, 59);  // the record at x 60, grown by 1
    // "bar" stands in the middle of the record, so this mode finds nothing, and the empty list
    // also shows that a new search drops the highlights of the one before.
    FPreview.FindTextOnShownPage(QStringLiteral("bar"), false, TFindMode::fmBeginning);
    EXPECT_TRUE(FPreview.HighlightRects.empty());
    FPreview.FindTextOnShownPage(QStringLiteral("bar"), false, TFindMode::fmAnywhere);
    EXPECT_EQ(FPreview.HighlightRects.size(), 1u);
    // The text exists on the second page, but the search does not look beyond the shown one.
    FPreview.FindTextOnShownPage(QStringLiteral("page 2"), false, TFindMode::fmAnywhere);
    EXPECT_TRUE(FPreview.HighlightRects.empty());
}

TEST_F(PreviewTest, CancellingTheFindDialogRemovesTheOldHighlights) {
    FPreview.FindTextOnShownPage(QStringLiteral("Page"), false, TFindMode::fmBeginning);
    ASSERT_FALSE(FPreview.HighlightRects.empty());
    // Queued before FindText, which does not return until the dialog is closed; the timer fires in
    // the event loop running meanwhile. Queued afterwards, it would come too late to close
    // anything.
    QTimer::singleShot(0, [this] { FPreview.FindDialog()->reject(); });
    EXPECT_FALSE(FPreview.FindText());
    EXPECT_TRUE(FPreview.HighlightRects.empty());
}

TEST_F(PreviewTest, FindDialogAsksTheTextAndSearches) {
    QTimer::singleShot(0, [this] {
        TfrmKlvFind* dialog = FPreview.FindDialog();
        // Upper case on purpose: even the exact mode matches "Page 1 bar 1" while case is ignored,
        // as the dialog does by default.
        dialog->edTextValue->setText(QStringLiteral("PAGE 1 BAR 1"));
        // The enum value serves as the combo index, so the entries must keep the order of
        // TFindMode.
        dialog->cbMode->setCurrentIndex(int(TFindMode::fmExact));
        dialog->accept();
    });
    EXPECT_TRUE(FPreview.FindText());
    EXPECT_EQ(FPreview.HighlightRects.size(), 1u);
}

TEST(FindDialog, OpensAtTheBeginningModeWithoutCaseAndOnTheCurrentPageOnly) {
    TfrmKlvFind dialog;
    EXPECT_EQ(dialog.Mode(), TFindMode::fmBeginning);
    EXPECT_FALSE(dialog.CaseSensitive());
    EXPECT_TRUE(dialog.rbCurrentPage->isChecked());
    EXPECT_FALSE(dialog.rbGlobal->isEnabled());
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Find Text"));
    EXPECT_EQ(dialog.cbMode->itemText(2), QStringLiteral("Any position"));
    // Refilling the texts must not lose the selection, so a mode other than the initial one is
    // chosen first.
    dialog.cbMode->setCurrentIndex(2);
    dialog.LangShift = 3;  // German keeps the chosen mode
    dialog.FillStringsFromRes();
    EXPECT_EQ(dialog.cbMode->currentIndex(), 2);
}

TEST_F(PreviewTest, ThumbnailsShowTheirOwnPagesAndMarkTheShownOne) {
    FPreview.SetPageNumber(2);
    FPreview.SetShowThumbnails(true);
    ASSERT_NE(FPreview.ThumbContainer(), nullptr);
    // Thumbnails are numbered from 1 like pages, one for each of the five pages of bar 1.
    for (int i = 1; i <= 5; ++i) EXPECT_EQ(FPreview.Thumbnail(i)->PageNumber(), i);
    // The thumbnails draw from the same report, so making them must leave its current page alone:
    // index 1, which is page 2.
    EXPECT_EQ(FReport.intCurPage, 1);
    EXPECT_EQ(FPreview.PageNumber(), 2);
    EXPECT_TRUE(FPreview.ThumbnailLabel(2)->font().bold());
    // Clicking a label turns the page, and the bold mark moves from label 2 to label 4.
    QTest::mouseClick(FPreview.ThumbnailLabel(4), Qt::LeftButton);
    EXPECT_EQ(FPreview.PageNumber(), 4);
    EXPECT_FALSE(FPreview.ThumbnailLabel(2)->font().bold());
    EXPECT_TRUE(FPreview.ThumbnailLabel(4)->font().bold());
    FPreview.SetShowThumbnails(false);
    EXPECT_EQ(FPreview.ThumbContainer(), nullptr);
}

TEST_F(PreviewTest, OutlinesShowOnlyWhenEnabledAndAClickShowsTheirPageAndBar) {
    // Refused, because outlines have not been enabled; no list is created either.
    FPreview.SetShowOutlines(true);
    EXPECT_FALSE(FPreview.ShowOutlines());
    EXPECT_EQ(FPreview.OutlineList(), nullptr);
    TKlvOutline* outline = FReport.Outlines().Add();
    outline->SetText(QStringLiteral("Customers"));
    // Page and bar are stored from 0 here, so 1 and 1 mean page 2 of bar 2, as the numbers after
    // the click show.
    outline->SetPageNo(1);
    outline->SetBarNo(1);
    // Enabling comes first, and showing has to be asked for again since the earlier request was
    // not kept.
    FPreview.SetEnableOutlines(true);
    FPreview.SetShowOutlines(true);
    ASSERT_NE(FPreview.OutlineList(), nullptr);
    ASSERT_EQ(FPreview.OutlineList()->count(), 1);
    // The list takes room on the left, so the page's left offset must grow beyond the plain one.
    const int leftWithOutlines = FPreview.GetLeftOffset();
    EXPECT_GT(leftWithOutlines, FPreview.GetOffset());
    QListWidgetItem* item = FPreview.OutlineList()->item(0);
    // The click goes to the viewport, which receives a list widget's mouse events and whose
    // coordinates visualItemRect uses.
    QTest::mouseClick(FPreview.OutlineList()->viewport(), Qt::LeftButton, {},
                      FPreview.OutlineList()->visualItemRect(item).center());
    EXPECT_EQ(FPreview.PageNumber(), 2);
    EXPECT_EQ(FPreview.BarNumber(), 2);
}

}  // namespace
}  // namespace klv
