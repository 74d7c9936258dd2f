/*
 * Keeps the print settings of a report and translates them between three forms: enum values,
 * Windows device mode codes, and extents in screen pixels or tenths of a millimetre.
 * GetPrinterSettings pulls the process printer's device mode and caps into the fields, and
 * SetPrinterSettings merges the fields back into a printer's device mode; both rely on the two
 * code tables. The geometry getters ignore the stored paper and ask the process printer anew on
 * each call, so their answers change when another printer becomes current. Copies and Collate take
 * no part in either transfer.
 */
#include "model/KlvPrinter.h"

#include "platform/gfx/Screen.h"
#include "platform/print/DeviceMode.h"
#include "platform/print/PaperSizes.h"
#include "platform/print/Printer.h"
#include "platform/print/PrinterError.h"
#include "platform/print/PrinterGeometry.h"

#include <algorithm>
#include <utility>

namespace klv {

EKlvNoPrinterError::EKlvNoPrinterError()
    : Exception(QStringLiteral("No printer installed in MS Windows")) {}

// Indexed by the ordinal of TKlvPaperSize, so the order matters more than the codes: psA4 has
// ordinal 11 and gives 9, psA3Transverse has ordinal 10 and gives 67. Inserting an enum value
// means inserting its code at the same index.
const std::array<int, KlvPaperSizeCount> constKlvPaperTranslate = {
    0,  1,  2,  3,  4,  5,  6,  7,  66, 8,  67, 9,  10, 55, 11, 12,
    13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 256};

// Shifted by one because sbDefault has no code: sbManual has ordinal 5 and sits at index 4. Code 1
// appears twice, for sbFirst and sbUpper, so the way back from code to enum is not unique.
const std::array<int, KlvBinCount - 1> constKlvBinTranslate = {1, 1, 2, 3,  4,  5,  6,
                                                               7, 8, 9, 10, 11, 14, 15};

// One name per enum value, in enum order; the same holds for the three name lists below.
const QStringList& KlvPaperSizeNames() {
    static const QStringList names{
        "psDefault",   "psLetter",       "psLetterSmall", "psTabloid", "psLedger",       "psLegal",
        "psStatement", "psExecutive",    "psA2",          "psA3",      "psA3Transverse", "psA4",
        "psA4Small",   "psA4Transverse", "psA5",          "psB4",      "psB5",           "psFolio",
        "psQuarto",    "psQr10X14",      "psQr11X17",     "psNote",    "psEnv9",         "psEnv10",
        "psEnv11",     "psEnv12",        "psEnv14",       "psCSheet",  "psDSheet",       "psESheet",
        "psCustom"};
    return names;
}

const QStringList& KlvBinNames() {
    static const QStringList names{
        "sbDefault",     "sbFirst",       "sbUpper",         "sbLower",    "sbMiddle",
        "sbManual",      "sbEnvelope",    "sbEnvManual",     "sbAuto",     "sbTractor",
        "sbSmallFormat", "sbLargeFormat", "sbLargeCapacity", "sbCassette", "sbLast"};
    return names;
}

const QStringList& KlvPrinterOrientationNames() {
    static const QStringList names{"spoDefault", "spoPortrait", "spoLandscape"};
    return names;
}

const QStringList& KlvDuplexNames() {
    static const QStringList names{"sdDefault", "sdNone", "sdHorizontal", "sdVertical"};
    return names;
}

// The size must be a valid ordinal, as it indexes the table unchecked. A code the paper table does
// not know gives 0 x 0 instead of an error.
TKlvPaperMetrics KlvPaperSizeMetrics(TKlvPaperSize size) {
    const TPaperSizeInfo* paper =
        FindPaperByCode(constKlvPaperTranslate[static_cast<size_t>(size)]);
    return paper ? TKlvPaperMetrics{paper->Width, paper->Length} : TKlvPaperMetrics{0, 0};
}

// ---------------------------------------------------------------------------------------------

const TClassInfo& TKlvPageMargins::StaticClassInfo() {
    using M = TKlvPageMargins;
    // clang-format off
    static const TClassInfo info = TClassBuilder<M>(QStringLiteral("TKlvPageMargins"))
                                       .Boolean("ByDefault", &M::ByDefault, &M::SetByDefault).Default(true)
                                       .Integer("Left", &M::Left, &M::SetLeft)
                                       .Integer("Top", &M::Top, &M::SetTop)
                                       .Integer("Right", &M::Right, &M::SetRight)
                                       .Integer("Bottom", &M::Bottom, &M::SetBottom)
                                       .Build();
    // clang-format on
    return info;
}

// Copies the margins as numbers, even when ByDefault is true and they are not used for the
// geometry.
void TKlvPageMargins::Assign(const TPersistent& source) {
    auto other = dynamic_cast<const TKlvPageMargins*>(&source);
    if (!other) return TPersistent::Assign(source);
    FByDefault = other->FByDefault;
    FLeft = other->FLeft;
    FTop = other->FTop;
    FRight = other->FRight;
    FBottom = other->FBottom;
}

// ---------------------------------------------------------------------------------------------

namespace {

bool PrinterInstalled() { return !Printer().Printers().isEmpty(); }

void CheckPrinter() {
    if (!PrinterInstalled()) throw EKlvNoPrinterError();
}

// Reverse lookup in a code table: scans from firstOrdinal and turns the matching index into an
// enum value by adding ordinalOffset, which is 0 for paper and 1 for bins. With duplicate codes
// the lowest index wins; an unknown code gives the fallback.
template <class E, size_t N>
E FirstWithCode(const std::array<int, N>& codes, int code, size_t firstOrdinal,
                size_t ordinalOffset, E fallback) {
    for (size_t i = firstOrdinal; i < N; ++i)
        if (codes[i] == code) return static_cast<E>(i + ordinalOffset);
    return fallback;
}

// A resolution of zero or less gives 0, so the conversion never divides by it.
int ToTenthMm(int devicePixels, int printerPpi) {
    return printerPpi > 0 ? DeviceToTenthMm(devicePixels, printerPpi) : 0;
}

// The device mode's paper fields are 16-bit: 40000 is held at 32767 instead of wrapping to a
// negative number, and a negative extent becomes 0.
short ToShort(int value) { return short(std::clamp(value, 0, 32767)); }

}  // namespace

TKlvPrinter::TKlvPrinter() { SetPaperSize(TKlvPaperSize::psDefault); }

const TClassInfo& TKlvPrinter::StaticClassInfo() {
    using P = TKlvPrinter;
    // clang-format off
    static const TClassInfo info =
        TClassBuilder<P>(QStringLiteral("TKlvPrinter"))
            .Integer("PrinterIndex", &P::PrinterIndex, &P::SetPrinterIndex).Default(-1)
            .String("PrinterName", &P::PrinterName, &P::SetPrinterName)
            .Object("Margins", "TKlvPageMargins", [](const P& p) { return &p.Margins(); })
            .Enum("PaperSize", "TKlvPaperSize", KlvPaperSizeNames(), &P::PaperSize, &P::SetPaperSize)
            .Default(TKlvPaperSize::psDefault)
            .Integer("PaperSizeWidth", &P::PaperSizeWidth, &P::SetPaperSizeWidth)
            .Integer("PaperSizeHeight", &P::PaperSizeHeight, &P::SetPaperSizeHeight)
            .Enum("Orientation", "TKlvPrinterOrientation", KlvPrinterOrientationNames(), &P::Orientation,
                  &P::SetOrientation)
            .Default(TKlvPrinterOrientation::spoDefault)
            .Enum("OutputBin", "TKlvBin", KlvBinNames(), &P::OutputBin, &P::SetOutputBin)
            .Default(TKlvBin::sbDefault)
            .Enum("Duplex", "TKlvDuplex", KlvDuplexNames(), &P::Duplex, &P::SetDuplex)
            .Default(TKlvDuplex::sdDefault)
            .Integer("Copies", &P::Copies, &P::SetCopies).Default(1)
            .Boolean("Collate", &P::Collate, &P::SetCollate)
            .Build();
    // clang-format on
    return info;
}

// Fields are copied directly, not through the setters. SetPrinterIndex would switch the process
// printer, SetPaperSize would compute the extent again, and SetOrientation could swap a width and
// height that are already turned.
void TKlvPrinter::Assign(const TPersistent& source) {
    auto other = dynamic_cast<const TKlvPrinter*>(&source);
    if (!other) return TPersistent::Assign(source);
    FPrinterIndex = other->FPrinterIndex;
    FPrinterName = other->FPrinterName;
    FDevice = other->FDevice;
    FDriver = other->FDriver;
    FPort = other->FPort;
    FMargins.Assign(other->FMargins);
    FPaperSize = other->FPaperSize;
    FPaperSizeWidth = other->FPaperSizeWidth;
    FPaperSizeHeight = other->FPaperSizeHeight;
    FOrientation = other->FOrientation;
    FOutputBin = other->FOutputBin;
    FDuplex = other->FDuplex;
    FCopies = other->FCopies;
    FCollate = other->FCollate;
}

void TKlvPrinter::SetPrinterIndex(int value) {
    if (value == FPrinterIndex) return;
    // Stored before the printer is asked, so the index survives a failed switch. Setting the same
    // index again returns above and does not retry.
    FPrinterIndex = value;
    // A stored index may name a printer this machine does not have (a report file from
    // elsewhere, or no printer at all): the setting is kept and the printer stays as it is.
    try {
        Printer().SetPrinterIndex(value);
    } catch (const EPrinter&) {}
}

void TKlvPrinter::SetPrinterName(const QString& value) {
    if (value == FPrinterName) return;
    FPrinterName = value;
    // The printer is switched only if the position found differs from the stored index.
    SetPrinterIndex(int(Printer().Printers().indexOf(value)));
}

// Works on local copies and writes the fields last, because reading the default page can throw and
// must not leave a half-changed extent.
void TKlvPrinter::ApplyPaperSize(TKlvPaperSize value) {
    int width = FPaperSizeWidth;
    int height = FPaperSizeHeight;
    if (value == TKlvPaperSize::psDefault) {
        width = GetPageWidth();
        height = GetPageHeight();
    } else if (value != TKlvPaperSize::psCustom) {
        const TKlvPaperMetrics metrics = KlvPaperSizeMetrics(value);
        width = metrics.Width;
        height = metrics.Height;
        // The paper table ignores the orientation, so landscape turns its entry here: 2100 x 2970
        // becomes 2970 x 2100. The default page needs no turn, since the caps already follow the
        // printer's orientation.
        if (FOrientation == TKlvPrinterOrientation::spoLandscape) std::swap(width, height);
    }
    FPaperSizeWidth = width;
    FPaperSizeHeight = height;
    FPaperSize = value;
}

void TKlvPrinter::SetPaperSize(TKlvPaperSize value) {
    try {
        ApplyPaperSize(value);
    } catch (const Exception&) {
        // No printer to read the default size from: the object stays as it was.
    }
}

// Reading can query the printer. The refresh rewrites both width and height, not just the missing
// one. For psCustom it changes nothing, and for psDefault without a printer the value stays as it
// was, so the next read tries again.
int TKlvPrinter::PaperSizeWidth() const {
    if (FPaperSizeWidth <= 0) const_cast<TKlvPrinter*>(this)->SetPaperSize(FPaperSize);
    return FPaperSizeWidth;
}

int TKlvPrinter::PaperSizeHeight() const {
    if (FPaperSizeHeight <= 0) const_cast<TKlvPrinter*>(this)->SetPaperSize(FPaperSize);
    return FPaperSizeHeight;
}

// The order of calls matters when starting from spoDefault. Landscape first and then psA4 gives a
// turned extent, because ApplyPaperSize looks at the orientation; psA4 first and then landscape
// leaves it upright, as no swap happens here.
void TKlvPrinter::SetOrientation(TKlvPrinterOrientation value) {
    const bool turned = (FOrientation == TKlvPrinterOrientation::spoPortrait &&
                         value == TKlvPrinterOrientation::spoLandscape) ||
                        (FOrientation == TKlvPrinterOrientation::spoLandscape &&
                         value == TKlvPrinterOrientation::spoPortrait);
    if (turned) std::swap(FPaperSizeWidth, FPaperSizeHeight);
    FOrientation = value;
}

// A psDefault extent is already in screen pixels and must not be converted again. Other sizes are
// in tenths of a millimetre: 2100 at 96 pixels per inch gives about 794.
int TKlvPrinter::PageWidthPixels() const {
    const int width = PaperSizeWidth();
    if (FPaperSize == TKlvPaperSize::psDefault) return std::max(0, width);
    return std::max(0, TenthMmToScreen(width, ScreenPixelsPerInch()));
}

int TKlvPrinter::PageHeightPixels() const {
    const int height = PaperSizeHeight();
    if (FPaperSize == TKlvPaperSize::psDefault) return std::max(0, height);
    return std::max(0, TenthMmToScreen(height, ScreenPixelsPerInch()));
}

// --- geometry --------------------------------------------------------------------------------

TPrinterCaps TKlvPrinter::Caps() {
    // Checked before the caps are read, so every geometry getter raises EKlvNoPrinterError when
    // the printer list is empty.
    CheckPrinter();
    return Printer().DeviceCaps();
}

int TKlvPrinter::ToScreen(int devicePixels, int printerPpi) {
    // A printer reporting no resolution gives 0 rather than a division by zero.
    if (printerPpi <= 0) return 0;
    // Scales by the ratio of the resolutions: 5000 device pixels at 600 per inch are 800 on a 96
    // per inch screen.
    return DeviceToScreen(devicePixels, printerPpi, ScreenPixelsPerInch());
}

int TKlvPrinter::UserMarginToScreen(int tenthMm) {
    return TenthMmToScreen(tenthMm, ScreenPixelsPerInch());
}

int TKlvPrinter::GetPixelsPerInchX() const { return Caps().LogPixelsX; }
int TKlvPrinter::GetPixelsPerInchY() const { return Caps().LogPixelsY; }

int TKlvPrinter::GetPageWidth() const {
    const TPrinterCaps caps = Caps();
    return ToScreen(caps.PhysicalWidth, caps.LogPixelsX);
}

int TKlvPrinter::GetPageHeight() const {
    const TPrinterCaps caps = Caps();
    return ToScreen(caps.PhysicalHeight, caps.LogPixelsY);
}

int TKlvPrinter::GetPageOffsetLeft() const {
    // Read even when the user margin is used, so a printer must be listed in both cases.
    const TPrinterCaps caps = Caps();
    const int offset = FMargins.ByDefault() ? ToScreen(caps.PhysicalOffsetX, caps.LogPixelsX)
                                            : UserMarginToScreen(FMargins.Left());
    return std::max(0, offset);
}

int TKlvPrinter::GetPageOffsetTop() const {
    const TPrinterCaps caps = Caps();
    const int offset = FMargins.ByDefault() ? ToScreen(caps.PhysicalOffsetY, caps.LogPixelsY)
                                            : UserMarginToScreen(FMargins.Top());
    return std::max(0, offset);
}

// What is left of the sheet after the left strip and the printable width. With 5000, 100 and 4800
// device pixels at 600 per inch and a 96 per inch screen this is 800 - 16 - 768 = 16. Each term
// becomes a whole number before the subtraction, so the result can differ slightly from converting
// the difference, and the final max keeps it from going below 0.
int TKlvPrinter::GetPageOffsetRight() const {
    const TPrinterCaps caps = Caps();
    // The unprintable strip right of the printable area, whatever the user's left margin.
    int offset = ToScreen(caps.PhysicalWidth, caps.LogPixelsX) -
                 ToScreen(caps.PhysicalOffsetX, caps.LogPixelsX) -
                 ToScreen(caps.HorzRes, caps.LogPixelsX);
    if (!FMargins.ByDefault()) offset = std::max(offset, UserMarginToScreen(FMargins.Right()));
    return std::max(0, offset);
}

int TKlvPrinter::GetPageOffsetBottom() const {
    const TPrinterCaps caps = Caps();
    // Same calculation as for the right margin, with the vertical resolution and extents.
    int offset = ToScreen(caps.PhysicalHeight, caps.LogPixelsY) -
                 ToScreen(caps.PhysicalOffsetY, caps.LogPixelsY) -
                 ToScreen(caps.VertRes, caps.LogPixelsY);
    if (!FMargins.ByDefault()) offset = std::max(offset, UserMarginToScreen(FMargins.Bottom()));
    return std::max(0, offset);
}

// --- transfer --------------------------------------------------------------------------------

void TKlvPrinter::GetPrinterSettings() {
    CheckPrinter();
    TPrinter& printer = Printer();
    TDeviceMode mode;
    printer.GetPrinter(FDevice, FDriver, FPort, mode);
    const TPrinterCaps caps = printer.DeviceCaps();

    // Starts from psDefault, which stays if the device mode does not flag a paper size or its code
    // is not in the table. Code 9 is found at index 11 and gives psA4. The search starts at 1 to
    // pass over psDefault's own entry. This has to be settled before the extent is read, as it
    // decides the unit.
    FPaperSize = TKlvPaperSize::psDefault;
    if (mode.dmFields & DM_PAPERSIZE)
        FPaperSize =
            FirstWithCode(constKlvPaperTranslate, mode.dmPaperSize, 1, 0, TKlvPaperSize::psDefault);
    // The caps follow the printer's orientation already; the extent is kept in the unit of the
    // paper size (screen pixels for psDefault, 0.1 mm otherwise).
    if (FPaperSize == TKlvPaperSize::psDefault) {
        FPaperSizeWidth = ToScreen(caps.PhysicalWidth, caps.LogPixelsX);
        FPaperSizeHeight = ToScreen(caps.PhysicalHeight, caps.LogPixelsY);
    } else {
        FPaperSizeWidth = ToTenthMm(caps.PhysicalWidth, caps.LogPixelsX);
        FPaperSizeHeight = ToTenthMm(caps.PhysicalHeight, caps.LogPixelsY);
    }
    // Only left and top are filled in, and user margins are never overwritten. ByDefault stays
    // true, so the offset getters go on reading the caps rather than these numbers.
    if (FMargins.ByDefault()) {
        FMargins.SetLeft(ToTenthMm(caps.PhysicalOffsetX, caps.LogPixelsX));
        FMargins.SetTop(ToTenthMm(caps.PhysicalOffsetY, caps.LogPixelsY));
    }

    // A bin that is missing or unknown becomes sbFirst, not sbDefault. Code 4 is at index 4 and,
    // with the offset of 1, gives ordinal 5, sbManual. Code 1 always gives sbFirst, so sbUpper is
    // not kept through a write and a read.
    FOutputBin = TKlvBin::sbFirst;
    if (mode.dmFields & DM_DEFAULTSOURCE)
        FOutputBin =
            FirstWithCode(constKlvBinTranslate, mode.dmDefaultSource, 0, 1, TKlvBin::sbFirst);

    // Set directly: the extent read above is already turned.
    const bool landscape =
        (mode.dmFields & DM_ORIENTATION) && mode.dmOrientation == DMORIENT_LANDSCAPE;
    // After a read the orientation is never spoDefault: without the flag it counts as portrait.
    FOrientation =
        landscape ? TKlvPrinterOrientation::spoLandscape : TKlvPrinterOrientation::spoPortrait;

    // The range check keeps the cast within the enum. Without the flag, or with a value outside 1
    // to 3, the previous duplex setting remains.
    if ((mode.dmFields & DM_DUPLEX) && mode.dmDuplex >= DMDUP_SIMPLEX &&
        mode.dmDuplex <= DMDUP_HORIZONTAL)
        FDuplex = static_cast<TKlvDuplex>(mode.dmDuplex);
}

void TKlvPrinter::SetPrinterSettings(TPrinter& printer) const {
    try {
        // Thrown inside the try, so an empty printer list ends the call quietly and does not reach
        // the caller.
        if (printer.Printers().isEmpty()) throw EKlvNoPrinterError();
        QString device, driver, port;
        TDeviceMode mode;
        // The current device mode is the starting point, so whatever is not overwritten below goes
        // back to the printer unchanged.
        printer.GetPrinter(device, driver, port, mode);

        if (FPaperSize == TKlvPaperSize::psCustom) {
            // The device mode holds the paper upright; the extent here follows the orientation.
            int width = FPaperSizeWidth;
            int length = FPaperSizeHeight;
            // A landscape extent of 2970 x 2100 is sent as width 2100 and length 2970. The swap is
            // on locals, so the object keeps its turned extent.
            if (FOrientation == TKlvPrinterOrientation::spoLandscape) std::swap(width, length);
            mode.dmPaperSize = short(DMPAPER_USER);
            mode.dmPaperWidth = ToShort(width);
            mode.dmPaperLength = ToShort(length);
            mode.dmFields |= DM_PAPERWIDTH | DM_PAPERLENGTH;
        } else if (FPaperSize != TKlvPaperSize::psDefault && (mode.dmFields & DM_PAPERSIZE)) {
            mode.dmPaperSize = short(constKlvPaperTranslate[static_cast<size_t>(FPaperSize)]);
        }
        // From here on a field is written only when the device mode already flags it. The
        // sbDefault test also guards the index: ordinal 0 minus 1 would wrap around as size_t and
        // read outside the table.
        if (FOutputBin != TKlvBin::sbDefault && (mode.dmFields & DM_DEFAULTSOURCE))
            mode.dmDefaultSource = short(constKlvBinTranslate[static_cast<size_t>(FOutputBin) - 1]);
        if (FOrientation != TKlvPrinterOrientation::spoDefault && (mode.dmFields & DM_ORIENTATION))
            mode.dmOrientation = FOrientation == TKlvPrinterOrientation::spoLandscape
                                     ? DMORIENT_LANDSCAPE
                                     : DMORIENT_PORTRAIT;
        // No table is needed, as the enum's ordinals are the device mode's own values.
        if (FDuplex != TKlvDuplex::sdDefault && (mode.dmFields & DM_DUPLEX))
            mode.dmDuplex = short(static_cast<int>(FDuplex));

        // Nothing has been changed on the printer before this call, so a failure earlier in the
        // block leaves its settings alone.
        printer.SetPrinter(device, driver, port, mode);
    } catch (const Exception&) {
        // The printer keeps whatever state it reached.
    }
}

}  // namespace klv
