// The text filter: character grid placement and the exact bytes of the file.

#include "export/ExportToText.h"
#include "platform/core/CodePage.h"
#include "tests/export/ExportTestSupport.h"

#include <gtest/gtest.h>
#include <QTemporaryDir>

namespace klv {
namespace {

using test::TEmfBuilder;

// The file the text filter writes for one page; (x, y) are the grown bounds' left and top.
QByteArray TextFile(const TEmfBuilder& page) { return test::ExportedBytes<TKlvExportToText>(page); }

TEST(TextExport, TextsLandInTheCellOfTheirRoundedPosition) {
    struct Case {
        int x, y;
        QByteArray expected;
        const char* why;
    };
    // clang-format off
    const Case cases[] = {
        {0, 0, "Hi\r\n", "origin: line 0, start of the line"},
        {51, 0, "         Hi\r\n", "x 51 / 5.1 = 10: column 10 after nine blanks"},
        {0, 8, "Hi\r\n", "y 8 / 16 = 0.5 rounds to the even 0"},
        {0, 24, "\r\n\r\nHi\r\n", "y 24 / 16 = 1.5 rounds to the even 2"},
        {0, 80, "\r\n\r\n\r\n\r\n\r\nHi\r\n", "texts from line 5 keep five leading empty lines"},
        {3, -40, "Hi\r\n", "a negative line becomes line 0; column 1 is the start"},
    };
    // clang-format on
    for (const Case& c : cases)
        EXPECT_EQ(TextFile(TEmfBuilder().TextAt(c.x, c.y, QStringLiteral("Hi"))), c.expected)
            << c.why;
}

TEST(TextExport, PlacingReplacesTheCoveredCharactersFromTheColumnOn) {
    struct Case {
        const char* line;
        const char* text;
        int col;
        const char* expected;
    };
    // clang-format off
    const Case cases[] = {
        {"ABCDEF", "xy", 3, "ABxyEF"},   // the later text replaces what it covers
        {"ABC", "xyz", 3, "ABxyz"},      // and runs past the end
        {"AB", "x", 5, "AB  x"},         // a short line is padded to the column
        {"ABC", "x", 1, "xBC"},          // column 1 replaces from the start
        {"ABC", "x", 0, "xABC"},         // below column 1 the text is inserted at the start
        {"", "x", -3, "x"},
    };
    // clang-format on
    for (const Case& c : cases) {
        QString line = QString::fromLatin1(c.line);
        PlaceTextInLine(line, QString::fromLatin1(c.text), c.col);
        EXPECT_EQ(line, QString::fromLatin1(c.expected))
            << c.line << " + " << c.text << " at " << c.col;
    }
}

TEST(TextExport, TrailingBlankLinesAreDroppedLeadingOnesKept) {
    TEmfBuilder page;
    page.TextAt(0, 32, QStringLiteral("Total")).TextAt(0, 96, QStringLiteral("   "));
    EXPECT_EQ(TextFile(page), QByteArray("\r\n\r\nTotal\r\n"));
    EXPECT_EQ(TextFile(TEmfBuilder()), QByteArray()) << "a page without texts has no line";
}

TEST(TextExport, TextIsWrittenInTheAnsiCodePageAndUntrimmed) {
    const int saved = AnsiCodePage();
    SetAnsiCodePage(1250);
    const QByteArray bytes =
        TextFile(TEmfBuilder().TextAt(0, 0, QString::fromUtf8(" \u0141\u00F3d\u017A ")));
    SetAnsiCodePage(saved);
    EXPECT_EQ(bytes, QByteArray(" \xA3\xF3\x64\x9F \r\n"));
}

TEST(TextExport, FormFeedEndsEachPageOfASingleFileBeforeTheNextOne) {
    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("report.txt"));
    TKlvExportToText filter;
    TReferenceDevice device;
    filter.StartExport();
    for (int page = 0; page < 2; ++page) {
        filter.NewPage(page, 0);
        filter.intOffsetY = page * 64;
        EnumerateIntoFilter(TEmfBuilder().TextAt(0, 16, QStringLiteral("P%1").arg(page)).Metafile(),
                            device, filter);
    }
    filter.SaveToFile(name);
    filter.EndExport();
    EXPECT_EQ(test::ReadAll(name), QByteArray("\r\nP0\f\r\n\r\n\r\n\r\nP1\r\n"));
}

TEST(TextExport, TheGridGrowsPastAMillionLinesAndSixtyFiveThousandColumnsWithoutDroppingText) {
    // Line 2^20 + 4 (a 20,000-page report reaches such lines) and column 65,546 (x 334,285 /
    // 5.1 = 65,546.08): both beyond what the grid once held, when it dropped such texts unsaid.
    const int farLine = (1 << 20) + 4;
    TEmfBuilder page;
    page.TextAt(0, 16 * farLine, QStringLiteral("Tail")).TextAt(334285, 0, QStringLiteral("Wide"));
    QByteArray expected = QByteArray(65545, ' ') + "Wide\r\n";
    expected += QByteArray("\r\n").repeated(farLine - 1);
    expected += "Tail\r\n";
    EXPECT_EQ(TextFile(page), expected);
}

TEST(TextExport, ATextTooFarForTheGridsMemoryFailsTheExportNamingIt) {
    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("far.txt"));
    const TMetafile mf = TEmfBuilder()
                             .TextAt(0, 0, QStringLiteral("Head"))
                             .TextAt(0, 2000000000, QStringLiteral("Far"))
                             .Metafile();
    TKlvExportToText filter;
    try {
        filter.SaveMetafileToFile(&mf, name);
        FAIL() << "a text 125 million lines down was accepted";
    } catch (const ERangeError& e) {
        EXPECT_TRUE(e.Message().contains(QStringLiteral("\"Far\" at line 125000001")))
            << e.Message().toStdString();
    }
    EXPECT_FALSE(QFile::exists(name));
}

}  // namespace
}  // namespace klv
