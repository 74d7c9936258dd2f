#pragma once
// The TIFF encoder of the TIFF filter: a bitmap as an uncompressed baseline TIFF file, little-
// endian ("II"), in one strip, at 87.7 pixels per inch.
//
// The bitmap is taken in the depth its PixelFormat names (24 bits for pfDevice and pfCustom):
//   1 bit     an 8-bit palette image: the two colours, then black up to 256 entries;
//   4, 8 bits a palette image of that depth; 4-bit rows keep the bitmap's width, the last byte
//             of an odd-width row holding one pixel;
//   15, 16    reduced to 5-5-5 or 5-6-5 colours, then written as RGB;
//   24, 32    RGB, three bytes per pixel.
// Layout: header, colour map (palette images, at offset 8) or nothing, the two resolutions,
// BitsPerSample's three values (RGB only), the 20-byte Software text, the pixel rows from the top
// (each row's bytes only), one fill byte when that ends on an odd offset, and the IFD of fifteen
// entries. ImageWidth and ImageLength are SHORT up to 65535 and LONG above.

#include <QByteArray>
#include <QIODevice>
#include <QString>

namespace klv {

class TBitmap;

// The TIFF file of bitmap. EInvalidGraphic for an empty bitmap, which has no image to write.
QByteArray BMP2TIFFBytes(const TBitmap& bitmap);
// Writes the TIFF of bitmap at the stream's current position; the file's offsets count from the
// start of what is written. EWriteError when the stream refuses.
void BMP2TIFFStream(QIODevice& stream, const TBitmap& bitmap);
// Creates or replaces FileName, which changes only once the whole file is written.
void BMP2TIFFFile(const QString& FileName, const TBitmap& bitmap);

}  // namespace klv
