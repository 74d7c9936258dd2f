// The cell-writing driver: the writer calls per file, row and cell.

#include "export/ExportToSpreadsheet.h"
#include "tests/export/ExportTestSupport.h"

#include <gtest/gtest.h>
#include <QTemporaryDir>

namespace klv {
namespace {

using test::TEmfBuilder;

// Writes one line per writer call into the file.
class TTraceWriter : public TKlvExportToSpreadsheet {
public:
    // Index of the WriteData call that throws, counted from 0 over the whole file; -1 never
    // matches, so no cell fails.
    int FailAtCell = -1;
    // Set by WriteFileEnd, so a test can tell that the call came even when the written file does
    // not survive.
    bool Ended = false;

    void WriteFileBegin() override { WriteString(QStringLiteral("begin\n")); }
    void WriteFileEnd() override {
        Ended = true;
        WriteString(QStringLiteral("end\n"));
    }
    void WriteDimensions(uint16_t rows, uint16_t cols) override {
        WriteString(QStringLiteral("dims %1x%2\n").arg(rows).arg(cols));
    }
    void WriteRowStart() override { WriteString(QStringLiteral("row\n")); }
    void WriteRowEnd() override { WriteString(QStringLiteral("/row\n")); }
    void WriteData(TSpreadsheetCellType type, const TKlvMFERecord* piece, int32_t row, int32_t col,
                   QString& value, TAlignment alignment, TColor back) override {
        // The count goes up before the throw and nothing is traced for the failing cell: with
        // FailAtCell 1 the first cell is written and the second raises EWriteError.
        if (FCells++ == FailAtCell) throw EWriteError(QStringLiteral("cell failed"));
        // A null piece is traced as " pad", which tells a cell with no record behind it from a
        // blank cell that has one. The number after "a" is the TAlignment ordinal.
        WriteString(QStringLiteral("%1 %2,%3 '%4' a%5 %6%7\n")
                        .arg(type == TSpreadsheetCellType::ctString ? "str" : "blank")
                        .arg(row)
                        .arg(col)
                        .arg(value)
                        .arg(int(alignment))
                        .arg(back, 6, 16, QLatin1Char('0'))
                        .arg(piece ? "" : " pad"));
    }

private:
    int FCells = 0;
};

QString Trace(const TEmfBuilder& page) {
    return QString::fromLatin1(test::ExportedBytes<TTraceWriter>(page));
}

// Background and alignment change after A, so A keeps white and a0 while B and C get 00ff00 and
// a1. The cell missing after C comes with a null piece, white and a0, not with the state then in
// force.
TEST(SpreadsheetDriver, WritesEveryCellRowByRowAndPadsTheLastRow) {
    TEmfBuilder page;
    page.TextAt(100, 10, QStringLiteral("A"));
    page.U32(TEmfRecordType::EMR_SETBKCOLOR, 0x00FF00);
    page.U32(TEmfRecordType::EMR_SETTEXTALIGN, 2);
    page.TextAt(300, 10, QStringLiteral("B"));
    page.TextAt(100, 40, QStringLiteral("C"));
    EXPECT_EQ(Trace(page),
              QStringLiteral("begin\ndims 2x2\n"
                             "row\nstr 0,0 'A' a0 ffffff\nstr 0,1 'B' a1 00ff00\n/row\n"
                             "row\nstr 1,0 'C' a1 00ff00\nblank 1,1 '' a0 ffffff pad\n/row\n"
                             "end\n"));
}

// The hole lies before D here, not after the last text, so cell 1,0 has a piece and its line shows
// no " pad".
TEST(SpreadsheetDriver, FillerCellsAreBlankCellsWithTheirPiece) {
    TEmfBuilder page;
    page.TextAt(100, 10, QStringLiteral("A"));
    page.TextAt(300, 10, QStringLiteral("B"));
    page.TextAt(300, 40, QStringLiteral("D"));
    EXPECT_EQ(Trace(page),
              QStringLiteral("begin\ndims 2x2\n"
                             "row\nstr 0,0 'A' a0 ffffff\nstr 0,1 'B' a0 ffffff\n/row\n"
                             "row\nblank 1,0 '' a0 ffffff\nstr 1,1 'D' a0 ffffff\n/row\n"
                             "end\n"));
}

TEST(SpreadsheetDriver, APageWithoutTextsGivesDimensionsOneByZeroAndNoCell) {
    TEmfBuilder page;
    // A text of blanks makes no piece, so the grid stays empty; the row count is still 1 although
    // no row is written.
    page.TextAt(100, 10, QStringLiteral("   "));
    EXPECT_EQ(Trace(page), QStringLiteral("begin\ndims 1x0\nend\n"));
}

TEST(SpreadsheetDriver, PiecesOfAGridWithoutColumnsEachTakeARowOfTheirOwn) {
    QImage image(2, 2, QImage::Format_RGB32);
    image.fill(Qt::red);
    TEmfBuilder page;
    page.BitBlt({100, 10, 101, 11}, &image);
    page.BitBlt({100, 50, 101, 51}, &image);
    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("grid.out"));
    TTraceWriter writer;
    // The writer is set up by hand because Trace() takes only a page and could not ask for
    // pictures.
    writer.SetRecordKinds({TKlvMFERecordKind::rkPicture});
    const TMetafile mf = page.Metafile();
    writer.SaveMetafileToFile(&mf, name);
    EXPECT_EQ(QString::fromLatin1(test::ReadAll(name)),
              QStringLiteral("begin\ndims 2x0\nrow\nblank 0,0 '' a0 ffffff\n/row\nrow\nblank 1,0 "
                             "'' a0 ffffff\n/row\nend\n"));
}

// A trace writer for a format without a 16-bit row count.
class TUnlimitedTraceWriter : public TTraceWriter {
protected:
    // Lifts the row limit only; WriteDimensions still takes a uint16_t, so the count it gets has
    // to be held to 65535.
    bool HasSixteenBitDimensions() const override { return false; }
};

TEST(SpreadsheetDriver, MoreThan65535RowsFailOnlyWhereTheFormatCountsThemIn16Bits) {
    TEmfBuilder page;
    // Rows 10 apart get indexes 0 to 65535, one row more than 16 bits can count.
    for (int row = 0; row < 65536; ++row) page.TextAt(100, 10 * row, QStringLiteral("r"));
    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("grid.out"));
    const TMetafile mf = page.Metafile();
    TTraceWriter limited;
    EXPECT_THROW(limited.SaveMetafileToFile(&mf, name), ERangeError);
    TUnlimitedTraceWriter unlimited;
    unlimited.SaveMetafileToFile(&mf, name);
    const QByteArray trace = test::ReadAll(name);
    EXPECT_TRUE(trace.startsWith("begin\ndims 65535x1\nrow\n")) << trace.left(40).toStdString();
    EXPECT_TRUE(trace.endsWith("str 65535,0 'r' a0 ffffff\n/row\nend\n"));
}

TEST(SpreadsheetDriver, CellTextsAreCutTo255Characters) {
    TEmfBuilder page;
    page.TextAt(100, 10, QString(300, QLatin1Char('x')));
    // The quotes on both sides make the length exact: a cell of 254 or 256 characters would not
    // match.
    EXPECT_TRUE(Trace(page).contains(QStringLiteral("'%1'").arg(QString(255, QLatin1Char('x')))));
}

TEST(SpreadsheetDriver, AFailedCellStillEndsTheFileAndKeepsThePreviousFile) {
    TEmfBuilder page;
    page.TextAt(100, 10, QStringLiteral("A"));
    page.TextAt(300, 10, QStringLiteral("B"));
    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("grid.out"));
    QFile old(name);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old contents");
    old.close();
    TTraceWriter writer;
    // Cell 0 succeeds first, so the export fails with output already under way, and the old file
    // must outlive that partial output.
    writer.FailAtCell = 1;
    const TMetafile mf = page.Metafile();
    EXPECT_THROW(writer.SaveMetafileToFile(&mf, name), EWriteError);
    EXPECT_TRUE(writer.Ended);
    EXPECT_EQ(test::ReadAll(name), QByteArray("old contents"));
}

}  // namespace
}  // namespace klv
