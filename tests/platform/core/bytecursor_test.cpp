/*
 * Checks that the cursor decodes little-endian numbers from a byte array, advances by the size of
 * each read and refuses to leave its range. Errors are compared by full message, because the
 * offset and the input's name in it are part of what callers rely on.
 */
#include "platform/core/ByteCursor.h"

#include <gtest/gtest.h>

namespace klv {
namespace {

TEST(ByteCursorTest, ReadsLittleEndianValuesAndTracksTheOffset) {
    const QByteArray data = QByteArray::fromHex(
        "01"
        "0201"
        "04030201"
        "FFFFFFFF"
        "0000000000000000F03F");
    TByteCursor c(data);
    EXPECT_EQ(c.ReadU8(), 0x01);
    EXPECT_EQ(c.ReadU16(), 0x0102);
    EXPECT_EQ(c.ReadU32(), 0x01020304u);
    EXPECT_EQ(c.ReadI32(), -1);
    // The reads so far took 1 + 2 + 4 + 4 = 11 of the 21 bytes; the next eight leave 2.
    EXPECT_EQ(c.Offset(), 11);
    EXPECT_EQ(c.ReadI64(), 0);
    EXPECT_EQ(c.Remaining(), 2);
    c.Seek(11);
    EXPECT_EQ(c.ReadDouble(), 0.0);
    EXPECT_TRUE(c.Remaining() == 2 && !c.AtEnd());
}

TEST(ByteCursorTest, ReadingPastTheEndRaisesReadErrorWithTheOffset) {
    const QByteArray data = QByteArray::fromHex("0102");
    TByteCursor c(data, "picture");
    c.ReadU8();
    try {
        c.ReadU32();
        FAIL();
    } catch (const EReadError& e) {
        EXPECT_EQ(e.Message(), "Unexpected end of picture at offset 1: 4 bytes needed, 1 left");
    }
    EXPECT_EQ(c.Offset(), 1);  // a failed read consumes nothing
    EXPECT_THROW(c.ReadBytes(-1), EReadError);
    EXPECT_THROW(c.Seek(3), EReadError);
}

TEST(ByteCursorTest, SubCursorReportsOffsetsOfTheOuterInput) {
    const QByteArray data = QByteArray::fromHex("AABBCCDD");
    TByteCursor outer(data, "file");
    outer.ReadU8();
    // Covers BB CC and moves the outer cursor from 1 to 3. Reading BB puts the inner cursor at
    // outer offset 2, the number both messages below report.
    TByteCursor inner = outer.Sub(2, "record");
    EXPECT_EQ(outer.Offset(), 3);
    EXPECT_EQ(inner.ReadU8(), 0xBB);
    try {
        inner.ReadU16();
        FAIL();
    } catch (const EReadError& e) {
        EXPECT_EQ(e.Message(), "Unexpected end of record at offset 2: 2 bytes needed, 1 left");
    }
    // Just DD is left in the outer input, so two bytes cannot be split off.
    EXPECT_THROW(outer.Sub(2), EReadError);
    try {
        inner.Fail("Bad tag");
    } catch (const EReadError& e) {
        EXPECT_EQ(e.Message(), "Bad tag in record at offset 2");
    }
}

}  // namespace
}  // namespace klv
