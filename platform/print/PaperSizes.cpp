/*
 * Keeps a constant table of paper sizes in tenths of a millimetre and looks papers up by code or
 * by size, or turns an entry into a QPageSize. Both searches run from the front, so the table's
 * order decides which of several equal sizes is found. The pointers and the span handed out refer
 * to the table itself, stay valid for the whole run and must not be freed.
 */
#include "platform/print/PaperSizes.h"

#include <QSizeF>

#include <algorithm>
#include <array>
#include <cstdlib>

namespace klv {

namespace {

using Id = QPageSize::PageSizeId;

// Sorted by code, so that a size lookup prefers the plain paper over its "small" and
// "transverse" twins. Sizes are portrait; transverse papers are listed as printed (turned).
constexpr std::array kPapers{
    TPaperSizeInfo{1, "Letter", 2159, 2794, Id::Letter},
    TPaperSizeInfo{2, "Letter Small", 2159, 2794, Id::LetterSmall},
    TPaperSizeInfo{3, "Tabloid", 2794, 4318, Id::Tabloid},
    TPaperSizeInfo{4, "Ledger", 4318, 2794, Id::Ledger},
    TPaperSizeInfo{5, "Legal", 2159, 3556, Id::Legal},
    TPaperSizeInfo{6, "Statement", 1397, 2159, Id::Statement},
    TPaperSizeInfo{7, "Executive", 1905, 2540, Id::Executive},
    TPaperSizeInfo{8, "A3", 2970, 4200, Id::A3},
    TPaperSizeInfo{9, "A4", 2100, 2970, Id::A4},
    TPaperSizeInfo{10, "A4 Small", 2100, 2970, Id::A4Small},
    TPaperSizeInfo{11, "A5", 1480, 2100, Id::A5},
    TPaperSizeInfo{12, "B4", 2500, 3540, Id::B4},
    TPaperSizeInfo{13, "B5", 1820, 2570, Id::JisB5},
    TPaperSizeInfo{14, "Folio", 2159, 3302, Id::FanFoldGermanLegal},
    TPaperSizeInfo{15, "Quarto", 2150, 2750, Id::Quarto},
    TPaperSizeInfo{16, "10x14", 2540, 3556, Id::Imperial10x14},
    TPaperSizeInfo{17, "11x17", 2794, 4318, Id::Tabloid},
    TPaperSizeInfo{18, "Note", 2159, 2790, Id::Note},
    TPaperSizeInfo{19, "Envelope #9", 984, 2254, Id::Envelope9},
    TPaperSizeInfo{20, "Envelope #10", 1048, 2413, Id::Envelope10},
    TPaperSizeInfo{21, "Envelope #11", 1143, 2635, Id::Envelope11},
    TPaperSizeInfo{22, "Envelope #12", 1206, 2794, Id::Envelope12},
    TPaperSizeInfo{23, "Envelope #14", 1270, 2921, Id::Envelope14},
    TPaperSizeInfo{24, "C size sheet", 4318, 5588, Id::AnsiC},
    TPaperSizeInfo{25, "D size sheet", 5588, 8636, Id::AnsiD},
    TPaperSizeInfo{26, "E size sheet", 8636, 11176, Id::AnsiE},
    TPaperSizeInfo{55, "A4 Transverse", 2970, 2100, Id::Custom},
    TPaperSizeInfo{66, "A2", 4200, 5940, Id::A2},
    TPaperSizeInfo{67, "A3 Transverse", 4200, 2970, Id::Custom},
};

// The tolerance is inclusive: 2100 and 2103 match at 3 but not at 2.
bool Near(int a, int b, int tolerance) { return std::abs(a - b) <= tolerance; }

}  // namespace

std::span<const TPaperSizeInfo> PaperSizes() { return kPapers; }

// Returns null for a code that is not listed, which callers must check.
const TPaperSizeInfo* FindPaperByCode(int code) {
    auto it = std::find_if(kPapers.begin(), kPapers.end(),
                           [code](const TPaperSizeInfo& p) { return p.Code == code; });
    return it == kPapers.end() ? nullptr : &*it;
}

const TPaperSizeInfo* FindPaperBySize(int width, int length, int tolerance) {
    for (const TPaperSizeInfo& p : kPapers) {
        // Either way round counts as a match, so 2970 x 2100 yields A4 (code 9) before the search
        // reaches A4 Transverse (code 55). The entry's own width and length may therefore be
        // swapped relative to the arguments.
        if ((Near(p.Width, width, tolerance) && Near(p.Length, length, tolerance)) ||
            (Near(p.Width, length, tolerance) && Near(p.Length, width, tolerance)))
            return &p;
    }
    return nullptr;
}

QPageSize PageSizeOf(const TPaperSizeInfo& paper) {
    // Entries marked Custom, the transverse papers, have no Qt id and are built below from their
    // sides, 2970 becoming 297.0 mm, with the table's name.
    if (paper.QtId != QPageSize::Custom) return QPageSize(paper.QtId);
    return QPageSize(QSizeF(paper.Width / 10.0, paper.Length / 10.0), QPageSize::Millimeter,
                     QString::fromLatin1(paper.Name), QPageSize::ExactMatch);
}

}  // namespace klv
