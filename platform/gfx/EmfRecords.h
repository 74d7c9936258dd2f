#pragma once
// The enhanced-metafile record types this layer knows: one table that the writer, the
// enumerator, the reference device, the player, the WMF converter and the error messages all
// read. A record type missing here is still enumerated (as "EMR_<number>", minimum size 8).
//
// Columns: name, type number, smallest valid record size in bytes (type and size fields
// included), and the record's role towards the handle table. Sizes and numbers are those of the
// published enhanced-metafile format; all records are little-endian and 4-byte aligned.

#include <QString>
#include <cstdint>

namespace klv {

// What a record does to the handle table; the index it names stands at byte offset 8.
enum class TEmfObjectRole : uint8_t {
    orNone,    // no object index
    orCreate,  // creates an object at the index (1 .. nHandles-1)
    orSelect,  // selects the object at the index, or a stock object (high bit set)
    orDelete,  // deletes the object at the index
};

// X(name, type, minimum size, role)
#define KLV_EMF_RECORDS(X)                       \
    X(HEADER, 1, 88, orNone)                     \
    X(POLYBEZIER, 2, 28, orNone)                 \
    X(POLYGON, 3, 28, orNone)                    \
    X(POLYLINE, 4, 28, orNone)                   \
    X(POLYBEZIERTO, 5, 28, orNone)               \
    X(POLYLINETO, 6, 28, orNone)                 \
    X(POLYPOLYLINE, 7, 32, orNone)               \
    X(POLYPOLYGON, 8, 32, orNone)                \
    X(SETWINDOWEXTEX, 9, 16, orNone)             \
    X(SETWINDOWORGEX, 10, 16, orNone)            \
    X(SETVIEWPORTEXTEX, 11, 16, orNone)          \
    X(SETVIEWPORTORGEX, 12, 16, orNone)          \
    X(SETBRUSHORGEX, 13, 16, orNone)             \
    X(EOF, 14, 20, orNone)                       \
    X(SETPIXELV, 15, 20, orNone)                 \
    X(SETMAPPERFLAGS, 16, 12, orNone)            \
    X(SETMAPMODE, 17, 12, orNone)                \
    X(SETBKMODE, 18, 12, orNone)                 \
    X(SETPOLYFILLMODE, 19, 12, orNone)           \
    X(SETROP2, 20, 12, orNone)                   \
    X(SETSTRETCHBLTMODE, 21, 12, orNone)         \
    X(SETTEXTALIGN, 22, 12, orNone)              \
    X(SETCOLORADJUSTMENT, 23, 32, orNone)        \
    X(SETTEXTCOLOR, 24, 12, orNone)              \
    X(SETBKCOLOR, 25, 12, orNone)                \
    X(OFFSETCLIPRGN, 26, 16, orNone)             \
    X(MOVETOEX, 27, 16, orNone)                  \
    X(SETMETARGN, 28, 8, orNone)                 \
    X(EXCLUDECLIPRECT, 29, 24, orNone)           \
    X(INTERSECTCLIPRECT, 30, 24, orNone)         \
    X(SCALEVIEWPORTEXTEX, 31, 24, orNone)        \
    X(SCALEWINDOWEXTEX, 32, 24, orNone)          \
    X(SAVEDC, 33, 8, orNone)                     \
    X(RESTOREDC, 34, 12, orNone)                 \
    X(SETWORLDTRANSFORM, 35, 32, orNone)         \
    X(MODIFYWORLDTRANSFORM, 36, 36, orNone)      \
    X(SELECTOBJECT, 37, 12, orSelect)            \
    X(CREATEPEN, 38, 28, orCreate)               \
    X(CREATEBRUSHINDIRECT, 39, 24, orCreate)     \
    X(DELETEOBJECT, 40, 12, orDelete)            \
    X(ANGLEARC, 41, 28, orNone)                  \
    X(ELLIPSE, 42, 24, orNone)                   \
    X(RECTANGLE, 43, 24, orNone)                 \
    X(ROUNDRECT, 44, 32, orNone)                 \
    X(ARC, 45, 40, orNone)                       \
    X(CHORD, 46, 40, orNone)                     \
    X(PIE, 47, 40, orNone)                       \
    X(SELECTPALETTE, 48, 12, orSelect)           \
    X(CREATEPALETTE, 49, 16, orCreate)           \
    X(SETPALETTEENTRIES, 50, 20, orNone)         \
    X(RESIZEPALETTE, 51, 16, orNone)             \
    X(REALIZEPALETTE, 52, 8, orNone)             \
    X(EXTFLOODFILL, 53, 24, orNone)              \
    X(LINETO, 54, 16, orNone)                    \
    X(ARCTO, 55, 40, orNone)                     \
    X(POLYDRAW, 56, 32, orNone)                  \
    X(SETARCDIRECTION, 57, 12, orNone)           \
    X(SETMITERLIMIT, 58, 12, orNone)             \
    X(BEGINPATH, 59, 8, orNone)                  \
    X(ENDPATH, 60, 8, orNone)                    \
    X(CLOSEFIGURE, 61, 8, orNone)                \
    X(FILLPATH, 62, 24, orNone)                  \
    X(STROKEANDFILLPATH, 63, 24, orNone)         \
    X(STROKEPATH, 64, 24, orNone)                \
    X(FLATTENPATH, 65, 8, orNone)                \
    X(WIDENPATH, 66, 8, orNone)                  \
    X(SELECTCLIPPATH, 67, 12, orNone)            \
    X(ABORTPATH, 68, 8, orNone)                  \
    X(GDICOMMENT, 70, 12, orNone)                \
    X(FILLRGN, 71, 32, orNone)                   \
    X(FRAMERGN, 72, 40, orNone)                  \
    X(INVERTRGN, 73, 28, orNone)                 \
    X(PAINTRGN, 74, 28, orNone)                  \
    X(EXTSELECTCLIPRGN, 75, 16, orNone)          \
    X(BITBLT, 76, 100, orNone)                   \
    X(STRETCHBLT, 77, 108, orNone)               \
    X(MASKBLT, 78, 128, orNone)                  \
    X(PLGBLT, 79, 140, orNone)                   \
    X(SETDIBITSTODEVICE, 80, 76, orNone)         \
    X(STRETCHDIBITS, 81, 80, orNone)             \
    X(EXTCREATEFONTINDIRECTW, 82, 104, orCreate) \
    X(EXTTEXTOUTA, 83, 76, orNone)               \
    X(EXTTEXTOUTW, 84, 76, orNone)               \
    X(POLYBEZIER16, 85, 28, orNone)              \
    X(POLYGON16, 86, 28, orNone)                 \
    X(POLYLINE16, 87, 28, orNone)                \
    X(POLYBEZIERTO16, 88, 28, orNone)            \
    X(POLYLINETO16, 89, 28, orNone)              \
    X(POLYPOLYLINE16, 90, 32, orNone)            \
    X(POLYPOLYGON16, 91, 32, orNone)             \
    X(POLYDRAW16, 92, 32, orNone)                \
    X(CREATEMONOBRUSH, 93, 32, orCreate)         \
    X(CREATEDIBPATTERNBRUSHPT, 94, 32, orCreate) \
    X(EXTCREATEPEN, 95, 52, orCreate)            \
    X(POLYTEXTOUTA, 96, 40, orNone)              \
    X(POLYTEXTOUTW, 97, 40, orNone)              \
    X(SETICMMODE, 98, 12, orNone)                \
    X(CREATECOLORSPACE, 99, 12, orCreate)        \
    X(SETCOLORSPACE, 100, 12, orSelect)          \
    X(DELETECOLORSPACE, 101, 12, orDelete)       \
    X(GLSRECORD, 102, 12, orNone)                \
    X(GLSBOUNDEDRECORD, 103, 28, orNone)         \
    X(PIXELFORMAT, 104, 48, orNone)              \
    X(SMALLTEXTOUT, 108, 36, orNone)             \
    X(FORCEUFIMAPPING, 109, 16, orNone)          \
    X(NAMEDESCAPE, 110, 20, orNone)              \
    X(COLORCORRECTPALETTE, 111, 24, orNone)      \
    X(SETICMPROFILEA, 112, 20, orNone)           \
    X(SETICMPROFILEW, 113, 20, orNone)           \
    X(ALPHABLEND, 114, 108, orNone)              \
    X(SETLAYOUT, 115, 12, orNone)                \
    X(TRANSPARENTBLT, 116, 108, orNone)          \
    X(GRADIENTFILL, 118, 36, orNone)             \
    X(SETLINKEDUFIS, 119, 12, orNone)            \
    X(SETTEXTJUSTIFICATION, 120, 16, orNone)     \
    X(COLORMATCHTOTARGETW, 121, 24, orNone)      \
    X(CREATECOLORSPACEW, 122, 20, orCreate)

enum class TEmfRecordType : uint32_t {
#define KLV_EMF_ENUM(name, type, minSize, role) EMR_##name = type,
    KLV_EMF_RECORDS(KLV_EMF_ENUM)
#undef KLV_EMF_ENUM
};

struct TEmfRecordInfo {
    uint32_t Type;
    const char* Name;  // "EMR_EXTTEXTOUTW"
    uint32_t MinSize;  // bytes
    TEmfObjectRole Role;
};

// Table entry of `type`, or nullptr for a type the table does not hold.
const TEmfRecordInfo* EmfRecordInfo(uint32_t type);
// "EMR_LINETO" for known types, "EMR_<number>" otherwise.
QString EmfRecordName(uint32_t type);
// Smallest valid size of a record of `type`; 8 for unknown types.
uint32_t EmfRecordMinSize(uint32_t type);

constexpr uint32_t EmfType(TEmfRecordType type) { return static_cast<uint32_t>(type); }

// Header constants.
constexpr uint32_t kEmfSignature = 0x464D4520;  // " EMF"
constexpr uint32_t kEmfVersion = 0x00010000;
constexpr uint32_t kEmfHeaderSize = 108;  // base header + pixel format fields + szlMicrometers
constexpr uint32_t kEmfStockObjectFlag = 0x80000000;

}  // namespace klv
