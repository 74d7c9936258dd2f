/*
 * Covers choosing a printer and keeping its settings, with no pages printed. A TPrinter is built
 * either from options or from a list of devices with a default index, and it tracks the selected
 * device and a separate device mode for each one. A new mode, whose dmFields flags the members it
 * sets, changes the caps and page size that later queries return. Further tests cover bad
 * selections, an empty printer list, options read from the environment, and swapping the
 * process-wide printer.
 */
#include "platform/print/Printer.h"

#include "PrinterFixture.h"
#include "platform/print/PrinterError.h"

#include <QFile>
#include <functional>

namespace klv {
namespace {

// A second printer for list tests: the virtual printer under another name.
class NamedPrinter : public TVirtualPrinter {
public:
    NamedPrinter(QString name, QString file)
        : TVirtualPrinter(std::move(file)), FName(std::move(name)) {}
    // Only the name is overridden, so printers built from this class are told apart in a list by
    // name alone.
    QString Name() const override { return FName; }

private:
    QString FName;
};

TEST_F(PrinterTest, VirtualPrinterIsListedWithItsIdentity) {
    TPrinter printer(VirtualOnly());
    EXPECT_EQ(printer.Printers(), QStringList{QStringLiteral("Kalvento Virtual Printer")});
    EXPECT_EQ(printer.PrinterIndex(), 0);
    QString device, driver, port;
    TDeviceMode mode;
    printer.GetPrinter(device, driver, port, mode);
    EXPECT_EQ(device, QStringLiteral("Kalvento Virtual Printer"));
    EXPECT_EQ(driver, QStringLiteral("kalvento-pdf"));
    EXPECT_EQ(port, OutputFile());
    // 9 is the table code of A4; a printer that has not been configured starts as A4 portrait.
    EXPECT_EQ(mode.dmPaperSize, 9);
    EXPECT_EQ(mode.dmOrientation, DMORIENT_PORTRAIT);
    // A mode read from the printer flags the supported members as valid even though nothing has
    // been set yet.
    EXPECT_EQ(mode.dmFields, kSupportedDeviceModeFields);
}

TEST_F(PrinterTest, VirtualPrinterCapsFollowPaperAndOrientation) {
    struct Case {
        const char* what;
        short paper;
        short orientation;
        // Sheet width and height, left and top offset, printable width and height, then dpi both
        // ways. For A4 the printable width is 4961 - 2 * 100 = 4761.
        TPrinterCaps caps;
    };
    // 600 dpi, 100-pixel (1/6 inch) strips on every side.
    const Case cases[] = {
        {"A4 portrait", 9, DMORIENT_PORTRAIT, {4961, 7016, 100, 100, 4761, 6816, 600, 600}},
        {"A4 landscape swaps the sides",
         9,
         DMORIENT_LANDSCAPE,
         {7016, 4961, 100, 100, 6816, 4761, 600, 600}},
        {"Letter portrait", 1, DMORIENT_PORTRAIT, {5100, 6600, 100, 100, 4900, 6400, 600, 600}},
        {"A4 portrait again", 9, DMORIENT_PORTRAIT, {4961, 7016, 100, 100, 4761, 6816, 600, 600}},
    };
    // One printer serves all rows, so each change lands on top of the last; the final row shows
    // that landscape does not stick.
    TPrinter printer(VirtualOnly());
    for (const Case& c : cases) {
        TDeviceMode change;
        change.dmFields = DM_PAPERSIZE | DM_ORIENTATION;
        change.dmPaperSize = c.paper;
        change.dmOrientation = c.orientation;
        printer.SetDeviceMode(change);
        EXPECT_EQ(printer.DeviceCaps(), c.caps) << c.what;
        EXPECT_EQ(printer.PageWidth(), c.caps.HorzRes) << c.what;
        EXPECT_EQ(printer.PageHeight(), c.caps.VertRes) << c.what;
        EXPECT_EQ(printer.GetDeviceCaps(TDeviceCap::PHYSICALHEIGHT), c.caps.PhysicalHeight)
            << c.what;
    }
}

TEST_F(PrinterTest, DeviceModeRoundTripsThroughSetPrinterAndGetPrinter) {
    TPrinter printer(VirtualOnly());
    TDeviceMode written;
    // All supported members are flagged, as GetPrinter reports them, so the whole structures can
    // be compared below.
    written.dmFields = kSupportedDeviceModeFields;
    written.dmPaperSize = DMPAPER_USER;
    written.dmPaperWidth = 1500;
    written.dmPaperLength = 2500;
    written.dmOrientation = DMORIENT_LANDSCAPE;
    written.dmDefaultSource = DMBIN_MANUAL;
    written.dmDuplex = DMDUP_HORIZONTAL;
    written.dmCopies = 3;
    written.dmCollate = DMCOLLATE_TRUE;
    // The name alone is enough to select the printer; driver and port may stay empty.
    printer.SetPrinter(QStringLiteral("Kalvento Virtual Printer"), QString(), QString(), written);

    QString device, driver, port;
    TDeviceMode read;
    printer.GetPrinter(device, driver, port, read);
    EXPECT_EQ(read, written);
    EXPECT_EQ(printer.Copies(), 3);
    // Custom 150 x 250 mm turned to landscape.
    EXPECT_EQ(printer.GetDeviceCaps(TDeviceCap::PHYSICALWIDTH), TenthMmToDevice(2500, 600));
    // The sheet's short side becomes its height: 1500 * 600 / 254 = 3543.3, so 3543 pixels.
    EXPECT_EQ(printer.GetDeviceCaps(TDeviceCap::PHYSICALHEIGHT), TenthMmToDevice(1500, 600));
}

TEST_F(PrinterTest, RejectedDeviceModeLeavesTheSettingsUnchanged) {
    TPrinter printer(VirtualOnly());
    const TDeviceMode before = printer.DeviceMode();
    TDeviceMode change;
    // The orientation is valid but the copy count is not; the change must be refused as a whole,
    // not applied up to the bad member.
    change.dmFields = DM_ORIENTATION | DM_COPIES;
    change.dmOrientation = DMORIENT_LANDSCAPE;
    change.dmCopies = -2;
    EXPECT_THROW(printer.SetDeviceMode(change), EPrinter);
    EXPECT_EQ(printer.DeviceMode(), before);
}

TEST_F(PrinterTest, EachPrinterKeepsItsOwnDeviceMode) {
    std::vector<std::unique_ptr<TPrinterDevice>> devices;
    devices.push_back(std::make_unique<NamedPrinter>(QStringLiteral("First"), OutputFile()));
    devices.push_back(std::make_unique<NamedPrinter>(QStringLiteral("Second"), OutputFile()));
    // The second argument is the index of the default printer, which is selected at the start and
    // again by index -1.
    TPrinter printer(std::move(devices), 1);
    EXPECT_EQ(printer.PrinterIndex(), 1);

    printer.SetPrinterIndex(0);
    printer.SetCopies(4);
    printer.SetPrinterIndex(1);
    // The four copies belong to First; Second still has its initial single copy.
    EXPECT_EQ(printer.Copies(), 1);
    printer.SetPrinterIndex(0);
    EXPECT_EQ(printer.Copies(), 4);
    printer.SetPrinterIndex(-1);  // the default printer
    EXPECT_EQ(printer.DeviceName(), QStringLiteral("Second"));
}

TEST_F(PrinterTest, PrinterIsChosenByIndexOrByNameIgnoringCase) {
    std::vector<std::unique_ptr<TPrinterDevice>> devices;
    devices.push_back(std::make_unique<NamedPrinter>(QStringLiteral("First"), OutputFile()));
    devices.push_back(std::make_unique<NamedPrinter>(QStringLiteral("Second"), OutputFile()));
    TPrinter printer(std::move(devices), 0);

    TDeviceMode nothing;
    printer.SetPrinter(QStringLiteral("SECOND"), QString(), QString(), nothing);
    EXPECT_EQ(printer.PrinterIndex(), 1);
    EXPECT_THROW(printer.SetPrinter(QStringLiteral("Third"), QString(), QString(), nothing),
                 EPrinter);
    // A failed lookup keeps the current selection instead of falling back to the default, which is
    // 0 here.
    EXPECT_EQ(printer.PrinterIndex(), 1);
    // -1 is left out because it is valid and selects the default; 2 is one past the last index.
    for (int bad : {2, -2, 100}) EXPECT_THROW(printer.SetPrinterIndex(bad), EPrinter) << bad;
    EXPECT_EQ(printer.PrinterIndex(), 1);
}

TEST_F(PrinterTest, WithoutPrintersEveryQueryRaisesTheNoPrinterError) {
    TPrinterOptions options = VirtualOnly();
    options.ShowVirtualPrinter = false;
    TPrinter printer(options);
    EXPECT_TRUE(printer.Printers().isEmpty());
    // An empty list is no error in itself: construction, Printers and PrinterIndex work, and -1
    // means no selection. The calls below need a device, so they raise.
    EXPECT_EQ(printer.PrinterIndex(), -1);

    // clang-format off
    const std::pair<const char*, std::function<void()>> queries[] = {
        {"SetPrinterIndex", [&] { printer.SetPrinterIndex(-1); }},
        {"DeviceName", [&] { printer.DeviceName(); }},
        {"Driver", [&] { printer.Driver(); }},
        {"Port", [&] { printer.Port(); }},
        {"DeviceMode", [&] { printer.DeviceMode(); }},
        {"SetDeviceMode", [&] { printer.SetDeviceMode(TDeviceMode()); }},
        {"GetPrinter", [&] { QString a, b, c; TDeviceMode m; printer.GetPrinter(a, b, c, m); }},
        {"SetPrinter", [&] { printer.SetPrinter(QStringLiteral("x"), {}, {}, TDeviceMode()); }},
        {"DeviceCaps", [&] { printer.DeviceCaps(); }},
        {"GetDeviceCaps", [&] { printer.GetDeviceCaps(TDeviceCap::LOGPIXELSX); }},
        {"PageWidth", [&] { printer.PageWidth(); }},
        {"PageHeight", [&] { printer.PageHeight(); }},
        {"PageLayout", [&] { printer.PageLayout(); }},
        {"Copies", [&] { printer.Copies(); }},
        {"BeginDoc", [&] { printer.BeginDoc(); }},
    };
    // clang-format on
    for (const auto& [name, query] : queries) EXPECT_THROW(query(), ENoPrinter) << name;
}

TEST_F(PrinterTest, EnvironmentHidesTheVirtualPrinterAndNamesItsFile) {
    struct Saved {
        const char* name;
        QByteArray value;
        // qgetenv returns an empty array both for an unset variable and for an empty one, so this
        // flag tells the restore which it was.
        bool set;
    };
    Saved saved[] = {{"KLV_HIDE_VIRTUAL_PRINTER", {}, false},
                     {"KLV_SYSTEM_PRINTERS", {}, false},
                     {"KLV_VIRTUAL_PRINTER_FILE", {}, false}};
    for (Saved& s : saved) {
        s.set = qEnvironmentVariableIsSet(s.name);
        s.value = qgetenv(s.name);
    }
    // The environment belongs to the whole process, so these values would reach later tests if
    // they were not restored.
    qputenv("KLV_SYSTEM_PRINTERS", "0");
    qputenv("KLV_VIRTUAL_PRINTER_FILE", OutputFile().toUtf8());
    qputenv("KLV_HIDE_VIRTUAL_PRINTER", "0");
    const TPrinterOptions shown = TPrinterOptions::FromEnvironment();
    qputenv("KLV_HIDE_VIRTUAL_PRINTER", "1");
    // Read again after the change: the second result must follow the new value, not repeat the
    // first.
    const TPrinterOptions hidden = TPrinterOptions::FromEnvironment();
    // Restored before the checks, which work on the two option sets already read.
    for (const Saved& s : saved) s.set ? qputenv(s.name, s.value) : qunsetenv(s.name);

    EXPECT_FALSE(shown.IncludeSystemQueues);
    EXPECT_TRUE(shown.ShowVirtualPrinter);
    EXPECT_EQ(shown.VirtualPrinterFile, OutputFile());
    EXPECT_FALSE(hidden.ShowVirtualPrinter);
    // With system queues off and the virtual printer hidden, no device is left to name.
    EXPECT_THROW(TPrinter(hidden).DeviceName(), ENoPrinter);
}

TEST_F(PrinterTest, ProcessPrinterCanBeReplacedAndPutBack) {
    auto mine = std::make_unique<TPrinter>(VirtualOnly());
    // Taken before the move, which leaves mine null.
    TPrinter* const expected = mine.get();
    // ReplacePrinter hands ownership of the displaced printer to the caller; dropping the result
    // here would destroy it.
    std::unique_ptr<TPrinter> previous = ReplacePrinter(std::move(mine));
    EXPECT_EQ(&Printer(), expected);
    // Putting the old printer back returns the test's own, which is destroyed with back, so later
    // code does not print through it.
    std::unique_ptr<TPrinter> back = ReplacePrinter(std::move(previous));
    EXPECT_EQ(back.get(), expected);
}

}  // namespace
}  // namespace klv
