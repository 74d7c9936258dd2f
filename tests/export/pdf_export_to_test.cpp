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

std::unique_ptr<TKvPrintBaseComponent> Report(int pages, int bars) { return test::NumberedPagesReport(pages, bars, PageText); }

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

TEST(PdfExportTo, ChosenPagesOfTwoBarsBecomeOnePdfPageEachWithBothBarsSideBySide) {
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("r.pdf"));
    ExportTo(*Report(10, 2), file, false, {"8", "9", "10"}, &TKlvExportToPDF::StaticClassInfo());
    const QByteArray pdf = test::ReadAll(file);
    EXPECT_TRUE(test::PdfObject(pdf, 3).contains("/Count 3 >> "));
    EXPECT_TRUE(test::PdfObject(pdf, 5).contains("/MediaBox [0 0 400 100] "));
    const QList<QByteArray> pages = PageContents(pdf);
    ASSERT_EQ(pages.size(), 3);
    for (int k = 0; k < 3; ++k) {
        EXPECT_TRUE(pages[k].contains("(p" + QByteArray::number(7 + k) + "b0) Tj ")) << k;
        EXPECT_TRUE(pages[k].contains("(p" + QByteArray::number(7 + k) + "b1) Tj ")) << k;
    }
    // Bar 1 stands one page width to the right of bar 0, at the same height.
    const QByteArray bar0 = pages[0].mid(pages[0].lastIndexOf("\r\n", pages[0].indexOf("(p7b0)")) + 2).split(' ').value(0);
    const QByteArray bar1 = pages[0].mid(pages[0].lastIndexOf("\r\n", pages[0].indexOf("(p7b1)")) + 2).split(' ').value(0);
    EXPECT_EQ(bar1.toInt() - bar0.toInt(), 200);
}

TEST(PdfExportTo, SeparatePagesAreCompletePdfFilesHoldingOnlyTheirOwnPage) {
    QTemporaryDir dir;
    ExportTo(*Report(2, 1), dir.filePath(QStringLiteral("list.pdf")), true, {"1", "2"}, &TKlvExportToPDF::StaticClassInfo());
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
