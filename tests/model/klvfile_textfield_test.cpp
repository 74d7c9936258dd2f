/*
 * Pins down the text field of a report file: a four-byte little-endian count of bytes, followed by
 * UTF-16 little-endian characters. The same functions serve the writer and the reader here, and
 * the expected hex keeps them from drifting together.
 */
#include "model/ReportFile.h"

#include <gtest/gtest.h>

namespace klv {
namespace {

QByteArray Hex(const char* hex) { return QByteArray::fromHex(hex); }

TEST(KlvTextField, WriterStoresTheByteLengthAndEveryByte) {
    const std::pair<QString, const char*> cases[] = {
        {QStringLiteral("Sales"), "0a000000530061006c0065007300"},
        {QString(), "00000000"},
        {QStringLiteral("\u00e9\u4e2d"), "04000000e9002d4e"},
    };
    for (const auto& [text, hex] : cases) {
        QByteArray out;
        WriteTextField(out, text);
        EXPECT_EQ(out.toHex(), QByteArray(hex)) << text.toStdString();
        TByteCursor cursor(out);
        EXPECT_EQ(ReadTextField(cursor, "Title"), text);
        EXPECT_TRUE(cursor.AtEnd());
    }
}

TEST(KlvTextField, ReaderTakesHalfTheCountAsCharactersSoOldFilesReadAsBefore) {
    // Written by the old rule: the character count 5, then the first 5 bytes of "Sales".
    const QByteArray old = Hex("05000000530061006c") + Hex("0a000000");
    TByteCursor cursor(old);
    // A count of 5 gives 5 / 2 = 2 characters, and the odd fifth byte is skipped, so the cursor
    // stands on the next field's count.
    EXPECT_EQ(ReadTextField(cursor, "Title"), "Sa");
    EXPECT_EQ(cursor.Remaining(), 4) << "all N bytes are consumed";
}

TEST(KlvTextField, CountBeyondTheDataIsRejectedWithTheFieldName) {
    // The count reads as 0x7fffffff while only four bytes follow, so it has to be checked against
    // the data before use.
    const QByteArray bytes = Hex("ffffff7f41004200");
    TByteCursor cursor(bytes, "list.qdx");
    try {
        ReadTextField(cursor, "Author");
        FAIL() << "no error";
    } catch (const EReadError& e) {
        EXPECT_TRUE(e.Message().contains("Author")) << e.Message().toStdString();
        EXPECT_TRUE(e.Message().contains("list.qdx")) << e.Message().toStdString();
    }
}

}  // namespace
}  // namespace klv
