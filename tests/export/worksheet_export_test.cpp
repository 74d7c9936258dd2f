// The worksheet writers (XLS, WK1, WQ1): their records byte for byte, on one-cell fixtures and
// on single writer calls.

#include "export/ExportToWK1.h"
#include "export/ExportToWQ1.h"
#include "export/ExportToXLS.h"
#include "tests/export/ExportTestSupport.h"

#include <gtest/gtest.h>
#include <QBuffer>

namespace klv {
namespace {

using test::TEmfBuilder;
using enum TSpreadsheetCellType;
using enum TAlignment;

// Bytes from hex digits; blanks and quoted ASCII ("'Qty'") are allowed for readability.
QByteArray Hex(const char* text) {
    // Plain hex is taken two characters at a time, so both digits of a byte must stand together. A
    // quoted run is copied as it is, and the index lands on its closing quote, which the loop then
    // steps past; each opening quote therefore needs a partner. "05 'To'" gives the three bytes 05
    // 54 6F.
    QByteArray out;
    const QByteArray in(text);
    for (qsizetype i = 0; i < in.size(); ++i) {
        if (in[i] == '\'') {
            const qsizetype end = in.indexOf('\'', i + 1);
            out += in.mid(i + 1, end - i - 1);
            i = end;
        } else if (in[i] != ' ') {
            out += QByteArray::fromHex(in.mid(i, 2));
            ++i;
        }
    }
    return out;
}

// A writer of class W whose records go to memory, so that the writer operations can be called
// one at a time.
template <class W>
class TMemoryWriter : public W {
public:
    // The inherited Stream is pointed at the buffer in the constructor body, because FBuffer is
    // built only after the base W. Without this the writer operations would have no destination
    // when called outside a whole export.
    TMemoryWriter() {
        FBuffer.open(QIODevice::WriteOnly);
        this->Stream = &FBuffer;
    }
    QByteArray Cell(TSpreadsheetCellType type, int32_t row, int32_t col, QString value,
                    TAlignment alignment) {
        return Written(
            [&] { this->WriteData(type, nullptr, row, col, value, alignment, clWhite); });
    }
    QByteArray Dimensions(uint16_t rows, uint16_t cols) {
        return Written([&] { this->WriteDimensions(rows, cols); });
    }

private:
    template <class F>
    QByteArray Written(F write) {
        // Remembering the size before the call cuts off earlier records, so the result holds just
        // what this one operation wrote. An exception from the operation passes through, which the
        // range and conversion tests rely on.
        const qsizetype before = FBuffer.data().size();
        write();
        return FBuffer.data().mid(before);
    }
    QBuffer FBuffer;
};

// A fresh writer per call keeps one case from influencing the next. As a free function it also has
// a plain address that fits the pointer in TWriter.
template <class W>
QByteArray CellOf(TSpreadsheetCellType type, int32_t row, int32_t col, const QString& value,
                  TAlignment alignment) {
    return TMemoryWriter<W>().Cell(type, row, col, value, alignment);
}

template <class W>
QByteArray DimensionsOf(uint16_t rows, uint16_t cols) {
    return TMemoryWriter<W>().Dimensions(rows, cols);
}

// One writer class, as the tables below name it.
struct TWriter {
    const char* Name;
    // Plain function pointers hide the writer's class, so one table can mix cases of all three
    // formats.
    QByteArray (*Cell)(TSpreadsheetCellType, int32_t row, int32_t col, const QString& value,
                       TAlignment);
    QByteArray (*Dimensions)(uint16_t rows, uint16_t cols);
    QByteArray (*File)(const TEmfBuilder& page);
};

template <class W>
constexpr TWriter Writer(const char* name) {
    return {name, &CellOf<W>, &DimensionsOf<W>, &test::ExportedBytes<W>};
}

// The case tables hold references to these three constants, so they live at namespace scope and
// outlast each table.
const TWriter XLS = Writer<TKlvExportToExcel>("XLS");
const TWriter WK1 = Writer<TKlvExportToLotus>("WK1");
const TWriter WQ1 = Writer<TKlvExportToQuattroPro>("WQ1");

// The whole file each writer makes of `page`.
struct TFileCase {
    const TWriter& W;
    const char* Bytes;
};

void ExpectFiles(const TEmfBuilder& page, std::initializer_list<TFileCase> cases) {
    // Both sides are turned into spaced hex before the comparison, so a failure prints readable
    // bytes and the quoted ASCII in the expectation makes no difference.
    for (const TFileCase& c : cases)
        EXPECT_EQ(c.W.File(page).toHex(' '), Hex(c.Bytes).toHex(' ')) << c.W.Name;
}

QByteArray Cell(const TWriter& w, TSpreadsheetCellType type, int32_t row, int32_t col,
                const QString& value) {
    return w.Cell(type, row, col, value, taLeftJustify);
}

// Each record starts with its type and the length of its body, both 16-bit with the low byte
// first. The XLS label body is 0D = 13 bytes: row 2, column 2, attributes 3, length byte 1, text
// 5. The WK1 body is 0C = 12: format 1, column 2, row 2, prefix 1, text 5, final zero 1. WQ1 also
// comes to 12, with the length byte in place of the zero.
TEST(WorksheetExport, OneLeftAlignedTextIsBeginDimensionsOneLabelAndEnd) {
    TEmfBuilder page;
    page.TextAt(100, 10, QStringLiteral("Total"));
    ExpectFiles(
        page,
        {
            {XLS,
             "09 08 06 00 00 00 10 00 00 00  00 02 0A 00 00 00 01 00 00 00 01 00 00 00"
             "  04 00 0D 00 00 00 00 00 00 00 01 05 'Total'  0A 00 00 00"},
            {WK1,
             "00 00 02 00 04 04  06 00 08 00 00 00 00 00 00 00 00 00"
             "  0F 00 0C 00 F1 00 00 00 00 27 'Total' 00  01 00 00 00"},
            // Quattro Pro labels carry their length after the prefix instead of a final zero byte.
            {WQ1,
             "00 00 02 00 20 51  06 00 08 00 00 00 00 00 00 00 00 00"
             "  0F 00 0C 00 00 00 00 00 00 27 05 'Total'  01 00 00 00"},
        });
}

TEST(WorksheetExport, AGridWithoutTextsHasNoCellAndDimensionsThatStartAndEndAtZero) {
    TEmfBuilder page;
    // A text of blanks yields no cell. XLS then gives a column bound of 0 but still a row bound of
    // 1, while WK1 and WQ1 write 0 as the last column and row, the same record as for a one-cell
    // grid.
    page.TextAt(100, 10, QStringLiteral("  "));
    ExpectFiles(page,
                {
                    {XLS,
                     "09 08 06 00 00 00 10 00 00 00  00 02 0A 00 00 00 01 00 00 00 00 00 00 00  0A "
                     "00 00 00"},
                    {WK1, "00 00 02 00 04 04  06 00 08 00 00 00 00 00 00 00 00 00  01 00 00 00"},
                    {WQ1, "00 00 02 00 20 51  06 00 08 00 00 00 00 00 00 00 00 00  01 00 00 00"},
                });
}

// XLS puts rows before columns and stores counts; the other two put the column first and store
// last indexes. For 65535 rows and 300 columns WK1 writes 299 = 012B as "2B 01" and 65534 = FFFE
// as "FE FF".
TEST(WorksheetExport, DimensionsNameTheGridSize) {
    const struct {
        const TWriter& W;
        uint16_t Rows, Cols;
        const char* Bytes;
    } cases[] = {
        {XLS, 3, 2, "00 02 0A 00 00 00 03 00 00 00 02 00 00 00"},  // one past the last
        {WK1, 3, 2, "06 00 08 00 00 00 00 00 01 00 02 00"},        // the last column and row
        {WK1, 65535, 300, "06 00 08 00 00 00 00 00 2B 01 FE FF"},
        {WQ1, 3, 256, "06 00 08 00 00 00 00 00 FF 00 02 00"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.W.Dimensions(c.Rows, c.Cols).toHex(' '), Hex(c.Bytes).toHex(' '))
            << c.W.Name << " " << c.Cols;
}

struct TCellCase {
    const TWriter& W;
    TSpreadsheetCellType Type;
    const char* Value;
    TAlignment Alignment;
    const char* Bytes;  // the record of the cell at row 2, column 1
};

// Row 2, column 1 differ on purpose, so a swapped pair shows: XLS writes "02 00 01 00", the Lotus
// formats "01 00 02 00". The neighbouring integers mark where the record type changes: 255 to 256
// in XLS, and 32767 in size for WK1, where even -32768 becomes a number cell. Text that is no
// number is written as 0 by WK1 and WQ1.
TEST(WorksheetExport, CellRecordsOfEveryTypeAndAlignment) {
    // clang-format off
    const TCellCase cases[] = {
        {XLS, ctString, "Qty", taLeftJustify, "04 00 0B 00 02 00 01 00 00 00 01 03 'Qty'"},
        {XLS, ctString, "Qty", taRightJustify, "04 00 0B 00 02 00 01 00 00 00 03 03 'Qty'"},
        {XLS, ctString, "Qty", taCenter, "04 00 0B 00 02 00 01 00 00 00 02 03 'Qty'"},
        {XLS, ctDateTime, "21.12.26", taLeftJustify, "04 00 10 00 02 00 01 00 00 00 01 08 '21.12.26'"},
        {XLS, ctBlank, "", taLeftJustify, "01 00 07 00 02 00 01 00 00 00 01"},
        {XLS, ctInteger, "255", taLeftJustify, "02 00 09 00 02 00 01 00 00 00 01 FF 00"},
        {XLS, ctInteger, "256", taLeftJustify, "03 00 0F 00 02 00 01 00 00 00 01 00 00 00 00 00 00 70 40"},
        // Below 0 and above 65535 an integer record would wrap the value: a number cell holds it.
        {XLS, ctInteger, "-1", taLeftJustify, "03 00 0F 00 02 00 01 00 00 00 01 00 00 00 00 00 00 F0 BF"},
        {XLS, ctInteger, "70000", taLeftJustify, "03 00 0F 00 02 00 01 00 00 00 01 00 00 00 00 00 17 F1 40"},
        {XLS, ctDouble, "1.5", taRightJustify, "03 00 0F 00 02 00 01 00 00 00 03 00 00 00 00 00 00 F8 3F"},
        {XLS, ctCurrency, "2.25", taLeftJustify, "03 00 0F 00 02 00 01 00 00 00 01 00 00 00 00 00 00 02 40"},

        {WK1, ctString, "Qty", taLeftJustify, "0F 00 0A 00 F1 01 00 02 00 27 'Qty' 00"},
        {WK1, ctString, "Qty", taRightJustify, "0F 00 0A 00 F1 01 00 02 00 22 'Qty' 00"},
        {WK1, ctString, "Qty", taCenter, "0F 00 0A 00 F1 01 00 02 00 5E 'Qty' 00"},
        {WK1, ctBlank, "", taLeftJustify, "0C 00 05 00 22 01 00 02 00"},
        {WK1, ctInteger, "42", taLeftJustify, "0D 00 07 00 82 01 00 02 00 2A 00"},
        {WK1, ctInteger, "-32767", taLeftJustify, "0D 00 07 00 82 01 00 02 00 01 80"},
        {WK1, ctInteger, "32768", taLeftJustify, "0E 00 0D 00 F1 01 00 02 00 00 00 00 00 00 00 E0 40"},
        {WK1, ctInteger, "-32768", taLeftJustify, "0E 00 0D 00 F1 01 00 02 00 00 00 00 00 00 00 E0 C0"},
        {WK1, ctInteger, "many", taLeftJustify, "0D 00 07 00 82 01 00 02 00 00 00"},
        {WK1, ctDouble, "1.5", taLeftJustify, "0E 00 0D 00 F1 01 00 02 00 00 00 00 00 00 00 F8 3F"},
        {WK1, ctDouble, "", taLeftJustify, "0E 00 0D 00 F1 01 00 02 00 00 00 00 00 00 00 00 00"},

        {WQ1, ctString, "Qty", taLeftJustify, "0F 00 0A 00 00 01 00 02 00 27 03 'Qty'"},
        {WQ1, ctString, "Qty", taRightJustify, "0F 00 0A 00 00 01 00 02 00 22 03 'Qty'"},
        {WQ1, ctString, "Qty", taCenter, "0F 00 0A 00 00 01 00 02 00 5E 03 'Qty'"},
        {WQ1, ctBlank, "", taLeftJustify, "0C 00 05 00 00 01 00 02 00"},
        {WQ1, ctInteger, "42", taLeftJustify, "0D 00 07 00 00 01 00 02 00 2A 00"},
        {WQ1, ctInteger, "40000", taLeftJustify, "0E 00 0D 00 00 01 00 02 00 00 00 00 00 00 88 E3 40"},
        {WQ1, ctCurrency, "x", taLeftJustify, "0E 00 0D 00 00 01 00 02 00 00 00 00 00 00 00 00 00"},
    };
    // clang-format on
    for (const TCellCase& c : cases)
        EXPECT_EQ(c.W.Cell(c.Type, 2, 1, QString::fromLatin1(c.Value), c.Alignment).toHex(' '),
                  Hex(c.Bytes).toHex(' '))
            << c.W.Name << " " << int(c.Type) << " " << c.Value;
}

// Each character takes one byte in the Windows code page, FC for the u-umlaut and 80 for the euro
// sign, so the length byte is 8. In UTF-8 the same text would take 11 bytes.
TEST(WorksheetExport, LabelsAreAnsiText) {
    const QString text = QString::fromUtf8("M\u00FCller \u20AC");
    EXPECT_EQ(Cell(XLS, ctString, 0, 0, text),
              Hex("04 00 10 00 00 00 00 00 00 00 01 08 'M' FC 'ller ' 80"));
    EXPECT_EQ(Cell(WK1, ctString, 0, 0, text),
              Hex("0F 00 0F 00 F1 00 00 00 00 27 'M' FC 'ller ' 80 00"));
}

// The record lengths follow the cut: XLS has 0107 = 263, which is 8 bytes in front of 255
// characters. WK1 has 0105 = 261: 5 for the cell, the prefix, 254 characters and the zero. In WQ1
// the length byte FE = 254 takes the place of that zero.
TEST(WorksheetExport, ALongTextKeeps255CharactersInXlsAnd254BehindTheLotusPrefix) {
    const QString text(255, QLatin1Char('x'));
    const QByteArray x255(255, 'x');
    const QByteArray x254(254, 'x');
    EXPECT_EQ(Cell(XLS, ctString, 0, 0, text), Hex("04 00 07 01 00 00 00 00 00 00 01 FF") + x255);
    EXPECT_EQ(Cell(WK1, ctString, 0, 0, text),
              Hex("0F 00 05 01 F1 00 00 00 00 27") + x254 + Hex("00"));
    EXPECT_EQ(Cell(WQ1, ctString, 0, 0, text), Hex("0F 00 05 01 00 00 00 00 00 27 FE") + x254);
}

// This is stricter than WK1 and WQ1, which store 0 for such text. An empty text counts as no
// number here too.
TEST(WorksheetExport, ExcelNumericCellsWhoseTextIsNoNumberFailTheExport) {
    const struct {
        TSpreadsheetCellType Type;
        const char* Value;
    } cases[] = {{ctInteger, "many"}, {ctInteger, ""}, {ctDouble, "1.5x"}, {ctCurrency, ""}};
    for (const auto& c : cases)
        EXPECT_THROW(Cell(XLS, c.Type, 0, 0, QString::fromLatin1(c.Value)), EConvertError)
            << c.Value;
}

TEST(WorksheetExport, RowsAndColumnsBeyondTheirFieldsFailWithARangeError) {
    EXPECT_THROW(Cell(XLS, ctString, 65536, 0, QStringLiteral("a")), ERangeError);
    EXPECT_THROW(Cell(XLS, ctBlank, 0, -1, QString()), ERangeError);
    EXPECT_THROW(Cell(WK1, ctString, 0, 65536, QStringLiteral("a")), ERangeError);
    // Column 256 is legal in WK1, which stores it in two bytes as "00 01", but one too many for
    // WQ1, whose last column is 255.
    EXPECT_EQ(Cell(WK1, ctBlank, 0, 256, QString()), Hex("0C 00 05 00 22 00 01 00 00"));
    EXPECT_EQ(Cell(WQ1, ctBlank, 0, 255, QString()), Hex("0C 00 05 00 00 FF 00 00 00"));
    EXPECT_THROW(Cell(WQ1, ctBlank, 0, 256, QString()), ERangeError);
    // 257 columns would make the last column index 256, the same limit seen from the dimensions
    // record.
    EXPECT_THROW(WQ1.Dimensions(1, 257), ERangeError);
}

TEST(WorksheetExport, AQuattroProGridWiderThan256ColumnsFailsWithARangeError) {
    TEmfBuilder page;
    // Texts 20 units apart form 257 separate columns. The last one starts at 100 + 256 * 20 =
    // 5220, inside the page width of 6000.
    for (int col = 0; col < 257; ++col) page.TextAt(100 + col * 20, 10, QStringLiteral("c"));
    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("wide.wq1"));
    TKlvExportToQuattroPro filter;
    const TMetafile mf = page.Metafile(6000, 100);
    EXPECT_THROW(filter.SaveMetafileToFile(&mf, name), ERangeError);
    // A failed export must leave no partial file behind under the target name.
    EXPECT_FALSE(QFile::exists(name));
}

}  // namespace
}  // namespace klv
