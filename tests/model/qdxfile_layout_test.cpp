/*
 * Pins the byte layout of prepared report files and the behaviour of saving and loading them.
 * Header and Record build the expected bytes by hand, independently of the writer except for the
 * signature field, and the tests compare them with what saving produces. Loading is then checked
 * on good, cut, patched and fixture files, including that a failed load leaves the target's
 * earlier pages alone. Offsets into the file are derived from the same layout: header, then
 * records of 32 bytes of fields followed by a drawing.
 */
#include "model/PreparedReport.h"

#include "model/PageFileName.h"
#include "model/ReportFile.h"
#include "platform/core/FileIO.h"
#include "tests/model/ReportTestSupport.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QTemporaryDir>

namespace klv {
namespace {

using test::TinyEmf;
using test::TStoredPages;

QByteArray Hex(const char* hex) { return QByteArray::fromHex(hex); }

QByteArray Int32(int32_t v) {
    QByteArray out(4, '\0');
    qToLittleEndian(v, out.data());
    return out;
}

// Page record of TStoredPages for (p, b).
QByteArray Record(int p, int b) {
    // Eight little-endian int32 fields make 32 bytes, followed by the drawing. For (2, 1) they are
    // 2, 1, 802, 1101, 1, 2, 3, 4 and then TinyEmf(21), so a page can be recognised by its size as
    // well as by its drawing.
    QByteArray out;
    for (int32_t v : {p, b, 800 + p, 1100 + b, 1, 2, 3, 4}) out += Int32(v);
    return out + TinyEmf(p * 10 + b);
}

QByteArray Header(int32_t pages, int32_t bars) {
    QByteArray out;
    WriteTextField(out, "KLVP" + ReportBanner());
    // Text lengths count bytes, not characters: c8000000 is 200, for 100 UTF-16 spaces of two
    // bytes each. The replace turns each of the 100 zero bytes into 20 00 and does not revisit the
    // zeros it inserts.
    out += Hex("c8000000") + QByteArray(100, '\0').replace(QByteArray(1, '\0'), Hex("2000"));
    out += Hex("00000000");                      // Author: empty
    out += Hex("020000004b00");                  // Keywords: "K"
    out += Hex("00000000");                      // Subject: empty
    out += Hex("0a000000530061006c0065007300");  // Title: "Sales", all of it
    // The two counts close the header, so they sit in its last 8 bytes whatever their values;
    // later tests find them by that.
    return out + Int32(pages) + Int32(bars);
}

// Three pages of two bars, Keywords "K" and Title "Sales".
class TThreePagesTwoBars : public TStoredPages {
public:
    // Listed bar by bar, while the file is expected page by page, so writing the pages in this
    // listing order would fail the layout test.
    TThreePagesTwoBars() : TStoredPages{{0, 0}, {1, 0}, {2, 0}, {0, 1}, {1, 1}, {2, 1}} {
        KvProperty().SetKeywords("K");
        KvProperty().SetTitle("Sales");
    }
};

TEST(QdxFile, ThreePagesOfTwoBarsWriteHeaderThenRecordsInPageThenBarOrder) {
    TThreePagesTwoBars pages;
    const QByteArray expected = Header(3, 2) + Record(0, 0) + Record(0, 1) + Record(1, 0) +
                                Record(1, 1) + Record(2, 0) + Record(2, 1);
    EXPECT_EQ(SavePreparedReportToBytes(pages).toHex(), expected.toHex());
}

TEST(QdxFile, LoadingRestoresPagesAndDocumentProperties) {
    TThreePagesTwoBars source;
    const QByteArray bytes = SavePreparedReportToBytes(source);
    TStoredPages target{};
    // The file's Author is empty, so a load that skipped empty fields would leave this value
    // behind.
    target.KvProperty().SetAuthor("someone");
    int documentEvents = 0;
    target.OnEndDoc = [&](TComponent*) { ++documentEvents; };
    LoadPreparedReportFromBytes(target, bytes);
    ASSERT_EQ(target.PageCount(), 6);
    EXPECT_EQ(target.NumPages(), 3);
    EXPECT_EQ(target.NumBars(), 2);
    EXPECT_EQ(target.KvProperty().Author(), "");
    EXPECT_EQ(target.KvProperty().Title(), "Sales");
    const TPageInfo* page = target.GetPage(2, 1);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->PageWidth(), 802);
    EXPECT_EQ(page->PageHeight(), 1101);
    EXPECT_EQ(page->OffsetBottom, 4);
    EXPECT_EQ(page->Data().Data(), TinyEmf(21));
    EXPECT_EQ(target.intCurPage, 0);
    EXPECT_TRUE(target.Prepared());
    EXPECT_EQ(target.Status(), TStatus::stPrinted);
    EXPECT_EQ(documentEvents, 0);  // nothing was generated
    // Saving the loaded pages again must give the same bytes, which also covers the fields not
    // checked one by one above.
    EXPECT_EQ(SavePreparedReportToBytes(target), bytes);
}

// Loaded drawings share the file's bytes: a later change to those bytes, or their end, must
// leave every page as it was read.
TEST(QdxFile, LoadedDrawingsKeepTheirBytesWhenTheFileBytesChangeOrGo) {
    TThreePagesTwoBars source;
    TStoredPages target{};
    {
        QByteArray bytes = SavePreparedReportToBytes(source);
        LoadPreparedReportFromBytes(target, bytes);
        // A drawing that pointed into this buffer without holding a reference to its data would
        // now read 0xff bytes, and after the brace would point at freed memory.
        bytes.fill('\xff');
    }
    for (int p = 0; p < 3; ++p)
        for (int b = 0; b < 2; ++b)
            EXPECT_EQ(target.GetPage(p, b)->Data().Data(), TinyEmf(p * 10 + b)) << p << b;
    QByteArray drawing = target.GetPage(1, 1)->Data().Data();
    // Writing through the non-const operator[] detaches this copy first, so neither the page it
    // came from nor its neighbour in the shared bytes may change.
    drawing[0] = '\x02';
    EXPECT_EQ(target.GetPage(1, 1)->Data().Data(), TinyEmf(11));
    EXPECT_EQ(target.GetPage(1, 0)->Data().Data(), TinyEmf(10));
}

TEST(QdxFile, BarsOfDifferentLengthsSkipMissingPagesAndReadBack) {
    // Bar 0 has three pages and bar 1 has one, so the header says 3 by 2 but just four records
    // follow, in the order (0,0), (0,1), (1,0), (2,0).
    TStoredPages source{{0, 0}, {1, 0}, {2, 0}, {0, 1}};
    const QByteArray bytes = SavePreparedReportToBytes(source);
    TByteCursor cursor(bytes);
    const TPreparedReport report = ReadPreparedReport(cursor);
    EXPECT_EQ(report.NumPages, 3);
    EXPECT_EQ(report.NumBars, 2);
    ASSERT_EQ(report.Pages.size(), 4u) << "the stream ends on a record boundary before 6 records";
    EXPECT_EQ(report.Pages[1]->intNumBar, 1);
    EXPECT_EQ(report.Pages[3]->intNumPage, 2);
}

// Fixtures: the 3-page, 2-bar file as written now, and a one-page file whose text fields hold
// character counts (and so only the first half of each text), as earlier writers stored them.
TEST(QdxFile, FixtureFilesLoadWithTheirPagesAndTexts) {
    // A count of 5 for a five-letter title, read as bytes, covers two whole UTF-16 characters,
    // which is how "Sales" comes back as "Sa".
    const struct {
        const char* file;
        int pages;
        const char* title;
    } cases[] = {
        {"three_pages_two_bars.qdx", 6, "Sales"},
        {"legacy_char_counts.qdx", 1, "Sa"},
    };
    for (const auto& c : cases) {
        TStoredPages target{};
        LoadPreparedReport(target, QStringLiteral(KLV_TEST_DATA "/model/") + c.file);
        EXPECT_EQ(target.PageCount(), c.pages) << c.file;
        EXPECT_EQ(target.KvProperty().Title(), c.title) << c.file;
        // The last page of the six is (2, 1), hence drawing 21; the single page of the other file
        // carries drawing 0.
        EXPECT_EQ(target.Pages(c.pages - 1)->Data().Data(), TinyEmf(c.pages == 6 ? 21 : 0))
            << c.file;
    }
}

TEST(QdxFile, HugeHeaderCountsReadTheRecordsPresentWithoutOverflow) {
    TThreePagesTwoBars source;
    QByteArray bytes = SavePreparedReportToBytes(source);
    const qsizetype countsAt = Header(3, 2).size() - 8;
    // With both counts at the int32 maximum their product no longer fits in 32 bits. The reader
    // must go by the records that are there, not multiply or reserve from the counts.
    qToLittleEndian(int32_t(0x7fffffff), bytes.data() + countsAt);
    qToLittleEndian(int32_t(0x7fffffff), bytes.data() + countsAt + 4);
    TByteCursor cursor(bytes);
    EXPECT_EQ(ReadPreparedReport(cursor).Pages.size(), 6u);
}

TEST(QdxFile, ComponentThatCannotBePreparedWritesNothing) {
    TStoredPages empty{};
    EXPECT_TRUE(SavePreparedReportToBytes(empty).isEmpty());
    QTemporaryDir dir;
    SavePreparedPages(empty, dir.filePath("none.qdx"), false);
    // Not even an empty file may be left behind when there is nothing to save.
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());
}

TEST(QdxFile, SeparatePageNamesNumberOnlyTheFileNamePart) {
    // clang-format off
    const std::tuple<const char*, int, int, const char*> cases[] = {
        {"out.qdx", 0, 1, "out0_1.qdx"},
        {"./out/a.b/list.qdx", 0, 0, "./out/a.b/list0_0.qdx"},
        {"/tmp/x.y/report", 12, 3, "/tmp/x.y/report12_3"},
        {"archive.tar.qdx", 2, 0, "archive.tar2_0.qdx"},  // before the extension, as exports do
        {"out/rep.v2.qdx", 0, 0, "out/rep.v20_0.qdx"},
        {"C:\\dir.d\\page.qdx", 1, 1, "C:\\dir.d\\page1_1.qdx"},
    };
    // clang-format on
    for (auto [name, page, bar, expected] : cases)
        EXPECT_EQ(PageNumberedFileName(name, page, bar), expected) << name;
}

TEST(QdxFile, SeparatePagesWriteOneFullFilePerChosenPageAndBar) {
    QTemporaryDir dir;
    TThreePagesTwoBars pages;
    // Page numbers in the list start at 1 while file names and records use indexes from 0, so "1"
    // and "3" become pages 0 and 2, each with both bars.
    const QStringList chosen{"1", "3"};
    SavePreparedPages(pages, dir.filePath("out.qdx"), true, &chosen);
    QStringList files = QDir(dir.path()).entryList(QDir::Files, QDir::Name);
    EXPECT_EQ(files, (QStringList{"out0_0.qdx", "out0_1.qdx", "out2_0.qdx", "out2_1.qdx"}));
    // A separate file keeps the header counts of the whole report, 3 and 2, although it holds one
    // record; loading must therefore accept fewer records than the counts imply.
    EXPECT_EQ(ReadWholeFile(dir.filePath("out2_1.qdx")), Header(3, 2) + Record(2, 1));
    TStoredPages loaded{};
    LoadPreparedReport(loaded, dir.filePath("out0_1.qdx"));
    ASSERT_EQ(loaded.PageCount(), 1);
    EXPECT_EQ(loaded.Pages(0)->intNumBar, 1);
}

TEST(QdxFile, PageListSelectsPagesOfAllBarsIntoOneFile) {
    QTemporaryDir dir;
    TThreePagesTwoBars pages;
    const QStringList chosen{"2"};
    SavePreparedPages(pages, dir.filePath("two.qdx"), false, &chosen);
    EXPECT_EQ(ReadWholeFile(dir.filePath("two.qdx")), Header(3, 2) + Record(1, 0) + Record(1, 1));
    SavePreparedReport(pages, dir.filePath("all.qdx"));
    EXPECT_EQ(ReadWholeFile(dir.filePath("all.qdx")), SavePreparedReportToBytes(pages));
}

TEST(QdxFile, MalformedFilesAreRejectedAndKeepThePreviousPages) {
    TThreePagesTwoBars source;
    const QByteArray good = SavePreparedReportToBytes(source);
    const qsizetype countsAt = Header(3, 2).size() - 8;
    const qsizetype firstRecord = countsAt + 8;
    // Each call patches its own copy of the good file. The title's length lies at countsAt - 14,
    // since 4 bytes of length and 10 of text precede the counts. In a record, page, bar, width and
    // height start at 0, 4, 8 and 12, and the drawing at 32; an EMF header holds its total size at
    // offset 48.
    auto patched = [&](qsizetype offset, int32_t value) {
        QByteArray bytes = good;
        qToLittleEndian(value, bytes.data() + offset);
        return bytes;
    };
    QByteArray badSignature = good;
    // Byte 4 is the first one after the signature's length prefix, so the length stays valid and
    // the text alone is wrong.
    badSignature[4] = 'X';
    // clang-format off
    const std::pair<const char*, QByteArray> cases[] = {
        {"empty", QByteArray()},
        {"not a prepared report", badSignature},
        {"title longer than the file", patched(countsAt - 14, 0x7fffffff)},
        {"negative page count", patched(countsAt, -1)},
        {"record cut inside its fields", good.left(firstRecord + 10)},
        {"record cut inside its drawing", good.left(firstRecord + 32 + 50)},
        {"page index beyond the header's count", patched(firstRecord, 3)},
        {"negative bar index", patched(firstRecord + 4, -1)},
        {"page width beyond any page", patched(firstRecord + 8, 100001)},
        {"page height of int32 max", patched(firstRecord + 12, 0x7fffffff)},
        {"negative page width", patched(firstRecord + 8, -1)},
        {"EMF size beyond the data", patched(firstRecord + 32 + 48, 1 << 20)},
        {"EMF size below its header", patched(firstRecord + 32 + 48, 8)},
        {"drawing is no EMF", patched(firstRecord + 32, 7)},
        {"bytes after the last record", good + QByteArray(3, 'x')},
    };
    // clang-format on
    for (const auto& [why, bytes] : cases) {
        // The target starts with a page and a title of its own, so the checks after the catch can
        // tell whether a failed load had already replaced something.
        TStoredPages target{{0, 0}};
        target.PrepareReport();
        target.KvProperty().SetTitle("Kept");
        try {
            LoadPreparedReportFromBytes(target, bytes, "broken.qdx");
            ADD_FAILURE() << why << ": no error";
        } catch (const EReadError& e) {
            EXPECT_TRUE(e.Message().contains("broken.qdx"))
                << why << ": " << e.Message().toStdString();
        }
        EXPECT_EQ(target.PageCount(), 1) << why;
        EXPECT_EQ(target.KvProperty().Title(), "Kept") << why;
    }
}

TEST(QdxFile, RecordsSpanningMoreThanAMillionPageSlotsAreRejected) {
    // A 1 KB file whose six records name page 12517377 and bar 4718592: walking its slots by
    // page and bar index would take hours.
    TStoredPages target{{0, 0}};
    try {
        LoadPreparedReport(
            target,
            QStringLiteral(KLV_TEST_DATA "/model/fuzz/qdx-page-index-12517377-bar-4718592.qdx"));
        ADD_FAILURE() << "no error";
    } catch (const EReadError& e) {
        // Checking the text makes sure the slot limit, 1048576 or 2 to the power of 20, stopped
        // the load and not some other read error. Here the record indexes themselves are huge,
        // unlike the test where just the header counts are.
        EXPECT_TRUE(e.Message().contains(QStringLiteral("more than the 1048576")))
            << e.Message().toStdString();
    }
}

TEST(QdxFile, PageSizesBeyondAnyPageAreRejectedAsOutOfRange) {
    for (const char* file : {"qdx-page-width-intmax.qdx", "qdx-page-height-intmax.qdx"}) {
        TStoredPages target{{0, 0}};
        try {
            LoadPreparedReport(target, QStringLiteral(KLV_TEST_DATA "/model/fuzz/") + file);
            ADD_FAILURE() << file << ": no error";
        } catch (const EReadError& e) {
            // Both files must fail for the page size itself; any other EReadError would not prove
            // the range check.
            EXPECT_TRUE(e.Message().contains(QStringLiteral("page size out of range")))
                << e.Message().toStdString();
        }
    }
}

}  // namespace
}  // namespace klv
