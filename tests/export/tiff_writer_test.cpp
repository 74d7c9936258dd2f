// The TIFF encoder: the exact file of a tiny RGB bitmap, and the layout of every depth.

#include "export/TiffWriter.h"
#include "platform/gfx/Bitmap.h"

#include <gtest/gtest.h>
#include <QBuffer>
#include <QtEndian>
#include <map>

namespace klv {
namespace {

uint16_t U16At(const QByteArray& b, qsizetype at) {
    return qFromLittleEndian<uint16_t>(b.constData() + at);
}
uint32_t U32At(const QByteArray& b, qsizetype at) {
    return qFromLittleEndian<uint32_t>(b.constData() + at);
}

struct TEntry {
    uint16_t Type;
    uint32_t Count;
    uint32_t Value;
};

// The entries of the file's only IFD by tag; checks the IFD is the last thing in the file.
std::map<uint16_t, TEntry> Ifd(const QByteArray& tiff) {
    const uint32_t at = U32At(tiff, 4);
    const uint16_t count = U16At(tiff, at);
    EXPECT_EQ(qsizetype(at) + 2 + 12 * count + 4, tiff.size());
    std::map<uint16_t, TEntry> entries;
    for (uint16_t i = 0; i < count; ++i) {
        const qsizetype e = at + 2 + 12 * i;
        entries[U16At(tiff, e)] = {U16At(tiff, e + 2), U32At(tiff, e + 4), U32At(tiff, e + 8)};
    }
    return entries;
}

QByteArray Strip(const QByteArray& tiff) {
    const auto ifd = Ifd(tiff);
    return tiff.mid(ifd.at(273).Value, ifd.at(279).Value);
}

TBitmap Pixels(std::initializer_list<QRgb> row, TPixelFormat format, int height = 1) {
    QImage image(int(row.size()), height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        int x = 0;
        for (QRgb c : row) image.setPixel(x++, y, c);
    }
    TBitmap bitmap(image);
    bitmap.SetPixelFormat(format);
    return bitmap;
}

TEST(TiffWriter, RgbBitmapOfTwoPixelsGivesTheExactFile) {
    const QByteArray expected = QByteArray::fromHex(
        "49492a00"
        "38000000"  // "II", 42, IFD at 56
        "6d0300000a000000"
        "6d0300000a000000"  // 877/10 twice, at 8 and 16
        "080008000800"      // BitsPerSample values, at 24
        "50656c6e6f2077617265"
        "00000000000000000000"  // "Pelno ware", 10 zero bytes, at 30
        "0000ffff0000"          // red-green-blue: blue, then red, at 50
        "0f00"                  // fifteen entries: tag, type, count, value
        "fe00"
        "0400"
        "01000000"
        "00000000"  // NewSubfileType
        "0001"
        "0300"
        "01000000"
        "02000000"  // ImageWidth 2
        "0101"
        "0300"
        "01000000"
        "01000000"  // ImageLength 1
        "0201"
        "0300"
        "03000000"
        "18000000"  // BitsPerSample at 24
        "0301"
        "0300"
        "01000000"
        "01000000"  // no compression
        "0601"
        "0300"
        "01000000"
        "02000000"  // RGB
        "1101"
        "0400"
        "01000000"
        "32000000"  // strip at 50
        "1501"
        "0300"
        "01000000"
        "03000000"  // three samples
        "1601"
        "0400"
        "01000000"
        "01000000"  // one row a strip
        "1701"
        "0400"
        "01000000"
        "06000000"  // six bytes
        "1a01"
        "0500"
        "01000000"
        "08000000"  // XResolution at 8
        "1b01"
        "0500"
        "01000000"
        "10000000"  // YResolution at 16
        "1c01"
        "0300"
        "01000000"
        "01000000"  // chunky
        "2801"
        "0300"
        "01000000"
        "02000000"  // inch
        "3101"
        "0200"
        "0b000000"
        "1e000000"  // Software: 11 characters with the NUL, at 30
        "00000000");
    EXPECT_EQ(
        BMP2TIFFBytes(Pixels({qRgb(0, 0, 255), qRgb(255, 0, 0)}, TPixelFormat::pf24bit)).toHex(),
        expected.toHex());
}

TEST(TiffWriter, EightBitBitmapHasItsColourMapAtEightAndRealStripByteCounts) {
    const QByteArray tiff = BMP2TIFFBytes(
        Pixels({qRgb(255, 0, 0), qRgb(255, 255, 255), qRgb(0, 0, 0)}, TPixelFormat::pf8bit, 2));
    const auto ifd = Ifd(tiff);
    EXPECT_EQ(ifd.at(320).Count, 768u);
    EXPECT_EQ(ifd.at(320).Value, 8u);
    EXPECT_EQ(ifd.at(262).Value, 3u);  // palette
    EXPECT_EQ(ifd.at(258).Value, 8u);
    EXPECT_EQ(ifd.at(279).Value, 6u);  // 2 rows of 3 bytes, no fill bytes
    EXPECT_EQ(ifd.at(273).Value, 8u + 1536 + 16 + 20);
    EXPECT_EQ(ifd.count(284), 0u);  // no PlanarConfiguration
    EXPECT_EQ(ifd.size(), 15u);
    // Red is cube entry 5 * 36 = 180: its red value is 255 * 256, green and blue 0.
    const QByteArray strip = Strip(tiff);
    ASSERT_EQ(strip.size(), 6);
    const int red = uchar(strip[0]);
    EXPECT_EQ(red, 180);
    EXPECT_EQ(U16At(tiff, 8 + 2 * red), 255 * 256);
    EXPECT_EQ(U16At(tiff, 8 + 512 + 2 * red), 0);
    EXPECT_EQ(U16At(tiff, 8 + 1024 + 2 * red), 0);
}

// Each depth: what the file says it holds, and the bytes of its pixels.
TEST(TiffWriter, EveryDepthWritesItsLayoutWithTrueWidthOnAWordBoundary) {
    const QRgb white = qRgb(255, 255, 255), black = qRgb(0, 0, 0), odd = qRgb(0x17, 0x2B, 0xFF);
    struct {
        const char* Why;
        TBitmap Bitmap;
        uint16_t Photometric, BitsPerSample, SamplesPerPixel;
        uint32_t Width, ColorMapCount;
        const char* Strip;
        // clang-format off
    } cases[] = {
        {"1 bit: an 8-bit palette of black and white", Pixels({white, black, white}, TPixelFormat::pf1bit), 3, 8, 1, 3, 768, "010001"},
        {"4 bits: width 5 kept, two pixels a byte", Pixels({white, black, white, black, white}, TPixelFormat::pf4bit), 3, 4, 1, 5, 48, "f0f0f0"},
        {"15 bits: 5-5-5 colours as RGB", Pixels({odd}, TPixelFormat::pf15bit), 2, 8, 3, 1, 0, "1029ff"},
        {"16 bits: 5-6-5 colours as RGB", Pixels({odd}, TPixelFormat::pf16bit), 2, 8, 3, 1, 0, "1028ff"},
        {"32 bits: packed to RGB", Pixels({odd}, TPixelFormat::pf32bit), 2, 8, 3, 1, 0, "172bff"},
        {"device depth: RGB", Pixels({odd}, TPixelFormat::pfDevice), 2, 8, 3, 1, 0, "172bff"},
    };
    // clang-format on
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Why);
        const QByteArray tiff = BMP2TIFFBytes(c.Bitmap);
        const auto ifd = Ifd(tiff);
        EXPECT_EQ(U32At(tiff, 4) % 2, 0u);
        EXPECT_EQ(ifd.size(), 15u);
        EXPECT_EQ(ifd.at(262).Value, c.Photometric);
        EXPECT_EQ(ifd.at(277).Value, c.SamplesPerPixel);
        EXPECT_EQ(ifd.at(256).Value, c.Width);
        EXPECT_EQ(Strip(tiff).toHex(), QByteArray(c.Strip));
        if (c.ColorMapCount) {
            EXPECT_EQ(ifd.at(258).Value, c.BitsPerSample);
            EXPECT_EQ(ifd.at(320).Count, c.ColorMapCount);
        } else {
            EXPECT_EQ(ifd.at(258).Count, 3u);
            EXPECT_EQ(ifd.count(320), 0u);
        }
    }
}

TEST(TiffWriter, SidesAbove65535AreWrittenAsLong) {
    QImage wide(70000, 1, QImage::Format_RGB32);
    wide.fill(Qt::white);
    const auto ifd = Ifd(BMP2TIFFBytes(TBitmap(wide)));
    EXPECT_EQ(ifd.at(256).Type, 4);  // LONG
    EXPECT_EQ(ifd.at(256).Value, 70000u);
    EXPECT_EQ(ifd.at(257).Type, 3);  // SHORT
    EXPECT_EQ(ifd.at(279).Value, 210000u);
}

TEST(TiffWriter, StreamGetsTheSameBytesAndAnEmptyBitmapIsAnError) {
    const TBitmap bitmap = Pixels({qRgb(1, 2, 3)}, TPixelFormat::pf24bit);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    BMP2TIFFStream(buffer, bitmap);
    EXPECT_EQ(buffer.data(), BMP2TIFFBytes(bitmap));
    EXPECT_THROW(BMP2TIFFBytes(TBitmap()), EInvalidGraphic);
}

}  // namespace
}  // namespace klv
