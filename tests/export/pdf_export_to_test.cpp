// The PDF filter driven by the export entry point over a page store.

#include "export/ExportTo.h"
#include "export/ExportToPDF.h"
#include "model/PrintBaseComponent.h"
#include "platform/gfx/MetafileCanvas.h"
#include "tests/export/ExportTestSupport.h"
#include "tests/export/PdfTestSupport.h"

#include <gtest/gtest.h>

namespace klv {
namespace {

TMetafile PageText(const QString& text) {
    TMetafile page;
    page.SetWidth(200);
    page.SetHeight(100);
    TMetafileCanvas canvas(page, nullptr, QStringLiteral("Kalvento"), QString());
    canvas.SetBkMode(TBackgroundMode::TRANSPARENT);
    canvas.Font().SetName(QStringLiteral("Courier New"));
    canvas.TextOut(10, 10, text);
    return page;
}

std::unique_ptr<TKvPrintBaseComponent> Report(int pages, int bars) {
    return test::NumberedPagesReport(pages, bars, PageText);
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

}  // namespace
}  // namespace klv
