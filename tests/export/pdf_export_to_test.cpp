// The PDF filter driven by the export entry point over a page store.

#include "export/ExportTo.h"
#include "export/ExportToPDF.h"
#include "model/PrintBaseComponent.h"
#include "platform/gfx/MetafileCanvas.h"
#include "platform/gfx/ReferenceDevice.h"
#include "tests/export/ExportTestSupport.h"
#include "tests/export/PdfTestSupport.h"

#include <gtest/gtest.h>

namespace klv {
namespace {

// A page with `text` at y, starting at x 10 or, with `after`, where `after` would end there.
TMetafile PageText(const QString& text, int y = 10, const QString& after = QString()) {
    TMetafile page;
    page.SetWidth(200);
    page.SetHeight(100);
    TMetafileCanvas canvas(page, nullptr, QStringLiteral("Kalvento"), QString());
    canvas.SetBkMode(TBackgroundMode::TRANSPARENT);
    canvas.Font().SetName(QStringLiteral("Courier New"));
    canvas.TextOut(10 + (after.isEmpty() ? 0 : canvas.TextWidth(after)), y, text);
    return page;
}

std::unique_ptr<TKvPrintBaseComponent> Report(int pages, int bars) {
    return test::NumberedPagesReport(pages, bars,
                                     [](const QString& text) { return PageText(text); });
}

// The content stream of every page, in page order.
QList<QByteArray> PageContents(const QByteArray& pdf) {
    QList<QByteArray> contents;
    for (int n = 1; !test::PdfObject(pdf, n).isEmpty(); ++n) {
        const QByteArray object = test::PdfObject(pdf, n);
        if (!object.contains("<< /Type /Page \r\n")) continue;
        const int body = object.mid(object.indexOf("/Contents ") + 10).split(' ').value(0).toInt();
        const QByteArray stream = test::PdfObject(pdf, body);
        contents.append(stream.mid(stream.indexOf("stream\r\n") + 8));
    }
    return contents;
}

TEST(PdfExportTo, ChosenPagesOfTwoBarsBecomeOnePaperSizedPdfPagePerBarInPrintingOrder) {
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("r.pdf"));
    ExportTo(*Report(10, 2), file, false, {"8", "9", "10"}, &TKlvExportToPDF::StaticClassInfo());
    const QByteArray pdf = test::ReadAll(file);
    EXPECT_TRUE(test::PdfObject(pdf, 3).contains("/Count 6 >> "));
    EXPECT_EQ(pdf.count("/MediaBox [0 0 150 75] "), 6);
    const QList<QByteArray> pages = PageContents(pdf);
    ASSERT_EQ(pages.size(), 6);
    // Page by page, bars in order; each bar's text where its own page recorded it.
    for (int k = 0; k < 6; ++k) {
        const QByteArray name =
            "(p" + QByteArray::number(7 + k / 2) + "b" + QByteArray::number(k % 2) + ")";
        EXPECT_EQ(pages[k].count(" Tj "), 1) << k;
        EXPECT_TRUE(pages[k].contains("\r\n7.5 ") && pages[k].contains(" Td " + name + " Tj "))
            << k;
    }
}

TEST(PdfExportTo, SeparatePagesAreCompletePdfFilesHoldingOnlyTheirOwnPage) {
    QTemporaryDir dir;
    ExportTo(*Report(2, 1), dir.filePath(QStringLiteral("list.pdf")), true, {"1", "2"},
             &TKlvExportToPDF::StaticClassInfo());
    for (int p = 0; p < 2; ++p) {
        const QByteArray pdf = test::ReadAll(dir.filePath(QStringLiteral("list%1_0.pdf").arg(p)));
        ASSERT_TRUE(pdf.startsWith("%PDF-1.2\r\n")) << p;
        EXPECT_TRUE(pdf.endsWith("%%EOF\r\n"));
        const QList<QByteArray> pages = PageContents(pdf);
        ASSERT_EQ(pages.size(), 1);
        EXPECT_TRUE(pages[0].contains("(p" + QByteArray::number(p) + "b0) Tj "));
        EXPECT_FALSE(pages[0].contains("(p" + QByteArray::number(1 - p) + "b0) Tj "));
    }
}

// A long export must not hold every page's pieces until the end: each walked page is written
// once a later piece shows that no text run can continue it, and its pieces are freed.
TEST(PdfExportTo, WalkedPagesAreWrittenAsTheyComeAndKeepNoPiecesBehind) {
    std::vector<TMetafile> pages;
    for (int k = 0; k < 5; ++k) pages.push_back(PageText(QStringLiteral("page %1").arg(k)));
    TKlvExportToPDF pdf;
    pdf.intPageWidth = pdf.intTotalWidth = 200;
    pdf.intPageHeight = 100;
    pdf.intTotalHeight = 500;
    TReferenceDevice device;
    pdf.StartExport();
    for (size_t k = 0; k < pages.size(); ++k) {
        pdf.NewPage(int(k), 0);
        pdf.intOffsetY = int(k) * 100;
        EnumerateIntoFilter(pages[k], device, pdf);
        pdf.PageProcessed(pages[k]);
        // Only the page holding the last piece waits, for a run that might continue its text.
        EXPECT_EQ(pdf.Records().size(), 1u) << k;
    }
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("r.pdf"));
    pdf.SaveToFile(file);
    pdf.EndExport();
    const QList<QByteArray> contents = PageContents(test::ReadAll(file));
    ASSERT_EQ(contents.size(), 5);
    for (int k = 0; k < 5; ++k)
        EXPECT_TRUE(contents[k].contains("(page " + QByteArray::number(k) + ") Tj ")) << k;
}

// A text run that carries on the last text of the page before joins it, even though that page
// was walked already: it stays with the page it began on.
TEST(PdfExportTo, TextContinuedFromThePageBeforeStaysWithItsFirstPage) {
    const TMetafile first = PageText(QStringLiteral("abc"));
    // Offset by the page height, the run starts where "abc" ended on the page before.
    const TMetafile second = PageText(QStringLiteral("def"), 10 - 100, QStringLiteral("abc"));
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("r.pdf"));
    TKlvExportToPDF pdf;
    test::ExportPages(pdf, {first, second}, file);
    const QList<QByteArray> contents = PageContents(test::ReadAll(file));
    ASSERT_EQ(contents.size(), 2);
    EXPECT_TRUE(contents[0].contains("(abcdef) Tj ")) << contents[0].toStdString();
    EXPECT_FALSE(contents[1].contains(" Tj "));
}

}  // namespace
}  // namespace klv
