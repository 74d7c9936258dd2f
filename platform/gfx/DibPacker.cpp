/*
 * Turns Qt images into bottom-up DIBs and wraps a DIB as the bytes of a BMP file. PackDib forces a
 * requested depth and maps colours onto a fixed palette, while PackDibLossless gathers the image's
 * own colours and picks the depth by byte count. Both convert to Format_RGB32 first, because the
 * scan lines are read as QRgb, and then share Pack, whose palette and colour-to-index function
 * must agree with each other. Pack puts header, masks and palette into Info and the rows into
 * Bits; BmpFileBytes joins the two behind a file header.
 */
#include "platform/gfx/DibPacker.h"

#include "platform/gfx/Screen.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace klv {

namespace {

void PutU16(QByteArray& out, std::uint32_t v) {
    out.append(char(v & 0xFF));
    out.append(char((v >> 8) & 0xFF));
}
void PutU32(QByteArray& out, std::uint32_t v) {
    PutU16(out, v & 0xFFFF);
    PutU16(out, v >> 16);
}

using TPalette = std::vector<QRgb>;

// The order of entries matters: NearestIndex computes positions for 1 and 8 bits instead of
// searching, so black must stay at 0, white at 1, and the cube must run with blue fastest. Depths
// above 8 get an empty palette, which Pack records as a colour count of 0.
TPalette PaletteFor(int bitCount) {
    switch (bitCount) {
    case 1: return {qRgb(0, 0, 0), qRgb(255, 255, 255)};
    case 4:
        return {qRgb(0, 0, 0),       qRgb(128, 0, 0),   qRgb(0, 128, 0),   qRgb(128, 128, 0),
                qRgb(0, 0, 128),     qRgb(128, 0, 128), qRgb(0, 128, 128), qRgb(192, 192, 192),
                qRgb(128, 128, 128), qRgb(255, 0, 0),   qRgb(0, 255, 0),   qRgb(255, 255, 0),
                qRgb(0, 0, 255),     qRgb(255, 0, 255), qRgb(0, 255, 255), qRgb(255, 255, 255)};
    case 8: {
        TPalette p;
        for (int r = 0; r < 6; ++r)
            for (int g = 0; g < 6; ++g)
                for (int b = 0; b < 6; ++b) p.push_back(qRgb(r * 51, g * 51, b * 51));
        // The ramp fills entries 216 to 255. Adding 20 rounds the division: i = 20 gives 5120 / 40
        // = 128. It ends at 249, and pure white is cube entry 215.
        for (int i = 0; i < 40; ++i) {
            const int v = (i * 255 + 20) / 40;
            p.push_back(qRgb(v, v, v));
        }
        return p;
    }
    default: return {};
    }
}

int Distance(QRgb a, QRgb b) {
    const int dr = qRed(a) - qRed(b), dg = qGreen(a) - qGreen(b), db = qBlue(a) - qBlue(b);
    return dr * dr + dg * dg + db * db;
}

int NearestIndex(QRgb c, int bitCount, const TPalette& palette) {
    if (bitCount == 1) return qGray(c) >= 128 ? 1 : 0;
    if (bitCount == 8) {
        // The cube entry by rounding each channel, then the grey ramp if it is closer.
        const auto level = [](int v) { return (v + 25) / 51; };
        const int cube = level(qRed(c)) * 36 + level(qGreen(c)) * 6 + level(qBlue(c));
        const int gray = 216 + std::min(39, (qGray(c) * 40) / 256);
        // For grey 128 the cube offers level 3 in each channel, colour 153 at distance 3 * 25 * 25
        // = 1875, while the ramp index is 216 + 20 = 236, which is exactly 128, so the ramp wins.
        // A tie goes to the cube.
        return Distance(c, palette[gray]) < Distance(c, palette[cube]) ? gray : cube;
    }
    // The 16-colour palette has no regular spacing to compute from, so it is searched; the strict
    // comparison keeps the lowest index on a tie.
    int best = 0;
    for (int i = 1; i < int(palette.size()); ++i)
        if (Distance(c, palette[i]) < Distance(c, palette[best])) best = i;
    return best;
}

// Writes the bits of one pixel of a row; `index` is its palette entry for 1, 4 and 8 bits.
void PutPixel(char* row, int x, QRgb c, int bitCount, int index) {
    switch (bitCount) {
    case 1:
        // Bits are ORed in, so the row must start zeroed, as Pack's buffer does; the 4-bit case
        // relies on this too. The leftmost pixel takes the high bit: x = 10 sets 0x80 >> 2 = 0x20
        // in byte 1.
        if (index) row[x / 8] = char(row[x / 8] | (0x80 >> (x % 8)));
        break;
    case 4: row[x / 2] = char(row[x / 2] | (index << ((x % 2) ? 0 : 4))); break;
    case 8: row[x] = char(index); break;
    case 15: {
        const std::uint16_t v =
            std::uint16_t(((qRed(c) >> 3) << 10) | ((qGreen(c) >> 3) << 5) | (qBlue(c) >> 3));
        row[x * 2] = char(v & 0xFF);
        row[x * 2 + 1] = char(v >> 8);
        break;
    }
    case 16: {
        // Green keeps six bits here and red starts at bit 11, matching the masks Pack writes: pure
        // green becomes 63 << 5 = 0x07E0.
        const std::uint16_t v =
            std::uint16_t(((qRed(c) >> 3) << 11) | ((qGreen(c) >> 2) << 5) | (qBlue(c) >> 3));
        row[x * 2] = char(v & 0xFF);
        row[x * 2 + 1] = char(v >> 8);
        break;
    }
    case 24:
        row[x * 3] = char(qBlue(c));
        row[x * 3 + 1] = char(qGreen(c));
        row[x * 3 + 2] = char(qRed(c));
        break;
    case 32:
        row[x * 4] = char(qBlue(c));
        row[x * 4 + 1] = char(qGreen(c));
        row[x * 4 + 2] = char(qRed(c));
        row[x * 4 + 3] = 0;
        break;
    }
}

int StoredBits(int bitCount) { return bitCount == 15 ? 16 : bitCount; }

// Rounds a row up to whole 32-bit words: three pixels at 24 bits are 72 bits, (72 + 31) / 32 = 3
// words, so 12 bytes for 9 bytes of colour.
qsizetype Stride(int width, int bitCount) {
    return ((qsizetype(width) * StoredBits(bitCount) + 31) / 32) * 4;
}

// The DIB of image (Format_RGB32) with bitCount bits per pixel and `palette`; indexOf(c) gives
// a colour's palette entry for 1, 4 and 8 bits.
template <class IndexOf>
TDib Pack(const QImage& image, int bitCount, const TPalette& palette, IndexOf indexOf) {
    const bool indexed = bitCount <= 8;
    const qsizetype stride = Stride(image.width(), bitCount);

    TDib dib;
    dib.Width = image.width();
    dib.Height = image.height();
    dib.Bits = QByteArray(stride * image.height(), '\0');
    const int width = image.width();  // QImage::width is not inline: read once, not per pixel
    for (int y = 0; y < image.height(); ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        // Image row 0 goes into the last stride of the buffer, because the positive height in the
        // header announces bottom-up rows.
        char* row = dib.Bits.data() + qsizetype(image.height() - 1 - y) * stride;
        for (int x = 0; x < width; ++x)
            PutPixel(row, x, line[x], bitCount, indexed ? indexOf(line[x]) : 0);
    }

    // The header wants pixels per metre: 96 per inch gives 3779.53, stored as 3780.
    const int pelsPerMeter = static_cast<int>(std::lround(ScreenPixelsPerInch() / 0.0254));
    PutU32(dib.Info, 40);
    PutU32(dib.Info, std::uint32_t(dib.Width));
    PutU32(dib.Info, std::uint32_t(dib.Height));
    PutU16(dib.Info, 1);
    PutU16(dib.Info, std::uint32_t(StoredBits(bitCount)));
    PutU32(dib.Info, bitCount == 16 ? 3 : 0);  // BI_BITFIELDS for 5-6-5, BI_RGB otherwise
    PutU32(dib.Info, std::uint32_t(dib.Bits.size()));
    PutU32(dib.Info, std::uint32_t(pelsPerMeter));
    PutU32(dib.Info, std::uint32_t(pelsPerMeter));
    // The count must be explicit for PackDibLossless, whose palette may be shorter than
    // 2^bitCount: readers take 0 at these depths as a full table and would look for the pixels too
    // far on.
    PutU32(dib.Info, std::uint32_t(palette.size()));
    PutU32(dib.Info, 0);
    if (bitCount == 16) {
        PutU32(dib.Info, 0xF800);
        PutU32(dib.Info, 0x07E0);
        PutU32(dib.Info, 0x001F);
    }
    for (QRgb c : palette) {
        dib.Info.append(char(qBlue(c)));
        dib.Info.append(char(qGreen(c)));
        dib.Info.append(char(qRed(c)));
        dib.Info.append('\0');
    }
    return dib;
}

// The distinct colours of image (Format_RGB32), sorted; empty when there are more than limit.
TPalette DistinctColours(const QImage& image, size_t limit) {
    TPalette colours;
    for (int y = 0; y < image.height(); ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            // back() is the largest colour value so far, not the previous pixel; this shortcut
            // only saves the search for that one colour.
            if (!colours.empty() && line[x] == colours.back()) continue;
            const auto at = std::lower_bound(colours.begin(), colours.end(), line[x]);
            if (at != colours.end() && *at == line[x]) continue;
            // A new colour beyond the limit ends the scan. An image without pixels also gives an
            // empty result, and PackDibLossless sends both cases to 24 bits.
            if (colours.size() == limit) return {};
            colours.insert(at, line[x]);
        }
    }
    return colours;
}

}  // namespace

int BitCountOf(TPixelFormat format) {
    switch (format) {
    case TPixelFormat::pf1bit: return 1;
    case TPixelFormat::pf4bit: return 4;
    case TPixelFormat::pf8bit: return 8;
    case TPixelFormat::pf15bit: return 15;
    case TPixelFormat::pf16bit: return 16;
    case TPixelFormat::pf32bit: return 32;
    case TPixelFormat::pfDevice:
    case TPixelFormat::pf24bit:
    case TPixelFormat::pfCustom: break;
    }
    return 24;
}

TDib PackDib(const QImage& source, int bitCount) {
    const QImage image = source.convertToFormat(QImage::Format_RGB32);
    const TPalette palette = PaletteFor(bitCount);
    return Pack(image, bitCount, palette,
                [&](QRgb c) { return NearestIndex(c, bitCount, palette); });
}

TDib PackDibLossless(const QImage& source) {
    const QImage image = source.convertToFormat(QImage::Format_RGB32);
    const TPalette colours = DistinctColours(image, 256);
    for (int bitCount : {1, 4, 8}) {
        if (colours.empty() || colours.size() > (1u << bitCount)) continue;
        const qsizetype paletteSize = qsizetype(colours.size()) * 4;
        const qsizetype indexedBytes =
            paletteSize + Stride(image.width(), bitCount) * image.height();
        // Greater depths cannot give shorter rows, so the loop stops instead of trying them. A 2 x
        // 2 image in two colours needs 8 + 2 * 4 = 16 bytes at 1 bit and 2 * 8 = 16 at 24 bits, so
        // it goes to 24.
        if (indexedBytes >= Stride(image.width(), 24) * image.height()) break;
        // The first colour with index 0 is a valid pair before any pixel is seen. The later
        // searches hit exactly, as colours holds the value of each pixel.
        QRgb last = colours.front();  // neighbouring pixels mostly share their colour
        int lastIndex = 0;
        return Pack(image, bitCount, colours, [&](QRgb c) {
            if (c != last) {
                last = c;
                lastIndex =
                    int(std::lower_bound(colours.begin(), colours.end(), c) - colours.begin());
            }
            return lastIndex;
        });
    }
    return Pack(image, 24, {}, [](QRgb) { return 0; });
}

QByteArray BmpFileBytes(const TDib& dib) {
    QByteArray out;
    // The pixels start after the file header and all of Info, so a 1-bit DIB with two colours has
    // them at 14 + 40 + 8 = 62.
    const std::uint32_t offBits = 14 + std::uint32_t(dib.Info.size());
    out.append("BM", 2);
    PutU32(out, offBits + std::uint32_t(dib.Bits.size()));
    PutU32(out, 0);
    PutU32(out, offBits);
    out += dib.Info;
    out += dib.Bits;
    return out;
}

}  // namespace klv
