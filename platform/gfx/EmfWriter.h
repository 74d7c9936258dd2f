#pragma once
// TEmfWriter: appends enhanced-metafile records and finishes the file with its header.
//
// Coordinates are device units of the reference device. Box arguments are TRect in the
// platform's half-open convention and are stored as the platform's drawing calls receive them
// (left, top, right, bottom); bounds rectangles are stored inclusive, as the format wants.
// The writer keeps the handle table (lowest free index first, like the platform's recorder),
// the record count and the union of the drawing bounds that the header reports. Records are
// built straight onto the file behind room kept for the header, which Finish fills in, so a
// page is never copied record by record or as a whole.

#include "platform/gfx/Bitmap.h"
#include "platform/gfx/DeviceCaps.h"
#include "platform/gfx/EmfHeader.h"
#include "platform/gfx/EmfObjects.h"
#include "platform/gfx/EmfRecords.h"
#include "platform/gfx/Rect.h"

#include <QByteArray>
#include <QString>
#include <span>
#include <vector>

namespace klv {

// Raster operations used by the recorder.
constexpr uint32_t kRopSrcCopy = 0x00CC0020;
constexpr uint32_t kRopPatCopy = 0x00F00021;
// Graphics mode of text records: GM_COMPATIBLE.
constexpr uint32_t kGraphicsModeCompatible = 1;

class TEmfWriter {
public:
    TEmfWriter(const TDeviceCaps& device, const QString& creator, const QString& description);

    const TDeviceCaps& Device() const { return FDevice; }
    int RecordCount() const { return FRecords; }  // records so far, header included
    qsizetype ByteCount() const { return FBody.size() - FHeaderSize; }

    // The header counts handles in 16 bits.
    static constexpr size_t kMaxHandles = 0xFFFF;

    // Handle table: the lowest free index from 1, and its release after EMR_DELETEOBJECT;
    // EOutOfResources when all kMaxHandles are live.
    uint32_t AllocateHandle();
    void ReleaseHandle(uint32_t index);

    // Grows the header bounds by a drawn area (half-open device rectangle).
    void IncludeBounds(const TRect& area);

    void SetBkMode(uint32_t mode) { U32Record(TEmfRecordType::EMR_SETBKMODE, mode); }
    void SetBkColor(uint32_t color) { U32Record(TEmfRecordType::EMR_SETBKCOLOR, color); }
    void SetTextColor(uint32_t color) { U32Record(TEmfRecordType::EMR_SETTEXTCOLOR, color); }
    void SetTextAlign(uint32_t flags) { U32Record(TEmfRecordType::EMR_SETTEXTALIGN, flags); }
    void SetPolyFillMode(uint32_t mode) { U32Record(TEmfRecordType::EMR_SETPOLYFILLMODE, mode); }
    void SelectObject(uint32_t index) { U32Record(TEmfRecordType::EMR_SELECTOBJECT, index); }
    void DeleteObject(uint32_t index);  // also releases the handle
    void SaveDC();
    void RestoreDC(int32_t relative) {
        U32Record(TEmfRecordType::EMR_RESTOREDC, static_cast<uint32_t>(relative));
    }

    void CreatePen(uint32_t index, const TLogPen& pen);
    void CreateBrushIndirect(uint32_t index, const TLogBrush& brush);
    void ExtCreateFontIndirectW(uint32_t index, const TLogFont& font);

    void MoveTo(TPoint p) { PointRecord(TEmfRecordType::EMR_MOVETOEX, p); }
    void LineTo(TPoint p) { PointRecord(TEmfRecordType::EMR_LINETO, p); }
    // POLYLINE16/POLYGON16 when every point fits 16 bits, POLYLINE/POLYGON otherwise. `bounds`
    // is the drawn area, pen included.
    void Poly(bool closed, std::span<const TPoint> points, const TRect& bounds);
    // POLYPOLYGON16 (or POLYPOLYGON): several closed shapes filled together.
    void PolyPolygon(std::span<const std::vector<TPoint>> polygons, const TRect& bounds);
    // EMR_RECTANGLE, EMR_ELLIPSE, EMR_INTERSECTCLIPRECT: one box.
    void BoxRecord(TEmfRecordType type, const TRect& box);
    void RoundRect(const TRect& box, TSize corner);

    // EXTTEXTOUTW at reference point `ref` with one advance per UTF-16 unit. `bounds` is the
    // drawn area; `rect` the opaque/clip rectangle or null.
    void ExtTextOutW(TPoint ref, const TRect& bounds, uint32_t options, const TRect* rect,
                     const QString& text, std::span<const int> dx);
    // The src part of dib stretched into dest.
    void StretchDIBits(const TRect& dest, const TRect& src, const TDib& dib, uint32_t rop);
    // A copy of dest's size from (src.X, src.Y) of dib; an empty dib makes it a pattern fill
    // (rop kRopPatCopy fills dest with the selected brush).
    void BitBlt(const TRect& dest, TPoint src, const TDib& dib, uint32_t rop, uint32_t bkColor);

    // Appends EMR_EOF and returns the file. The frame is framePixels (from the origin) when not
    // empty, else the drawing bounds. The writer is empty afterwards.
    QByteArray Finish(TSize framePixels);

private:
    void Append(TEmfRecordBuilder& record);  // ends a record built onto FBody
    void U32Record(TEmfRecordType type, uint32_t value);
    void PointRecord(TEmfRecordType type, TPoint p);

    // The header's fields that are known from the start; its size depends on nothing else.
    TEmfHeader Header() const;
    void Reset();  // an empty file: room for the header, no records, no handles

    TDeviceCaps FDevice;
    QString FCreator;
    QString FDescription;
    qsizetype FHeaderSize;
    QByteArray FBody;  // the file: room for the header, then the records
    int FRecords;
    std::vector<bool> FUsedHandles;  // entry 0: the metafile itself
    size_t FFirstFree;               // no free entry below this one
    bool FHasBounds;
    TRect FBounds;
};

}  // namespace klv
