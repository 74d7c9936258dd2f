/*
 * Prepares TKvPrintData reports over small in-memory datasets and checks what was recorded on
 * their pages. The fixture wires a dataset and a report with a two-line header; a test adds rows
 * with Rows, changes settings, calls Prepare and reads the pages back as texts or as drawn items
 * with coordinates. Settings have to be made before Prepare, since the pages are recorded there.
 * Texts come in drawing order: the header line, the footer, the title line, the column titles and
 * then the records, so many tests skip the first three texts, or more to pass the column titles as
 * well.
 */
#include "auto/KvPrintData.h"

#include "export/ExportRegistry.h"
#include "export/ExportTo.h"
#include "export/ExportToText.h"
#include "platform/core/Exception.h"
#include "platform/data/MemoryDataSet.h"
#include "platform/gfx/Bitmap.h"
#include "tests/auto/AutoTestSupport.h"

#include <gtest/gtest.h>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace klv {
namespace {

using test::OfKind;
using test::RecordedItems;
using test::TextsOf;
using test::TRecordedKind;

// A grid over a dataset, as the windows library's data grid answers for itself.
class TFakeGrid : public TComponent, public IKvDataGrid {
public:
    // The answers come straight from the public fields below, so a test shapes the grid by
    // assigning them before it prepares the report.
    TDataSet* GridDataSet() const override { return Data; }
    std::vector<TKvGridColumn> GridColumns() const override { return Columns; }
    int GridFixedCols() const override { return FixedCols; }
    bool GridShowsTitles() const override { return Titles; }
    bool GridRowLines() const override { return true; }
    bool GridColLines() const override { return true; }
    std::vector<TBookmark> GridSelectedRows() const override { return Selected; }

    // Not owned: the test keeps the dataset alive for as long as the grid is used.
    TDataSet* Data = nullptr;
    std::vector<TKvGridColumn> Columns;
    int FixedCols = 1;
    bool Titles = true;
    std::vector<TBookmark> Selected;
};

class PrintData : public ::testing::Test {
protected:
    PrintData() {
        // Expressions refer to the dataset by this name, as in Data.Amount in the highlight test.
        Data.SetName(QStringLiteral("Data"));
        Data.AddField(QStringLiteral("Name"), TFieldType::ftString, 8);
        Data.AddField(QStringLiteral("Amount"), TFieldType::ftFloat).SetDisplayWidth(6);
        Data.AddField(QStringLiteral("Grp"), TFieldType::ftString, 2);
        Report.SetAnimatedStatus(false);
        Report.SetColumnSource(TColumnSource::csDataSet);
        Report.SetDataSet(&Data);
        Report.Header().Clear();
        // %A prints this line on every page, %L aligns it left and %FB draws a line below it. The
        // next line has no %A and so prints only once.
        Report.Header().Add(QStringLiteral("%A%LList%FB"));
        Report.Header().Add(QStringLiteral("Title"));
    }
    // Values go in the order in which the constructor added the fields. The dataset is opened even
    // for an empty list, which lets a test call Rows({}) and then append records in a loop.
    void Rows(std::initializer_list<std::tuple<const char*, double, const char*>> rows) {
        for (const auto& [name, amount, group] : rows)
            Data.AppendRecord({Variant(QString::fromLatin1(name)), Variant(amount),
                               Variant(QString::fromLatin1(group))});
        Data.Open();
    }
    // Gives every stored page as "page:bar text" with both numbers counted from 0, so a filter can
    // pick out one page or strip. Tests that need the bare texts ignore the result and call
    // TextsOf.
    QStringList Prepare() {
        Report.Prepare();
        return test::PageTexts(Report);
    }

    // Declared first, so it exists before Report is constructed and is destroyed after it. In the
    // same way Data outlives Report, which is given a pointer to it.
    test::TScopedPrinter FPrinter{test::SmallPagePrinter()};
    TMemoryDataSet Data;
    TKvPrintData Report;
};

TEST_F(PrintData, DefaultHeaderAndFooterFrameEveryPage) {
    Rows({{"Ann", 5, "A"}});
    // A report of its own is needed because the fixture has already replaced the default header of
    // Report.
    TKvPrintData fresh;
    fresh.SetAnimatedStatus(false);
    fresh.SetColumnSource(TColumnSource::csDataSet);
    fresh.SetDataSet(&Data);
    fresh.Prepare();
    const QStringList texts = TextsOf(fresh, 0);
    // Stops the test before texts[0] and the items below are read from a page with too few texts.
    ASSERT_GE(texts.size(), 3);
    // Date and time at the top left, then the footer page #1/Sheet1 at the bottom right, then
    // the blank title line, the column titles and the record.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("\\d.*\\d")).match(texts[0]).hasMatch())
        << texts[0].toStdString();
    EXPECT_EQ(texts.mid(1),
              (QStringList{"page #1/Sheet1", " ", "Name", "Amount", "Grp", "Ann", "5", "A"}));
    const auto items = RecordedItems(fresh.Pages(0)->Data());
    const auto date = OfKind(items, TRecordedKind::rkText).at(0);
    const auto footer = OfKind(items, TRecordedKind::rkText).at(1);
    EXPECT_EQ(date.X, 20);
    // 240 is the middle of the 480-pixel page, so a text that starts beyond it cannot be
    // left-aligned.
    EXPECT_GT(footer.X, 240);  // right-aligned
    EXPECT_GT(footer.Y, 400);  // at the bottom
    // The header's bevel: a line across the text area under the date.
    const auto lines = OfKind(items, TRecordedKind::rkLine);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0].X, 20);
    // 460 is the page width of 480 less the right margin of 20: the bevel spans the text area, not
    // just the date.
    EXPECT_EQ(lines[0].X2, 460);
    EXPECT_GT(lines[0].Y, date.Y);
}

TEST_F(PrintData, OnceOnlyLinesPrintAtTheStartAndEndOnly) {
    Report.Footer().Clear();
    Report.Footer().Add(QStringLiteral("%A%Cfoot %PN"));
    Report.Footer().Add(QStringLiteral("The end"));
    Rows({});
    for (int i = 0; i < 30; ++i)
        Data.AppendRecord({Variant(QStringLiteral("n%1").arg(i)), Variant(1.0), Variant("A")});
    const QStringList texts = Prepare();
    // The checks below rely on 30 records filling exactly two pages; with another page size or
    // font the row count has to be chosen again.
    ASSERT_EQ(Report.PageCount(), 2);
    // The blank before the word ties the match to the start of a text, right after the page:bar
    // prefix.
    EXPECT_EQ(texts.filter(QStringLiteral(" Title")), (QStringList{"0:0 Title"}));
    EXPECT_EQ(texts.filter(QStringLiteral(" The end")), (QStringList{"1:0 The end"}));
    // The prefix counts pages from 0 while %PN counts from 1, so the second page reads 1:0 foot 2.
    EXPECT_EQ(texts.filter(QStringLiteral(" foot")), (QStringList{"0:0 foot 1", "1:0 foot 2"}));
    EXPECT_EQ(texts.filter(QStringLiteral(" List")).size(), 2);
    // Titles repeat on the new page, and every record is printed once.
    EXPECT_EQ(texts.filter(QStringLiteral(" Name")).size(), 2);
    // Matches n0 to n29 at the end of the entry. A record lost or printed twice at the page break
    // would change the count.
    EXPECT_EQ(texts.filter(QRegularExpression(QStringLiteral(" n\\d+$"))).size(), 30);
}

TEST_F(PrintData, WithoutFixedRowsTitlesPrintOnTheFirstPageOnly) {
    Report.Style().SetFixedRows(false);
    Rows({});
    for (int i = 0; i < 30; ++i)
        Data.AppendRecord({Variant(QStringLiteral("n%1").arg(i)), Variant(1.0), Variant("A")});
    const QStringList texts = Prepare();
    ASSERT_EQ(Report.PageCount(), 2);
    // The records still run on to the second page; only the column titles are missing there.
    EXPECT_EQ(texts.filter(QStringLiteral(" Name")), (QStringList{"0:0 Name"}));
}

TEST_F(PrintData, RecordNumbersAndAlternateRowColours) {
    // Puts a column of its own before the three fields. It has no title, so the titles start with
    // Name while each record starts with its number.
    Report.SetPrintRecNo(TPrintRecNo::rnFirstCol);
    Report.Style().SetRowStyle(TKlvRowStyle::rsBrick);
    Rows({{"Ann", 1, "A"}, {"Bob", 2, "A"}, {"Cid", 3, "B"}});
    Prepare();
    EXPECT_EQ(TextsOf(Report, 0).mid(3), (QStringList{"Name", "Amount", "Grp", "1", "Ann", "1", "A",
                                                      "2", "Bob", "2", "A", "3", "Cid", "3", "B"}));
    // Records 1 and 3 in the even colour, 2 in the odd one, each across the table.
    QList<uint32_t> colours;
    for (const auto& fill : OfKind(RecordedItems(Report.Pages(0)->Data()), TRecordedKind::rkFill)) {
        colours << fill.Color;
        EXPECT_EQ(fill.X, 20);
        // Column positions count from the left edge of the text area, so 20 is added to get the
        // place on the page.
        EXPECT_EQ(fill.X2,
                  20 + Report.Columns().back().Position + Report.Columns().back().Width + 2);
    }
    EXPECT_EQ(colours, (QList<uint32_t>{0xA0BFBF, 0xCFDFDF, 0xA0BFBF}));
    // Three fields and the number column, which belongs to no field and therefore has an empty
    // FieldName.
    ASSERT_EQ(Report.Columns().size(), 4u);
    EXPECT_TRUE(Report.Columns()[0].FieldName.isEmpty());
    EXPECT_EQ(Report.Columns()[0].Alignment, TAlignment::taRightJustify);
}

TEST_F(PrintData, TotalsPrintUnderTheirGroupAndAtTheEnd) {
    auto* group = Report.Calculations().Add();
    group->SetFieldName(QStringLiteral("Amount"));
    group->Calculation().SetCalcType(TCalcType::ctSum);
    // This total starts again whenever Grp changes. The second calculation sets no reset type and
    // runs over all records.
    group->Calculation().SetResetType(TResetType::rtEndGroup);
    group->Calculation().SetResetGroup(QStringLiteral("Grp"));
    group->SetFieldColNum(1);
    // Caption and value share column 1, so they print as one text, Sum 3. The other total has its
    // caption in column 0 and its value in column 2, which gives two texts.
    group->SetCaptionColNum(1);
    group->SetCaption(QStringLiteral("Sum "));
    auto* all = Report.Calculations().Add();
    all->SetFieldName(QStringLiteral("Amount"));
    all->Calculation().SetCalcType(TCalcType::ctSum);
    all->SetFieldColNum(2);
    all->SetCaptionColNum(0);
    all->SetCaption(QStringLiteral("All"));
    Rows({{"Ann", 1, "A"}, {"Bob", 2, "A"}, {"Cid", 4, "B"}});
    Prepare();
    // Group A closes with 1 + 2 = 3 before Cid is printed. At the end the total of group B, 4, and
    // the grand total, 1 + 2 + 4 = 7, come out in column order: All, Sum 4, 7.
    EXPECT_EQ(TextsOf(Report, 0).mid(6), (QStringList{"Ann", "1", "A", "Bob", "2", "A", "Sum 3",
                                                      "Cid", "4", "B", "All", "Sum 4", "7"}));
    // The group name was set as Grp and reads back in capitals, so code that compares it must not
    // expect the original spelling.
    EXPECT_EQ(Report.Calculations().Items(0)->Calculation().ResetGroup(), QStringLiteral("GRP"));
}

TEST_F(PrintData, WideTablesPrintInStripsWithFixedColumnsRepeated) {
    TMemoryDataSet wide;
    for (const char* name : {"First", "Second", "Third"})
        wide.AddField(QString::fromLatin1(name), TFieldType::ftString, 20);
    wide.AppendRecord({Variant("a1"), Variant("b1"), Variant("c1")});
    wide.AppendRecord({Variant("a2"), Variant("b2"), Variant("c2")});
    wide.Open();
    Report.SetDataSet(&wide);
    // The number column is repeated on each strip, so a row can still be identified when its
    // fields are spread over several strips.
    Report.SetPrintRecNo(TPrintRecNo::rnFirstColOnEachBar);
    const QStringList texts = Prepare();
    // Each 20-character field takes a strip of its own beside the record number.
    EXPECT_EQ(Report.NumBars(), 3);
    // Every strip runs over all records with the record numbers repeated.
    EXPECT_EQ(texts.filter(QRegularExpression(QStringLiteral("^0:1 "))).mid(3),
              (QStringList{"0:1 Second", "0:1 1", "0:1 b1", "0:1 2", "0:1 b2"}));
    // The four matches are the numbers 1 and 2 and the values c1 and c2; the header, title and
    // footer texts of this strip end in other characters.
    EXPECT_EQ(texts.filter(QRegularExpression(QStringLiteral("^0:2 .*[c12]$"))).size(), 4);
    EXPECT_EQ(texts.filter(QStringLiteral(" Title")).size(), 3);  // once per strip
    // Generation ends with the current strip set back to the first.
    EXPECT_EQ(Report.intCurBar, 0);
}

TEST_F(PrintData, AutoFitEndsTheLastColumnAtTheRightMargin) {
    Report.SetAutoFit(true);
    Rows({{"Ann", 1, "A"}});
    Prepare();
    const TColumnInfo& last = Report.Columns().back();
    // The text area is 460 - 20 = 440 pixels wide and positions start at its left edge, so the
    // last column and its gap end exactly at the right margin.
    EXPECT_EQ(last.Position + last.Width + Report.GapHorizontal(), 440);
}

TEST_F(PrintData, BlankIfZeroLeavesZeroAmountsAndDatesEmpty) {
    TMemoryDataSet data;
    data.AddField(QStringLiteral("Amount"), TFieldType::ftFloat);
    data.AddField(QStringLiteral("Day"), TFieldType::ftDate);
    data.AppendRecord({Variant(0.0), Variant(TDateTime(0.0))});
    data.AppendRecord({Variant(2.5), Variant(TDateTime(1.0))});
    data.Open();
    Report.SetDataSet(&data);
    Report.SetBlankIfZero(true);
    Prepare();
    const QStringList texts = TextsOf(Report, 0);
    EXPECT_EQ(texts.filter(QStringLiteral("2.5")).size(), 1);
    // TextsOf gives texts without a prefix, so the anchored pattern finds only a cell that reads 0
    // and not a zero inside another text.
    EXPECT_EQ(texts.filter(QRegularExpression(QStringLiteral("^0$"))).size(), 0);
}

TEST_F(PrintData, GridColumnsAndSelectedRecordsUpToAnEmptyBookmark) {
    Rows({{"Ann", 1, "A"}, {"Bob", 2, "A"}, {"Cid", 3, "B"}});
    TFakeGrid grid;
    grid.Data = &Data;
    TKvGridColumn name;
    name.FieldName = QStringLiteral("Name");
    name.TitleCaption = QStringLiteral("Who");
    name.Width = 120;
    TKvGridColumn hidden;
    hidden.FieldName = QStringLiteral("Amount");
    // A hidden column gets no place in the report: two columns remain of the three.
    hidden.Visible = false;
    TKvGridColumn group;
    // No caption is given, so the field name Grp serves as the title.
    group.FieldName = QStringLiteral("Grp");
    grid.Columns = {name, hidden, group};
    // Bookmarks are taken at the current record, so the cursor goes to the last record for Cid and
    // then back to the first for Ann. It is on record 1 when generation starts.
    Data.Last();
    const TBookmark third = Data.GetBookmark();
    Data.First();
    grid.Selected = {third, TBookmark(), Data.GetBookmark()};
    Report.SetColumnSource(TColumnSource::csDBGrid);
    Report.SetDBGrid(&grid);
    Report.SetSelectedRecord(true);
    Prepare();
    // The empty bookmark ends the selection: the first record is never reached.
    EXPECT_EQ(TextsOf(Report, 0).mid(3), (QStringList{"Who", "Grp", "Cid", "B"}));
    ASSERT_EQ(Report.Columns().size(), 2u);
    EXPECT_EQ(Report.Columns()[0].Width, 120);
    EXPECT_EQ(Data.RecNo(), 1);  // back where generation found it

    grid.Selected.clear();  // nothing selected: titles, header and footer only
    // Preparing again starts over: the page read below holds nothing from the first run.
    Prepare();
    EXPECT_EQ(TextsOf(Report, 0).mid(3), (QStringList{"Who", "Grp"}));
}

TEST_F(PrintData, MissingSourcesAndClosedDatasetsFailBeforeAnyPage) {
    Rows({{"Ann", 1, "A"}});
    const struct {
        // Breaks one thing in a report that is otherwise ready. The last case closes the fixture's
        // own dataset, which stays closed for any case added after it.
        std::function<void(TKvPrintData&)> Set;
        const char* Message;
    } cases[] = {
        {[](TKvPrintData& r) { r.SetDataSet(nullptr); }, "Property DataSet wasn't specified."},
        {[](TKvPrintData& r) { r.SetColumnSource(TColumnSource::csDBGrid); },
         "Property DBGrid wasn't specified."},
        {[this](TKvPrintData&) { Data.Close(); }, "Dataset is not active."},
    };
    for (const auto& c : cases) {
        // A new report for each case keeps one broken setting from reaching the next. It also
        // makes the page count below belong to this attempt alone.
        TKvPrintData report;
        report.SetAnimatedStatus(false);
        report.SetColumnSource(TColumnSource::csDataSet);
        report.SetDataSet(&Data);
        c.Set(report);
        try {
            report.Prepare();
            ADD_FAILURE() << "no error for " << c.Message;
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message(), QString::fromLatin1(c.Message));
        }
        EXPECT_EQ(report.PageCount(), 0) << c.Message;
    }
}

TEST_F(PrintData, HighlightsFillTheCellsWhoseConditionHolds) {
    auto* rule = Report.HighLights().Add();
    // Holds for Bob (5) and not for Ann (1). No row style is set, so the fills on the page come
    // from this rule alone.
    rule->SetExpression(QStringLiteral("Data.Amount > 3"));
    rule->SetColor(clRed);
    Rows({{"Ann", 1, "A"}, {"Bob", 5, "A"}});
    Prepare();
    const auto fills = OfKind(RecordedItems(Report.Pages(0)->Data()), TRecordedKind::rkFill);
    ASSERT_EQ(fills.size(), 3u);  // Bob's three cells
    for (const auto& f : fills) EXPECT_EQ(f.Color, uint32_t(clRed));
}

TEST_F(PrintData, MacroCharacterChangeRewritesTheLines) {
    TKvPrintData fresh;
    // The default lines are already in place and are rewritten with the new character; otherwise
    // their % macros would turn into plain text.
    fresh.SetMacroChar(u'$');
    EXPECT_TRUE(fresh.Footer().Strings(0).startsWith(QStringLiteral("$A$R")));
    EXPECT_EQ(fresh.Header().Strings(0), QStringLiteral("$A$L$DT$FB"));
}

TEST_F(PrintData, HeaderPictureTakesTheTopOfThePageAndEndsTheLinesText) {
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("logo.bmp"));
    TBitmap logo;
    // 60 pixels high: starting at the top margin of 20, the picture ends at 80, the value checked
    // below.
    logo.SetSize(40, 60);
    logo.SaveToFile(file);
    Report.Header().Clear();
    Report.Header().Add(QStringLiteral("%A%IT ") + file);
    Report.Header().Add(QStringLiteral("%Anever shown"));
    Rows({{"Ann", 1, "A"}});
    Prepare();
    const auto items = RecordedItems(Report.Pages(0)->Data());
    const auto pictures = OfKind(items, TRecordedKind::rkPicture);
    ASSERT_EQ(pictures.size(), 1u);
    EXPECT_EQ(pictures[0].Y, 20);
    EXPECT_EQ(pictures[0].Y2, 80);  // the picture's height: no text line came first
    EXPECT_EQ(TextsOf(Report, 0).filter(QStringLiteral("never")).size(), 0);
    // The table starts below the picture.
    for (const auto& text : OfKind(items, TRecordedKind::rkText)) {
        if (text.Text == QStringLiteral("Name")) {
            EXPECT_GE(text.Y, 80);
        }
    }
}

TEST_F(PrintData, GraphicFieldsStretchIntoTheirCellsAndUnreadableOnesTakeNoRoom) {
    // A 2 x 1 black 24-bit BMP without a resolution: every byte is below 0x80, so the memory
    // dataset's text cell keeps the file as it is.
    QByteArray bmp(
        "BM\x3e\0\0\0\0\0\0\0\x36\0\0\0"              // file header: size 62, bits at 54
        "\x28\0\0\0\x02\0\0\0\x01\0\0\0\x01\0\x18\0"  // 40-byte header, 2 x 1, 24 bits
        "\0\0\0\0\x08\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0",
        54);
    // The length given to the constructor above matters because the data holds zero bytes, and a
    // plain C string would end at the first one. These 8 bytes bring the file to its 62.
    bmp.append(8, '\0');  // one row: two black pixels and two bytes of padding
    TMemoryDataSet data;
    data.AddField(QStringLiteral("Name"), TFieldType::ftString, 4);
    data.AddField(QStringLiteral("Pic"), TFieldType::ftGraphic);
    data.AppendRecord({Variant("a"), Variant(QString::fromLatin1(bmp))});
    data.AppendRecord({Variant("b"), Variant("not a picture")});
    data.AppendRecord({Variant("c"), Variant::Null()});
    data.Open();
    Report.SetDataSet(&data);
    Prepare();
    const auto items = RecordedItems(Report.Pages(0)->Data());
    const auto pictures = OfKind(items, TRecordedKind::rkPicture);
    // Only the first record gives a picture. The unreadable value and the null print neither a
    // picture nor a text, and neither stops the report.
    ASSERT_EQ(pictures.size(), 1u);
    const TColumnInfo& column = Report.Columns().at(1);
    EXPECT_EQ(pictures[0].X2 - pictures[0].X, column.Width);
    // Its row is as high as the picture scaled to the column's width; the others are text rows.
    EXPECT_GE(pictures[0].Y2 - pictures[0].Y, column.Width / 2 - 1);
    EXPECT_EQ(TextsOf(Report, 0).mid(5), (QStringList{"a", "b", "c"}));
}

TEST_F(PrintData, DrawTextHookMayReplaceOrSuppressTexts) {
    // The hook gets the text by reference, so what it assigns is what gets drawn, and clearing
    // drawDefault leaves the text out altogether. It is called for other texts of the page as
    // well, so it compares the text first.
    Report.OnDrawText = [](TCanvas&, QString& text, TRect&, unsigned&, int& height,
                           bool& drawDefault) {
        if (text == QStringLiteral("Bob")) {
            drawDefault = false;
            height = 0;
        }
        if (text == QStringLiteral("Ann")) text = QStringLiteral("ANN");
    };
    Rows({{"Ann", 1, "A"}, {"Bob", 2, "A"}});
    Prepare();
    const QStringList texts = TextsOf(Report, 0);
    EXPECT_EQ(texts.filter(QStringLiteral("ANN")).size(), 1);
    EXPECT_EQ(texts.filter(QStringLiteral("Bob")).size(), 0);
}

TEST_F(PrintData, AutoFitColumnWidthTakesTheWidestValue) {
    Report.SetAutoFitColumnWidth(true);
    Rows({{"i", 1, "A"}, {"WWWWWW", 2, "A"}});
    Prepare();
    TMetafile scratch;
    TMetafileCanvas canvas(scratch, nullptr, QString(), QString());
    // The expected width is measured with the report's own font, so the check holds whichever font
    // the machine supplies.
    canvas.SetFont(Report.Font());
    // The width is that of the widest text in pixels, without the gap, and not one worked out from
    // the field's size of 8 characters.
    EXPECT_EQ(Report.Columns().at(0).Width, canvas.TextWidth(QStringLiteral("WWWWWW")));
}

TEST_F(PrintData, ExportsThroughTheTextFilter) {
    Rows({{"Ann", 1, "A"}, {"Bob", 2, "B"}});
    Prepare();
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("list.txt"));
    // Exports the pages already prepared, so Prepare has to come first. The directory removes
    // itself with its files at the end of the test, so the result is read back before that.
    ExportTo(Report, file, false, {QStringLiteral("1")}, &TKlvExportToText::StaticClassInfo());
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString text = QString::fromLatin1(f.readAll());
    for (const char* expected : {"List", "Name", "Ann", "Bob", "page #1/Sheet1"})
        EXPECT_TRUE(text.contains(QString::fromLatin1(expected))) << expected << "\n"
                                                                  << text.toStdString();
}

}  // namespace
}  // namespace klv
