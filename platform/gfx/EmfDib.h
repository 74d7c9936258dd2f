#pragma once
// Decoding of the device-independent bitmaps that bitmap records carry (BITMAPINFOHEADER or a
// larger header, colour table, pixel rows). Uncompressed 1, 4, 8, 16 (5-5-5), 24 and 32 bits
// per pixel, bottom-up or top-down. Every size and offset comes from the record and is checked
// against it; a bitmap larger than 2^26 pixels is refused.

#include "platform/gfx/EmfRecord.h"

#include <QImage>

namespace klv {

// The bitmap whose header is at record bytes infoAt (infoSize long) and whose pixels are at
// bitsAt (bitsSize long), as a Format_RGB32 image. EMetafileError when the header or the pixels
// do not fit or the format is not one of the above.
QImage DecodeDib(const TEmfRecord& record, uint32_t infoAt, uint32_t infoSize, uint32_t bitsAt,
                 uint32_t bitsSize);

}  // namespace klv
