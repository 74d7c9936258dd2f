// The single-byte code pages and the process's ANSI code page.

#include "platform/core/CodePage.h"
#include "platform/core/Exception.h"

#include <gtest/gtest.h>

namespace klv {
namespace {

// An expected value of 0 means that the page defines no character for that code. The 0x41 row
// shows the lower half staying ASCII.
TEST(CodePage, EachCodePageHasItsOwnHighHalf) {
    struct Case {
        int codePage;
        unsigned char code;
        char16_t expected;
    };
    // clang-format off
    const Case cases[] = {
        {1252, 0x80, u'\u20AC'}, {1252, 0xDC, u'\u00DC'}, {1252, 0x81, 0},  // 0x81 is undefined in 1252
        {1250, 0xA3, u'\u0141'}, {1250, 0x8A, u'\u0160'}, {1251, 0xC0, u'\u0410'},
        {1251, 0xFF, u'\u044F'}, {1253, 0xC1, u'\u0391'}, {1254, 0xD0, u'\u011E'},
        {1255, 0xE0, u'\u05D0'}, {1256, 0xC7, u'\u0627'}, {1257, 0xC0, u'\u0104'},
        {1257, 0x41, u'A'},
    };
    // clang-format on
    for (const Case& c : cases)
        EXPECT_EQ(CodePageChar(c.codePage, c.code), c.expected) << c.codePage << " " << int(c.code);
}

// The Polish letters exist in 1250 and survive both ways, while U+4E2D does not and comes back as
// a question mark. Decoding an undefined byte gives U+FFFD, unlike CodePageChar, which reports 0.
TEST(CodePage, TextRoundTripsAndUnknownCharactersBecomeQuestionMarks) {
    const QString text = QString::fromUtf8("Za\u017C\u00F3\u0142\u0107 \u4E2D");
    const QByteArray bytes = EncodeCodePage(text, 1250);
    EXPECT_EQ(bytes, QByteArray("Za\xBF\xF3\xB3\xE6 ?"));
    EXPECT_EQ(DecodeCodePage(bytes, 1250), QString::fromUtf8("Za\u017C\u00F3\u0142\u0107 ?"));
    EXPECT_EQ(DecodeCodePage(QByteArray("\x81"), 1252), QString(QChar(0xFFFD)));
}

TEST(CodePage, TheAnsiCodePageIsWindows1252UntilSetAndRefusesUnknownPages) {
    EXPECT_EQ(AnsiCodePage(), 1252);
    EXPECT_EQ(ToAnsi(QString::fromUtf8("\u20AC")), QByteArray("\x80"));
    SetAnsiCodePage(1251);
    EXPECT_EQ(ToAnsi(QString::fromUtf8("\u0416")), QByteArray("\xC6"));
    EXPECT_EQ(FromAnsi(QByteArray("\xC6")), QString::fromUtf8("\u0416"));
    EXPECT_THROW(SetAnsiCodePage(437), ERangeError);
    // The refused page 437 left the earlier choice of 1251 in place.
    EXPECT_EQ(AnsiCodePage(), 1251);
    // The setting belongs to the whole process, so the default is put back for the tests that
    // follow.
    SetAnsiCodePage(1252);
    // 65001 is the Windows number for UTF-8, which is not a single-byte page.
    EXPECT_THROW(CodePageChar(65001, 0x80), ERangeError);
    EXPECT_EQ(SupportedCodePages(),
              (std::vector<int>{1250, 1251, 1252, 1253, 1254, 1255, 1256, 1257}));
}

}  // namespace
}  // namespace klv
