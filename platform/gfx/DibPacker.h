#pragma once
// Packing of 32-bit images into device-independent bitmaps of 1, 4, 8, 16 (5-5-5 or 5-6-5) 24 and
// 32 bits per pixel, and the BMP file around a DIB. Rows are bottom-up and padded to 4 bytes.
// PackDib's palettes: 1 bit black and white (by luminance), 4 bits the 16 standard colours, 8 bits
// a 6x6x6 colour cube followed by 40 greys; each pixel takes the nearest palette entry.

#include "platform/gfx/Bitmap.h"

namespace klv {

// bitCount 1, 4, 8, 15 (5-5-5), 16 (5-6-5 with BI_BITFIELDS masks), 24 or 32.
TDib PackDib(const QImage& image, int bitCount);
// The smallest DIB that keeps every pixel of image: 1, 4 or 8 bits with a palette of exactly
// the image's colours (sorted) when it has few enough of them and that takes fewer bytes, else
// 24 bits.
TDib PackDibLossless(const QImage& image);
int BitCountOf(TPixelFormat format);  // 24 for pfDevice and pfCustom
// BITMAPFILEHEADER (14 bytes) + Info + Bits.
QByteArray BmpFileBytes(const TDib& dib);

}  // namespace klv
