/*
 * Checks how a printer settings object turns paper sizes, margins and options into page geometry,
 * and how it exchanges them with the process printer. Three units meet here: device pixels, screen
 * pixels at 96 PPI and tenths of a millimetre. Tests that touch a printer first install a fake
 * one, because even creating a settings object reads it. SetPrinterSettings then writes into the
 * printer's device mode, and GetPrinterSettings, often on a second object, reads it back.
 */
#include "model/KlvPrinter.h"

#include "platform/print/PaperSizes.h"
#include "resources/MessageIds.h"
#include "resources/Messages.h"
#include "tests/model/printer_fake.h"

#include <gtest/gtest.h>

namespace klv {
namespace {

using test::FakeA4;
using test::TScopedPrinter;

// The fake A4 printer at 288 dpi seen from a 96 PPI screen (a screen pixel is 3 device pixels):
// paper 2381 x 3368 device pixels -> 794 x 1123; strips 60, 120, 24, 48 -> 20, 40, 8, 16.
constexpr int kPageWidth = 794;
// Both quotients are rounded to the nearest pixel: 2381 / 3 = 793.7 gives 794 and 3368 / 3 =
// 1122.7 gives 1123. Cutting off the fraction would give one less in each case.
constexpr int kPageHeight = 1123;

TEST(PrinterPaperTable, MembersMapToPaperCodesSizesAndNames) {
    struct Row {
        TKlvPaperSize size;
        int code;
        // Both extents are in tenths of a millimetre: 8 1/2 inches x 254 = 2159. The default and
        // custom sizes have 0 because the table holds no fixed extent for them.
        int width;
        int height;
        const char* name;
    };
    // clang-format off
    const Row rows[] = {
        {TKlvPaperSize::psDefault, 0, 0, 0, "Default size"},
        {TKlvPaperSize::psLetter, 1, 2159, 2794, "Letter 8 1/2 x 11 in"},
        {TKlvPaperSize::psA2, 66, 4200, 5940, "A2 420 x 594 mm"},         // out of code order
        {TKlvPaperSize::psA3Transverse, 67, 4200, 2970, "A3 Transverse 297 x 420 mm"},
        {TKlvPaperSize::psA4, 9, 2100, 2970, "A4 210 x 297 mm"},
        {TKlvPaperSize::psA4Transverse, 55, 2970, 2100, "A4 Transverse 210 x 297 mm"},
        {TKlvPaperSize::psEnv11, 21, 1143, 2635, "Envelope #11 4 1/2 x 10 3/8"},
        {TKlvPaperSize::psESheet, 26, 8636, 11176, "E size sheet"},
        {TKlvPaperSize::psCustom, 256, 0, 0, "Custom Size"},
    };
    // clang-format on
    for (const Row& r : rows) {
        // The enum's ordinal indexes the code table and is added to the first message id, so enum,
        // table and names must keep one order. A member inserted in one of them alone shifts the
        // entries after it.
        const int i = static_cast<int>(r.size);
        EXPECT_EQ(constKlvPaperTranslate[size_t(i)], r.code) << i;
        EXPECT_EQ(KlvPaperSizeMetrics(r.size).Width, r.width) << i;
        EXPECT_EQ(KlvPaperSizeMetrics(r.size).Height, r.height) << i;
        EXPECT_EQ(GetString(0, msg::PaperSizeName + i), r.name) << i;
    }
    // Every named size is a paper of the printer layer's table.
    for (int i = 1; i < KlvPaperSizeCount - 1; ++i)
        EXPECT_NE(FindPaperByCode(constKlvPaperTranslate[size_t(i)]), nullptr) << i;
    EXPECT_EQ(KlvPaperSizeNames().size(), KlvPaperSizeCount);
}

TEST(PrinterSettings, NewObjectHasDefaultsAndThePrintersExtent) {
    TScopedPrinter printer(FakeA4());
    TKlvPrinter p;
    EXPECT_EQ(p.PrinterIndex(), -1);
    EXPECT_EQ(p.PaperSize(), TKlvPaperSize::psDefault);
    // With the default size the extent comes from the printer and is in screen pixels. After a
    // named size is chosen the same getters give tenths of a millimetre, such as 2100 for the
    // width of A4, so a caller must know which case applies.
    EXPECT_EQ(p.PaperSizeWidth(), kPageWidth);
    EXPECT_EQ(p.PaperSizeHeight(), kPageHeight);
    EXPECT_EQ(p.Orientation(), TKlvPrinterOrientation::spoDefault);
    EXPECT_EQ(p.OutputBin(), TKlvBin::sbDefault);
    EXPECT_EQ(p.Duplex(), TKlvDuplex::sdDefault);
    EXPECT_EQ(p.Copies(), 1);
    EXPECT_FALSE(p.Collate());
    EXPECT_TRUE(p.Margins().ByDefault());
}

TEST(PrinterSettings, DefaultMarginsAreThePrintersUnprintableStrips) {
    TScopedPrinter printer(FakeA4());
    TKlvPrinter p;
    EXPECT_EQ(p.GetPixelsPerInchX(), 288);
    EXPECT_EQ(p.GetPageWidth(), kPageWidth);
    EXPECT_EQ(p.GetPageHeight(), kPageHeight);
    EXPECT_EQ(p.GetPageOffsetLeft(), 20);
    EXPECT_EQ(p.GetPageOffsetTop(), 40);
    EXPECT_EQ(p.GetPageOffsetRight(), 8);
    EXPECT_EQ(p.GetPageOffsetBottom(), 16);
}

TEST(PrinterSettings, UserMarginsInTenthMillimetresNeverCutIntoTheUnprintableStrips) {
    TScopedPrinter printer(FakeA4());
    struct Row {
        int left, top, right, bottom;
        int eLeft, eTop, eRight, eBottom;
        const char* why;
    };
    // In the second row 10 tenths are about 4 pixels, less than the right and bottom strips of 8
    // and 16, so the strips win. Left and top have no such floor: 0 stays 0 although their strips
    // are 20 and 40.
    const Row rows[] = {
        {254, 127, 254, 254, 96, 48, 96, 96, "an inch is 96 screen pixels"},
        {0, 0, 10, 10, 0, 0, 8, 16, "right and bottom smaller than the strip give the strip"},
        {-50, -50, -50, -50, 0, 0, 8, 16, "negative margins count as none"},
    };
    for (const Row& r : rows) {
        TKlvPrinter p;
        p.Margins().SetByDefault(false);
        p.Margins().SetLeft(r.left);
        p.Margins().SetTop(r.top);
        p.Margins().SetRight(r.right);
        p.Margins().SetBottom(r.bottom);
        EXPECT_EQ(p.GetPageOffsetLeft(), r.eLeft) << r.why;
        EXPECT_EQ(p.GetPageOffsetTop(), r.eTop) << r.why;
        EXPECT_EQ(p.GetPageOffsetRight(), r.eRight) << r.why;
        EXPECT_EQ(p.GetPageOffsetBottom(), r.eBottom) << r.why;
    }
}

TEST(PrinterSettings, PrinterWithoutResolutionGivesZeroGeometryInsteadOfDividingByZero) {
    TScopedPrinter printer(FakeA4(QStringLiteral("No dpi"), test::A4Portrait(), 0));
    // The constructor reads the extent too, so a resolution of 0 has to be handled there as well
    // as in the getters.
    TKlvPrinter p;
    EXPECT_EQ(p.GetPageWidth(), 0);
    EXPECT_EQ(p.GetPageOffsetLeft(), 0);
    EXPECT_EQ(p.GetPageOffsetRight(), 0);
    EXPECT_EQ(p.PageWidthPixels(), 0);
}

TEST(PrinterSettings, NamedSizesComeFromTheTableAndTurnWithTheOrientation) {
    TScopedPrinter printer(FakeA4());
    TKlvPrinter p;
    p.SetPaperSize(TKlvPaperSize::psA5);
    EXPECT_EQ(p.PaperSizeWidth(), 1480);
    EXPECT_EQ(p.PaperSizeHeight(), 2100);
    EXPECT_EQ(p.PageWidthPixels(), 559);   // 148 mm at 96 PPI
    EXPECT_EQ(p.PageHeightPixels(), 794);  // 210 mm

    p.SetOrientation(TKlvPrinterOrientation::spoPortrait);  // from default: nothing swaps
    EXPECT_EQ(p.PaperSizeWidth(), 1480);
    // Portrait to landscape is a real turn, so the stored 1480 x 2100 becomes 2100 x 1480. The
    // steps from and to the default around it leave the values as they are.
    p.SetOrientation(TKlvPrinterOrientation::spoLandscape);
    EXPECT_EQ(p.PaperSizeWidth(), 2100);
    EXPECT_EQ(p.PaperSizeHeight(), 1480);
    p.SetOrientation(TKlvPrinterOrientation::spoDefault);  // to default: nothing swaps
    EXPECT_EQ(p.PaperSizeWidth(), 2100);

    // Landscape has to be in force before the size is chosen: the table's upright 2100 x 2970 is
    // then stored as 2970 x 2100.
    p.SetOrientation(TKlvPrinterOrientation::spoLandscape);
    p.SetPaperSize(TKlvPaperSize::psA4);  // chosen while landscape: turned at once
    EXPECT_EQ(p.PaperSizeWidth(), 2970);
    EXPECT_EQ(p.PaperSizeHeight(), 2100);
}

TEST(PrinterSettings, CustomSizeKeepsTheEnteredExtentAndSendsItUpright) {
    TScopedPrinter printer(FakeA4());
    TKlvPrinter p;
    p.SetPaperSizeWidth(1000);
    p.SetPaperSizeHeight(1500);
    // Custom has no table extent to load, so choosing it after the two values were entered keeps
    // them.
    p.SetPaperSize(TKlvPaperSize::psCustom);
    EXPECT_EQ(p.PaperSizeWidth(), 1000);
    EXPECT_EQ(p.PaperSizeHeight(), 1500);
    p.SetPrinterSettings(Printer());
    TDeviceMode mode = Printer().DeviceMode();
    EXPECT_EQ(mode.dmPaperSize, DMPAPER_USER);
    EXPECT_EQ(mode.dmPaperWidth, 1000);
    EXPECT_EQ(mode.dmPaperLength, 1500);

    p.SetOrientation(TKlvPrinterOrientation::spoPortrait);
    p.SetOrientation(TKlvPrinterOrientation::spoLandscape);  // 1500 x 1000 on screen
    p.SetPrinterSettings(Printer());
    mode = Printer().DeviceMode();
    // The device mode describes the upright sheet and carries the turn in dmOrientation, so the
    // stored 1500 x 1000 goes out as 1000 x 1500. GetPrinterSettings below swaps it again for
    // landscape; the two directions must stay in step or a round trip would change the paper.
    EXPECT_EQ(mode.dmPaperWidth, 1000);
    EXPECT_EQ(mode.dmPaperLength, 1500);
    EXPECT_EQ(mode.dmOrientation, DMORIENT_LANDSCAPE);

    // Read back, the custom paper keeps its size in tenths of a millimetre.
    TKlvPrinter back;
    back.GetPrinterSettings();
    EXPECT_EQ(back.PaperSize(), TKlvPaperSize::psCustom);
    EXPECT_EQ(back.PaperSizeWidth(), 1500);
    EXPECT_EQ(back.PaperSizeHeight(), 1000);
    EXPECT_EQ(back.Orientation(), TKlvPrinterOrientation::spoLandscape);
}

TEST(PrinterSettings, BinsWriteTheirPaperSourceCodesAndReadBackToTheFirstMatch) {
    TScopedPrinter printer(FakeA4());
    struct Row {
        TKlvBin bin;
        short code;
        TKlvBin readBack;
    };
    // clang-format off
    const Row rows[] = {
        {TKlvBin::sbFirst, 1, TKlvBin::sbFirst},
        {TKlvBin::sbUpper, 1, TKlvBin::sbFirst},  // same code: the first member wins
        {TKlvBin::sbLower, 2, TKlvBin::sbLower},
        {TKlvBin::sbAuto, 7, TKlvBin::sbAuto},
        {TKlvBin::sbLargeCapacity, 11, TKlvBin::sbLargeCapacity},
        {TKlvBin::sbCassette, 14, TKlvBin::sbCassette},
        {TKlvBin::sbLast, 15, TKlvBin::sbLast},
    };
    // clang-format on
    for (const Row& r : rows) {
        TKlvPrinter p;
        p.SetOutputBin(r.bin);
        p.SetPrinterSettings(Printer());
        EXPECT_EQ(Printer().DeviceMode().dmDefaultSource, r.code) << int(r.bin);
        TKlvPrinter back;
        back.GetPrinterSettings();
        EXPECT_EQ(back.OutputBin(), r.readBack) << int(r.bin);
    }
    TKlvPrinter untouched;  // sbDefault leaves the source alone
    untouched.SetPrinterSettings(Printer());
    // 15 is left over from the last row, so finding it unchanged shows that nothing was written.
    EXPECT_EQ(Printer().DeviceMode().dmDefaultSource, 15);
}

TEST(PrinterSettings, DuplexOrdinalIsTheDeviceModeValue) {
    TScopedPrinter printer(FakeA4());
    struct Row {
        TKlvDuplex duplex;
        short value;
    };
    // Windows defines DMDUP_SIMPLEX as 1, DMDUP_VERTICAL as 2 and DMDUP_HORIZONTAL as 3. The
    // pairing goes by number and not by word, so reordering the enum or matching the names would
    // change what the printer is told.
    const Row rows[] = {
        {TKlvDuplex::sdNone, DMDUP_SIMPLEX},
        {TKlvDuplex::sdHorizontal, DMDUP_VERTICAL},  // ordinal 2, the value named vertical
        {TKlvDuplex::sdVertical, DMDUP_HORIZONTAL},  // ordinal 3
    };
    for (const Row& r : rows) {
        TKlvPrinter p;
        p.SetDuplex(r.duplex);
        p.SetPrinterSettings(Printer());
        EXPECT_EQ(Printer().DeviceMode().dmDuplex, r.value);
        TKlvPrinter back;
        back.GetPrinterSettings();
        EXPECT_EQ(back.Duplex(), r.duplex);
    }
    TKlvPrinter untouched;
    untouched.SetPrinterSettings(Printer());
    EXPECT_EQ(Printer().DeviceMode().dmDuplex, DMDUP_HORIZONTAL);
}

TEST(PrinterSettings, ReadingALandscapePrinterTurnsTheExtentOnce) {
    TScopedPrinter printer(FakeA4(QStringLiteral("Wide"),
                                  DeviceModeOf(QPageSize(QPageSize::A4), QPageLayout::Landscape)));
    TKlvPrinter p;
    // Starting from portrait makes the read a real turn. If both the size step and the orientation
    // step swapped the extent, it would end at 2100 x 2970 again.
    p.SetOrientation(TKlvPrinterOrientation::spoPortrait);
    p.GetPrinterSettings();
    EXPECT_EQ(p.Orientation(), TKlvPrinterOrientation::spoLandscape);
    EXPECT_EQ(p.PaperSize(), TKlvPaperSize::psA4);
    EXPECT_EQ(p.PaperSizeWidth(), 2970);
    EXPECT_EQ(p.PaperSizeHeight(), 2100);
    EXPECT_EQ(p.PageWidthPixels(), kPageHeight);
    p.GetPrinterSettings();  // again: nothing swaps
    EXPECT_EQ(p.PaperSizeWidth(), 2970);
    // 60 / 288 inch x 254 = 52.9, rounded to 53.
    EXPECT_EQ(p.Margins().Left(), 53);  // the 60 device pixel strip in tenths of a millimetre
    EXPECT_EQ(p.Device(), "Wide");
}

TEST(PrinterSettings, PrinterNamesAndDriversAreKeptWhole) {
    // Both names are longer than the 32-character device name field of a Windows DEVMODE, so they
    // come back whole only if they do not pass through such a field.
    const QString longName = QString(150, QLatin1Char('n'));
    const QString longDriver = QString(100, QLatin1Char('d'));
    TScopedPrinter printer(FakeA4(longName, test::A4Portrait(), 288, longDriver));
    TKlvPrinter p;
    p.GetPrinterSettings();
    EXPECT_EQ(p.Device(), longName);
    EXPECT_EQ(p.Driver(), longDriver);
}

TEST(PrinterSettings, PrinterNameSelectsThePrinterByPosition) {
    std::vector<std::unique_ptr<TPrinterDevice>> devices;
    devices.push_back(FakeA4(QStringLiteral("First")));
    devices.push_back(FakeA4(QStringLiteral("Second")));
    TScopedPrinter printer(std::move(devices));
    TKlvPrinter p;
    p.SetPrinterName(QStringLiteral("Second"));
    EXPECT_EQ(p.PrinterIndex(), 1);
    EXPECT_EQ(Printer().DeviceName(), "Second");
    // The previous step chose the second printer, so falling back to the default is visible as a
    // change to First.
    p.SetPrinterName(QStringLiteral("Missing"));
    EXPECT_EQ(p.PrinterIndex(), -1);
    EXPECT_EQ(Printer().DeviceName(), "First");  // -1: the default printer
    p.SetPrinterIndex(7);                        // not on this machine: kept, printer unchanged
    EXPECT_EQ(p.PrinterIndex(), 7);
    EXPECT_EQ(Printer().DeviceName(), "First");
}

TEST(PrinterSettings, WithoutAPrinterEveryQueryRaisesTheNoPrinterError) {
    TScopedPrinter printer(TScopedPrinter::None());
    TKlvPrinter p;  // creating one still works, with no extent
    EXPECT_EQ(p.PageWidthPixels(), 0);
    const std::function<void()> queries[] = {
        [&] { p.GetPixelsPerInchX(); },   [&] { p.GetPageWidth(); },
        [&] { p.GetPageHeight(); },       [&] { p.GetPageOffsetLeft(); },
        [&] { p.GetPageOffsetRight(); },  [&] { p.GetPageOffsetTop(); },
        [&] { p.GetPageOffsetBottom(); }, [&] { p.GetPrinterSettings(); },
    };
    for (const auto& query : queries) {
        // Each query has its own try block, so one that throws does not hide those after it. A
        // query that returns normally reaches ADD_FAILURE, and an exception of another type
        // escapes and fails the test.
        try {
            query();
            ADD_FAILURE() << "no error";
        } catch (const EKlvNoPrinterError& e) {
            EXPECT_EQ(e.Message(), "No printer installed in MS Windows");
        }
    }
    EXPECT_NO_THROW(p.SetPrinterSettings(Printer()));  // swallowed
    p.SetPaperSize(TKlvPaperSize::psA4);               // named sizes need no printer
    EXPECT_EQ(p.PaperSizeWidth(), 2100);
}

TEST(PrinterSettings, AssignCopiesEverySettingAndTheMargins) {
    TScopedPrinter printer(FakeA4());
    TKlvPrinter a;
    // Each value set here differs from a new object's default, so a setting that Assign missed
    // would show up below.
    a.SetPaperSize(TKlvPaperSize::psLegal);
    a.SetOrientation(TKlvPrinterOrientation::spoPortrait);
    a.SetOutputBin(TKlvBin::sbManual);
    a.SetDuplex(TKlvDuplex::sdVertical);
    a.SetCopies(3);
    a.SetCollate(true);
    a.Margins().SetByDefault(false);
    a.Margins().SetBottom(77);
    TKlvPrinter b;
    b.Assign(a);
    EXPECT_EQ(b.PaperSize(), TKlvPaperSize::psLegal);
    // 14 inches x 254 = 3556: the extent travels with the paper size.
    EXPECT_EQ(b.PaperSizeHeight(), 3556);
    EXPECT_EQ(b.Orientation(), TKlvPrinterOrientation::spoPortrait);
    EXPECT_EQ(b.OutputBin(), TKlvBin::sbManual);
    EXPECT_EQ(b.Duplex(), TKlvDuplex::sdVertical);
    EXPECT_EQ(b.Copies(), 3);
    EXPECT_TRUE(b.Collate());
    EXPECT_FALSE(b.Margins().ByDefault());
    EXPECT_EQ(b.Margins().Bottom(), 77);
}

}  // namespace
}  // namespace klv
