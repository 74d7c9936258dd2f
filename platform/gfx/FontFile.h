#pragma once
// TFontFile: the tables of a TrueType/OpenType font file that the font engine measures with,
// read through bounds-checked accessors. A malformed file raises EInvalidFont naming the table
// and offset; missing optional tables leave their values at neutral defaults.

#include "platform/core/Exception.h"

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <vector>

namespace klv {

KLV_DECLARE_EXCEPTION(EInvalidFont, Exception);

struct TFontFile {
    // Parses the face `index` of a font file or collection.
    static TFontFile Parse(const QByteArray& data, int index = 0);

    QByteArray Data;          // the whole file as read
    qsizetype DirOffset = 0;  // the face's table directory (not 0 in a collection)
    bool HasGlyf = false;     // TrueType outlines
    std::uint16_t UnitsPerEm = 2048;
    std::int16_t XMin = 0, YMin = 0, XMax = 0, YMax = 0;  // head font box
    std::int16_t HheaAscender = 0, HheaDescender = 0, HheaLineGap = 0;
    std::uint16_t AdvanceWidthMax = 0;
    std::vector<std::uint16_t> Advances;  // hmtx advance per glyph (the last one repeats)
    bool HasOs2 = false;
    std::int16_t XAvgCharWidth = 0;
    std::uint16_t WeightClass = 400;
    std::uint16_t FsType = 0;
    std::int16_t StrikeoutSize = 0, StrikeoutPosition = 0;
    std::int16_t FamilyClass = 0;
    std::uint8_t Panose[10] = {};
    std::uint16_t FirstCharIndex = 0x20, LastCharIndex = 0xFF;
    std::int16_t TypoAscender = 0, TypoDescender = 0, TypoLineGap = 0;
    std::uint16_t WinAscent = 0, WinDescent = 0;
    std::uint16_t FsSelection = 0;
    std::int32_t ItalicAngle = 0;  // 16.16 fixed, degrees
    std::int16_t UnderlinePosition = 0, UnderlineThickness = 0;
    bool IsFixedPitch = false;

    std::uint16_t Advance(std::uint32_t glyph) const;  // 0 for an empty hmtx
    // The glyph of a character through the Unicode cmap (format 4 or 12; a symbol font's
    // (3,0) table maps codes below 256 through U+F000..U+F0FF); 0 (the missing glyph) if none.
    std::uint32_t GlyphIndex(char32_t ch) const;
    // The glyph's bounding box in design units from 'glyf'; false for an empty glyph or a face
    // without TrueType outlines.
    bool GlyphBox(std::uint32_t glyph, int& xMin, int& yMin, int& xMax, int& yMax) const;

    // Where Parse found the lookup tables (absolute offsets into Data).
    qsizetype FCmapOffset = -1;  // the chosen cmap subtable, absolute
    qsizetype FCmapLength = 0;
    int FCmapFormat = 0;
    bool FSymbolCmap = false;
    qsizetype FLocaOffset = -1, FLocaLength = 0;
    qsizetype FGlyfOffset = -1, FGlyfLength = 0;
    bool FLongLoca = false;
};

}  // namespace klv
