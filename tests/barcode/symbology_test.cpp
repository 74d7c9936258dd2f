#include "barcode/BarcodeSymbology.h"

#include <gtest/gtest.h>

namespace klv {
namespace {

// Elements: b narrow bar, s narrow space, B wide bar, S wide space, h half bar.
struct TEncodingCase {
    const char* Rule;
    TBarCodeType Type;
    const char* Text;
    std::string Expected;
};

const std::string kStar = "bSbsBsBsb";  // the Code 39 start/stop character

TEST(BarcodeSymbology, EncodesEveryTypeElementByElement) {
    using T = TBarCodeType;
    // clang-format off
    const TEncodingCase cases[] = {
        // Code 39: start, narrow gap, each character's nine elements, gap, stop; no check character.
        {"Code39OneCharacter", T::bcCode39, "A", kStar + "s" + "BsbsbSbsB" + "s" + kStar},
        {"Code39DigitsAndSymbols", T::bcCode39, "0-", kStar + "s" + "bsbSBsBsb" + "s" + "bSbsbsBsB" + "s" + kStar},
        {"Code39SkipsCharactersOutsideTheTable", T::bcCode39, "A#a", kStar + "s" + "BsbsbSbsB" + "s" + kStar},
        // A "*" in the data would stop a scanner there: skipped like any foreign character.
        {"Code39SkipsStarInData", T::bcCode39, "A*", kStar + "s" + "BsbsbSbsB" + "s" + kStar},
        {"Code39OnlyForeignCharactersGiveStartAndStop", T::bcCode39, "*", kStar + "s" + kStar},
        {"Code39EmptyDrawsNothing", T::bcCode39, "", ""},
        // Interleaved 2 of 5: 123 is padded to 0123; bars from the first digit of a pair, spaces
        // from the second.
        {"I2of5PadsOddLength", T::bcInterleaved2of5, "123", "bsbs" "bSbsBsBsbS" "bSBSbsbsBs" "Bsb"},
        {"I2of5EvenLength", T::bcInterleaved2of5, "0123", "bsbs" "bSbsBsBsbS" "bSBSbsbsBs" "Bsb"},
        {"I2of5RefusesNonDigits", T::bcInterleaved2of5, "12A4", ""},
        {"I2of5EmptyDrawsNothing", T::bcInterleaved2of5, "", ""},
        // POSTNET: frame bar, five bars per digit, the check digit (9 for 1), frame bar.
        {"PostnetDigitAndCheckDigit", T::bcPostnet, "1", "bs" "hshshsbsbs" "bshsbshshs" "b"},
        {"PostnetSkipsDashAndSlash", T::bcPostnet, "-1/", "bs" "hshshsbsbs" "bshsbshshs" "b"},
        {"PostnetZeroSumChecksWithZero", T::bcPostnet, "0", "bs" "bsbshshshs" "bsbshshshs" "b"},
        {"PostnetRefusesLetters", T::bcPostnet, "12A", ""},
        {"PostnetEmptyDrawsNothing", T::bcPostnet, "", ""},
        {"PostnetOnlySeparatorsDrawNothing", T::bcPostnet, "-/-", ""},
        {"UPCARefusesTenDigits", T::bcUPCA, "0360002914", ""},
        {"UPCARefusesTwelveDigits", T::bcUPCA, "036000291452", ""},
        {"UPCARefusesLetters", T::bcUPCA, "0360002914A", ""},
    };
    // clang-format on
    for (const TEncodingCase& c : cases)
        EXPECT_EQ(EncodeBarcode(c.Type, QString::fromLatin1(c.Text)), c.Expected) << c.Rule;
}

TEST(BarcodeSymbology, Code39CharactersHaveThreeWideElementsOfNine) {
    const QString all = QStringLiteral(" $%+-./0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    for (QChar c : all) {
        const std::string e = EncodeCode39(QString(c));
        ASSERT_EQ(e.size(), 9u * 3 + 2) << c.toLatin1();
        const std::string character = e.substr(10, 9);
        EXPECT_EQ(std::count_if(character.begin(), character.end(),
                                [](char x) { return x == 'B' || x == 'S'; }),
                  3)
            << c.toLatin1();
        EXPECT_NE(character, kStar) << c.toLatin1();
    }
}

TEST(BarcodeSymbology, PostnetDigitsHaveTwoFullBarsOfFive) {
    for (int d = 0; d <= 9; ++d) {
        const std::string e = EncodePostnet(QString::number(d));
        const std::string digit = e.substr(2, 10);
        EXPECT_EQ(std::count(digit.begin(), digit.end(), 'b'), 2) << d;
        EXPECT_EQ(std::count(digit.begin(), digit.end(), 'h'), 3) << d;
    }
    // The default value: 9 digits, check digit 0, two frame bars = 1 + 45 + 5 + 1 bars.
    const std::string e = EncodePostnet(QStringLiteral("00000-0000"));
    EXPECT_EQ(std::count(e.begin(), e.end(), 'b') + std::count(e.begin(), e.end(), 'h'), 52);
    EXPECT_EQ(PostnetCheckDigit(QStringLiteral("123456789")), 5);  // 45 + 5 = 50
}

TEST(BarcodeSymbology, UPCAGuardsDigitsAndCheckDigit) {
    // 3 x (0+6+0+2+1+5) + (3+0+0+9+4) = 58: check digit 2.
    EXPECT_EQ(UPCACheckDigit(QStringLiteral("03600029145")), 2);
    const std::string e = EncodeUPCA(QStringLiteral("03600029145"));
    ASSERT_EQ(e.size(), 95u);
    EXPECT_EQ(e.substr(0, 3), "bsb");
    EXPECT_EQ(e.substr(3, 7), "sssbbsb");   // left-hand 0
    EXPECT_EQ(e.substr(10, 7), "sbbbbsb");  // left-hand 3
    EXPECT_EQ(e.substr(45, 5), "sbsbs");    // centre guard
    EXPECT_EQ(e.substr(50, 7), "bbsbbss");  // right-hand 2 (the seventh digit)
    EXPECT_EQ(e.substr(85, 7), "bbsbbss");  // right-hand check digit 2
    EXPECT_EQ(e.substr(92, 3), "bsb");
}

}  // namespace
}  // namespace klv
