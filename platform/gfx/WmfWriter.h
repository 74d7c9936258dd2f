#pragma once
// Conversion of an enhanced metafile into a placeable Windows metafile: the 22-byte placeable
// header (key 0x9AC6CDD7, bounding box in device units, units per inch, checksum), the 18-byte
// metafile header and 16-bit records.
//
// Converted: object creation, selection (stock objects become objects of their own, created
// once) and deletion; background mode and colour, text colour and alignment; pen moves, lines,
// polylines, polygons, rectangles, rounded rectangles, ellipses; EXTTEXTOUTW with its advances
// (text as 8-bit Latin-1, '?' for characters outside it); bitmaps (STRETCHDIBITS, BITBLT) as
// META_STRETCHDIB and pattern fills as META_PATBLT; clip rectangles; SAVEDC/RESTOREDC.
// Coordinates outside 16 bits are clamped. Other records are left out.

#include <QByteArray>
#include <QByteArrayView>

namespace klv {

// EMetafileError when `emf` is malformed.
QByteArray EmfToWmf(QByteArrayView emf);

constexpr uint32_t kWmfPlaceableKey = 0x9AC6CDD7;

}  // namespace klv
