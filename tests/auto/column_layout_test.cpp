#include "auto/ColumnLayout.h"
#include "auto/KlvStyle.h"
#include "auto/KvPrintData.h"
#include "auto/KvPrintGrids.h"
#include "auto/KvPrintText.h"
#include "platform/core/TypeInfo.h"

#include <gtest/gtest.h>

namespace klv {
namespace {

std::vector<TColumnInfo> Columns(std::initializer_list<int> widths, int fixed = 0) {
    std::vector<TColumnInfo> columns;
    for (int w : widths) {
        TColumnInfo c;
        c.Width = w;
        c.IsFixed = static_cast<int>(columns.size()) < fixed;
        columns.push_back(c);
    }
    return columns;
}

std::vector<int> Positions(const std::vector<TColumnInfo>& c) {
    std::vector<int> p;
    for (const TColumnInfo& x : c) p.push_back(x.Position);
    return p;
}

std::vector<int> Widths(const std::vector<TColumnInfo>& c) {
    std::vector<int> w;
    for (const TColumnInfo& x : c) w.push_back(x.Width);
    return w;
}

TEST(ColumnLayout, PositionsAndAutoFit) {
    const struct {
        const char* Rule;
        std::vector<TColumnInfo> Columns;
        int Printable;
        bool AutoFit;
        std::vector<int> Positions;
        std::vector<int> Widths;
        // clang-format off
    } cases[] = {
        // Gap 2: positions 2, 2 + 50 + 4, 56 + 30 + 4.
        {"PositionsAddWidthAndTwoGaps", Columns({50, 30, 20}), 400, false, {2, 56, 90}, {50, 30, 20}},
        // Total 112: coefficient 200 / 112; 50 -> 89, 30 -> 53; the last fills to 200 - 2.
        {"AutoFitEndsTheLastColumnAtTheMargin", Columns({50, 30, 20}), 200, true, {2, 95, 152}, {89, 53, 46}},
        {"SingleColumnKeepsItsWidth", Columns({50}), 200, true, {2}, {50}},
        {"AutoFitShrinks", Columns({300, 300}), 300, true, {2, 154}, {148, 144}},
    };
    // clang-format on
    for (auto c : cases) {
        LayoutColumns(c.Columns, c.Printable, c.AutoFit, 2);
        EXPECT_EQ(Positions(c.Columns), c.Positions) << c.Rule;
        EXPECT_EQ(Widths(c.Columns), c.Widths) << c.Rule;
    }
    // Columns of no width without gaps: a total of 0 divides nothing, the last column fills.
    auto empty = Columns({0, 0});
    LayoutColumns(empty, 200, true, 0);
    EXPECT_EQ(Widths(empty), (std::vector<int>{0, 200}));
}

TEST(ColumnLayout, RangeWidthRepeatsFixedColumnsOnEveryStrip) {
    // Columns of 96 + 4 = 100 each on a 250-pixel page; the first is fixed.
    const auto columns = Columns({96, 96, 96, 96, 96}, 1);
    EXPECT_EQ(ColumnsWidth(columns, 0, 1, 250, 2), 200);
    EXPECT_EQ(ColumnsWidth(columns, 0, 2, 250, 2), 400);  // 300 passes 250: the fixed column again
    EXPECT_EQ(ColumnsWidth(columns, 0, 4, 250, 2), 700);  // and again past 500
    // A page of no width counts as 1 pixel: the fixed width is added once per column, no more.
    EXPECT_EQ(ColumnsWidth(columns, 0, 4, 0, 2), 1000);
}

TEST(ColumnLayout, StripEndsAtTheLastColumnThatFits) {
    const auto columns = Columns({96, 96, 96});
    EXPECT_EQ(GetMaxColumn(columns, 0, 250, 2), 1);
    EXPECT_EQ(GetMaxColumn(columns, 0, 1000, 2), 2);
    EXPECT_EQ(GetMaxColumn(columns, 1, 50, 2), 1);  // never before the start: every strip advances
    EXPECT_EQ(GetMaxColumn(columns, 2, 0, 2), 2);
}

TEST(ColumnLayout, LaterStripsFollowTheFixedColumns) {
    auto columns = Columns({46, 96, 96, 96}, 1);
    LayoutColumns(columns, 250, false, 2);  // positions 2, 52, 152, 252
    EXPECT_EQ(StripPositions(columns, 0, 1, 2), (std::vector<int>{2, 52, -1, -1}));
    EXPECT_EQ(StripPositions(columns, 2, 3, 2), (std::vector<int>{2, -1, 52, 152}));
}

TEST(ColumnLayout, StripsLeaveRoomForTheRepeatedFixedColumns) {
    // Six columns of 96 + 4 on a 300-pixel page, the first fixed: the first strip holds three;
    // the later ones two beside the fixed one, never running past the page.
    const auto columns = Columns({96, 96, 96, 96, 96, 96}, 1);
    const std::vector<TStrip> strips = PlanStrips(columns, 300, 2);
    ASSERT_EQ(strips.size(), 3u);
    EXPECT_EQ((std::vector<int>{strips[0].Start, strips[0].End, strips[0].Width}),
              (std::vector<int>{0, 2, 300}));
    EXPECT_EQ((std::vector<int>{strips[1].Start, strips[1].End, strips[1].Width}),
              (std::vector<int>{3, 4, 300}));
    EXPECT_EQ((std::vector<int>{strips[2].Start, strips[2].End, strips[2].Width}),
              (std::vector<int>{5, 5, 300}));
    // A table that fits is one strip of its own width; a column wider than the page still
    // advances the strips one column at a time; no columns give one empty strip.
    EXPECT_EQ(PlanStrips(Columns({96, 96}), 300, 2).at(0).Width, 200);
    EXPECT_EQ(PlanStrips(Columns({996, 996, 996}), 300, 2).size(), 3u);
    EXPECT_EQ(PlanStrips({}, 0, 2).size(), 1u);
}

TEST(KlvStyle, RowStyleSetsBothColoursFromItsRow) {
    TKlvStyle style;
    EXPECT_EQ(style.OddColor(), clWhite);
    style.SetRowStyle(TKlvRowStyle::rsBrick);
    EXPECT_EQ(style.OddColor(), 0xCFDFDF);
    EXPECT_EQ(style.EvenColor(), 0xA0BFBF);
    style.SetRowStyle(TKlvRowStyle::rsWheat);
    EXPECT_EQ(style.EvenColor(), 0x40BCC0);
    style.SetOddColor(clRed);
    style.SetRowStyle(TKlvRowStyle::rsNormal);  // leaves the colours as they are
    EXPECT_EQ(style.OddColor(), clRed);
    EXPECT_EQ(style.EvenColor(), 0x40BCC0);
}

TEST(AutoReportProperties, ClassesPublishTheirPropertiesAndDefaults) {
    TKvPrintData data;
    EXPECT_EQ(data.ClassName(), QStringLiteral("TKvPrintData"));
    EXPECT_EQ(TKvPrintText().ClassName(), QStringLiteral("TKvPrintText"));
    EXPECT_EQ(TKvPrintListView().ClassName(), QStringLiteral("TKvPrintListView"));
    // Defaults store nothing (the totals, a collection, store only when there are some).
    for (const char* name :
         {"BlankIfZero", "GapHorizontal", "ColumnSource", "WordWrapHeader", "PrintRecNo"})
        EXPECT_FALSE(IsStoredProp(data, GetPropInfo(data, QString::fromLatin1(name)))) << name;
    data.SetColumnSource(TColumnSource::csDataSet);
    EXPECT_TRUE(IsStoredProp(data, GetPropInfo(data, QStringLiteral("ColumnSource"))));
    EXPECT_EQ(GetPropInfo(data, QStringLiteral("Calculations")).TypeName,
              QStringLiteral("TKlvACalculations"));
    EXPECT_EQ(GetPropInfo(data, QStringLiteral("MacroChar")).Kind, TTypeKind::tkString);
    EXPECT_NE(FindPropInfo(data.Style(), QStringLiteral("RowStyle")), nullptr);
}

}  // namespace
}  // namespace klv
