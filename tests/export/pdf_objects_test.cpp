// The PDF object writer and number formatting.

#include "export/PdfNumbers.h"
#include "export/PdfObjectWriter.h"
#include "platform/core/Exception.h"

#include <gtest/gtest.h>
#include <QBuffer>
#include <cmath>

namespace klv {
namespace {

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
    writer.AddRef(3);
    writer.AddRef(1);
    writer.WriteCrossRef();
    writer.Flush();
    EXPECT_EQ(buffer.data().mid(9),
              "xref\r\n0 4\r\n0000000000 65535 f\r\n0000000009 00000 n\r\n0000000000 00000 n\r\n"
              "0000000009 00000 n\r\n");
}

}  // namespace
}  // namespace klv
