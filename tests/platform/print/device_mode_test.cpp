/*
 * Checks the conversions between Qt's page settings and TDeviceMode, and MergeDeviceMode, which
 * lays a requested change over a current mode. The bits in dmFields steer the merge: in the change
 * they say which values are meant, and in the current mode which ones the device supports. The
 * merge tests start from an A4 portrait mode, so whatever a change leaves alone can be recognised
 * by its A4 value. Values that are not allowed raise EPrinter with the name of the field.
 */
#include "platform/print/DeviceMode.h"

#include "platform/print/PaperSizes.h"
#include "platform/print/PrinterError.h"

#include <gtest/gtest.h>

namespace klv {
namespace {

// Base mode of the merge tests: 2100 x 2970, with one copy and simplex printing as its starting
// values.
TDeviceMode A4Portrait() { return DeviceModeOf(QPageSize(QPageSize::A4), QPageLayout::Portrait); }

TEST(DeviceMode, QtPageSizeMapsToItsPaperCodeWithAllFieldsDeclared) {
    struct Case {
        QPageSize size;
        QPageLayout::Orientation orientation;
        // Width and length are in tenths of a millimetre, so the 210 mm of A4 are 2100.
        short code, width, length, orient;
    };
    // clang-format off
    const Case cases[] = {
        {QPageSize(QPageSize::A4), QPageLayout::Portrait, 9, 2100, 2970, DMORIENT_PORTRAIT},
        {QPageSize(QPageSize::Letter), QPageLayout::Landscape, 1, 2159, 2794, DMORIENT_LANDSCAPE},
        {QPageSize(QSizeF(100, 150), QPageSize::Millimeter), QPageLayout::Portrait, DMPAPER_USER, 1000, 1500,
         DMORIENT_PORTRAIT},
        {QPageSize(QSizeF(150, 100), QPageSize::Millimeter), QPageLayout::Portrait, DMPAPER_USER, 1000, 1500,
         DMORIENT_PORTRAIT},  // a device mode keeps paper sides portrait
    };
    // clang-format on
    for (const Case& c : cases) {
        const TDeviceMode mode = DeviceModeOf(c.size, c.orientation);
        // A merge only changes fields that the current mode declares, so a bit missing here would
        // make that setting impossible to change later.
        EXPECT_EQ(mode.dmFields, kSupportedDeviceModeFields);
        EXPECT_EQ(mode.dmPaperSize, c.code) << c.size.name().toStdString();
        // Landscape does not swap the sides: Letter stays 2159 x 2794 and only dmOrientation
        // records the turn.
        EXPECT_EQ(mode.dmPaperWidth, c.width) << c.size.name().toStdString();
        EXPECT_EQ(mode.dmPaperLength, c.length) << c.size.name().toStdString();
        EXPECT_EQ(mode.dmOrientation, c.orient);
    }
}

TEST(DeviceMode, EveryListedPaperSurvivesTheRoundTripThroughQt) {
    for (const TPaperSizeInfo& paper : PaperSizes()) {
        TDeviceMode change;
        // Only the code is declared, so the merge has to take both sides from the paper table
        // before the mode goes to Qt and back.
        change.dmFields = DM_PAPERSIZE;
        change.dmPaperSize = short(paper.Code);
        const TDeviceMode mode = MergeDeviceMode(A4Portrait(), change);
        const TDeviceMode back = DeviceModeOf(PageSizeOf(mode), OrientationOf(mode));
        const TPaperSizeInfo* found = FindPaperByCode(back.dmPaperSize);
        // Ends the test if the code that came back is not in the table, because found is
        // dereferenced below.
        ASSERT_NE(found, nullptr) << paper.Name;
        // Twins of the same size (A4 Small, Letter Small, Note, 11x17, transverse papers) come
        // back as the plain paper of that size.
        const auto [shortSide, longSide] = std::minmax(found->Width, found->Length);
        // The sides are compared in sorted order, since a paper listed wider than long may come
        // back with its sides exchanged. The tolerance of 10 is one millimetre.
        EXPECT_NEAR(shortSide, std::min(paper.Width, paper.Length), 10) << paper.Name;
        EXPECT_NEAR(longSide, std::max(paper.Width, paper.Length), 10) << paper.Name;
    }
}

TEST(DeviceMode, NamedPaperCodeSetsWidthAndLengthFromTheTable) {
    TDeviceMode change;
    change.dmFields = DM_PAPERSIZE;
    change.dmPaperSize = 5;   // Legal
    change.dmPaperWidth = 1;  // not declared, ignored
    const TDeviceMode mode = MergeDeviceMode(A4Portrait(), change);
    EXPECT_EQ(mode.dmPaperSize, 5);
    EXPECT_EQ(mode.dmPaperWidth, 2159);
    EXPECT_EQ(mode.dmPaperLength, 3556);
}

// A declared side makes the paper a custom one, even when no code is declared. With only the width
// set to 1500, the length stays at A4's 2970, and the code turns into DMPAPER_USER because 1500 x
// 2970 is no longer A4.
TEST(DeviceMode, CustomPaperTakesDeclaredWidthAndLength) {
    struct Case {
        const char* what;
        unsigned fields;
        short code, width, length, expectWidth, expectLength;
    };
    const Case cases[] = {
        {"user code with both sides", DM_PAPERSIZE | DM_PAPERWIDTH | DM_PAPERLENGTH, DMPAPER_USER,
         1200, 1800, 1200, 1800},
        {"sides without a code", DM_PAPERWIDTH | DM_PAPERLENGTH, 0, 1200, 1800, 1200, 1800},
        {"width alone keeps the length", DM_PAPERWIDTH, 0, 1500, 0, 1500, 2970},
    };
    for (const Case& c : cases) {
        TDeviceMode change;
        change.dmFields = c.fields;
        change.dmPaperSize = c.code;
        change.dmPaperWidth = c.width;
        change.dmPaperLength = c.length;
        const TDeviceMode mode = MergeDeviceMode(A4Portrait(), change);
        EXPECT_EQ(mode.dmPaperSize, DMPAPER_USER) << c.what;
        EXPECT_EQ(mode.dmPaperWidth, c.expectWidth) << c.what;
        EXPECT_EQ(mode.dmPaperLength, c.expectLength) << c.what;
    }
}

// A value must pass two tests to take effect: the change declares it and the current mode supports
// it. Orientation passes both, duplex fails the second and copies fail the first.
TEST(DeviceMode, OnlyDeclaredAndSupportedFieldsChange) {
    TDeviceMode current = A4Portrait();
    current.dmFields &= ~DM_DUPLEX;  // a device without duplex
    TDeviceMode change;
    change.dmFields = DM_ORIENTATION | DM_DUPLEX;
    change.dmOrientation = DMORIENT_LANDSCAPE;
    change.dmDuplex = DMDUP_VERTICAL;
    change.dmCopies = 7;  // not declared
    const TDeviceMode mode = MergeDeviceMode(current, change);
    EXPECT_EQ(mode.dmOrientation, DMORIENT_LANDSCAPE);
    EXPECT_EQ(mode.dmDuplex, DMDUP_SIMPLEX);
    EXPECT_EQ(mode.dmCopies, 1);
    // The change declares DM_DUPLEX, but that must not add the bit to the result, or a later merge
    // would take the device to support it.
    EXPECT_EQ(mode.dmFields, current.dmFields);
}

TEST(DeviceMode, InvalidValuesAreRejectedByName) {
    struct Case {
        unsigned field;
        // A plain function pointer is enough, as the lambdas in the table capture nothing.
        void (*set)(TDeviceMode&);
        const char* name;
    };
    // clang-format off
    const Case cases[] = {
        {DM_PAPERSIZE, [](TDeviceMode& m) { m.dmPaperSize = 27; }, "dmPaperSize"},
        {DM_PAPERWIDTH, [](TDeviceMode& m) { m.dmPaperWidth = 0; }, "dmPaperWidth"},
        {DM_PAPERLENGTH, [](TDeviceMode& m) { m.dmPaperLength = -5; }, "dmPaperLength"},
        {DM_ORIENTATION, [](TDeviceMode& m) { m.dmOrientation = 3; }, "dmOrientation"},
        {DM_DUPLEX, [](TDeviceMode& m) { m.dmDuplex = 0; }, "dmDuplex"},
        {DM_DEFAULTSOURCE, [](TDeviceMode& m) { m.dmDefaultSource = 12; }, "dmDefaultSource"},
        {DM_COPIES, [](TDeviceMode& m) { m.dmCopies = 0; }, "dmCopies"},
        {DM_COLLATE, [](TDeviceMode& m) { m.dmCollate = 2; }, "dmCollate"},
    };
    // clang-format on
    for (const Case& c : cases) {
        TDeviceMode change;
        // One declared field per case, so a refusal can only come from that field and the name in
        // the message is the one under test.
        change.dmFields = c.field;
        c.set(change);
        try {
            MergeDeviceMode(A4Portrait(), change);
            // Reached only if the merge did not throw. The failure is recorded and the loop goes
            // on to the remaining fields.
            ADD_FAILURE() << c.name << " accepted";
        } catch (const EPrinter& e) {
            EXPECT_TRUE(e.Message().contains(QLatin1String(c.name))) << e.what();
        }
    }
}

// Duplex codes are checked in both directions, paper sources only from the device mode to Qt.
TEST(DeviceMode, DuplexAndPaperSourceMapOntoQt) {
    struct DuplexCase {
        short code;
        QPrinter::DuplexMode qt;
    };
    for (const DuplexCase& c : {DuplexCase{DMDUP_SIMPLEX, QPrinter::DuplexNone},
                                DuplexCase{DMDUP_VERTICAL, QPrinter::DuplexLongSide},
                                DuplexCase{DMDUP_HORIZONTAL, QPrinter::DuplexShortSide}}) {
        TDeviceMode mode;
        mode.dmDuplex = c.code;
        EXPECT_EQ(DuplexModeOf(mode), c.qt) << c.code;
        EXPECT_EQ(DuplexCodeOf(c.qt), c.code) << c.code;
    }
    // DuplexAuto has no counterpart among the three codes and falls back to simplex, so it does
    // not survive a round trip.
    EXPECT_EQ(DuplexCodeOf(QPrinter::DuplexAuto), DMDUP_SIMPLEX);
    struct BinCase {
        short code;
        QPrinter::PaperSource qt;
    };
    // The upper bin gives OnlyOne because Windows uses the same number for DMBIN_UPPER and
    // DMBIN_ONLYONE, and Qt likewise makes Upper and OnlyOne equal.
    for (const BinCase& c :
         {BinCase{DMBIN_UPPER, QPrinter::OnlyOne}, BinCase{DMBIN_LOWER, QPrinter::Lower},
          BinCase{DMBIN_MANUAL, QPrinter::Manual}, BinCase{DMBIN_CASSETTE, QPrinter::Cassette},
          BinCase{DMBIN_FORMSOURCE, QPrinter::FormSource}}) {
        TDeviceMode mode;
        mode.dmDefaultSource = c.code;
        EXPECT_EQ(PaperSourceOf(mode), c.qt) << c.code;
    }
}

}  // namespace
}  // namespace klv
