#pragma once
// TEmfTextRecord: the fields of a metafile text record, decoded in this one place for the
// player, the WMF conversion, the export walker and the tests.
//
//   EMR_EXTTEXTOUTA/W  bounds at 8, then the EMRTEXT at 36: reference point, character count at
//                      44, string offset at 48, options at 52, rectangle at 56 (always stored;
//                      used with ETO_OPAQUE or ETO_CLIPPED), spacing offset at 72 (0: none)
//   EMR_SMALLTEXTOUT   reference point at 8, character count at 16, options at 20; the clip
//                      rectangle at 36 unless ETO_NO_RECT, then the characters (one byte each
//                      with ETO_SMALL_CHARS, else UTF-16)
//
// Every field is read through the record's bounds checks: an offset or count that does not fit
// raises EMetafileError naming the record. The fields are read when asked for, so a reader that
// does not want the string never fails on it.

#include "platform/gfx/EmfRecord.h"

#include <QPoint>
#include <QRect>
#include <QString>
#include <cstdint>
#include <vector>

namespace klv {

// Text-output options of the records.
constexpr uint32_t kEtoGlyphIndex = 0x0010;
constexpr uint32_t kEtoNoRect = 0x0100;
constexpr uint32_t kEtoSmallChars = 0x0200;

class TEmfTextRecord {
public:
    // Whether records of `type` are text records this class decodes.
    static bool IsText(uint32_t type);
    // `record` must be a text record (IsText) and outlive the view.
    explicit TEmfTextRecord(const TEmfRecord& record);

    QPoint Reference() const;
    // EXTTEXTOUT: rclBounds (inclusive edges, as stored); SMALLTEXTOUT stores none (Rect).
    QRect Bounds() const;
    uint32_t Chars() const;
    uint32_t Options() const;
    // Whether the record stores the rectangle of Rect (EXTTEXTOUT always; SMALLTEXTOUT unless
    // ETO_NO_RECT).
    bool StoresRect() const;
    // The opaque or clip rectangle (inclusive edges, as stored).
    QRect Rect() const;
    // The characters: UTF-16 for EXTTEXTOUTW and for SMALLTEXTOUT without ETO_SMALL_CHARS, the
    // ANSI code page for EXTTEXTOUTA, one Latin-1 character per byte with ETO_SMALL_CHARS. With
    // ETO_GLYPH_INDEX these are glyph indexes read as characters.
    QString Text() const;
    // The advance of each character (logical units); empty when the record has none.
    std::vector<int32_t> Spacing() const;

private:
    const TEmfRecord& FRecord;
    bool FSmall;
};

}  // namespace klv
