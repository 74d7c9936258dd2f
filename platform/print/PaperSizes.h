#pragma once
// The paper table: every paper the printer layer knows by its platform paper code (the DMPAPER_
// numbers of a device mode), with a short form name and its portrait size in tenths of a
// millimetre. The report model reads its named paper sizes from here, the device modes map codes
// to Qt page sizes through it, and a page size reported by a printer maps back to a code through
// it. This is the only list of papers; add a paper here and everything else sees it.

#include <QPageSize>
#include <QSizeF>
#include <QString>
#include <span>

namespace klv {

constexpr int DMPAPER_USER = 256;  // custom paper: the size is in dmPaperWidth/dmPaperLength

struct TPaperSizeInfo {
    int Code;                    // DMPAPER_ number
    const char* Name;            // form name, e.g. "A4"
    int Width;                   // portrait width, 0.1 mm
    int Length;                  // portrait length, 0.1 mm
    QPageSize::PageSizeId QtId;  // the matching Qt page size (QPageSize::Custom: none)
};

std::span<const TPaperSizeInfo> PaperSizes();

// The table row of a paper code, nullptr for codes that are not listed (including DMPAPER_USER).
const TPaperSizeInfo* FindPaperByCode(int code);

// The first row (in table order) whose size matches width x length (0.1 mm, portrait or turned)
// within `tolerance` tenths of a millimetre on each side; nullptr when none does.
const TPaperSizeInfo* FindPaperBySize(int width, int length, int tolerance = 10);

// The Qt page size of a row: its Qt id when it has one, else a custom size in millimetres
// named after the row.
QPageSize PageSizeOf(const TPaperSizeInfo& paper);

}  // namespace klv
