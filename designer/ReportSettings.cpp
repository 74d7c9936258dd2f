/*
 * Copies a report's settings into a plain TReportSettings for editing and writes the edited values
 * back. Numbers travel as text: ReadReportSettings formats them, and ApplyReportSettings parses
 * them through NumberOf or CountOf with a fallback chosen per field. One `changed` flag is passed
 * through the paper, column band and fixed band steps, which can set it but never clear it.
 * SettingsPaperExtent supplies the paper size to show, and PreviewMargins maps margins onto a
 * drawn page.
 */
#include "designer/ReportSettings.h"

#include "model/Kalvento.h"
#include "platform/core/Exception.h"
#include "platform/gfx/Screen.h"

#include <limits>
#include <optional>

namespace klv {

namespace {

// The whole trimmed text must be an integer: " 12 " gives 12, while "12.5", "12 mm" and an empty
// text give nothing, and so does a number too large for an int.
std::optional<int> NumberOf(const QString& text) {
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}

// A count of bars or columns: below 1 is as unusable as a text that is not a number.
int CountOf(const QString& text) {
    const int count = NumberOf(text).value_or(1);
    return count >= 1 ? count : 1;
}

int TenthMmOfScreen(int pixels) {
    // An inch is 254 tenths of a millimetre, so 960 pixels at 96 per inch give 960 * 254 / 96 =
    // 2540. The product is formed in 64 bits, and the lower bound of 1 prevents a division by
    // zero.
    return int(int64_t(pixels) * 254 / std::max(1, ScreenPixelsPerInch()));
}

// position * box / extent, or nothing when the extent is 0 or the product leaves 32 bits.
std::optional<int> Scaled(int position, int box, int extent) {
    if (extent == 0) return std::nullopt;
    // The factors are widened before multiplying, so the range test sees the true product. A
    // position of 100 in a box of 300 for an extent of 2100 gives 30000 / 2100 = 14, rounded
    // toward zero.
    const int64_t product = int64_t(position) * box;
    if (product > std::numeric_limits<int32_t>::max() ||
        product < std::numeric_limits<int32_t>::min())
        return std::nullopt;
    return int(product / extent);
}

void ApplyFixedBands(TKalvento& report, const TReportSettings& settings, bool& changed) {
    for (size_t i = 0; i < kSettingsFixedBands.size(); ++i) {
        const TBandType type = kSettingsFixedBands[i];
        // The index is looked up afresh for each type, because a band added or deleted in an
        // earlier pass can shift the positions of the others.
        int index = report.GetIndexBand(type);
        // Only a difference between the report and the wanted state adds or deletes a band, so a
        // band that stays keeps its contents.
        if ((index >= 0) != settings.BandIncluded[i]) {
            changed = true;
            if (settings.BandIncluded[i]) {
                index = report.AddBand(type, true);
            } else {
                report.DeleteBand(index);
                index = -1;
            }
        }
        // Runs for bands that were kept and for those just added; a deleted or absent one has
        // index -1. A new-page setting that differs does not set `changed`.
        if (index >= 0) report.GetBand(index)->SetNewPage(settings.BandNewPage[i]);
    }
}

void ApplyColumnBands(TKalvento& report, int columns, bool& changed) {
    for (TBandType type : {TBandType::btColumnHeader, TBandType::btColumnFooter}) {
        const int index = report.GetIndexBand(type);
        // Both bands go with the column count: 2 or more adds whichever is missing, 1 deletes
        // whichever exists. CountOf has already ruled out counts below 1.
        if (index < 0 && columns > 1) {
            report.AddBand(type, true);
            changed = true;
        } else if (index >= 0 && columns < 2) {
            report.DeleteBand(index);
            changed = true;
        }
    }
}

void ApplyPaper(TKlvPrinter& printer, const TReportSettings& settings, bool& changed) {
    if (settings.SpecifiedPrinter) {
        printer.SetPrinterName(settings.PrinterName);
    } else {
        // An empty name makes ReadReportSettings go by the index, and -1 then reads back as no
        // specified printer. Both have to be reset, or the old choice would return.
        printer.SetPrinterName(QString());
        printer.SetPrinterIndex(-1);
    }
    TKlvPageMargins& margins = printer.Margins();
    margins.SetByDefault(settings.DefaultMargins);
    // A margin that cannot be read becomes 0; it does not keep its former value.
    margins.SetLeft(NumberOf(settings.Margins[msLeft]).value_or(0));
    margins.SetTop(NumberOf(settings.Margins[msTop]).value_or(0));
    margins.SetRight(NumberOf(settings.Margins[msRight]).value_or(0));
    margins.SetBottom(NumberOf(settings.Margins[msBottom]).value_or(0));
    // The comparison has to come before the two setters, since afterwards the values would be
    // equal.
    changed |=
        printer.Orientation() != settings.Orientation || printer.PaperSize() != settings.PaperSize;
    printer.SetOrientation(settings.Orientation);
    printer.SetPaperSize(settings.PaperSize);
    // For other papers the width and height texts are ignored, as ReadReportSettings fills them in
    // for display even when the paper is not custom.
    if (settings.PaperSize == TKlvPaperSize::psCustom) {
        printer.SetPaperSizeWidth(NumberOf(settings.PaperWidth).value_or(0));
        printer.SetPaperSizeHeight(NumberOf(settings.PaperHeight).value_or(0));
    }
    printer.SetOutputBin(settings.OutputBin);
    printer.SetDuplex(settings.Duplex);
}

}  // namespace

TKlvPaperMetrics SettingsPaperExtent(const TKalvento& report, TKlvPaperSize size) {
    const TKlvPrinter& printer = report.PrinterSetting();
    if (size == TKlvPaperSize::psCustom) {
        // The report's own extent is in 0.1 mm only for a custom paper; otherwise the custom
        // row starts from the paper in use.
        if (printer.PaperSize() == TKlvPaperSize::psCustom)
            return {printer.PaperSizeWidth(), printer.PaperSizeHeight()};
        // Recurses once at most: the size passed on is known not to be custom here, so the second
        // call takes one of the branches below.
        return SettingsPaperExtent(report, printer.PaperSize());
    }
    if (size != TKlvPaperSize::psDefault) return KlvPaperSizeMetrics(size);
    try {
        return {TenthMmOfScreen(printer.GetPageWidth()), TenthMmOfScreen(printer.GetPageHeight())};
    } catch (const Exception&) {
        return {0, 0};  // no printer: the default paper has no known extent
    }
}

TReportSettings ReadReportSettings(const TKalvento& report, const QStringList& printers) {
    TReportSettings s;
    const TKvProperty& properties = report.KvProperty();
    s.Author = properties.Author();
    s.Title = properties.Title();
    s.Subject = properties.Subject();
    s.Keywords = properties.Keywords();
    s.Comments = properties.Comments().Text();
    for (size_t i = 0; i < kSettingsFixedBands.size(); ++i) {
        // For a band type the report lacks, the lookup is expected to end in a null band, which is
        // recorded as not included and without a new page.
        const TKlvBand* band = report.GetBand(report.GetIndexBand(kSettingsFixedBands[i]));
        s.BandIncluded[i] = band != nullptr;
        s.BandNewPage[i] = band && band->NewPage();
    }
    const TFont& font = report.Font();
    s.FontName = font.Name();
    s.FontSize = QString::number(font.Size());
    s.Bold = font.Style().Contains(TFontStyle::fsBold);
    s.Italic = font.Style().Contains(TFontStyle::fsItalic);
    s.Underline = font.Style().Contains(TFontStyle::fsUnderline);
    s.FontColor = font.Color();

    const TKlvPrinter& printer = report.PrinterSetting();
    // A stored name takes precedence over the index and is searched for in `printers`. A name not
    // listed gives -1, so a report made for an absent printer reads as having none specified, as
    // does an index past the end of the list.
    const int chosen = printer.PrinterName().isEmpty()
                           ? printer.PrinterIndex()
                           : int(printers.indexOf(printer.PrinterName()));
    s.SpecifiedPrinter = chosen >= 0 && chosen < printers.size();
    if (s.SpecifiedPrinter) s.PrinterName = printers[chosen];
    const TKlvPageMargins& margins = printer.Margins();
    s.DefaultMargins = margins.ByDefault();
    s.Margins = {QString::number(margins.Left()), QString::number(margins.Top()),
                 QString::number(margins.Right()), QString::number(margins.Bottom())};
    s.Orientation = printer.Orientation();
    s.PaperSize = printer.PaperSize();
    const TKlvPaperMetrics extent = SettingsPaperExtent(report, s.PaperSize);
    s.PaperWidth = QString::number(extent.Width);
    s.PaperHeight = QString::number(extent.Height);
    s.OutputBin = printer.OutputBin();
    s.Duplex = printer.Duplex();

    const TKlvFrame& frame = report.Frame();
    s.FrameSides = frame.FrameType();
    s.FrameColor = frame.Color();
    s.BackColor = frame.BackColor();
    s.PicType = frame.PicType();
    s.Picture = frame.Picture();

    s.BarNumber = QString::number(report.BarNumber());
    s.ColumnSpace = QString::number(report.ColumnSpace());
    s.ColumnNumber = QString::number(report.ColumnNumber());
    s.PageNoStartAt = QString::number(report.PageNoStartAt());
    s.PageNoCountBy = QString::number(report.PageNoCountBy());
    s.TwoPass = report.TwoPass();
    return s;
}

// Returns true when a band was added or deleted, or when the orientation, paper size or bar count
// differs. Other values, such as fonts, margins and the frame, are written without being reported.
bool ApplyReportSettings(TKalvento& report, const TReportSettings& s) {
    bool changed = false;
    TKvProperty& properties = report.KvProperty();
    properties.SetAuthor(s.Author);
    properties.SetTitle(s.Title);
    properties.SetSubject(s.Subject);
    properties.SetKeywords(s.Keywords);
    properties.Comments().SetText(s.Comments);

    TFont& font = report.Font();
    font.SetName(s.FontName);
    // A size that cannot be read leaves the font at its present size.
    font.SetSize(NumberOf(s.FontSize).value_or(font.Size()));
    TFontStyles style;
    if (s.Bold) style.Include(TFontStyle::fsBold);
    if (s.Italic) style.Include(TFontStyle::fsItalic);
    if (s.Underline) style.Include(TFontStyle::fsUnderline);
    font.SetStyle(style);
    font.SetColor(s.FontColor);

    ApplyPaper(report.PrinterSetting(), s, changed);

    TKlvFrame& frame = report.Frame();
    frame.SetFrameType(s.FrameSides);
    frame.SetColor(s.FrameColor);
    frame.SetBackColor(s.BackColor);
    frame.SetPicType(s.PicType);
    frame.SetPicture(s.Picture);

    const int bars = CountOf(s.BarNumber);
    // Compared before SetBarNumber, and after CountOf, so an entry of "0" on a report with 1 bar
    // counts as no change.
    changed |= bars != report.BarNumber();
    report.SetBarNumber(bars);
    report.SetColumnSpace(NumberOf(s.ColumnSpace).value_or(0));
    const int columns = CountOf(s.ColumnNumber);
    report.SetColumnNumber(columns);
    report.SetTwoPass(s.TwoPass);
    ApplyColumnBands(report, columns, changed);
    // Page numbering keeps the report's present values when the text is no number, unlike the
    // column space above, which drops to 0.
    report.SetPageNoStartAt(NumberOf(s.PageNoStartAt).value_or(report.PageNoStartAt()));
    report.SetPageNoCountBy(NumberOf(s.PageNoCountBy).value_or(report.PageNoCountBy()));
    ApplyFixedBands(report, s, changed);
    return changed;
}

TPreviewMargins PreviewMargins(int width, int height, int pageWidth, int pageHeight,
                               const std::array<int, 4>& margins) {
    TPreviewMargins lines;
    const auto left = Scaled(margins[msLeft], width, pageWidth);
    const auto right = Scaled(margins[msRight], width, pageWidth);
    // The two sides are set as a pair: if either cannot be scaled, both lines keep their defaults.
    // With a width of 210 for a page of 2100, margins of 100 and 200 put the lines at 10 and 210 -
    // 20 = 190.
    if (left && right) {
        lines.Left = *left;
        lines.Right = width - *right;
    }
    const auto top = Scaled(margins[msTop], height, pageHeight);
    const auto bottom = Scaled(margins[msBottom], height, pageHeight);
    // Handled apart from the horizontal pair, so a page height of 0 still leaves the left and
    // right lines usable.
    if (top && bottom) {
        lines.Top = *top;
        lines.Bottom = height - *bottom;
    }
    return lines;
}

}  // namespace klv
