#include "expr/EditMask.h"

#include "tests/expr/QStringPrinter.h"

#include <gtest/gtest.h>

namespace klv {
namespace {

struct MaskCase {
    const char* Mask;
    const char* Value;
    const char* Expected;
};

TFormatSettings Separators() {
    TFormatSettings s;
    s.DateSeparator = '.';
    s.TimeSeparator = '-';
    return s;
}

void ExpectMasks(const std::vector<MaskCase>& cases) {
    const TFormatSettings settings = Separators();
    for (const MaskCase& c : cases) {
        EXPECT_EQ(FormatMaskText(QString::fromUtf8(c.Mask), QString::fromUtf8(c.Value), settings),
                  QString::fromUtf8(c.Expected))
            << "mask " << c.Mask << " value " << c.Value;
    }
}

TEST(EditMask, LiteralsAreInsertedWhenTheValueHoldsNone) {
    ExpectMasks({
        {"(000)000-0000;0;_", "5551234567", "(555)123-4567"},
        {"00/00/0000;0;_", "01022024", "01.02.2024"},  // "/" is the date separator
        {"00:00;0;_", "1230", "12-30"},                // ":" is the time separator
        {"00_00;0;_", "1234", "12 34"},                // "_" is a blank
        {"\\L\\0-0;0;_", "7", "L0-7"},                 // "\" makes the next mask character literal
        {"00\\;00;0;_", "1234", "12;34"},              // an escaped ";" does not end the mask
    });
}

TEST(EditMask, SavedLiteralsAreTakenFromTheValueWhereItHasThem) {
    ExpectMasks({
        {"(000)000-0000;1;_", "(555)123-4567", "(555)123-4567"},
        {"000-0000", "555-1234", "555-1234"},  // literals are saved by default
        {"000-0000", "5551234", "555-1234"},   // a value without them loses nothing
    });
}

TEST(EditMask, UnfilledPositionsShowTheBlankCharacter) {
    ExpectMasks({
        {"000-0000;0;_", "555", "555-____"},
        {"000-0000;0;*", "555", "555-****"},
        {"ccc", "a", "a__"},          // "_" without a third section
        {"000;0;_", "12345", "123"},  // characters beyond the mask are dropped
    });
}

TEST(EditMask, CaseDirectivesApplyToTheFollowingPositions) {
    ExpectMasks({
        {">LL<ll;0;_", "aBcD", "ABcd"},
        {">L<>l;0;_", "ab", "Ab"},              // "<>" switches case conversion off
        {">cc;0;_", "\xc3\xa9z", "\xc3\x89Z"},  // by the Unicode case rules
    });
}

TEST(EditMask, ExclamationAlignsTheValueToTheEnd) {
    ExpectMasks({
        {"!000;0;_", "5", "__5"},
        {"!(999)000;0;_", "12345", "(_12)345"},
        {"!000;0;_", "12345", "345"},
    });
}

TEST(EditMask, CharactersArePlacedWhateverTheirPositionsKind) {
    ExpectMasks({
        {"00-LL;0;_", "ab12", "ab-12"},
    });
}

TEST(EditMask, MaskWithoutPositionsReturnsTheValue) {
    ExpectMasks({
        {"", "anything", "anything"},
        {";0;_", "abc", "abc"},
        {"!>", "abc", "abc"},
    });
}

}  // namespace
}  // namespace klv
