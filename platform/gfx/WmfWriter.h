#pragma once
// Conversion of an enhanced metafile into a placeable Windows metafile: the 22-byte placeable
// header (key 0x9AC6CDD7, handle 0, bounding box, units per inch, reserved, the XOR checksum of
// the ten words before it), the 18-byte metafile header (size in words, the object table's
// size, the largest record in words) and 16-bit records.
//
// Converted: object creation, selection and deletion, each object in the lowest free slot of the
// object table as readers fill it (a stock object, which 16-bit metafiles do not have, becomes
// an object of its own on its first selection and is kept); background mode and colour, text
// colour and alignment; pen moves, lines, polylines, polygons, rectangles, rounded rectangles,
// ellipses; EXTTEXTOUTW with its advances (text and face names as 8-bit text of the ANSI code
// page, CodePage.h, '?' for characters outside it); bitmaps (STRETCHDIBITS, BITBLT) as
// META_STRETCHDIB and pattern fills as META_PATBLT; clip rectangles; SAVEDC/RESTOREDC. Other
// records are left out.
//
// Coordinates are 16-bit. A frame that reaches beyond 32767 pixels from the origin is scaled
// down to fit, through fewer units per inch in the placeable header (so the picture keeps its
// size), by at most kWmfMaxScaleDown; a larger frame raises ERangeError. Drawing outside the
// frame that still does not fit is clamped, never wrapped.

#include <QByteArray>
#include <QByteArrayView>
#include <cstdint>

namespace klv {

// EMetafileError when `emf` is malformed; ERangeError when its frame is too large (above).
QByteArray EmfToWmf(QByteArrayView emf);

constexpr uint32_t kWmfPlaceableKey = 0x9AC6CDD7;
constexpr int64_t kWmfMaxCoordinate = 32767;
constexpr int kWmfMaxScaleDown = 4;

// The placeable header's units per inch for a frame reaching `extent` pixels from the origin,
// recorded at pixelsPerInch: pixelsPerInch itself when the frame fits 16 bits, else the most
// that make it fit. ERangeError when that scales the picture down more than kWmfMaxScaleDown
// times.
int WmfUnitsPerInch(int64_t extent, int pixelsPerInch);

}  // namespace klv
