/*
 * Decodes an uncompressed DIB embedded in a metafile record into a Format_RGB32 image. DecodeDib
 * reads the header fields in stored order, rejects unusable sizes and formats, locates the colour
 * table and checks the pixel byte count before it allocates the image. Pixel then extracts one
 * colour at a time, through PaletteColor for indexed depths. Failures leave through the record's
 * Fail or Span, which throw, so the code after a check can rely on it.
 */
#include "platform/gfx/EmfDib.h"

#include "platform/core/ByteCursor.h"

#include <cstdlib>

namespace klv {

namespace {

constexpr int64_t kMaxPixels = int64_t(1) << 26;
constexpr uint32_t kBiRgb = 0;
constexpr uint32_t kBiBitfields = 3;

// An index past the stored table gives black instead of an error, since DecodeDib accepts tables
// shorter than the depth allows.
QRgb PaletteColor(QByteArrayView palette, uint32_t index) {
    if ((index + 1) * 4 > static_cast<uint64_t>(palette.size())) return qRgb(0, 0, 0);
    const auto* p =
        reinterpret_cast<const uint8_t*>(palette.data()) + index * 4;  // B, G, R, reserved
    return qRgb(p[2], p[1], p[0]);
}

QRgb Pixel(const uint8_t* row, int x, int bits, QByteArrayView palette) {
    switch (bits) {
    case 1: return PaletteColor(palette, (row[x / 8] >> (7 - x % 8)) & 1);
    case 4: return PaletteColor(palette, (row[x / 2] >> (x % 2 ? 0 : 4)) & 0x0F);
    case 8: return PaletteColor(palette, row[x]);
    case 16: {
        const unsigned v = row[2 * x] | row[2 * x + 1] << 8;
        return qRgb(((v >> 10) & 31) * 255 / 31, ((v >> 5) & 31) * 255 / 31, (v & 31) * 255 / 31);
    }
    case 24: return qRgb(row[3 * x + 2], row[3 * x + 1], row[3 * x]);
    default: return qRgb(row[4 * x + 2], row[4 * x + 1], row[4 * x]);
    }
}

}  // namespace

QImage DecodeDib(const TEmfRecord& r, uint32_t infoAt, uint32_t infoSize, uint32_t bitsAt,
                 uint32_t bitsSize) {
    TByteCursor info(r.Span(infoAt, infoSize));
    if (infoSize < 40)
        r.Fail(QStringLiteral("bitmap header of %1 bytes is too short").arg(infoSize));
    const uint32_t headerSize = info.ReadU32();
    const int32_t width = info.ReadI32();
    const int32_t rawHeight = info.ReadI32();
    info.Skip(2);  // planes
    const int bits = info.ReadU16();
    const uint32_t compression = info.ReadU32();
    info.Skip(12);  // image size, resolutions
    const uint32_t colorsUsed = info.ReadU32();
    // Widening before taking the absolute value keeps a height of -2^31 from overflowing.
    const int64_t height = std::llabs(int64_t(rawHeight));
    // The 64-bit product avoids overflow, and the limit also makes the later cast of height to int
    // lossless. 8192 x 8192 is exactly 2^26 and still passes.
    if (width <= 0 || height == 0 || int64_t(width) * height > kMaxPixels)
        r.Fail(
            QStringLiteral("bitmap of %1 x %2 pixels is not supported").arg(width).arg(rawHeight));
    const bool known =
        bits == 1 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32;
    if (!known ||
        !(compression == kBiRgb || (compression == kBiBitfields && (bits == 16 || bits == 32))))
        r.Fail(QStringLiteral("bitmap format (%1 bits, compression %2) is not supported")
                   .arg(bits)
                   .arg(compression));
    if (headerSize < 40 || headerSize > infoSize)
        r.Fail(QStringLiteral("bitmap header size %1 is invalid").arg(headerSize));
    // With a 40-byte header the three bit-field masks follow it and push the colour table back by
    // 12 bytes; larger headers contain them.
    const uint32_t masks = compression == kBiBitfields && headerSize == 40 ? 12 : 0;
    // Clamping keeps infoSize - paletteAt below from wrapping when the masks would run past the
    // header area: infoSize 40 gives an empty table at 40.
    const uint32_t paletteAt = std::min(infoSize, headerSize + masks);
    // A used count of 0 stands for the full table, 256 entries at 8 bits. The 64-bit product below
    // keeps a huge count from wrapping before it is cut to the bytes present.
    const uint32_t paletteEntries = bits <= 8 ? (colorsUsed ? colorsUsed : 1u << bits) : 0;
    const QByteArrayView palette =
        r.Span(infoAt + uint64_t(paletteAt),
               std::min<uint64_t>(uint64_t(paletteEntries) * 4, infoSize - paletteAt));

    const int64_t stride = ((int64_t(width) * bits + 31) / 32) * 4;
    // This check covers the unchecked row pointers in the loop: each sourceRow is below height, so
    // its whole stride lies within the span.
    if (stride * height > bitsSize)
        r.Fail(QStringLiteral("bitmap pixels need %1 bytes, the record gives %2")
                   .arg(stride * height)
                   .arg(bitsSize));
    const QByteArrayView pixels = r.Span(bitsAt, bitsSize);
    QImage image(width, static_cast<int>(height), QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
        // A positive height means bottom-up storage: with three rows, output row 0 comes from
        // stored row 2. A negative height keeps the order.
        const int64_t sourceRow = rawHeight > 0 ? height - 1 - y : y;
        const auto* row = reinterpret_cast<const uint8_t*>(pixels.data()) + sourceRow * stride;
        auto* out = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x) out[x] = Pixel(row, x, bits, palette);
    }
    return image;
}

}  // namespace klv
