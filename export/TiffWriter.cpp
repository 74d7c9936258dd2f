#include "export/TiffWriter.h"

#include "platform/core/FileIO.h"
#include "platform/gfx/Bitmap.h"
#include "platform/gfx/DibPacker.h"

#include <QtEndian>
#include <algorithm>
#include <cstring>
#include <vector>

namespace klv {

namespace {

enum TTiffType : uint16_t { ttAscii = 2, ttShort = 3, ttLong = 4, ttRational = 5 };

enum TTiffTag : uint16_t {
    tgNewSubfileType = 254,
    tgImageWidth = 256,
    tgImageLength = 257,
    tgBitsPerSample = 258,
    tgCompression = 259,
    tgPhotometricInterpretation = 262,
    tgStripOffsets = 273,
    tgSamplesPerPixel = 277,
    tgRowsPerStrip = 278,
    tgStripByteCounts = 279,
    tgXResolution = 282,
    tgYResolution = 283,
    tgPlanarConfiguration = 284,
    tgResolutionUnit = 296,
    tgSoftware = 305,
    tgColorMap = 320,
};

struct TIfdEntry {
    uint16_t Tag;
    uint16_t Type;
    uint32_t Count;
    uint32_t Value;  // a SHORT stands in the first two bytes, which little-endian order gives
};

// "Pelno ware" and its NUL are the counted text; the field is 20 bytes long.
constexpr char kSoftware[20] = "Pelno ware";
constexpr uint32_t kSoftwareCount = 11;
constexpr uint32_t kResolutionNumerator = 877;  // 87.7 pixels per inch
constexpr uint32_t kResolutionDenominator = 10;

// What the file stores of a bitmap: palette indexes of BitsPerSample bits, or RGB bytes.
struct TTiffImage {
    uint32_t Width = 0;
    uint32_t Height = 0;
    int BitCount = 24;  // the depth the bitmap is taken in
    uint16_t BitsPerSample = 8;
    bool Rgb = true;
    std::vector<QRgb> Palette;  // 2^BitsPerSample entries for palette images
    TDib Dib;                   // palette images: the bitmap in its depth
    qsizetype RowBytes = 0;     // one row of the strip, without fill bytes
};

TTiffImage TiffImageOf(const TBitmap& bitmap) {
    TTiffImage image;
    image.Width = uint32_t(bitmap.Width());
    image.Height = uint32_t(bitmap.Height());
    image.BitCount = BitCountOf(bitmap.PixelFormat());
    image.Rgb = image.BitCount > 8;
    if (image.Rgb) {
        image.RowBytes = qsizetype(image.Width) * 3;
        return image;
    }
    // One-bit bitmaps are widened to a byte per pixel.
    image.BitsPerSample = uint16_t(image.BitCount == 1 ? 8 : image.BitCount);
    image.RowBytes = (qsizetype(image.Width) * image.BitsPerSample + 7) / 8;
    image.Dib = PackDib(bitmap.Image(), image.BitCount);
    image.Palette.assign(size_t(1) << image.BitsPerSample, qRgb(0, 0, 0));
    const QByteArray& info = image.Dib.Info;
    const qsizetype entries =
        std::min<qsizetype>((info.size() - 40) / 4, qsizetype(image.Palette.size()));
    for (qsizetype i = 0; i < entries; ++i) {
        const auto* quad = reinterpret_cast<const uchar*>(info.constData() + 40 + 4 * i);
        image.Palette[size_t(i)] = qRgb(quad[2], quad[1], quad[0]);
    }
    return image;
}

// A colour of the 5-5-5 or 5-6-5 formats, widened again to 8 bits per channel.
QRgb Reduced(QRgb c, int bitCount) {
    const auto widen5 = [](int v) { return ((v >> 3) << 3) | (v >> 5); };
    const auto widen6 = [](int v) { return ((v >> 2) << 2) | (v >> 6); };
    return qRgb(widen5(qRed(c)), bitCount == 16 ? widen6(qGreen(c)) : widen5(qGreen(c)),
                widen5(qBlue(c)));
}

// The rows from the top into out (RowBytes x Height bytes).
void WriteStrip(char* out, const TTiffImage& image, const QImage& pixels) {
    const int width = int(image.Width), height = int(image.Height);
    if (image.Rgb) {
        for (int y = 0; y < height; ++y) {
            const QRgb* line = reinterpret_cast<const QRgb*>(pixels.constScanLine(y));
            for (int x = 0; x < width; ++x) {
                const QRgb c = image.BitCount < 24 ? Reduced(line[x], image.BitCount) : line[x];
                *out++ = char(qRed(c));
                *out++ = char(qGreen(c));
                *out++ = char(qBlue(c));
            }
        }
        return;
    }
    const qsizetype stride = image.Dib.Bits.size() / height;
    for (int y = height - 1; y >= 0; --y) {  // DIB rows are bottom-up
        const char* row = image.Dib.Bits.constData() + y * stride;
        if (image.BitCount != 1) {
            std::memcpy(out, row, size_t(image.RowBytes));
            out += image.RowBytes;
            continue;
        }
        for (int x = 0; x < width; ++x) *out++ = char((row[x / 8] >> (7 - x % 8)) & 1);
    }
}

class TTiffBytes {
public:
    uint32_t Size() const { return uint32_t(FBytes.size()); }
    TTiffBytes& U16(uint16_t v) { return Append(v); }
    TTiffBytes& U32(uint32_t v) { return Append(v); }
    TTiffBytes& Bytes(const char* data, qsizetype size) {
        FBytes.append(data, size);
        return *this;
    }
    // Room for `size` bytes at the end, to be written through the pointer.
    char* Grow(qsizetype size) {
        FBytes.resize(FBytes.size() + size);
        return FBytes.data() + FBytes.size() - size;
    }
    void Reserve(qsizetype size) { FBytes.reserve(size); }
    void PutU32At(qsizetype at, uint32_t v) { qToLittleEndian(v, FBytes.data() + at); }
    QByteArray Take() { return std::move(FBytes); }

private:
    template <class T>
    TTiffBytes& Append(T v) {
        char b[sizeof(T)];
        qToLittleEndian(v, b);
        FBytes.append(b, sizeof(T));
        return *this;
    }
    QByteArray FBytes;
};

uint16_t SizeType(uint32_t v) { return v > 0xFFFF ? ttLong : ttShort; }

}  // namespace

QByteArray BMP2TIFFBytes(const TBitmap& bitmap) {
    if (bitmap.Empty())
        throw EInvalidGraphic(
            QStringLiteral("The bitmap is empty: there is no TIFF image to write."));
    // At most 2^28 pixels of 3 bytes (TBitmap's limit): every offset fits the format's 32 bits.
    const TTiffImage image = TiffImageOf(bitmap);
    const qsizetype stripBytes = image.RowBytes * image.Height;
    TTiffBytes out;
    out.Reserve(stripBytes + 2048);  // the colour map, texts and the IFD take less
    out.Bytes("II", 2).U16(42).U32(0);
    const uint32_t colorMapAt = out.Size();
    for (int shift : {16, 8, 0})
        for (QRgb c : image.Palette) out.U16(uint16_t(((c >> shift) & 0xFF) * 256));
    const uint32_t xResolutionAt = out.Size();
    out.U32(kResolutionNumerator).U32(kResolutionDenominator);
    const uint32_t yResolutionAt = out.Size();
    out.U32(kResolutionNumerator).U32(kResolutionDenominator);
    const uint32_t bitsPerSampleAt = out.Size();
    if (image.Rgb) out.U16(8).U16(8).U16(8);
    const uint32_t softwareAt = out.Size();
    out.Bytes(kSoftware, sizeof kSoftware);
    const uint32_t stripAt = out.Size();
    WriteStrip(out.Grow(stripBytes), image, bitmap.Image());
    if (out.Size() % 2) out.Bytes("", 1);  // the IFD begins on a word boundary
    const uint32_t ifdAt = out.Size();

    std::vector<TIfdEntry> entries{
        {tgNewSubfileType, ttLong, 1, 0},
        {tgImageWidth, SizeType(image.Width), 1, image.Width},
        {tgImageLength, SizeType(image.Height), 1, image.Height},
        image.Rgb ? TIfdEntry{tgBitsPerSample, ttShort, 3, bitsPerSampleAt}
                  : TIfdEntry{tgBitsPerSample, ttShort, 1, image.BitsPerSample},
        {tgCompression, ttShort, 1, 1},
        {tgPhotometricInterpretation, ttShort, 1, image.Rgb ? 2u : 3u},
        {tgStripOffsets, ttLong, 1, stripAt},
        {tgSamplesPerPixel, ttShort, 1, image.Rgb ? 3u : 1u},
        {tgRowsPerStrip, ttLong, 1, image.Height},
        {tgStripByteCounts, ttLong, 1, uint32_t(stripBytes)},
        {tgXResolution, ttRational, 1, xResolutionAt},
        {tgYResolution, ttRational, 1, yResolutionAt},
        {tgResolutionUnit, ttShort, 1, 2},
        {tgSoftware, ttAscii, kSoftwareCount, softwareAt},
    };
    if (image.Rgb)
        entries.push_back({tgPlanarConfiguration, ttShort, 1, 1});
    else
        entries.push_back({tgColorMap, ttShort, uint32_t(3 * image.Palette.size()), colorMapAt});
    std::sort(entries.begin(), entries.end(),
              [](const TIfdEntry& a, const TIfdEntry& b) { return a.Tag < b.Tag; });

    out.U16(uint16_t(entries.size()));
    for (const TIfdEntry& e : entries) out.U16(e.Tag).U16(e.Type).U32(e.Count).U32(e.Value);
    out.U32(0);  // no next IFD
    out.PutU32At(4, ifdAt);
    return out.Take();
}

void BMP2TIFFStream(QIODevice& stream, const TBitmap& bitmap) {
    const QByteArray bytes = BMP2TIFFBytes(bitmap);
    if (stream.write(bytes) != bytes.size())
        throw EWriteError(
            QStringLiteral("The TIFF picture could not be written: %1").arg(stream.errorString()));
}

void BMP2TIFFFile(const QString& FileName, const TBitmap& bitmap) {
    WriteFileAtomically(FileName, BMP2TIFFBytes(bitmap));
}

}  // namespace klv
