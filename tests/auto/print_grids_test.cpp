/*
 * Prints two in-memory fakes, a string grid and a list view, through their report classes and
 * checks what lands on the recorded pages. A test attaches a source, calls Prepare, then reads
 * back texts, fills and lines; a style change shows after the next Prepare. The fixture's
 * small-page printer makes short sources spill onto further pages and strips. Other tests cover a
 * source that is absent, of the wrong kind, destroyed while attached, or empty.
 */
#include "auto/KvPrintGrids.h"

#include "platform/core/Exception.h"
#include "tests/auto/AutoTestSupport.h"

#include <gtest/gtest.h>
#include <QRegularExpression>

namespace klv {
namespace {

using test::OfKind;
using test::RecordedItems;
using test::TextsOf;
using test::TRecordedKind;

// Being a TComponent as well as an IKvStringGrid lets the fake go to SetStringGrid, which takes
// plain components too and looks for the interface itself.
class TFakeStringGrid : public TComponent, public IKvStringGrid {
public:
    TFakeStringGrid(int columns, int rows, int width = 60)
        : Widths(size_t(columns), width), Rows(rows) {}
    // The column count is the size of Widths, so the two cannot disagree.
    int GridColCount() const override { return int(Widths.size()); }
    int GridRowCount() const override { return Rows; }
    int GridFixedCols() const override { return FixedCols; }
    int GridFixedRows() const override { return FixedRows; }
    QString GridCell(int c, int r) const override {
        // The text carries its own position: row 0 gives H0, H1 and so on, and row 3, column 1
        // gives "r3c1", so a test can tell which cell was printed and where.
        return r == 0 ? QStringLiteral("H%1").arg(c) : QStringLiteral("r%1c%2").arg(r).arg(c);
    }
    int GridColWidth(int c) const override { return Widths[size_t(c)]; }
    bool GridHorzLines() const override { return true; }
    bool GridVertLines() const override { return false; }
    TFont GridFont() const override { return TFont(); }

    std::vector<int> Widths;
    int Rows;
    int FixedCols = 0;
    // One fixed row, row 0, the same row that GridCell labels with H.
    int FixedRows = 1;
};

class TFakeListView : public TComponent, public IKvListView {
public:
    std::vector<TKvListColumn> ListColumns() const override { return Columns; }
    // The same answer for every column, so a 77 in the report can only have come from this call
    // and not from a declared width.
    int ListShownColumnWidth(int) const override { return 77; }
    int ListItemCount() const override { return int(Items.size()); }
    TKvListItem ListItem(int index) const override { return Items[size_t(index)]; }
    bool ListGridLines() const override { return Lines; }
    TFont ListFont() const override { return TFont(); }

    std::vector<TKvListColumn> Columns;
    std::vector<TKvListItem> Items;
    bool Lines = true;
};

// Without the header and footer the recorded pages hold only cell texts, which is what lets the
// tests compare whole text lists.
template <class R>
void Quiet(R& report) {
    report.SetAnimatedStatus(false);
    report.Header().Clear();
    report.Footer().Clear();
}

class PrintGrids : public ::testing::Test {
protected:
    // Built before each test body and kept until after it, so the reports inside are prepared for
    // the small page.
    test::TScopedPrinter FPrinter{test::SmallPagePrinter()};
};

TEST_F(PrintGrids, StringGridRepeatsItsFixedRowOnEveryPage) {
    // Row 0 is the fixed row, which leaves 39 ordinary rows for the count below.
    TFakeStringGrid grid(2, 40);
    TKvPrintStringGrid report;
    Quiet(report);
    report.SetStringGrid(&grid);
    report.Prepare();
    ASSERT_GE(report.PageCount(), 2);
    const QStringList texts = test::PageTexts(report);
    EXPECT_EQ(texts.filter(QRegularExpression(QStringLiteral(" H0$"))).size(), report.PageCount());
    EXPECT_EQ(texts.filter(QRegularExpression(QStringLiteral(" r\\d+c1$"))).size(),
              39);  // every other row once
    EXPECT_EQ(TextsOf(report, 1).at(0), QStringLiteral("H0"));

    report.Style().SetFixedRows(false);  // the fixed row prints once, as an ordinary first row
    // Preparing again replaces the earlier pages: the single H0 expected here would otherwise be
    // joined by those of the first run.
    report.Prepare();
    EXPECT_EQ(test::PageTexts(report).filter(QRegularExpression(QStringLiteral(" H0$"))),
              (QStringList{"0:0 H0"}));
}

TEST_F(PrintGrids, StringGridLinesAndAlternateFills) {
    TFakeStringGrid grid(2, 3);
    TKvPrintStringGrid report;
    Quiet(report);
    report.SetStringGrid(&grid);
    report.Style().SetRowStyle(TKlvRowStyle::rsMaple);
    report.Prepare();
    const auto items = RecordedItems(report.Pages(0)->Data());
    EXPECT_EQ(TextsOf(report, 0), (QStringList{"H0", "H1", "r1c0", "r1c1", "r2c0", "r2c1"}));
    // Rows 0, 1, 2: even rows in the odd colour, odd rows in the even colour.
    QList<uint32_t> colours;
    for (const auto& f : OfKind(items, TRecordedKind::rkFill)) colours << f.Color;
    EXPECT_EQ(colours, (QList<uint32_t>{0xA8D8EB, 0x48A8C8, 0xA8D8EB}));
    // Horizontal lines only (the grid shows no vertical ones): the top line and one per row.
    const auto lines = OfKind(items, TRecordedKind::rkLine);
    EXPECT_EQ(lines.size(), 4u);
    // Equal Y at both ends means the line is horizontal.
    for (const auto& l : lines) EXPECT_EQ(l.Y, l.Y2);
}

TEST_F(PrintGrids, ListViewCaptionsRepeatAndItsFirstColumnStaysOnEveryStrip) {
    TFakeListView view;
    // Name and City take 100 + 77 = 177 pixels; Note would bring that to 477, past the small
    // page's width, so it moves to a second strip. There Name is repeated beside it: 100 + 300 =
    // 400.
    view.Columns = {{QStringLiteral("Name"), 100, TAlignment::taLeftJustify},
                    {QStringLiteral("City"), 0, TAlignment::taLeftJustify},  // as wide as shown: 77
                    {QStringLiteral("Note"), 300, TAlignment::taRightJustify}};
    view.Items = {
        {QStringLiteral("Ann"), {QStringLiteral("Oslo"), QStringLiteral("first")}},
        {QStringLiteral("Bob"), {QStringLiteral("Rome")}}};  // fewer sub-items: an empty cell
    TKvPrintListView report;
    Quiet(report);
    report.SetListView(&view);
    report.Prepare();
    ASSERT_EQ(report.Columns().size(), 3u);
    EXPECT_EQ(report.Columns()[1].Width, 77);
    EXPECT_EQ(report.Columns()[2].Alignment, TAlignment::taRightJustify);
    EXPECT_EQ(report.NumBars(), 2);
    // The number after the colon is the strip. Each strip lists its captions and then its rows,
    // and Bob's absent Note leaves no text at all, so the list ends with his name.
    EXPECT_EQ(test::PageTexts(report),
              (QStringList{"0:0 Name", "0:0 City", "0:0 Ann", "0:0 Oslo", "0:0 Bob", "0:0 Rome",
                           "0:1 Name", "0:1 Note", "0:1 Ann", "0:1 first", "0:1 Bob"}));
}

TEST_F(PrintGrids, MissingSourcesFailNamingTheProperty) {
    TKvPrintStringGrid grid;
    Quiet(grid);
    TKvPrintListView view;
    Quiet(view);
    try {
        grid.Prepare();
        // Reached only when Prepare returns without throwing.
        ADD_FAILURE();
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Property StringGrid wasn't specified."));
    }
    try {
        view.Prepare();
        ADD_FAILURE();
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Property ListView wasn't specified."));
    }
    TComponent notAGrid;
    // A component without the grid interface raises no error here; the property simply reads back
    // as null.
    grid.SetStringGrid(&notAGrid);
    EXPECT_EQ(grid.StringGrid(), nullptr);
    {
        // The inner scope destroys the grid while the report still refers to it.
        TFakeStringGrid gone(1, 1);
        grid.SetStringGrid(&gone);
        EXPECT_EQ(grid.StringGrid(), &gone);
    }
    EXPECT_EQ(grid.StringGrid(), nullptr);  // forgotten when destroyed
}

TEST_F(PrintGrids, AnEmptyGridGivesNoPages) {
    // FixedRows stays 1 here, so the grid claims more fixed rows than it has rows.
    TFakeStringGrid grid(0, 0);
    TKvPrintStringGrid report;
    Quiet(report);
    report.SetStringGrid(&grid);
    report.Prepare();
    EXPECT_EQ(report.PageCount(), 0);
}

}  // namespace
}  // namespace klv
