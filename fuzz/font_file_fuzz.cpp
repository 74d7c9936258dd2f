// Font files are parsed table by table; any bytes must parse or raise EInvalidFont, and lookups
// on a parsed file must stay inside it.

#include "platform/gfx/FontFile.h"

#include <QByteArray>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    try {
        const klv::TFontFile font = klv::TFontFile::Parse(
            QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
        for (char32_t ch : {U' ', U'A', U'\u00E9', U'\u0416', U'\U0001F600'}) {
            const std::uint32_t glyph = font.GlyphIndex(ch);
            int x0, y0, x1, y1;
            font.GlyphBox(glyph, x0, y0, x1, y1);
            font.Advance(glyph);
        }
    } catch (const klv::EInvalidFont&) {}
    return 0;
}
