// Where generation puts the bands: order, page breaks, page-level bands, columns and bars.
#include "generate_harness.h"

#include <gtest/gtest.h>

namespace klv::test {
namespace {

const QString kDetailTag = QStringLiteral("'D' + IntToStr(Id)");

TEST(GenerateLayout, DetailRowsStackDownThePageAndBreakWhenFull) {
    TGenReport g;
    g.CountedRows(5);
    g.Band(TBandType::btDetail, 150, kDetailTag);
    // 440 pixels hold two rows of 150; a third would pass the limit.
    EXPECT_EQ(Lines(g.Generate()),
              Lines({"0:0 20 D1", "0:0 170 D2", "1:0 20 D3", "1:0 170 D4", "2:0 20 D5"}));
    EXPECT_EQ(g.Report.PageCount(), 3);
}

TEST(GenerateLayout, OuterGroupChangePrintsInnerFooterOuterFooterOuterHeaderInnerHeader) {
    TGenReport g;
    g.Rows({{1, "A", "x", 0}, {2, "A", "y", 0}, {3, "B", "y", 0}});
    g.Group(TBandType::btGroupHeader, "Grp", 10, "'GH' + Grp");
    g.Group(TBandType::btGroupHeader, "Sub", 10, "'gh' + Sub");
    g.Band(TBandType::btDetail, 10, kDetailTag);
    g.Group(TBandType::btGroupFooter, "Sub", 10, "'gf'");
    g.Group(TBandType::btGroupFooter, "Grp", 10, "'GF'");
    QStringList texts;
    for (const QString& entry : g.Generate()) texts << entry.section(' ', 2);
    // Record 3 keeps the inner value "y": its footer prints because the outer group changed.
    EXPECT_EQ(Lines(texts), Lines({"GHA", "ghx", "D1", "gf", "ghy", "D2", "gf", "GF", "GHB", "ghy",
                                   "D3", "gf", "GF"}));
}

TEST(GenerateLayout, GroupHeaderBreaksThePageByItsRules) {
    struct Case {
        const char* rule;
        double lessThan;
        bool newPage;
        bool ifNotFit;
        QStringList trace;
    };
    // Two groups of two 100-pixel rows under 20-pixel headers; group B's header comes at y 240,
    // leaving 220 pixels above the limit, and group B needs 220 pixels.
    const QStringList onePage{"0:0 20 HA",  "0:0 40 D1",  "0:0 140 D2",
                              "0:0 240 HB", "0:0 260 D3", "0:0 360 D4"};
    // clang-format off
    const Case cases[] = {
        {"no rule keeps the page", 0, false, false, onePage},
        {"LessThan 220 keeps the page with 220 left", 220, false, false, onePage},
        {"LessThan 221 breaks with 220 left", 221, false, false,
         {"0:0 20 HA", "0:0 40 D1", "0:0 140 D2", "1:0 20 HB", "1:0 40 D3", "1:0 140 D4"}},
        {"NewPage breaks before B but not before A on the fresh first page", 0, true, false,
         {"0:0 20 HA", "0:0 40 D1", "0:0 140 D2", "1:0 20 HB", "1:0 40 D3", "1:0 140 D4"}},
        // The measuring run counts each band of the group once per record: 2 x (20 + 100) > 220.
        {"NewPageIfNotFit breaks when the measured group passes the limit", 0, false, true,
         {"0:0 20 HA", "0:0 40 D1", "0:0 140 D2", "1:0 20 HB", "1:0 40 D3", "1:0 140 D4"}},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rule);
        TGenReport g;
        g.Rows({{1, "A", "", 0}, {2, "A", "", 0}, {3, "B", "", 0}, {4, "B", "", 0}});
        TKlvBand* header = g.Group(TBandType::btGroupHeader, "Grp", 20, "'H' + Grp");
        header->SetLessThan(c.lessThan);
        header->SetNewPage(c.newPage);
        header->SetNewPageIfNotFit(c.ifNotFit);
        g.Band(TBandType::btDetail, 100, kDetailTag);
        g.Group(TBandType::btGroupFooter, "Grp", 0, "");
        EXPECT_EQ(Lines(g.Generate()), Lines(c.trace));
    }
}

TEST(GenerateLayout, NewPageIfNotFitMovesAGroupThatDoesNotFitWhole) {
    TGenReport g;
    g.Rows({{1, "A", "", 0}, {2, "B", "", 0}, {3, "B", "", 0}, {4, "B", "", 0}});
    TKlvBand* header = g.Group(TBandType::btGroupHeader, "Grp", 20, "'H' + Grp");
    header->SetNewPageIfNotFit(true);
    g.Band(TBandType::btDetail, 100, kDetailTag);
    g.Group(TBandType::btGroupFooter, "Grp", 20, "'F'");
    // B needs 20 + 300 + 20 pixels with 300 left below A; it moves to page 2 as a whole.
    EXPECT_EQ(Lines(g.Generate()), Lines({"0:0 20 HA", "0:0 40 D1", "0:0 140 F", "1:0 20 HB",
                                          "1:0 40 D2", "1:0 140 D3", "1:0 240 D4", "1:0 340 F"}));
}

TEST(GenerateLayout, BandsThatCannotFitAnEmptyPageDoNotLeaveBlankPages) {
    TGenReport g;
    g.CountedRows(2);
    TKlvBand* header = g.Group(TBandType::btGroupHeader, "Grp", 20, "'H'");
    header->SetNewPageIfNotFit(true);  // the group needs 1020 pixels: never fits
    header->SetLessThan(1000);
    g.Band(TBandType::btDetail, 500, kDetailTag);
    // The header starts the first page; each row then overflows the page it starts on.
    EXPECT_EQ(Lines(g.Generate()), Lines({"0:0 20 H", "1:0 20 D1", "2:0 20 D2"}));
}

TEST(GenerateLayout, GroupHeaderWithNewPageRightAfterAPageBreakDoesNotBreakAgain) {
    TGenReport g;
    g.Rows({{1, "A", "", 0}, {2, "A", "", 0}, {3, "B", "", 0}});
    g.Group(TBandType::btGroupHeader, "Grp", 20, "'H' + Grp")->SetNewPage(true);
    g.Band(TBandType::btDetail, 200, kDetailTag);
    g.Group(TBandType::btGroupFooter, "Grp", 60, "'F'");
    // A's footer does not fit below D2 and starts page 2; B's header then stays on that page.
    EXPECT_EQ(Lines(g.Generate()), Lines({"0:0 20 HA", "0:0 40 D1", "0:0 240 D2", "1:0 20 F",
                                          "1:0 80 HB", "1:0 100 D3", "1:0 300 F"}));
}

TEST(GenerateLayout, PageHeaderAndFooterAppearOnTheFirstPageOnlyWithTheirNewPage) {
    struct Case {
        bool headerNewPage, footerNewPage;
        QStringList firstPage;
    };
    const Case cases[] = {
        {false, false, {"0:0 20 D1", "0:0 210 D2"}},
        {true, false, {"0:0 20 PH", "0:0 50 D1", "0:0 240 D2"}},
        {false, true, {"0:0 430 PF", "0:0 20 D1", "0:0 210 D2"}},
        {true, true, {"0:0 20 PH", "0:0 430 PF", "0:0 50 D1", "0:0 240 D2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("header %1 footer %2")
                         .arg(c.headerNewPage)
                         .arg(c.footerNewPage)
                         .toStdString());
        TGenReport g;
        g.CountedRows(3);
        g.Band(TBandType::btPageHeader, 30, "'PH'")->SetNewPage(c.headerNewPage);
        g.Band(TBandType::btDetail, 190, kDetailTag);
        g.Band(TBandType::btPageFooter, 30, "'PF'")->SetNewPage(c.footerNewPage);
        QStringList trace = g.Generate();
        QStringList firstPage;
        for (const QString& entry : trace)
            if (entry.startsWith("0:")) firstPage << entry;
        EXPECT_EQ(Lines(firstPage), Lines(c.firstPage));
        // Later pages always carry both, the footer placed when the page begins.
        EXPECT_TRUE(trace.contains("1:0 20 PH"));
        EXPECT_TRUE(trace.contains("1:0 430 PF"));
        EXPECT_TRUE(trace.contains("1:0 50 D3"));
    }
}

TEST(GenerateLayout, ReportTitleWithNewPageStandsAloneOnTheFirstPage) {
    TGenReport g;
    g.CountedRows(2);
    g.Band(TBandType::btReportTitle, 40, "'T'")->SetNewPage(true);
    g.Band(TBandType::btPageHeader, 20, "'PH'");
    g.Band(TBandType::btDetail, 20, kDetailTag);
    EXPECT_EQ(Lines(g.Generate()), Lines({"0:0 20 T", "1:0 20 PH", "1:0 40 D1", "1:0 60 D2"}));
}

TEST(GenerateLayout, EmptyDatasetGivesOnePageOfPageLevelBandsAndTheSummary) {
    TGenReport g;
    g.Band(TBandType::btReportTitle, 40, "'T'");
    g.Band(TBandType::btPageHeader, 20, "'PH'")->SetNewPage(true);
    g.Band(TBandType::btDetail, 20, kDetailTag);
    g.Group(TBandType::btGroupFooter, "Grp", 20, "'F'");
    g.Band(TBandType::btPageFooter, 20, "'PF'")->SetNewPage(true);
    g.Band(TBandType::btReportSummary, 30, "'S'");
    EXPECT_EQ(Lines(g.Generate()), Lines({"0:0 20 T", "0:0 60 PH", "0:0 440 PF", "0:0 80 S"}));
    EXPECT_EQ(g.Report.PageCount(), 1);
}

TEST(GenerateLayout, ThreeColumnsFlowDownThenAcrossWithTheirHeadersAndFooters) {
    TGenReport g;
    g.CountedRows(7);
    g.Report.SetColumnNumber(3);
    g.Report.SetColumnSpace(10);
    g.Band(TBandType::btColumnHeader, 20, "'CH'");
    g.Band(TBandType::btDetail, 200, kDetailTag);
    g.Band(TBandType::btColumnFooter, 20, "'CF'");
    std::vector<int> ended;
    g.Report.OnEndColumn = [&](TComponent*, int column) { ended.push_back(column); };
    const QStringList trace = g.Generate();
    // Column width (440 - 2 x 10) / 3 = 140, so columns start at x 20, 170, 320. Two rows fit
    // between the column header (20..40) and footer (440..460).
    EXPECT_EQ(Lines(trace), Lines({"0:0 20 CH", "0:0 440 CF", "0:0 40 D1", "0:0 240 D2",  //
                                   "0:0 20 CH", "0:0 440 CF", "0:0 40 D3", "0:0 240 D4",  //
                                   "0:0 20 CH", "0:0 440 CF", "0:0 40 D5", "0:0 240 D6",  //
                                   "1:0 20 CH", "1:0 440 CF", "1:0 40 D7"}));
    EXPECT_EQ(g.ColumnLefts,
              (QList<int>{20, 20, 20, 20, 170, 170, 170, 170, 320, 320, 320, 320, 20, 20, 20}));
    // Every finished column ends except the last one of the report.
    EXPECT_EQ(ended, (std::vector<int>{0, 1, 2}));
}

TEST(GenerateLayout, EachBarShowsOnlyTheControlsWhoseLeftLiesInIt) {
    TGenReport g;
    g.CountedRows(1);
    g.Report.SetBarNumber(2);
    TKlvBand* detail = g.Band(TBandType::btDetail, 20, kDetailTag);
    g.Expression(detail, "'left ' + IntToStr(Id)", 10);
    g.Expression(detail, "'right ' + IntToStr(Id)", kBarWidth + 30);
    // The second bar walks the records again and folds its controls onto the page.
    EXPECT_EQ(Lines(g.Generate()), Lines({"0:0 20 D1", "0:1 20 D1"}));
    QStringList texts;
    for (const QString& text : g.PageTexts())
        texts << text.section(',', 0, 0) + " " + text.section(' ', 2);
    // Texts start one pixel inside their control: at 20 + 10 and at 20 + (470 mod 440).
    EXPECT_EQ(Lines(texts), Lines({"0:0 31 left 1", "0:1 51 right 1"}));
}

TEST(GenerateLayout, TwoPassesKnowThePageCountOnTheFirstPage) {
    TGenReport g;
    g.CountedRows(5);
    g.Report.SetTwoPass(true);
    g.Band(TBandType::btPageHeader, 20, "'P' + IntToStr(PageNo) + '/' + IntToStr(PageCount)")
        ->SetNewPage(true);
    g.Band(TBandType::btDetail, 200, kDetailTag);
    QStringList headers;
    for (const QString& entry : g.Generate())
        if (entry.contains(" P")) headers << entry.section(' ', 2);
    EXPECT_EQ(Lines(headers), Lines({"P1/3", "P2/3", "P3/3"}));
}

TEST(GenerateLayout, StretchingBandTakesTheHeightOfItsWrappedText) {
    TGenReport g;
    g.Rows({{1, "A", "", 0},
            {2, "a long text that wraps over several lines of the narrow control", "", 0}});
    TKlvBand* detail = g.Band(TBandType::btDetail, 20, kDetailTag);
    detail->SetStretch(true);
    g.Expression(detail, "Grp", 0, 0, 80);
    const QStringList trace = g.Generate();
    ASSERT_EQ(trace.size(), 2);
    const int firstHeight = trace[1].section(' ', 1, 1).toInt() - kPageTop;
    EXPECT_GT(firstHeight, 0);
    // The second row's text needs several lines: the band after it starts lower.
    g.Data.AppendRecord({Variant(int32_t(3)), Variant("B"), Variant(""), Variant(0.0)});
    const QStringList again = g.Generate();
    const int secondHeight =
        again[2].section(' ', 1, 1).toInt() - again[1].section(' ', 1, 1).toInt();
    EXPECT_GE(secondHeight, 3 * firstHeight);
}

}  // namespace
}  // namespace klv::test
