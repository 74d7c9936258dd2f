// The PDF object writer and number formatting.

#include "export/PdfCompositeFonts.h"
#include "export/PdfNumbers.h"
#include "export/PdfObjectWriter.h"
#include "platform/core/Exception.h"

#include <gtest/gtest.h>
#include <QBuffer>
#include <cmath>

namespace klv {
namespace {

// Each component is rounded after the division: clNavy's 128 becomes 0.502, and 1, 2 and 254
// become 0.004, 0.008 and 0.996. The lower-case operator sets the fill colour, the upper-case one
// the stroke colour.
TEST(PdfObjects, ColourOperatorGivesEachComponentOver255WithThreeDecimals) {
    const struct {
        TColor Color;
        bool Stroke;
        const char* Text;
        // clang-format off
    } cases[] = {
        {clRed, false, "1.000 0.000 0.000 rg"},
        {clWhite, true, "1.000 1.000 1.000 RG"},
        {clNavy, false, "0.000 0.000 0.502 rg"},
        {RGB(1, 2, 254), false, "0.004 0.008 0.996 rg"},
        {clWindowText, true, "0.000 0.000 0.000 RG"},  // system colours resolve
    };
    // clang-format on
    for (const auto& c : cases) EXPECT_EQ(PdfColorOperator(c.Color, c.Stroke), c.Text);
}

// Trailing zeros and a bare point are dropped after rounding, and a value that rounds to zero
// loses its sign. The double nearest 1.005 lies just below it, so it gives 1 and not 1.01.
// Magnitudes are held at 1e15 and NaN becomes 0, because PDF number syntax has neither exponents
// nor words.
TEST(PdfObjects, RealHasAtMostTwoDecimalsAndKeepsWholeNumbersWhole) {
    const struct {
        double Value;
        const char* Text;
    } cases[] = {
        {595.5, "595.5"},
        {842.25, "842.25"},
        {12, "12"},
        {0, "0"},
        {-0.75, "-0.75"},
        {-0.001, "0"},
        {1.005, "1"},
        {2.999, "3"},
        {10.1, "10.1"},
        {-12.5, "-12.5"},
        {1e9, "1000000000"},
        {1e300, "1000000000000000"},
        {-1e300, "-1000000000000000"},
        {std::nan(""), "0"},
    };
    for (const auto& c : cases) EXPECT_EQ(PdfReal(c.Value), c.Text) << c.Value;
}

// An unescaped parenthesis could end the literal string early. The backslashes added as escapes
// must not be escaped again, so "(" gains one backslash while a backslash in the text becomes two.
TEST(PdfObjects, LiteralBodyEscapesBackslashAndParentheses) {
    EXPECT_EQ(PdfLiteralBody(QStringLiteral("a(b)c\\d")), QStringLiteral("a\\(b\\)c\\\\d"));
    EXPECT_EQ(PdfLiteralBody(QStringLiteral("plain")), QStringLiteral("plain"));
}

TEST(PdfObjects, ObjectBegunWhileContentIsBufferedIsRecordedAtItsFileOffset) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    TPdfObjectWriter writer(buffer);
    writer.WriteString("%PDF-1.2");  // 10 bytes
    writer.SetMemStream(true);
    writer.WriteString("BT");  // buffered: counted in FilePos, not yet in the file
    EXPECT_EQ(writer.FilePos(), 14);
    EXPECT_EQ(writer.StreamSize(), 4);
    writer.SetMemStream(false);
    // The object's line goes into the file ahead of the buffered content, so its offset is the
    // position less the bytes still held: 14 - 4 = 10.
    writer.AddRef(1);
    writer.WriteString("1 0 obj");
    EXPECT_EQ(writer.FlushContent(), 4);
    writer.Flush();
    ASSERT_EQ(writer.CrossRef().size(), 1u);
    EXPECT_EQ(writer.CrossRef()[0].Offset, 10);
    EXPECT_TRUE(buffer.data().mid(10).startsWith("1 0 obj\r\nBT\r\n"));
}

TEST(PdfObjects, CrossReferenceRefusesObjectsNumberedButNeverWritten) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    TPdfObjectWriter writer(buffer);
    for (int object : {1, 2, 3}) writer.AddRef(object);
    EXPECT_EQ(writer.GetNextRefIndex(), 4);
    EXPECT_THROW(writer.WriteCrossRef(), EWriteError);  // 4 was numbered, not written
}

TEST(PdfObjects, CrossReferenceEntriesAreTwentyBytesInObjectOrder) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    TPdfObjectWriter writer(buffer);
    writer.AddRef(2);
    writer.WriteString("2 0 obj");
    // Objects 3 and 1 share offset 9, the length of "2 0 obj" with its line end. They are recorded
    // out of order, so the table has to arrange them by number.
    writer.AddRef(3);
    writer.AddRef(1);
    writer.WriteCrossRef();
    writer.Flush();
    EXPECT_EQ(buffer.data().mid(9),
              "xref\r\n0 4\r\n0000000000 65535 f\r\n0000000009 00000 n\r\n0000000000 00000 n\r\n"
              "0000000009 00000 n\r\n");
}

// Pages as the export writes them, with Flate page streams: each page object is numbered and
// recorded while the content of the page before it is still being deflated. Returns the file.
QByteArray WriteFlatePages(bool deflateWorker, int pages) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        TPdfObjectWriter w(buffer, deflateWorker);
        w.WriteString("%PDF-1.2");
        for (int object : {1, 2, 3}) {
            w.AddRef(object);
            w.WriteString(PdfObjLine(object) + " endobj");
        }
        for (int p = 0; p < pages; ++p) {
            // Both numbers are taken before the stream is written, because its dictionary refers
            // to the length object that follows it. The first page gets 4 and 5, after the three
            // fixed objects.
            const int page = w.GetNextRefIndex();
            const int length = w.GetNextRefIndex();
            w.AddRef(page);
            w.WriteString(PdfObjLine(page));
            // Content written from here on is held back, which lets the dictionary below go out
            // ahead of it.
            w.SetMemStream(true);
            // Content of differing sizes, so that a misplaced offset shows.
            for (int line = 0; line <= p * 7 % 23; ++line) {
                w.WriteBytes("BT /F0 9 Tf ");
                w.WriteInt(p * 1000 + line);
                w.WriteBytes(" Tj ET");
                w.EndLine();
            }
            w.SetMemStream(false);
            w.WriteString("<< /Length " + PdfRef(length) + " /Filter /FlateDecode >> ");
            w.WriteString("stream");
            w.WriteDeflatedStream(w.TakeContent(), 6, length);
        }
        // Taken before the table is written, since startxref must give the position where the
        // table begins.
        const std::int64_t xref = w.FilePos();
        w.WriteCrossRef();
        w.WriteString("startxref");
        w.WriteString(PdfInt(xref));
        w.Flush();
    }
    return buffer.data();
}

TEST(PdfObjects, DeflatedStreamsOnTheWorkerGiveTheBytesWrittenInPlace) {
    // More pages than may wait at a time, and a single one.
    for (int pages : {1, int(TPdfObjectWriter::kMaxPendingStreams) * 3 + 1}) {
        const QByteArray inPlace = WriteFlatePages(false, pages);
        EXPECT_EQ(WriteFlatePages(true, pages), inPlace) << pages;
        // The stream, its end and the length object, where the cross-reference table says.
        const QByteArray packed = PdfDeflate("BT /F0 9 Tf 0 Tj ET\r\n", 6);
        // Page 0 has a single line numbered 0, as 0 * 7 % 23 is 0, so its deflated content can be
        // worked out here independently.
        const QByteArray firstStream = "stream\r\n" + packed + "\r\nendstream\r\nendobj\r\n";
        const qsizetype at = inPlace.indexOf(firstStream);
        ASSERT_GT(at, 0);
        const QByteArray lengthObject = "5 0 obj\r\n" + PdfInt(packed.size()) + "\r\nendobj\r\n";
        EXPECT_EQ(inPlace.mid(at + firstStream.size(), lengthObject.size()), lengthObject);
        // The length object's offset depends on the packed size of the stream before it, so a
        // wrong size would show in this entry.
        EXPECT_TRUE(inPlace.contains(PdfZeroPad(at + firstStream.size(), 10) + " 00000 n"));
    }
}

TEST(PdfObjects, FailedDeflateIsRaisedByTheWriterWithOrWithoutTheWorker) {
    for (bool worker : {false, true}) {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        TPdfObjectWriter w(buffer, worker);
        // Both calls stand in one lambda because a failure on the worker may surface at the flush
        // instead of at the call that handed over the stream.
        const auto write = [&] {
            w.WriteDeflatedStream("content", 42, 5);  // no such zlib level
            w.Flush();
        };
        EXPECT_THROW(write(), EOutOfResources) << worker;
    }
}

}  // namespace
}  // namespace klv
