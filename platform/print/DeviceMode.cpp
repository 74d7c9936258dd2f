/*
 * Merges requested printer settings into current ones and translates between TDeviceMode and Qt's
 * page and printer types. MergeDeviceMode works on a copy and reduces the request to the fields
 * both sides declare; paper goes first through MergePaper, because its code, width and length must
 * stay consistent, and the other fields are checked one by one. Bad values raise EPrinter, whereas
 * the conversions to Qt fall back to a default for unknown codes. The two lookup tables serve both
 * directions or double as the list of valid codes.
 */
#include "platform/print/DeviceMode.h"

#include "platform/print/PaperSizes.h"
#include "platform/print/PrinterError.h"

#include <algorithm>
#include <array>
#include <utility>

namespace klv {

namespace {

// Also the list of codes that MergeDeviceMode accepts for dmDefaultSource, so adding a bin here
// widens that check too.
constexpr std::array<std::pair<short, QPrinter::PaperSource>, 13> kBins{{
    {DMBIN_UPPER, QPrinter::OnlyOne},
    {DMBIN_LOWER, QPrinter::Lower},
    {DMBIN_MIDDLE, QPrinter::Middle},
    {DMBIN_MANUAL, QPrinter::Manual},
    {DMBIN_ENVELOPE, QPrinter::Envelope},
    {DMBIN_ENVMANUAL, QPrinter::EnvelopeManual},
    {DMBIN_AUTO, QPrinter::Auto},
    {DMBIN_TRACTOR, QPrinter::Tractor},
    {DMBIN_SMALLFMT, QPrinter::SmallFormat},
    {DMBIN_LARGEFMT, QPrinter::LargeFormat},
    {DMBIN_LARGECAPACITY, QPrinter::LargeCapacity},
    {DMBIN_CASSETTE, QPrinter::Cassette},
    {DMBIN_FORMSOURCE, QPrinter::FormSource},
}};

constexpr std::array<std::pair<short, QPrinter::DuplexMode>, 3> kDuplexModes{{
    {DMDUP_SIMPLEX, QPrinter::DuplexNone},
    {DMDUP_VERTICAL, QPrinter::DuplexLongSide},
    {DMDUP_HORIZONTAL, QPrinter::DuplexShortSide},
}};

bool Declares(const TDeviceMode& mode, unsigned field) { return (mode.dmFields & field) != 0; }

[[noreturn]] void Invalid(const char* field, int value) {
    throw EPrinter(QStringLiteral("Invalid device-mode value %1 for %2.")
                       .arg(value)
                       .arg(QLatin1String(field)));
}

// A listed code decides alone, and any declared width or length is ignored in its favour.
// Otherwise a side that is not declared comes from the current paper: width 2000 over A4 (2100 x
// 2970) gives a custom 2000 x 2970.
void MergePaper(TDeviceMode& result, const TDeviceMode& change) {
    const bool code = Declares(change, DM_PAPERSIZE);
    const bool width = Declares(change, DM_PAPERWIDTH);
    const bool length = Declares(change, DM_PAPERLENGTH);
    if (code) {
        if (const TPaperSizeInfo* paper = FindPaperByCode(change.dmPaperSize)) {
            result.dmPaperSize = short(paper->Code);
            result.dmPaperWidth = short(paper->Width);
            result.dmPaperLength = short(paper->Length);
            return;
        }
        // DMPAPER_USER goes on to the custom branch; other codes outside the table raise.
        if (change.dmPaperSize != DMPAPER_USER) Invalid("dmPaperSize", change.dmPaperSize);
    }
    if (!code && !width && !length) return;
    const short w = width ? change.dmPaperWidth : result.dmPaperWidth;
    const short l = length ? change.dmPaperLength : result.dmPaperLength;
    // Checked after the fallback, so a non-positive side inherited from the current mode raises as
    // well.
    if (w <= 0) Invalid("dmPaperWidth", w);
    if (l <= 0) Invalid("dmPaperLength", l);
    // The custom code is set even if the sides happen to equal a listed paper.
    result.dmPaperSize = short(DMPAPER_USER);
    result.dmPaperWidth = w;
    result.dmPaperLength = l;
}

}  // namespace

TDeviceMode MergeDeviceMode(const TDeviceMode& current, const TDeviceMode& change) {
    TDeviceMode result = current;
    // Fields that the current mode does not declare are dropped before the checks, so a bad value
    // in one of them is ignored and does not raise.
    const unsigned applied = change.dmFields & current.dmFields;
    TDeviceMode declared = change;
    declared.dmFields = applied;

    MergePaper(result, declared);
    if (Declares(declared, DM_ORIENTATION)) {
        if (change.dmOrientation != DMORIENT_PORTRAIT && change.dmOrientation != DMORIENT_LANDSCAPE)
            Invalid("dmOrientation", change.dmOrientation);
        result.dmOrientation = change.dmOrientation;
    }
    if (Declares(declared, DM_DUPLEX)) {
        // The three duplex codes are consecutive, 1 to 3, so a range test covers them.
        if (change.dmDuplex < DMDUP_SIMPLEX || change.dmDuplex > DMDUP_HORIZONTAL)
            Invalid("dmDuplex", change.dmDuplex);
        result.dmDuplex = change.dmDuplex;
    }
    if (Declares(declared, DM_DEFAULTSOURCE)) {
        const bool known = std::any_of(kBins.begin(), kBins.end(), [&](const auto& bin) {
            return bin.first == change.dmDefaultSource;
        });
        if (!known) Invalid("dmDefaultSource", change.dmDefaultSource);
        result.dmDefaultSource = change.dmDefaultSource;
    }
    if (Declares(declared, DM_COPIES)) {
        if (change.dmCopies < 1) Invalid("dmCopies", change.dmCopies);
        result.dmCopies = change.dmCopies;
    }
    if (Declares(declared, DM_COLLATE)) {
        if (change.dmCollate != DMCOLLATE_FALSE && change.dmCollate != DMCOLLATE_TRUE)
            Invalid("dmCollate", change.dmCollate);
        result.dmCollate = change.dmCollate;
    }
    return result;
}

TDeviceMode DeviceModeOf(const QPageSize& size, QPageLayout::Orientation orientation) {
    TDeviceMode mode;
    mode.dmFields = kSupportedDeviceModeFields;
    const QSizeF mm = size.size(QPageSize::Millimeter);
    // Converts to tenths of a millimetre with the shorter side as width: 297 x 210 mm becomes 2100
    // x 2970 and finds A4. How the page is turned is recorded in dmOrientation alone.
    const int w = qRound(std::min(mm.width(), mm.height()) * 10.0);
    const int l = qRound(std::max(mm.width(), mm.height()) * 10.0);
    const TPaperSizeInfo* paper = FindPaperBySize(w, l);
    mode.dmPaperSize = short(paper ? paper->Code : DMPAPER_USER);
    // A match takes the table's own sides, so small deviations in the Qt size do not reach the
    // mode.
    mode.dmPaperWidth = short(paper ? paper->Width : w);
    mode.dmPaperLength = short(paper ? paper->Length : l);
    mode.dmOrientation =
        orientation == QPageLayout::Landscape ? DMORIENT_LANDSCAPE : DMORIENT_PORTRAIT;
    return mode;
}

QPageSize PageSizeOf(const TDeviceMode& mode) {
    // The code takes precedence; width and length matter only when it is not in the table.
    if (const TPaperSizeInfo* paper = FindPaperByCode(mode.dmPaperSize)) return PageSizeOf(*paper);
    // ExactMatch keeps Qt from replacing a custom size with a standard one that is merely close.
    return QPageSize(QSizeF(mode.dmPaperWidth / 10.0, mode.dmPaperLength / 10.0),
                     QPageSize::Millimeter, QString(), QPageSize::ExactMatch);
}

QPageLayout::Orientation OrientationOf(const TDeviceMode& mode) {
    return mode.dmOrientation == DMORIENT_LANDSCAPE ? QPageLayout::Landscape
                                                    : QPageLayout::Portrait;
}

QPrinter::DuplexMode DuplexModeOf(const TDeviceMode& mode) {
    auto it = std::find_if(kDuplexModes.begin(), kDuplexModes.end(),
                           [&](const auto& duplex) { return duplex.first == mode.dmDuplex; });
    return it == kDuplexModes.end() ? QPrinter::DuplexNone : it->second;
}

short DuplexCodeOf(QPrinter::DuplexMode duplex) {
    auto it = std::find_if(kDuplexModes.begin(), kDuplexModes.end(),
                           [&](const auto& entry) { return entry.second == duplex; });
    // DuplexAuto has no entry in the table and so ends here.
    return it == kDuplexModes.end() ? DMDUP_SIMPLEX : it->first;
}

QPrinter::PaperSource PaperSourceOf(const TDeviceMode& mode) {
    auto it = std::find_if(kBins.begin(), kBins.end(),
                           [&](const auto& bin) { return bin.first == mode.dmDefaultSource; });
    // An unlisted source code leaves the choice of tray to the printer.
    return it == kBins.end() ? QPrinter::Auto : it->second;
}

}  // namespace klv
