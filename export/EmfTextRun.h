#pragma once
// The text of a metafile text record as the export filters read it: EMR_EXTTEXTOUTA,
// EMR_EXTTEXTOUTW and EMR_SMALLTEXTOUT. Every offset and count the record carries is checked
// against the record; a string that does not fit raises EMetafileError.

#include "platform/gfx/EmfTextRecord.h"

#include <QString>
#include <cstdint>
#include <optional>

namespace klv {

struct TTextRun {
    // Logical units, without any page offset. EXTTEXTOUT: the bounds rectangle grown by 1 on
    // every side. SMALLTEXTOUT: the reference point, and the clip rectangle's right and bottom
    // when the record has one (else the reference point again: no extent).
    int64_t X = 0;
    int64_t Y = 0;
    int64_t Right = 0;
    int64_t Bottom = 0;
    // UTF-16 for the wide records, the ANSI code page for EXTTEXTOUTA, one character per byte
    // for small characters; empty when the record holds glyph indexes instead of characters.
    QString Text;
};

// nullopt for a record that is not a text record.
std::optional<TTextRun> ReadTextRun(const TEmfRecord& record);

// True when nothing but blanks and control characters (codes up to 32) is left after trimming.
bool IsBlankText(const QString& text);

}  // namespace klv
