#pragma once
// TKlvPrinter: the printer and paper settings of a printable component, mirrored to and from the
// process printer, and the page geometry the page store needs, in screen pixels.
//
// Units:
// - PaperSizeWidth / PaperSizeHeight: screen pixels for psDefault (the printer's page as read);
//   tenths of a millimetre for a named size (from the paper table) and for psCustom (entered by
//   the user, sent to the device mode as paper width and length). Both follow the orientation
//   (width is the horizontal extent). PageWidthPixels / PageHeightPixels give the extent in
//   screen pixels whatever the paper.
// - Margins with ByDefault false: tenths of a millimetre (as the settings dialog labels them).
// - Every Get* geometry answer: screen pixels (device pixels x screen PPI / printer PPI).
//
// Every operation that queries the printer raises EKlvNoPrinterError when no printer is listed.

#include "platform/core/TypeInfo.h"

#include <array>
#include <span>

namespace klv {

class TPrinter;
struct TPrinterCaps;

// "No printer installed in MS Windows"
class EKlvNoPrinterError : public Exception {
public:
    EKlvNoPrinterError();
};

enum class TKlvPaperSize {
    psDefault,
    psLetter,
    psLetterSmall,
    psTabloid,
    psLedger,
    psLegal,
    psStatement,
    psExecutive,
    psA2,
    psA3,
    psA3Transverse,
    psA4,
    psA4Small,
    psA4Transverse,
    psA5,
    psB4,
    psB5,
    psFolio,
    psQuarto,
    psQr10X14,
    psQr11X17,
    psNote,
    psEnv9,
    psEnv10,
    psEnv11,
    psEnv12,
    psEnv14,
    psCSheet,
    psDSheet,
    psESheet,
    psCustom
};
inline constexpr int KlvPaperSizeCount = 31;
const QStringList& KlvPaperSizeNames();

enum class TKlvBin {
    sbDefault,
    sbFirst,
    sbUpper,
    sbLower,
    sbMiddle,
    sbManual,
    sbEnvelope,
    sbEnvManual,
    sbAuto,
    sbTractor,
    sbSmallFormat,
    sbLargeFormat,
    sbLargeCapacity,
    sbCassette,
    sbLast
};
inline constexpr int KlvBinCount = 15;
const QStringList& KlvBinNames();

enum class TKlvPrinterOrientation { spoDefault, spoPortrait, spoLandscape };
const QStringList& KlvPrinterOrientationNames();

// The ordinal is the device mode's duplex value (1 simplex, 2 DMDUP_VERTICAL, 3 DMDUP_HORIZONTAL);
// sdDefault leaves the printer's value alone.
enum class TKlvDuplex { sdDefault, sdNone, sdHorizontal, sdVertical };
const QStringList& KlvDuplexNames();

// DMPAPER code of each paper size, in TKlvPaperSize order (psDefault 0, psCustom 256).
extern const std::array<int, KlvPaperSizeCount> constKlvPaperTranslate;
// DMBIN code of sbFirst .. sbLast (index = ordinal - 1).
extern const std::array<int, KlvBinCount - 1> constKlvBinTranslate;

struct TKlvPaperMetrics {
    int Width;   // 0.1 mm, as the paper table lists it (transverse papers turned)
    int Height;  // 0.1 mm
};
// Width and height of a named paper size, from the printer layer's paper table; 0 x 0 for
// psDefault and psCustom.
TKlvPaperMetrics KlvPaperSizeMetrics(TKlvPaperSize size);

class TKlvPageMargins : public TPersistent {
public:
    TKlvPageMargins() = default;
    TKlvPageMargins(const TKlvPageMargins&) = delete;
    TKlvPageMargins& operator=(const TKlvPageMargins&) = delete;

    // Published: ByDefault (default true), Left, Top, Right, Bottom (always stored).
    KLV_CLASSINFO()
    void Assign(const TPersistent& source) override;  // copies all five

    // True: the printer's unprintable strips are the margins.
    bool ByDefault() const { return FByDefault; }
    void SetByDefault(bool value) { FByDefault = value; }
    int Left() const { return FLeft; }  // 0.1 mm
    void SetLeft(int value) { FLeft = value; }
    int Top() const { return FTop; }
    void SetTop(int value) { FTop = value; }
    int Right() const { return FRight; }
    void SetRight(int value) { FRight = value; }
    int Bottom() const { return FBottom; }
    void SetBottom(int value) { FBottom = value; }

private:
    bool FByDefault = true;
    int FLeft = 0;
    int FTop = 0;
    int FRight = 0;
    int FBottom = 0;
};

class TKlvPrinter : public TPersistent {
public:
    // Takes its paper extent from the printer as for psDefault (0 x 0 without a printer).
    TKlvPrinter();
    TKlvPrinter(const TKlvPrinter&) = delete;
    TKlvPrinter& operator=(const TKlvPrinter&) = delete;

    // Published: PrinterIndex (-1), PrinterName (empty), Margins, PaperSize (psDefault),
    // PaperSizeWidth, PaperSizeHeight (always stored), Orientation (spoDefault), OutputBin
    // (sbDefault), Duplex (sdDefault), Copies (1), Collate (false, always stored).
    KLV_CLASSINFO()
    // Copies every setting (identity strings included).
    void Assign(const TPersistent& source) override;

    int PrinterIndex() const { return FPrinterIndex; }
    // When different: stores it and makes that printer current (-1: the default printer).
    void SetPrinterIndex(int value);
    const QString& PrinterName() const { return FPrinterName; }
    // When different: stores it and sets PrinterIndex to its position in the list (-1 absent).
    void SetPrinterName(const QString& value);
    TKlvPageMargins& Margins() { return FMargins; }
    const TKlvPageMargins& Margins() const { return FMargins; }
    void SetMargins(const TKlvPageMargins& value) { FMargins.Assign(value); }
    TKlvPaperSize PaperSize() const { return FPaperSize; }
    // psDefault: extent from the printer; a named size: from the paper table (turned for
    // landscape); psCustom: the current extent stays. Failures leave the object unchanged.
    void SetPaperSize(TKlvPaperSize value);
    // Reading a value <= 0 first sets the paper size again.
    int PaperSizeWidth() const;
    void SetPaperSizeWidth(int value) { FPaperSizeWidth = value; }
    int PaperSizeHeight() const;
    void SetPaperSizeHeight(int value) { FPaperSizeHeight = value; }
    TKlvPrinterOrientation Orientation() const { return FOrientation; }
    // Portrait <-> landscape swaps width and height; changes from or to spoDefault swap nothing.
    void SetOrientation(TKlvPrinterOrientation value);
    TKlvBin OutputBin() const { return FOutputBin; }
    void SetOutputBin(TKlvBin value) { FOutputBin = value; }
    TKlvDuplex Duplex() const { return FDuplex; }
    void SetDuplex(TKlvDuplex value) { FDuplex = value; }
    int Copies() const { return FCopies; }
    void SetCopies(int value) { FCopies = value; }
    bool Collate() const { return FCollate; }
    void SetCollate(bool value) { FCollate = value; }

    // Identity of the printer as last exchanged with the process printer.
    const QString& Device() const { return FDevice; }
    const QString& Driver() const { return FDriver; }
    const QString& Port() const { return FPort; }

    // The paper extent in screen pixels (see the header comment); >= 0.
    int PageWidthPixels() const;
    int PageHeightPixels() const;

    // Geometry of the process printer's current page.
    int GetPixelsPerInchX() const;
    int GetPixelsPerInchY() const;
    int GetPageWidth() const;   // physical width, screen pixels
    int GetPageHeight() const;  // physical height, screen pixels
    // Margins in screen pixels, each >= 0. Left/top: the unprintable strip (ByDefault) or the
    // user margin. Right/bottom: the unprintable strip, or the larger of it and the user margin.
    int GetPageOffsetLeft() const;
    int GetPageOffsetTop() const;
    int GetPageOffsetRight() const;
    int GetPageOffsetBottom() const;

    // Reads the process printer's current state into this object.
    void GetPrinterSettings();
    // Writes this object into `printer`'s device mode (only the fields not left at default);
    // printer errors are swallowed: the printer keeps the state it reached.
    void SetPrinterSettings(TPrinter& printer) const;

private:
    // The process printer's caps, after checking that a printer is listed.
    static TPrinterCaps Caps();
    static int ToScreen(int devicePixels, int printerPpi);
    static int UserMarginToScreen(int tenthMm);
    void ApplyPaperSize(TKlvPaperSize value);

    int FPrinterIndex = -1;
    QString FPrinterName;
    QString FDevice;
    QString FDriver;
    QString FPort;
    TKlvPageMargins FMargins;
    TKlvPaperSize FPaperSize = TKlvPaperSize::psDefault;
    mutable int FPaperSizeWidth = 0;
    mutable int FPaperSizeHeight = 0;
    TKlvPrinterOrientation FOrientation = TKlvPrinterOrientation::spoDefault;
    TKlvBin FOutputBin = TKlvBin::sbDefault;
    TKlvDuplex FDuplex = TKlvDuplex::sdDefault;
    int FCopies = 1;
    bool FCollate = false;
};

}  // namespace klv
