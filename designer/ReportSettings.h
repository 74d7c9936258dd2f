#pragma once
// What the report settings dialog shows and writes back, as a plain struct: read from a report,
// edited by the dialog (ReportSettingsDialog.h) and applied on OK, so both ends are tested
// without a window. Numbers are kept as typed; applying turns each into its value or its
// fallback.

#include "model/BandRank.h"
#include "model/KlvFrame.h"
#include "model/KlvPrinter.h"
#include "platform/gfx/Color.h"
#include "platform/gfx/Picture.h"

#include <QString>
#include <QStringList>
#include <array>

namespace klv {

class TKalvento;

// The fixed bands the dialog can add or remove, in the order they are applied.
inline constexpr std::array<TBandType, 4> kSettingsFixedBands = {
    TBandType::btReportTitle, TBandType::btPageHeader, TBandType::btPageFooter,
    TBandType::btReportSummary};

// The margins in the order of their edits.
enum TMarginSide { msLeft, msTop, msRight, msBottom };

struct TReportSettings {
    // Document properties.
    QString Author, Title, Subject, Keywords, Comments;
    // By kSettingsFixedBands: whether the band exists and its NewPage.
    std::array<bool, 4> BandIncluded{};
    std::array<bool, 4> BandNewPage{};
    // Default font.
    QString FontName;
    QString FontSize;
    bool Bold = false, Italic = false, Underline = false;
    TColor FontColor = clBlack;
    // Printer: the chosen printer's name when "use specified printer".
    bool SpecifiedPrinter = false;
    QString PrinterName;
    // Paper (0.1 mm).
    bool DefaultMargins = true;
    std::array<QString, 4> Margins;  // by TMarginSide
    TKlvPrinterOrientation Orientation = TKlvPrinterOrientation::spoDefault;
    TKlvPaperSize PaperSize = TKlvPaperSize::psDefault;
    QString PaperWidth, PaperHeight;
    TKlvBin OutputBin = TKlvBin::sbDefault;
    TKlvDuplex Duplex = TKlvDuplex::sdDefault;
    // Page frame and background.
    TKvFrameType FrameSides;
    TColor FrameColor = clBlack;
    TColor BackColor = clWhite;
    TKvPicType PicType = TKvPicType::btNone;
    TPicture Picture;
    // Bars, columns and page numbers.
    QString BarNumber, ColumnSpace, ColumnNumber, PageNoStartAt, PageNoCountBy;
    bool TwoPass = false;
};

// The size a row of the paper list shows (0.1 mm): the paper table's for a named size, the
// current printer's page for psDefault (0 x 0 without a printer), and for psCustom the report's
// custom extent, or the extent of the paper it uses.
TKlvPaperMetrics SettingsPaperExtent(const TKalvento& report, TKlvPaperSize size);

// The report's settings; `printers` is the printer list the dialog shows. A printer is chosen
// when the report names an installed one, or, naming none, its PrinterIndex is in the list.
TReportSettings ReadReportSettings(const TKalvento& report, const QStringList& printers);

// Writes the settings into `report`. Numbers that are not numbers fall back: margins, paper
// extent and column space to 0, bars and columns to 1 (also for a count below 1, which would
// leave no bar or column), font size and page numbering to the report's values. Column header
// and footer bands follow the column count, the fixed bands their boxes. True when the band
// layout changed (paper, orientation, bars, added or deleted bands), so the design surface must
// be laid out again rather than repainted.
bool ApplyReportSettings(TKalvento& report, const TReportSettings& settings);

// The four margin lines of the page preview in a box of width x height for a page of
// pageWidth x pageHeight with the given margins (all in the same unit): left, right at x and
// top, bottom at y. A direction whose page extent is 0, or whose products overflow, gives 0 for
// both of its lines.
struct TPreviewMargins {
    int Left = 0, Right = 0, Top = 0, Bottom = 0;
};
TPreviewMargins PreviewMargins(int width, int height, int pageWidth, int pageHeight,
                               const std::array<int, 4>& margins);

}  // namespace klv
