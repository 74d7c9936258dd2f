/*
 * Converts an EMF byte stream into a placeable WMF by replaying its records and writing a 16-bit
 * counterpart for those it handles. Convert first derives one scale factor from the frame, because
 * the coordinates written later depend on it, then has the enumerator pass the EMF records to
 * Record. Record reads parameters at fixed byte offsets, builds a TWmfRecord and hands it to Emit,
 * which appends to one shared buffer and tracks the largest record. Objects also go through a slot
 * table that mirrors the reader's. The metafile header is built last, since it needs the final
 * totals.
 */
#include "platform/gfx/WmfWriter.h"

#include "platform/core/CodePage.h"
#include "platform/core/Exception.h"
#include "platform/gfx/EmfRecords.h"
#include "platform/gfx/EmfTextRecord.h"
#include "platform/gfx/MetafileEnumerator.h"

#include <QtEndian>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <vector>

namespace klv {

namespace {

// WMF record functions.
enum TWmfFunction : uint16_t {
    META_EOF = 0x0000,
    META_SAVEDC = 0x001E,
    META_SETBKMODE = 0x0102,
    META_SETMAPMODE = 0x0103,
    META_RESTOREDC = 0x0127,
    META_SELECTOBJECT = 0x012D,
    META_SETTEXTALIGN = 0x012E,
    META_DELETEOBJECT = 0x01F0,
    META_SETBKCOLOR = 0x0201,
    META_SETTEXTCOLOR = 0x0209,
    META_SETWINDOWORG = 0x020B,
    META_SETWINDOWEXT = 0x020C,
    META_LINETO = 0x0213,
    META_MOVETO = 0x0214,
    META_CREATEPENINDIRECT = 0x02FA,
    META_CREATEFONTINDIRECT = 0x02FB,
    META_CREATEBRUSHINDIRECT = 0x02FC,
    META_POLYGON = 0x0324,
    META_POLYLINE = 0x0325,
    META_INTERSECTCLIPRECT = 0x0416,
    META_ELLIPSE = 0x0418,
    META_RECTANGLE = 0x041B,
    META_ROUNDRECT = 0x061C,
    META_PATBLT = 0x061D,
    META_EXTTEXTOUT = 0x0A32,
    META_STRETCHDIB = 0x0F43,
};

constexpr uint16_t kMapModeAnisotropic = 8;
// The ETO_OPAQUE (2) and ETO_CLIPPED (4) bits; Text writes a rectangle exactly when one of them is
// set.
constexpr uint32_t kEtoOpaqueOrClipped = 0x0006;

// Saturates instead of wrapping: 40000 becomes 32767, where a plain cast would give -25536 and
// throw the point to the opposite side.
int16_t Clamp16(int64_t v) { return static_cast<int16_t>(std::clamp<int64_t>(v, -32768, 32767)); }
// Halves round away from zero. A factor of exactly 1 returns the integer untouched, so unscaled
// pictures take no detour through floating point.
int64_t Scaled(double scale, int64_t v) { return scale == 1 ? v : std::llround(double(v) * scale); }

// One record being built. Logical coordinates (L) and lengths (Len) are scaled by the
// converter's factor; other values (I16, U16, U32) are written as they are.
class TWmfRecord {
public:
    explicit TWmfRecord(uint16_t function, double scale = 1) : FScale(scale) {
        // Reserves the four size bytes that Take fills in, followed by the function number: a
        // prefix of six bytes.
        U32(0).U16(function);
    }
    TWmfRecord& U16(uint16_t v) {
        char b[2];
        qToLittleEndian(v, b);
        FBytes.append(b, 2);
        return *this;
    }
    TWmfRecord& I16(int64_t v) { return U16(static_cast<uint16_t>(Clamp16(v))); }
    TWmfRecord& U32(uint32_t v) { return U16(uint16_t(v & 0xFFFF)).U16(uint16_t(v >> 16)); }
    // A coordinate; one outside 16 bits even after scaling lies outside the frame and is clamped.
    TWmfRecord& L(int64_t v) { return I16(Scaled(v)); }
    // A size that must not vanish: a non-zero length stays at least 1 in magnitude.
    TWmfRecord& Len(int64_t v) {
        // At a scale of 0.25 a pen width of 1 rounds to 0 and is written as 1, and -1 stays -1, so
        // the sign of a font height or a mirrored bitmap survives.
        const int64_t s = Scaled(v);
        return I16(s != 0 || v == 0 ? s : (v > 0 ? 1 : -1));
    }
    int64_t Scaled(int64_t v) const { return klv::Scaled(FScale, v); }
    TWmfRecord& Bytes(QByteArrayView bytes) {
        FBytes.append(bytes.data(), bytes.size());
        // Records are measured in 16-bit words, so an odd byte count gets a padding zero. The
        // other writers append whole words, which keeps the total even.
        if (FBytes.size() % 2) FBytes.append('\0');
        return *this;
    }
    // Box parameters in the order 16-bit records store them: bottom, right, top, left.
    TWmfRecord& Box(const TEmfRecord& r, uint32_t at) {
        return L(r.I32(at + 12)).L(r.I32(at + 8)).L(r.I32(at + 4)).L(r.I32(at));
    }
    QByteArray Take() {
        // The size counts the prefix too: a bare META_SAVEDC has 6 bytes and stores 3. The buffer
        // is moved out, so the record must not be used after this call.
        qToLittleEndian(static_cast<uint32_t>(FBytes.size() / 2), FBytes.data());
        return std::move(FBytes);
    }

private:
    QByteArray FBytes;
    double FScale;
};

// Holds the state of one conversion. Nothing resets the buffer, the slots or the maximum, so an
// instance is good for a single Convert call.
class TWmfConverter {
public:
    explicit TWmfConverter(QByteArrayView emf) : FEnumerator(emf) {}
    QByteArray Convert();

private:
    // Starts a record that carries FScale; one built before Convert sets the factor would keep the
    // value 1.
    TWmfRecord Rec(uint16_t function) const { return TWmfRecord(function, FScale); }
    bool Record(const TEmfRecord& r, const THandleTable& table);
    void Emit(TWmfRecord&& record);
    uint16_t AllocateSlot();
    bool CreateObject(const TEmfObject& object);
    void Select(const TEmfRecord& r, const THandleTable& table);
    void Delete(uint32_t index);
    void Poly(const TEmfRecord& r, uint16_t function, bool small);
    void Text(const TEmfRecord& r);
    void Dib(const TEmfRecord& r, int32_t xDest, int32_t yDest, int32_t cxDest, int32_t cyDest,
             int32_t xSrc, int32_t ySrc, int32_t cxSrc, int32_t cySrc, uint32_t rop,
             uint32_t infoAt, uint32_t bitsAt);

    TMetafileEnumerator FEnumerator;
    double FScale = 1;  // header units per recorded pixel
    // Finished records back to back, META_EOF included, without either file header.
    QByteArray FRecords;
    uint32_t FMaxRecordWords = 0;
    // True marks a slot in use. The table grows but does not shrink, so its final size is the
    // largest number of objects alive at once, which the header reports.
    std::vector<bool> FSlots;
    std::map<uint32_t, uint16_t> FSlotOfHandle;  // EMF index (stock ones with the high bit) -> slot
};

// A reader puts every created object into the lowest free slot of its object table; this keeps
// the same table so that selections and deletions name the slot the reader chose.
uint16_t TWmfConverter::AllocateSlot() {
    const auto free = std::find(FSlots.begin(), FSlots.end(), false);
    // With slots 0 to 2 in use and 1 deleted, the next object gets 1; the one after it finds no
    // gap and extends the table with 3.
    const auto slot = static_cast<uint16_t>(free - FSlots.begin());
    if (free == FSlots.end())
        FSlots.push_back(true);
    else
        *free = true;
    return slot;
}

// The one place that appends to FRecords, which keeps the maximum in step with the contents.
void TWmfConverter::Emit(TWmfRecord&& record) {
    const QByteArray bytes = record.Take();
    FMaxRecordWords = std::max<uint32_t>(FMaxRecordWords, static_cast<uint32_t>(bytes.size() / 2));
    FRecords.append(bytes);
}

// Writes the creation record of a pen, brush or font; false (nothing written) for other objects.
bool TWmfConverter::CreateObject(const TEmfObject& o) {
    switch (o.Kind) {
    case TEmfObjectKind::okPen: {
        TWmfRecord r = Rec(META_CREATEPENINDIRECT);
        // The pen width is stored as a 16-bit point whose y part is unused, hence the zero after
        // it.
        Emit(std::move(
            r.U16(uint16_t(o.Pen.lopnStyle)).Len(o.Pen.lopnWidth).I16(0).U32(o.Pen.lopnColor)));
        return true;
    }
    case TEmfObjectKind::okBrush: {
        TWmfRecord r = Rec(META_CREATEBRUSHINDIRECT);
        Emit(std::move(
            r.U16(uint16_t(o.Brush.lbStyle)).U32(o.Brush.lbColor).U16(uint16_t(o.Brush.lbHatch))));
        return true;
    }
    case TEmfObjectKind::okFont: {
        const TLogFont& f = o.Font;
        TWmfRecord r = Rec(META_CREATEFONTINDIRECT);
        // Height and width are lengths and follow the scale; angles and weight do not.
        r.Len(f.lfHeight).Len(f.lfWidth).I16(f.lfEscapement).I16(f.lfOrientation).I16(f.lfWeight);
        // Two one-byte fields share each word, the first in the low byte: italic 0 with underline
        // 1 gives 0x0100, stored as the bytes 00 01.
        r.U16(uint16_t(f.lfItalic | f.lfUnderline << 8))
            .U16(uint16_t(f.lfStrikeOut | f.lfCharSet << 8));
        r.U16(uint16_t(f.lfOutPrecision | f.lfClipPrecision << 8))
            .U16(uint16_t(f.lfQuality | f.lfPitchAndFamily << 8));
        // Cutting at 31 leaves at least one terminating zero in the fixed 32-byte field; shorter
        // names are filled up with zeros.
        QByteArray face = ToAnsi(f.lfFaceName.left(31));
        face.resize(32, '\0');
        Emit(std::move(r.Bytes(face)));
        return true;
    }
    case TEmfObjectKind::okNone:
    case TEmfObjectKind::okOther: return false;
    }
    return false;
}

void TWmfConverter::Select(const TEmfRecord& r, const THandleTable& table) {
    const uint32_t index = r.U32(8);
    auto it = FSlotOfHandle.find(index);
    if (it == FSlotOfHandle.end()) {
        // A stock object: a 16-bit metafile has none, so it is created as an object of its own
        // on its first selection and kept to the end.
        const TEmfObject* object = (index & kEmfStockObjectFlag) ? table.Object(index) : nullptr;
        // Nothing is written for an index that is neither mapped nor stock, such as an object
        // CreateObject declined, so the previous selection stays in effect.
        if (!object || !CreateObject(*object)) return;
        it = FSlotOfHandle.emplace(index, AllocateSlot()).first;
    }
    Emit(std::move(Rec(META_SELECTOBJECT).U16(it->second)));
}

// Indices without a slot are ignored because no object was written for them. Stock objects keep
// their slot, since a later selection uses it again.
void TWmfConverter::Delete(uint32_t index) {
    const auto it = FSlotOfHandle.find(index);
    if (it == FSlotOfHandle.end() || (index & kEmfStockObjectFlag)) return;
    Emit(std::move(Rec(META_DELETEOBJECT).U16(it->second)));
    FSlots[it->second] = false;
    FSlotOfHandle.erase(it);
}

void TWmfConverter::Poly(const TEmfRecord& r, uint16_t function, bool small) {
    const uint32_t count = r.U32(24);
    const uint32_t pointSize = small ? 4 : 8;
    // The product is taken in 64 bits: a count of 0x20000000 times 8 would be 0 in 32 bits and
    // pass the check.
    r.Span(28, uint64_t(count) * pointSize);  // checks the whole array before reading it
    TWmfRecord w = Rec(function);
    // The count field has 16 bits, so points past 65535 are dropped; the loop stops at the same
    // limit to agree with the count.
    w.U16(static_cast<uint16_t>(std::min<uint32_t>(count, 0xFFFF)));
    for (uint32_t i = 0; i < count && i < 0xFFFF; ++i) {
        const uint32_t at = 28 + i * pointSize;
        if (small)
            w.L(r.I16(at)).L(r.I16(at + 2));
        else
            w.L(r.I32(at)).L(r.I32(at + 4));
    }
    Emit(std::move(w));
}

void TWmfConverter::Text(const TEmfRecord& r) {
    const TEmfTextRecord record(r);
    const QPoint ref = record.Reference();
    const uint32_t chars = record.Chars();
    const uint32_t options = record.Options();
    const QByteArray bytes =
        ToAnsi(record.Text());  // one byte per UTF-16 unit, as the advances are
    TWmfRecord w = Rec(META_EXTTEXTOUT);
    // y goes before x. The count stops at 32767, and the bytes and advances below are cut at the
    // same limit so that the three agree.
    w.L(ref.y()).L(ref.x()).U16(static_cast<uint16_t>(std::min<uint32_t>(chars, 0x7FFF)));
    w.U16(static_cast<uint16_t>(options & kEtoOpaqueOrClipped));
    if (options & kEtoOpaqueOrClipped) {
        const QRect rect = record.Rect();
        // Here the order is left, top, right, bottom, unlike in Box. QRect's right and bottom name
        // the last pixel inside, so 1 is added for exclusive edges, in 64 bits so that the sum
        // cannot overflow.
        w.L(rect.left()).L(rect.top()).L(int64_t(rect.right()) + 1).L(int64_t(rect.bottom()) + 1);
    }
    w.Bytes(bytes.left(0x7FFF));
    // Scaled at the running position, so that a scaled line of text keeps its total width.
    const std::vector<int32_t> spacing = record.Spacing();
    int64_t position = 0;
    for (size_t i = 0; i < spacing.size() && i < 0x7FFF; ++i) {
        const int64_t next = position + spacing[i];
        // At a scale of 0.5, four advances of 3 end at 3, 6, 9 and 12, which round to 2, 3, 5 and
        // 6. The advances written are 2, 1, 2, 1 with the correct total of 6; rounding each alone
        // would give 8.
        w.I16(w.Scaled(next) - w.Scaled(position));
        position = next;
    }
    Emit(std::move(w));
}

void TWmfConverter::Dib(const TEmfRecord& r, int32_t xDest, int32_t yDest, int32_t cxDest,
                        int32_t cyDest, int32_t xSrc, int32_t ySrc, int32_t cxSrc, int32_t cySrc,
                        uint32_t rop, uint32_t infoAt, uint32_t bitsAt) {
    // infoAt and bitsAt each locate a pair of fields: the offset of the data within the record,
    // then its size.
    const uint32_t infoSize = r.U32(infoAt + 4);
    const uint32_t bitsSize = r.U32(bitsAt + 4);
    // Without a bitmap header there is no source, so the operation is written as a fill of the
    // destination with the selected brush.
    if (infoSize == 0) {
        TWmfRecord w = Rec(META_PATBLT);
        Emit(std::move(w.U32(rop).Len(cyDest).Len(cxDest).L(yDest).L(xDest)));
        return;
    }
    TWmfRecord w = Rec(META_STRETCHDIB);
    // The source rectangle counts bitmap pixels and stays unscaled, while the destination lies in
    // the picture and is scaled. Both put height before width and y before x.
    w.U32(rop).U16(0).I16(cySrc).I16(cxSrc).I16(ySrc).I16(xSrc).Len(cyDest).Len(cxDest).L(yDest).L(
        xDest);
    // The bits must directly follow the header and its colours, because the 16-bit record stores
    // no offset to them.
    w.Bytes(r.Span(r.U32(infoAt), infoSize)).Bytes(r.Span(r.U32(bitsAt), bitsSize));
    Emit(std::move(w));
}

bool TWmfConverter::Record(const TEmfRecord& r, const THandleTable& table) {
    using T = TEmfRecordType;
    const TEmfRecordInfo* info = EmfRecordInfo(r.Type());
    if (info && info->Role == TEmfObjectRole::orCreate) {
        const uint32_t index = r.U32(8);
        Delete(index);  // a create over a live index replaces that object
        // Relies on the handle table already holding the new object. Kinds that CreateObject
        // declines get no slot, so selecting them later writes nothing.
        if (const TEmfObject* object = table.Object(index); object && CreateObject(*object))
            FSlotOfHandle[index] = AllocateSlot();
        return true;
    }
    switch (static_cast<T>(r.Type())) {
    case T::EMR_SELECTOBJECT: Select(r, table); break;
    case T::EMR_DELETEOBJECT: Delete(r.U32(8)); break;
    case T::EMR_SETBKMODE:
        Emit(std::move(Rec(META_SETBKMODE).U16(uint16_t(r.U32(8))).U16(0)));
        break;
    case T::EMR_SETTEXTALIGN:
        Emit(std::move(Rec(META_SETTEXTALIGN).U16(uint16_t(r.U32(8))).U16(0)));
        break;
    case T::EMR_SETBKCOLOR: Emit(std::move(Rec(META_SETBKCOLOR).U32(r.U32(8)))); break;
    case T::EMR_SETTEXTCOLOR: Emit(std::move(Rec(META_SETTEXTCOLOR).U32(r.U32(8)))); break;
    // The 16-bit records take y first, so the field at 12 is read before the one at 8.
    case T::EMR_MOVETOEX: Emit(std::move(Rec(META_MOVETO).L(r.I32(12)).L(r.I32(8)))); break;
    case T::EMR_LINETO: Emit(std::move(Rec(META_LINETO).L(r.I32(12)).L(r.I32(8)))); break;
    case T::EMR_POLYLINE16: Poly(r, META_POLYLINE, true); break;
    case T::EMR_POLYLINE: Poly(r, META_POLYLINE, false); break;
    case T::EMR_POLYGON16: Poly(r, META_POLYGON, true); break;
    case T::EMR_POLYGON: Poly(r, META_POLYGON, false); break;
    case T::EMR_RECTANGLE: Emit(std::move(Rec(META_RECTANGLE).Box(r, 8))); break;
    case T::EMR_ELLIPSE: Emit(std::move(Rec(META_ELLIPSE).Box(r, 8))); break;
    case T::EMR_INTERSECTCLIPRECT: Emit(std::move(Rec(META_INTERSECTCLIPRECT).Box(r, 8))); break;
    case T::EMR_ROUNDRECT:
        Emit(std::move(Rec(META_ROUNDRECT).Len(r.I32(28)).Len(r.I32(24)).Box(r, 8)));
        break;
    case T::EMR_SAVEDC: Emit(Rec(META_SAVEDC)); break;
    case T::EMR_RESTOREDC: Emit(std::move(Rec(META_RESTOREDC).I16(r.I32(8)))); break;
    case T::EMR_EXTTEXTOUTW: Text(r); break;
    case T::EMR_STRETCHDIBITS:
        Dib(r, r.I32(24), r.I32(28), r.I32(72), r.I32(76), r.I32(32), r.I32(36), r.I32(40),
            r.I32(44), r.U32(68), 48, 56);
        break;
    case T::EMR_BITBLT:
        // BITBLT has no source size of its own, so the destination size serves as both. When
        // FScale is below 1 the scaled destination is smaller than the source and the bitmap is
        // shrunk to match.
        Dib(r, r.I32(24), r.I32(28), r.I32(32), r.I32(36), r.I32(44), r.I32(48), r.I32(32),
            r.I32(36), r.U32(40), 84, 92);
        break;
    default: break;
    }
    return true;
}

QByteArray TWmfConverter::Convert() {
    const TEmfHeader& h = FEnumerator.Header();
    // The frame is in units of 0.01 mm, 2540 to the inch; without a usable resolution 96 pixels
    // per inch are assumed.
    const double pxX = h.PixelsPer01mmX() > 0 ? h.PixelsPer01mmX() : 96 / 2540.0;
    const double pxY = h.PixelsPer01mmY() > 0 ? h.PixelsPer01mmY() : 96 / 2540.0;
    const int64_t frameLeft = std::llround(h.Frame.left() * pxX);
    const int64_t frameTop = std::llround(h.Frame.top() * pxY);
    const int64_t frameRight = std::llround(h.Frame.right() * pxX);
    const int64_t frameBottom = std::llround(h.Frame.bottom() * pxY);
    // Kept within 1 to 65535 so that it fits the header's 16-bit field and can serve as a divisor
    // for FScale.
    const int pixelsPerInch =
        static_cast<int>(std::clamp<long>(std::lround(pxX * 2540), 1, 0xFFFF));
    // The origin may lie inside the frame or beyond it, so the farthest edge in either direction
    // decides.
    const int64_t extent = std::max(
        {std::abs(frameLeft), std::abs(frameTop), std::abs(frameRight), std::abs(frameBottom)});
    const int unitsPerInch = WmfUnitsPerInch(extent, pixelsPerInch);
    if (unitsPerInch != pixelsPerInch) FScale = double(unitsPerInch) / pixelsPerInch;
    const int64_t left = Scaled(FScale, frameLeft), top = Scaled(FScale, frameTop);
    const int64_t right = Scaled(FScale, frameRight), bottom = Scaled(FScale, frameBottom);

    // Window extents take effect only in a mapping mode that allows them, so the mode is set
    // before them.
    Emit(std::move(Rec(META_SETMAPMODE).U16(kMapModeAnisotropic)));
    // These values are already scaled, hence I16; L would apply the factor a second time.
    Emit(std::move(Rec(META_SETWINDOWORG).I16(top).I16(left)));
    Emit(std::move(Rec(META_SETWINDOWEXT).I16(bottom - top).I16(right - left)));
    TReferenceDevice device;
    FEnumerator.Enumerate(device, [this](const TEmfRecord& r, THandleTable& table,
                                         TReferenceDevice&) { return Record(r, table); });
    Emit(Rec(META_EOF));

    // The placeable header: key, handle 0, bounding box, units per inch, reserved, and the XOR of
    // those ten words.
    TWmfRecord placeable(0);  // built with the record helper, then stripped of its prefix
    placeable.U32(kWmfPlaceableKey).U16(0).I16(left).I16(top).I16(right).I16(bottom);
    placeable.U16(static_cast<uint16_t>(unitsPerInch)).U32(0);
    // Leaves 20 bytes, the ten words that the checksum covers; the checksum itself completes the
    // 22-byte header.
    QByteArray file = placeable.Take().mid(6);
    uint16_t checksum = 0;
    for (int i = 0; i < 10; ++i) checksum ^= qFromLittleEndian<uint16_t>(file.constData() + 2 * i);
    file.append(char(checksum & 0xFF)).append(char(checksum >> 8));

    // The metafile header: in memory, 9 words, version 3.0, the size in words of everything from
    // here on, the object table's size, the largest record in words, no parameters.
    TWmfRecord header(0);
    header.U16(1).U16(9).U16(0x0300).U32(static_cast<uint32_t>(9 + FRecords.size() / 2));
    // The slot count and largest record are final only after the enumeration and META_EOF, so this
    // header cannot be built earlier.
    header.U16(static_cast<uint16_t>(FSlots.size())).U32(FMaxRecordWords).U16(0);
    file.append(header.Take().mid(6));
    file.append(FRecords);
    return file;
}

}  // namespace

int WmfUnitsPerInch(int64_t extent, int pixelsPerInch) {
    if (extent <= kWmfMaxCoordinate) return pixelsPerInch;
    // Rounding down guarantees the fit: an extent of 50000 at 600 pixels per inch gives 393 units,
    // a scale of 0.655, and the edge lands at 32750. The early return above also keeps an extent
    // of 0 away from this division.
    const int64_t units = kWmfMaxCoordinate * pixelsPerInch / extent;
    // At 600 pixels per inch an extent of 140000 gives 140 units, and 4 * 140 = 560 is below 600,
    // so it raises. A result of 0 units is caught here as well.
    if (units * kWmfMaxScaleDown < pixelsPerInch)
        throw ERangeError(
            QStringLiteral(
                "The picture is too large for a Windows metafile: it reaches %1 pixels from "
                "its origin, and at most %2 fit. Export fewer pages into one file, or each "
                "page into a file of its own.")
                .arg(extent)
                .arg(int64_t(kWmfMaxCoordinate) * kWmfMaxScaleDown));
    return static_cast<int>(units);
}

QByteArray EmfToWmf(QByteArrayView emf) { return TWmfConverter(emf).Convert(); }

}  // namespace klv
