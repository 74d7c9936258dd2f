/*
 * Checks the text helpers one by one: splitting and joining dotted names, padding, escaping for
 * XML, and making temporary file names. The escaping tests go from single characters over a length
 * limit to reading an escaped attribute back with QXmlStreamReader. The file name tests ask for
 * names only and then look at the folder that would hold the files.
 */
#include "expr/TextUtils.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QXmlStreamReader>

#include "tests/expr/QStringPrinter.h"

#include <gtest/gtest.h>

namespace klv {
namespace {

// A reference without a dot gives an empty name, not the whole text. Only the first dot splits, so
// "A.B.C" gives "B.C".
TEST(TextUtils, GetFieldNameIsTheTextAfterTheFirstDot) {
    const std::vector<std::pair<const char*, const char*>> cases{
        {"Orders.Amount", "Amount"}, {"Amount", ""}, {"A.B.C", "B.C"}, {"Orders.", ""}, {"", ""}};
    for (const auto& [reference, expected] : cases)
        EXPECT_EQ(GetFieldName(QString::fromUtf8(reference)), QString::fromUtf8(expected))
            << reference;
}

TEST(TextUtils, SetDSExpressionPutsADotOnlyBetweenTwoNames) {
    EXPECT_EQ(SetDSExpression("Orders", "Amount"), "Orders.Amount");
    EXPECT_EQ(SetDSExpression("", "Amount"), "Amount");
    EXPECT_EQ(SetDSExpression("Orders", ""), "Orders");
}

TEST(TextUtils, PaddingFillsWithBlanksAndKeepsLongerTexts) {
    EXPECT_EQ(PadLSpace("ab", 5), "   ab");
    EXPECT_EQ(PadRSpace("ab", 5), "ab   ");
    EXPECT_EQ(PadLSpace("abcdef", 3), "abcdef");
    EXPECT_EQ(PadRSpace("abcdef", 3), "abcdef");
    EXPECT_EQ(PadLSpace("ab", -1), "ab");
}

// The hex bytes are UTF-8, for example c2 a9 for character 169. Not every non-ASCII character is
// replaced: the accented letter in the second check stays as it is.
TEST(TextUtils, ReplaceSystemCharsWritesCharacterReferences) {
    EXPECT_EQ(ReplaceSystemChars(
                  QString::fromUtf8("\"&'<>|\xc2\xa9\xc2\xb0\xc2\xb1\xc2\xb6\xe2\x84\xa2")),
              "&quot;&amp;&apos;&lt;&gt;|&#169;&#176;&#177;&#182;&#8482;");
    EXPECT_EQ(ReplaceSystemChars(QString::fromUtf8("Caf\xc3\xa9 1+1")),
              QString::fromUtf8("Caf\xc3\xa9 1+1"));
}

// The limit counts escaped characters: "ab&c" becomes 2 + 5 + 1 = 8 characters, so 8 keeps it all
// and 7 loses the "c".
TEST(TextUtils, ACutEscapedTextNeverEndsInsideAReference) {
    struct Case {
        const char* text;
        int maxLength;
        const char* escaped;
    };
    // clang-format off
    const Case cases[] = {
        {"ab&c", 3, "ab"},         // "&amp;" does not fit after "ab": it and the rest are left out
        {"ab&c", 7, "ab&amp;"},    // exactly fits
        {"ab&c", 8, "ab&amp;c"},
        {"abcd", 2, "ab"},
        {"\xe2\x84\xa2x", 6, ""},  // "&#8482;" is 7 characters
        {"a<b", -1, "a&lt;b"},      // no limit
        {"", 0, ""},
    };
    // clang-format on
    for (const Case& c : cases)
        EXPECT_EQ(ReplaceSystemChars(QString::fromUtf8(c.text), c.maxLength),
                  QString::fromLatin1(c.escaped))
            << c.text << " / " << c.maxLength;
}

// The attribute is delimited by double quotes and the text contains one, so an unescaped quote
// would end the value early.
TEST(TextUtils, EscapedTextReadsBackFromAnXmlAttribute) {
    const QString text =
        QString::fromUtf8("a<b>&\"c'|\xc2\xa9\xc2\xb0\xc2\xb1\xc2\xb6\xe2\x84\xa2");
    QXmlStreamReader xml(QStringLiteral("<ROW Column1=\"") + ReplaceSystemChars(text) +
                         QStringLiteral("\"/>"));
    ASSERT_TRUE(xml.readNextStartElement()) << xml.errorString().toStdString();
    EXPECT_EQ(xml.attributes().value(QStringLiteral("Column1")).toString(), text);
}

TEST(TextUtils, UniqueFileNamesAreNewNamesInAPrivateFolder) {
    const QString first = GetUniqueFileName(".bmp");
    const QString second = GetUniqueFileName(".bmp");
    EXPECT_NE(first, second);
    for (const QString& name : {first, second}) {
        const QFileInfo info(name);
        EXPECT_TRUE(name.endsWith(".bmp")) << name.toStdString();
        EXPECT_TRUE(info.fileName().startsWith("KLV")) << name.toStdString();
        EXPECT_FALSE(info.exists()) << name.toStdString();
    }
    // Both sides are made canonical because the temporary folder may be reached through a symbolic
    // link.
    const QFileInfo folder(QFileInfo(first).absolutePath());
    EXPECT_EQ(QFileInfo(folder.absolutePath()).canonicalFilePath(),
              QFileInfo(QDir::tempPath()).canonicalFilePath());
    // Clearing the owner and current-user bits must leave nothing, which means no rights for group
    // or others.
    EXPECT_EQ(folder.permissions() & ~(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                       QFile::ReadUser | QFile::WriteUser | QFile::ExeUser),
              QFile::Permissions());
}

// Each slash becomes an underscore, so "/../../x.bmp" ends up as "_.._.._x.bmp" and the dots no
// longer step up a folder.
TEST(TextUtils, UniqueFileNameExtensionCannotLeaveTheFolder) {
    const QString name = GetUniqueFileName("/../../x.bmp");
    const QString folder = QFileInfo(GetUniqueFileName(".bmp")).absolutePath();
    EXPECT_EQ(QFileInfo(name).absolutePath(), folder);
    EXPECT_TRUE(name.endsWith("_.._.._x.bmp")) << name.toStdString();
}

}  // namespace
}  // namespace klv
