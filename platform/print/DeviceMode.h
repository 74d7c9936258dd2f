#pragma once
// TDeviceMode: the printer settings a report reads and writes, with the field names, numbers and
// "declared fields" mask of the platform's device-mode record. A printer hands out its current
// device mode with every field it supports declared in dmFields; a caller changes fields, and
// the printer applies a field only when dmFields declares it.

#include "platform/print/PaperSizes.h"

#include <QPageLayout>
#include <QPrinter>

namespace klv {

// dmFields bits.
constexpr unsigned DM_ORIENTATION = 0x00000001;
constexpr unsigned DM_PAPERSIZE = 0x00000002;
constexpr unsigned DM_PAPERLENGTH = 0x00000004;
constexpr unsigned DM_PAPERWIDTH = 0x00000008;
constexpr unsigned DM_COPIES = 0x00000100;
constexpr unsigned DM_DEFAULTSOURCE = 0x00000200;
constexpr unsigned DM_DUPLEX = 0x00001000;
constexpr unsigned DM_COLLATE = 0x00008000;

constexpr short DMORIENT_PORTRAIT = 1;
constexpr short DMORIENT_LANDSCAPE = 2;

constexpr short DMDUP_SIMPLEX = 1;
constexpr short DMDUP_VERTICAL = 2;    // long edge
constexpr short DMDUP_HORIZONTAL = 3;  // short edge

constexpr short DMCOLLATE_FALSE = 0;
constexpr short DMCOLLATE_TRUE = 1;

// Paper sources (dmDefaultSource).
constexpr short DMBIN_UPPER = 1;  // also "only one"
constexpr short DMBIN_LOWER = 2;
constexpr short DMBIN_MIDDLE = 3;
constexpr short DMBIN_MANUAL = 4;
constexpr short DMBIN_ENVELOPE = 5;
constexpr short DMBIN_ENVMANUAL = 6;
constexpr short DMBIN_AUTO = 7;
constexpr short DMBIN_TRACTOR = 8;
constexpr short DMBIN_SMALLFMT = 9;
constexpr short DMBIN_LARGEFMT = 10;
constexpr short DMBIN_LARGECAPACITY = 11;
constexpr short DMBIN_CASSETTE = 14;
constexpr short DMBIN_FORMSOURCE = 15;

struct TDeviceMode {
    unsigned dmFields = 0;
    short dmOrientation = DMORIENT_PORTRAIT;
    short dmPaperSize = 0;    // DMPAPER_ code, DMPAPER_USER for a custom size
    short dmPaperLength = 0;  // portrait length, 0.1 mm
    short dmPaperWidth = 0;   // portrait width, 0.1 mm
    short dmCopies = 1;
    short dmDefaultSource = DMBIN_AUTO;
    short dmDuplex = DMDUP_SIMPLEX;
    short dmCollate = DMCOLLATE_FALSE;

    friend bool operator==(const TDeviceMode&, const TDeviceMode&) = default;
};

// The fields every printer of this layer supports.
constexpr unsigned kSupportedDeviceModeFields = DM_ORIENTATION | DM_PAPERSIZE | DM_PAPERLENGTH |
                                                DM_PAPERWIDTH | DM_COPIES | DM_DEFAULTSOURCE |
                                                DM_DUPLEX | DM_COLLATE;

// `current` with the fields that `change` declares taken from `change`, checked and completed:
// a listed paper code sets width and length from the paper table; DMPAPER_USER, an unlisted
// code or a declared width/length alone makes a custom paper of that width x length. The result
// declares the fields `current` declares. Raises EPrinter naming the field for values out of
// range (non-positive paper sides, unknown orientation, duplex or source codes,
// copies below 1); `current` is then unchanged for the caller.
TDeviceMode MergeDeviceMode(const TDeviceMode& current, const TDeviceMode& change);

// The device mode describing a Qt page size and orientation (paper code from the paper table,
// DMPAPER_USER when the size is not listed), with all supported fields declared.
TDeviceMode DeviceModeOf(const QPageSize& size, QPageLayout::Orientation orientation);

// The Qt page size, orientation, duplex mode and paper source of a device mode.
QPageSize PageSizeOf(const TDeviceMode& mode);
QPageLayout::Orientation OrientationOf(const TDeviceMode& mode);
QPrinter::DuplexMode DuplexModeOf(const TDeviceMode& mode);
// The dmDuplex code of a Qt duplex mode; DuplexAuto (the device decides) counts as simplex.
short DuplexCodeOf(QPrinter::DuplexMode duplex);
QPrinter::PaperSource PaperSourceOf(const TDeviceMode& mode);

}  // namespace klv
