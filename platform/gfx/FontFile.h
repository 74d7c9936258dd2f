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

    QByteArray Data;            // the whole file as read
    bool HasGlyf = false;       // TrueType outlines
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
};

}  // namespace klv
