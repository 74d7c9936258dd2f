/*
 * Builds an enhanced metafile in memory by appending records straight onto one byte array. Zeros
 * hold the header's place at the front while drawing calls add records, count them through Append
 * and widen the running bounds. Finish adds the end record and then writes the real header over
 * the zeros, because the bounds, handle count, record count and byte size are known only then. It
 * hands the bytes over and resets the writer, so the next drawing call starts a new file. Object
 * indexes come from AllocateHandle and are free for reuse after DeleteObject.
 */
#include "platform/gfx/EmfWriter.h"

#include "platform/gfx/EmfRecord.h"

#include <algorithm>
#include <limits>

namespace klv {

namespace {

// A page of report text takes tens of kilobytes: room for that from the start saves growing the
// file step by step, each step a copy of all of it.
constexpr qsizetype kPageCapacity = 64 * 1024;

// One coordinate outside -32768..32767 is enough to refuse the compact form; an empty list fits.
bool Fits16(std::span<const TPoint> points) {
    constexpr int lo = std::numeric_limits<int16_t>::min();
    constexpr int hi = std::numeric_limits<int16_t>::max();
    return std::all_of(points.begin(), points.end(),
                       [](TPoint p) { return p.X >= lo && p.X <= hi && p.Y >= lo && p.Y <= hi; });
}

// Inclusive RECTL of a half-open rectangle; (0, 0, -1, -1) for an empty one.
QRect Inclusive(const TRect& r) {
    // Otherwise the right and bottom edges move in by one: (0, 0, 10, 5) becomes (0, 0, 9, 4).
    if (r.IsEmpty()) return QRect(QPoint(0, 0), QPoint(-1, -1));
    return QRect(QPoint(r.Left, r.Top), QPoint(r.Right - 1, r.Bottom - 1));
}

// Writes the edges as they are given, without the step to inclusive edges that Inclusive makes for
// bounds.
TEmfRecordBuilder& Box(TEmfRecordBuilder& b, const TRect& r) {
    return b.I32(r.Left).I32(r.Top).I32(r.Right).I32(r.Bottom);
}

// `small` must match the record type already chosen, and may be true only if Fits16 accepted the
// points, or the casts would cut coordinates.
void WritePoints(TEmfRecordBuilder& b, std::span<const TPoint> points, bool small) {
    for (TPoint p : points) {
        if (small)
            b.I16(static_cast<int16_t>(p.X)).I16(static_cast<int16_t>(p.Y));
        else
            b.I32(p.X).I32(p.Y);
    }
}

}  // namespace

// Header() reads the device, creator and description, so the class must declare those members
// before FHeaderSize. Reset needs the size and therefore runs last.
TEmfWriter::TEmfWriter(const TDeviceCaps& device, const QString& creator,
                       const QString& description)
    : FDevice(device),
      FCreator(creator),
      FDescription(description),
      FHeaderSize(Header().Write().size()) {
    Reset();
}

// Returns the lowest free index. No slot below FFirstFree is free, so the search can start there.
// With 0 to 3 in use, releasing 2 moves FFirstFree back to 2; the next call returns 2, and the one
// after finds no gap and appends 4.
uint32_t TEmfWriter::AllocateHandle() {
    const auto free = std::find(FUsedHandles.begin() + static_cast<std::ptrdiff_t>(FFirstFree),
                                FUsedHandles.end(), false);
    // Taken before push_back, which may invalidate the iterator. At the end of the table it equals
    // the index of the slot about to be added.
    const auto index = static_cast<uint32_t>(free - FUsedHandles.begin());
    if (free == FUsedHandles.end() && FUsedHandles.size() >= kMaxHandles)
        throw EOutOfResources(
            QStringLiteral("Too many graphics objects in one metafile (%1).").arg(kMaxHandles));
    if (free == FUsedHandles.end())
        FUsedHandles.push_back(true);
    else
        *free = true;
    FFirstFree = index + 1;
    return index;
}

void TEmfWriter::ReleaseHandle(uint32_t index) {
    // Slot 0 stays reserved and an index past the table is ignored. Releasing an index that is
    // already free changes nothing.
    if (index > 0 && index < FUsedHandles.size()) {
        FUsedHandles[index] = false;
        FFirstFree = std::min<size_t>(FFirstFree, index);
    }
}

void TEmfWriter::IncludeBounds(const TRect& area) {
    if (area.IsEmpty()) return;
    // The first area is copied rather than merged, since a merge would stretch the result to
    // whatever FBounds held before.
    if (!FHasBounds) {
        FBounds = area;
        FHasBounds = true;
        return;
    }
    FBounds = {std::min(FBounds.Left, area.Left), std::min(FBounds.Top, area.Top),
               std::max(FBounds.Right, area.Right), std::max(FBounds.Bottom, area.Bottom)};
}

void TEmfWriter::Append(TEmfRecordBuilder& record) {
    // End must run before the next record starts: it cuts the spare room the builder keeps in
    // FBody, which would otherwise lie between the two records.
    record.End();
    ++FRecords;
}

void TEmfWriter::U32Record(TEmfRecordType type, uint32_t value) {
    TEmfRecordBuilder b(FBody, EmfType(type));
    Append(b.U32(value));
}

void TEmfWriter::PointRecord(TEmfRecordType type, TPoint p) {
    TEmfRecordBuilder b(FBody, EmfType(type));
    Append(b.I32(p.X).I32(p.Y));
}

void TEmfWriter::DeleteObject(uint32_t index) {
    // The delete record comes before any later create record that reuses the index, so a player
    // finds the slot empty by then.
    U32Record(TEmfRecordType::EMR_DELETEOBJECT, index);
    ReleaseHandle(index);
}

void TEmfWriter::SaveDC() {
    TEmfRecordBuilder b(FBody, EmfType(TEmfRecordType::EMR_SAVEDC));
    Append(b);
}

void TEmfWriter::CreatePen(uint32_t index, const TLogPen& pen) {
    TEmfRecordBuilder b(FBody, EmfType(TEmfRecordType::EMR_CREATEPEN));
    b.U32(index);
    WriteLogPen(b, pen);
    Append(b);
}

void TEmfWriter::CreateBrushIndirect(uint32_t index, const TLogBrush& brush) {
    TEmfRecordBuilder b(FBody, EmfType(TEmfRecordType::EMR_CREATEBRUSHINDIRECT));
    b.U32(index);
    WriteLogBrush(b, brush);
    Append(b);
}

void TEmfWriter::ExtCreateFontIndirectW(uint32_t index, const TLogFont& font) {
    TEmfRecordBuilder b(FBody, EmfType(TEmfRecordType::EMR_EXTCREATEFONTINDIRECTW));
    b.U32(index);
    WriteLogFont(b, font);
    Append(b);
}

// Points take 4 bytes in the 16-bit form and 8 in the other. The bounds are the caller's and are
// not checked against the points.
void TEmfWriter::Poly(bool closed, std::span<const TPoint> points, const TRect& bounds) {
    const bool small = Fits16(points);
    const TEmfRecordType type =
        closed ? (small ? TEmfRecordType::EMR_POLYGON16 : TEmfRecordType::EMR_POLYGON)
               : (small ? TEmfRecordType::EMR_POLYLINE16 : TEmfRecordType::EMR_POLYLINE);
    TEmfRecordBuilder b(FBody, EmfType(type));
    b.RectL(Inclusive(bounds)).U32(static_cast<uint32_t>(points.size()));
    WritePoints(b, points, small);
    Append(b);
    IncludeBounds(bounds);
}

void TEmfWriter::PolyPolygon(std::span<const std::vector<TPoint>> polygons, const TRect& bounds) {
    // The record has a single point width, so one polygon with a large coordinate puts the others
    // in 32 bits too.
    const bool small = std::all_of(polygons.begin(), polygons.end(),
                                   [](const std::vector<TPoint>& p) { return Fits16(p); });
    TEmfRecordBuilder b(FBody, EmfType(small ? TEmfRecordType::EMR_POLYPOLYGON16
                                             : TEmfRecordType::EMR_POLYPOLYGON));
    uint32_t total = 0;
    for (const std::vector<TPoint>& polygon : polygons)
        total += static_cast<uint32_t>(polygon.size());
    // Polygons of 3 and 4 points give the counts 2 and 7, then 3 and 4, then seven points in a row
    // with nothing between the polygons.
    b.RectL(Inclusive(bounds)).U32(static_cast<uint32_t>(polygons.size())).U32(total);
    for (const std::vector<TPoint>& polygon : polygons)
        b.U32(static_cast<uint32_t>(polygon.size()));
    for (const std::vector<TPoint>& polygon : polygons) WritePoints(b, polygon, small);
    Append(b);
    IncludeBounds(bounds);
}

void TEmfWriter::BoxRecord(TEmfRecordType type, const TRect& box) {
    TEmfRecordBuilder b(FBody, EmfType(type));
    Append(Box(b, box));
    // A clip rectangle paints nothing, so it must not widen the picture's bounds.
    if (type != TEmfRecordType::EMR_INTERSECTCLIPRECT) IncludeBounds(box);
}

void TEmfWriter::RoundRect(const TRect& box, TSize corner) {
    TEmfRecordBuilder b(FBody, EmfType(TEmfRecordType::EMR_ROUNDRECT));
    Append(Box(b, box).I32(corner.cx).I32(corner.cy));
    IncludeBounds(box);
}

void TEmfWriter::ExtTextOutW(TPoint ref, const TRect& bounds, uint32_t options, const TRect* rect,
                             const QString& text, std::span<const int> dx) {
    constexpr uint32_t fixedSize = 76;
    const auto chars = static_cast<uint32_t>(text.size());
    // Rounds the UTF-16 bytes up to a multiple of 4 so that the spacing array is aligned. Three
    // characters take 6 bytes, padded to 8: the array starts at 84 and the record ends at 96.
    const uint32_t stringBytes = (chars * 2 + 3) & ~3u;
    // Micrometres per pixel divided by 10 are hundredths of a millimetre per pixel: 320000 over
    // 1280 pixels gives 25.
    const float scaleX = float(FDevice.HorzSizeUm()) / float(FDevice.HorzRes) / 10.0f;
    const float scaleY = float(FDevice.VertSizeUm()) / float(FDevice.VertRes) / 10.0f;
    TEmfRecordBuilder b(FBody, EmfType(TEmfRecordType::EMR_EXTTEXTOUTW),
                        fixedSize + stringBytes + 4 * chars);
    b.RectL(Inclusive(bounds)).U32(kGraphicsModeCompatible).F32(scaleX).F32(scaleY);
    b.I32(ref.X).I32(ref.Y).U32(chars).U32(fixedSize).U32(options);
    // The rectangle's 16 bytes are written even without one, because the fields up to the string
    // must fill exactly 76 bytes.
    b.RectL(rect ? Inclusive(*rect) : QRect(QPoint(0, 0), QPoint(-1, -1)));
    b.U32(fixedSize + stringBytes);
    b.Utf16(text).PadTo4().I32s(dx, chars);
    Append(b);
    IncludeBounds(bounds);
}

void TEmfWriter::StretchDIBits(const TRect& dest, const TRect& src, const TDib& dib, uint32_t rop) {
    constexpr uint32_t fixedSize = 80;
    const auto infoSize = static_cast<uint32_t>(dib.Info.size());
    TEmfRecordBuilder b(FBody, EmfType(TEmfRecordType::EMR_STRETCHDIBITS));
    b.RectL(Inclusive(dest)).I32(dest.Left).I32(dest.Top);
    b.I32(src.Left).I32(src.Top).I32(src.Width()).I32(src.Height());
    // Offsets count from the start of the record, and the bits follow the info directly: an info
    // block of 40 bytes puts them at 120.
    b.U32(fixedSize)
        .U32(infoSize)
        .U32(fixedSize + infoSize)
        .U32(static_cast<uint32_t>(dib.Bits.size()));
    b.U32(0).U32(rop).I32(dest.Width()).I32(dest.Height());  // DIB_RGB_COLORS
    b.Bytes(dib.Info).Bytes(dib.Bits);
    Append(b);
    IncludeBounds(dest);
}

void TEmfWriter::BitBlt(const TRect& dest, TPoint src, const TDib& dib, uint32_t rop,
                        uint32_t bkColor) {
    constexpr uint32_t fixedSize = 100;
    const auto infoSize = static_cast<uint32_t>(dib.Info.size());
    const bool hasBitmap = !dib.Info.isEmpty();
    TEmfRecordBuilder b(FBody, EmfType(TEmfRecordType::EMR_BITBLT));
    b.RectL(Inclusive(dest)).I32(dest.Left).I32(dest.Top).I32(dest.Width()).I32(dest.Height());
    b.U32(rop).I32(src.X).I32(src.Y);
    b.F32(1).F32(0).F32(0).F32(1).F32(0).F32(0);  // xformSrc: identity
    b.U32(bkColor).U32(0);
    // Without a bitmap both offsets are 0, so that they do not point past the fixed part. With 40
    // bytes of info they are 100 and 140.
    b.U32(hasBitmap ? fixedSize : 0).U32(infoSize);
    b.U32(hasBitmap ? fixedSize + infoSize : 0).U32(static_cast<uint32_t>(dib.Bits.size()));
    b.Bytes(dib.Info).Bytes(dib.Bits);
    Append(b);
    IncludeBounds(dest);
}

QByteArray TEmfWriter::Finish(TSize framePixels) {
    // The end record goes in first, as the header's record count and byte size include it.
    TEmfRecordBuilder eof(FBody, EmfType(TEmfRecordType::EMR_EOF));
    Append(eof.U32(0).U32(16).U32(20));  // no palette; nSizeLast = this record's size

    TEmfHeader header = Header();
    header.Bounds = FHasBounds ? Inclusive(FBounds) : QRect(QPoint(0, 0), QPoint(-1, -1));
    // If either frame dimension is not positive, the frame falls back to what was drawn.
    const TRect frame = framePixels.cx > 0 && framePixels.cy > 0
                            ? TRect{0, 0, framePixels.cx, framePixels.cy}
                            : (FHasBounds ? FBounds : TRect{});
    header.Frame = QRect(
        QPoint(FDevice.HorzPixelsTo01mm(frame.Left), FDevice.VertPixelsTo01mm(frame.Top)),
        QPoint(FDevice.HorzPixelsTo01mm(frame.Right), FDevice.VertPixelsTo01mm(frame.Bottom)));
    // The table does not shrink on release, so this is the highest index handed out plus one, slot
    // 0 included.
    header.Handles = static_cast<uint16_t>(FUsedHandles.size());
    header.Records = static_cast<uint32_t>(FRecords);
    header.Bytes = static_cast<uint32_t>(FBody.size());
    const QByteArray written = header.Write();
    std::copy(written.begin(), written.end(),
              FBody.begin());  // its size does not depend on the fields set here

    QByteArray file = std::move(FBody);
    file.squeeze();  // the page keeps no room it did not use
    Reset();
    return file;
}

// The constructor measures this header and Finish writes it, so text that changes its length must
// be set here, not in Finish.
TEmfHeader TEmfWriter::Header() const {
    TEmfHeader header;
    header.SetDevice(FDevice);
    header.Creator = FCreator;
    header.Description = FDescription;
    return header;
}

void TEmfWriter::Reset() {
    FBody = QByteArray(FHeaderSize, '\0');
    FBody.reserve(kPageCapacity);
    // Counts the header itself, which does not pass through Append.
    FRecords = 1;
    // Index 0 is marked used from the start, so the first object gets 1.
    FUsedHandles.assign(1, true);
    FFirstFree = 1;
    // FBounds may keep its old value, as it is read only while this flag is set.
    FHasBounds = false;
}

}  // namespace klv
