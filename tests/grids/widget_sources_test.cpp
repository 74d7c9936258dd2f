/*
 * Prints Qt widgets through the automatic reports and checks the texts and column settings of the
 * prepared pages. A widget is filled and given to the report, directly or through an adapter, and
 * Prepare() then builds the pages that TextsOf reads. The remaining tests cover a grid that dies
 * before its report, a report shown in the preview, and file dialog filters.
 */
#include "auto/KvPrintData.h"
#include "auto/KvPrintGrids.h"
#include "controls/WidgetOpenFile.h"
#include "grids/KvDBGrid.h"
#include "grids/KvListViewAdapter.h"
#include "grids/KvStringGridAdapter.h"
#include "platform/data/MemoryDataSet.h"
#include "preview/PagePreview.h"
#include "tests/auto/AutoTestSupport.h"

#include <gtest/gtest.h>
#include <QHeaderView>
#include <QImage>

namespace klv {
namespace {

using test::TextsOf;

// Clears header and footer so that the page texts come from the table alone; it must run before
// Prepare(). As a template it fits each report type used here.
template <class R>
void Quiet(R& report) {
    report.SetAnimatedStatus(false);
    report.Header().Clear();
    report.Footer().Clear();
}

class WidgetSources : public ::testing::Test {
protected:
    test::TScopedPrinter FPrinter{test::SmallPagePrinter()};
};

// The empty cell leaves no text, so the page has five texts and not six. The row count is 3
// because the header counts as one fixed row above two data rows.
TEST_F(WidgetSources, StringGridPrintsATableWidgetWithItsHeaderRow) {
    QTableWidget table(2, 2);
    table.setHorizontalHeaderLabels({QStringLiteral("Town"), QStringLiteral("People")});
    table.setItem(0, 0, new QTableWidgetItem(QStringLiteral("Oslo")));
    table.setItem(0, 1, new QTableWidgetItem(QStringLiteral("700000")));
    table.setItem(1, 0, new QTableWidgetItem(QStringLiteral("Bergen")));  // an empty cell beside it
    table.setColumnWidth(0, 150);
    TKvStringGridAdapter adapter(&table);
    EXPECT_EQ(adapter.GridRowCount(), 3);
    EXPECT_EQ(adapter.GridFixedRows(), 1);
    TKvPrintStringGrid report;
    Quiet(report);
    report.SetStringGrid(&adapter);
    report.Prepare();
    EXPECT_EQ(TextsOf(report, 0), (QStringList{"Town", "People", "Oslo", "700000", "Bergen"}));
    EXPECT_EQ(report.Columns().at(0).Width, 150);

    // The adapter follows the widget's present state: with the header hidden, row 0 is no longer
    // the titles but the first data row.
    table.horizontalHeader()->hide();  // no header: no fixed row
    EXPECT_EQ(adapter.GridRowCount(), 2);
    EXPECT_EQ(adapter.GridCell(0, 0), QStringLiteral("Oslo"));
}

// Bob fills one of three columns, so the page has 3 + 3 + 1 = 7 texts.
TEST_F(WidgetSources, ListViewPrintsATreeWidgetsColumnsAndItems) {
    QTreeWidget tree;
    tree.setHeaderLabels({QStringLiteral("Name"), QStringLiteral("Role"), QStringLiteral("Room")});
    tree.headerItem()->setTextAlignment(2, Qt::AlignRight);
    new QTreeWidgetItem(
        &tree, QStringList{QStringLiteral("Ann"), QStringLiteral("Lead"), QStringLiteral("12")});
    new QTreeWidgetItem(&tree, QStringList{QStringLiteral("Bob")});
    TKvListViewAdapter adapter(&tree);
    adapter.SetGridLines(true);
    TKvPrintListView report;
    Quiet(report);
    report.SetListView(&adapter);
    report.Prepare();
    EXPECT_EQ(TextsOf(report, 0),
              (QStringList{"Name", "Role", "Room", "Ann", "Lead", "12", "Bob"}));
    EXPECT_EQ(report.Columns().at(2).Alignment, TAlignment::taRightJustify);
}

// Rows are selected as 2 and then 0 and print in that order, Cid before Ann, while the unselected
// Bob is left out. The hidden field Secret takes no column. The header text set on the model does
// not replace the title Name.
TEST_F(WidgetSources, DataGridPrintsItsSelectedRowsWithItsTitles) {
    TMemoryDataSet data;
    data.AddField(QStringLiteral("Name"), TFieldType::ftString, 8);
    data.AddField(QStringLiteral("Secret"), TFieldType::ftString, 8).SetVisible(false);
    data.AddField(QStringLiteral("Amount"), TFieldType::ftFloat);
    for (const char* name : {"Ann", "Bob", "Cid"})
        data.AppendRecord({Variant(QString::fromLatin1(name)), Variant("x"), Variant(1.5)});
    data.Open();
    TKvDBGrid grid;
    grid.SetDataSet(&data);
    ASSERT_EQ(grid.model()->columnCount(), 2);  // the visible fields
    grid.model()->setHeaderData(0, Qt::Horizontal, QStringLiteral("ignored"));
    grid.selectionModel()->select(grid.model()->index(2, 0),
                                  QItemSelectionModel::Select | QItemSelectionModel::Rows);
    grid.selectionModel()->select(grid.model()->index(0, 0),
                                  QItemSelectionModel::Select | QItemSelectionModel::Rows);

    TKvPrintData report;
    Quiet(report);
    report.SetDBGrid(&grid);
    report.SetSelectedRecord(true);
    report.Prepare();
    EXPECT_EQ(TextsOf(report, 0), (QStringList{"Name", "Amount", "Cid", "1.5", "Ann", "1.5"}));
    EXPECT_EQ(report.Columns().at(0).Width, grid.columnWidth(0));
}

// The grid is destroyed first; the report must then return null and not keep the dead pointer.
TEST_F(WidgetSources, ReportsForgetADestroyedGrid) {
    TKvPrintData report;
    {
        TKvDBGrid grid;
        report.SetDBGrid(&grid);
        EXPECT_EQ(report.DBGrid(), static_cast<TComponent*>(&grid));
    }
    EXPECT_EQ(report.DBGrid(), nullptr);
}

TEST_F(WidgetSources, AnAutomaticReportShowsInThePreview) {
    QTableWidget table(40, 1);
    for (int r = 0; r < 40; ++r)
        table.setItem(r, 0, new QTableWidgetItem(QStringLiteral("row %1").arg(r)));
    TKvStringGridAdapter adapter(&table);
    TKvPrintStringGrid report;
    report.SetAnimatedStatus(false);
    report.SetStringGrid(&adapter);
    report.Prepare();
    ASSERT_GE(report.PageCount(), 2);
    TKlvPagePreview preview;
    preview.resize(400, 400);
    preview.SetReport(&report);
    preview.SetPageNumber(2);
    EXPECT_EQ(preview.PageNumber(), 2);
    const QImage shot = preview.grab().toImage();
    bool inked = false;
    // Looks at every second pixel in both directions and stops at the first one darker than gray
    // level 100, which shows that something was drawn.
    for (int y = 0; y < shot.height() && !inked; y += 2)
        for (int x = 0; x < shot.width() && !inked; x += 2) inked = qGray(shot.pixel(x, y)) < 100;
    EXPECT_TRUE(inked);
}

// The platform text alternates captions and patterns, divided by "|". Semicolons in a pattern
// become blanks, and "*.*" becomes "*", which in Qt also matches names without a dot. A text
// without "|" gives no filter.
TEST(WidgetOpenFile, PlatformFiltersBecomeQtNameFilters) {
    EXPECT_EQ(QtNameFilters(QStringLiteral("All files (*.*)|*.*")),
              (QStringList{"All files (*.*) (*)"}));
    EXPECT_EQ(QtNameFilters(QStringLiteral("Texts|*.txt;*.log|Any|*")),
              (QStringList{"Texts (*.txt *.log)", "Any (*)"}));
    EXPECT_TRUE(QtNameFilters(QStringLiteral("no pattern")).isEmpty());
}

}  // namespace
}  // namespace klv
