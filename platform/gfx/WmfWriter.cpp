#include "platform/gfx/WmfWriter.h"

#include "platform/gfx/EmfRecords.h"
#include "platform/gfx/EmfTextRecord.h"
#include "platform/gfx/MetafileEnumerator.h"

#include <QtEndian>
#include <algorithm>
#include <cmath>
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
constexpr uint32_t kEtoOpaqueOrClipped = 0x0006;

int16_t Clamp16(int64_t v) { return static_cast<int16_t>(std::clamp<int64_t>(v, -32768, 32767)); }

class TWmfRecord {
public:
    explicit TWmfRecord(uint16_t function) { U32(0).U16(function); }
    TWmfRecord& U16(uint16_t v) {
        char b[2];
        qToLittleEndian(v, b);
        FBytes.append(b, 2);
        return *this;
    }
    TWmfRecord& I16(int64_t v) { return U16(static_cast<uint16_t>(Clamp16(v))); }
    TWmfRecord& U32(uint32_t v) { return U16(uint16_t(v & 0xFFFF)).U16(uint16_t(v >> 16)); }
    TWmfRecord& Bytes(QByteArrayView bytes) {
        FBytes.append(bytes.data(), bytes.size());
        if (FBytes.size() % 2)
            FBytes.append('\0');
        return *this;
    }
    // Box parameters in the order 16-bit records store them: bottom, right, top, left.
    TWmfRecord& Box(const TEmfRecord& r, uint32_t at) { return I16(r.I32(at + 12)).I16(r.I32(at + 8)).I16(r.I32(at + 4)).I16(r.I32(at)); }
    QByteArray Take() {
        qToLittleEndian(static_cast<uint32_t>(FBytes.size() / 2), FBytes.data());
        return std::move(FBytes);
    }

private:
    QByteArray FBytes;
};

class TWmfConverter {
public:
    explicit TWmfConverter(QByteArrayView emf) : FEnumerator(emf) {}
    QByteArray Convert();

private:
    bool Record(const TEmfRecord& r, const THandleTable& table);
    void Emit(TWmfRecord&& record);
    uint16_t AllocateSlot();
    void CreateObject(const TEmfObject& object);
    void Select(const TEmfRecord& r, const THandleTable& table);
    void Delete(uint32_t index);
    void Poly(const TEmfRecord& r, uint16_t function, bool small);
    void Text(const TEmfRecord& r);
    void Dib(const TEmfRecord& r, int32_t xDest, int32_t yDest, int32_t cxDest, int32_t cyDest, int32_t xSrc,
             int32_t ySrc, int32_t cxSrc, int32_t cySrc, uint32_t rop, uint32_t infoAt, uint32_t bitsAt);

    TMetafileEnumerator FEnumerator;
    QByteArray FRecords;
    uint32_t FMaxRecordWords = 0;
    std::vector<bool> FSlots;
    std::map<uint32_t, uint16_t> FSlotOfHandle;  // EMF index (stock ones with the high bit) -> slot
};

uint16_t TWmfConverter::AllocateSlot() {
    const auto free = std::find(FSlots.begin(), FSlots.end(), false);
    const auto slot = static_cast<uint16_t>(free - FSlots.begin());
    if (free == FSlots.end())
        FSlots.push_back(true);
    else
        *free = true;
    return slot;
}

void TWmfConverter::Emit(TWmfRecord&& record) {
    const QByteArray bytes = record.Take();
    FMaxRecordWords = std::max<uint32_t>(FMaxRecordWords, static_cast<uint32_t>(bytes.size() / 2));
    FRecords.append(bytes);
}

void TWmfConverter::CreateObject(const TEmfObject& o) {
    switch (o.Kind) {
    case TEmfObjectKind::okPen: {
        TWmfRecord r(META_CREATEPENINDIRECT);
        Emit(std::move(r.U16(uint16_t(o.Pen.lopnStyle)).I16(o.Pen.lopnWidth).I16(0).U32(o.Pen.lopnColor)));
        return;
    }
    case TEmfObjectKind::okBrush: {
        TWmfRecord r(META_CREATEBRUSHINDIRECT);
        Emit(std::move(r.U16(uint16_t(o.Brush.lbStyle)).U32(o.Brush.lbColor).U16(uint16_t(o.Brush.lbHatch))));
        return;
    }
    case TEmfObjectKind::okFont: {
        const TLogFont& f = o.Font;
        TWmfRecord r(META_CREATEFONTINDIRECT);
        r.I16(f.lfHeight).I16(f.lfWidth).I16(f.lfEscapement).I16(f.lfOrientation).I16(f.lfWeight);
        r.U16(uint16_t(f.lfItalic | f.lfUnderline << 8)).U16(uint16_t(f.lfStrikeOut | f.lfCharSet << 8));
        r.U16(uint16_t(f.lfOutPrecision | f.lfClipPrecision << 8)).U16(uint16_t(f.lfQuality | f.lfPitchAndFamily << 8));
        QByteArray face = f.lfFaceName.left(31).toLatin1();
        face.resize(32, '\0');
        Emit(std::move(r.Bytes(face)));
        return;
    }
    case TEmfObjectKind::okNone:
    case TEmfObjectKind::okOther: return;
    }
}

void TWmfConverter::Select(const TEmfRecord& r, const THandleTable& table) {
    const uint32_t index = r.U32(8);
    auto it = FSlotOfHandle.find(index);
    if (it == FSlotOfHandle.end()) {
        // A stock object: made once, on its first selection, and kept to the end.
        const TEmfObject* object = (index & kEmfStockObjectFlag) ? table.Object(index) : nullptr;
        if (!object || object->Kind == TEmfObjectKind::okOther)
            return;
        CreateObject(*object);
        it = FSlotOfHandle.emplace(index, AllocateSlot()).first;
    }
    Emit(std::move(TWmfRecord(META_SELECTOBJECT).U16(it->second)));
}

void TWmfConverter::Delete(uint32_t index) {
    const auto it = FSlotOfHandle.find(index);
    if (it == FSlotOfHandle.end() || (index & kEmfStockObjectFlag))
        return;
    Emit(std::move(TWmfRecord(META_DELETEOBJECT).U16(it->second)));
    FSlots[it->second] = false;
    FSlotOfHandle.erase(it);
}

void TWmfConverter::Poly(const TEmfRecord& r, uint16_t function, bool small) {
    const uint32_t count = r.U32(24);
    const uint32_t pointSize = small ? 4 : 8;
    r.Span(28, uint64_t(count) * pointSize);  // checks the whole array before reading it
    TWmfRecord w(function);
    w.U16(static_cast<uint16_t>(std::min<uint32_t>(count, 0xFFFF)));
    for (uint32_t i = 0; i < count && i < 0xFFFF; ++i) {
        const uint32_t at = 28 + i * pointSize;
        if (small)
            w.I16(r.I16(at)).I16(r.I16(at + 2));
        else
            w.I16(r.I32(at)).I16(r.I32(at + 4));
    }
    Emit(std::move(w));
}

void TWmfConverter::Text(const TEmfRecord& r) {
    const TEmfTextRecord record(r);
    const QPoint ref = record.Reference();
    const uint32_t chars = record.Chars();
    const uint32_t options = record.Options();
    const QString text = record.Text();
    QByteArray bytes(text.size(), '?');
    for (qsizetype i = 0; i < text.size(); ++i)
        if (text[i].unicode() < 256)
            bytes[i] = static_cast<char>(text[i].unicode());
    TWmfRecord w(META_EXTTEXTOUT);
    w.I16(ref.y()).I16(ref.x()).U16(static_cast<uint16_t>(std::min<uint32_t>(chars, 0x7FFF)));
    w.U16(static_cast<uint16_t>(options & kEtoOpaqueOrClipped));
    if (options & kEtoOpaqueOrClipped) {
        const QRect rect = record.Rect();
        w.I16(rect.left()).I16(rect.top()).I16(int64_t(rect.right()) + 1).I16(int64_t(rect.bottom()) + 1);
    }
    w.Bytes(bytes.left(0x7FFF));
    const std::vector<int32_t> spacing = record.Spacing();
    for (size_t i = 0; i < spacing.size() && i < 0x7FFF; ++i)
        w.I16(spacing[i]);
    Emit(std::move(w));
}

void TWmfConverter::Dib(const TEmfRecord& r, int32_t xDest, int32_t yDest, int32_t cxDest, int32_t cyDest,
                        int32_t xSrc, int32_t ySrc, int32_t cxSrc, int32_t cySrc, uint32_t rop, uint32_t infoAt,
                        uint32_t bitsAt) {
    const uint32_t infoSize = r.U32(infoAt + 4);
    const uint32_t bitsSize = r.U32(bitsAt + 4);
    if (infoSize == 0) {
        TWmfRecord w(META_PATBLT);
        Emit(std::move(w.U32(rop).I16(cyDest).I16(cxDest).I16(yDest).I16(xDest)));
        return;
    }
    TWmfRecord w(META_STRETCHDIB);
    w.U32(rop).U16(0).I16(cySrc).I16(cxSrc).I16(ySrc).I16(xSrc).I16(cyDest).I16(cxDest).I16(yDest).I16(xDest);
    w.Bytes(r.Span(r.U32(infoAt), infoSize)).Bytes(r.Span(r.U32(bitsAt), bitsSize));
    Emit(std::move(w));
}

bool TWmfConverter::Record(const TEmfRecord& r, const THandleTable& table) {
    using T = TEmfRecordType;
    const TEmfRecordInfo* info = EmfRecordInfo(r.Type());
    if (info && info->Role == TEmfObjectRole::orCreate) {
        const uint32_t index = r.U32(8);
        Delete(index);  // a create over a live index replaces that object
        if (const TEmfObject* object = table.Object(index); object && object->Kind != TEmfObjectKind::okOther) {
            CreateObject(*object);
            FSlotOfHandle[index] = AllocateSlot();
        }
        return true;
    }
    switch (static_cast<T>(r.Type())) {
    case T::EMR_SELECTOBJECT: Select(r, table); break;
    case T::EMR_DELETEOBJECT: Delete(r.U32(8)); break;
    case T::EMR_SETBKMODE: Emit(std::move(TWmfRecord(META_SETBKMODE).U16(uint16_t(r.U32(8))).U16(0))); break;
    case T::EMR_SETTEXTALIGN: Emit(std::move(TWmfRecord(META_SETTEXTALIGN).U16(uint16_t(r.U32(8))).U16(0))); break;
    case T::EMR_SETBKCOLOR: Emit(std::move(TWmfRecord(META_SETBKCOLOR).U32(r.U32(8)))); break;
    case T::EMR_SETTEXTCOLOR: Emit(std::move(TWmfRecord(META_SETTEXTCOLOR).U32(r.U32(8)))); break;
    case T::EMR_MOVETOEX: Emit(std::move(TWmfRecord(META_MOVETO).I16(r.I32(12)).I16(r.I32(8)))); break;
    case T::EMR_LINETO: Emit(std::move(TWmfRecord(META_LINETO).I16(r.I32(12)).I16(r.I32(8)))); break;
    case T::EMR_POLYLINE16: Poly(r, META_POLYLINE, true); break;
    case T::EMR_POLYLINE: Poly(r, META_POLYLINE, false); break;
    case T::EMR_POLYGON16: Poly(r, META_POLYGON, true); break;
    case T::EMR_POLYGON: Poly(r, META_POLYGON, false); break;
    case T::EMR_RECTANGLE: Emit(std::move(TWmfRecord(META_RECTANGLE).Box(r, 8))); break;
    case T::EMR_ELLIPSE: Emit(std::move(TWmfRecord(META_ELLIPSE).Box(r, 8))); break;
    case T::EMR_INTERSECTCLIPRECT: Emit(std::move(TWmfRecord(META_INTERSECTCLIPRECT).Box(r, 8))); break;
    case T::EMR_ROUNDRECT: Emit(std::move(TWmfRecord(META_ROUNDRECT).I16(r.I32(28)).I16(r.I32(24)).Box(r, 8))); break;
    case T::EMR_SAVEDC: Emit(TWmfRecord(META_SAVEDC)); break;
    case T::EMR_RESTOREDC: Emit(std::move(TWmfRecord(META_RESTOREDC).I16(r.I32(8)))); break;
    case T::EMR_EXTTEXTOUTW: Text(r); break;
    case T::EMR_STRETCHDIBITS:
        Dib(r, r.I32(24), r.I32(28), r.I32(72), r.I32(76), r.I32(32), r.I32(36), r.I32(40), r.I32(44), r.U32(68), 48, 56);
        break;
    case T::EMR_BITBLT:
        Dib(r, r.I32(24), r.I32(28), r.I32(32), r.I32(36), r.I32(44), r.I32(48), r.I32(32), r.I32(36), r.U32(40), 84, 92);
        break;
    default: break;
    }
    return true;
}

QByteArray TWmfConverter::Convert() {
    const TEmfHeader& h = FEnumerator.Header();
    const double pxX = h.PixelsPer01mmX() > 0 ? h.PixelsPer01mmX() : 96 / 2540.0;
    const double pxY = h.PixelsPer01mmY() > 0 ? h.PixelsPer01mmY() : 96 / 2540.0;
    const int64_t left = std::llround(h.Frame.left() * pxX);
    const int64_t top = std::llround(h.Frame.top() * pxY);
    const int64_t right = std::llround(h.Frame.right() * pxX);
    const int64_t bottom = std::llround(h.Frame.bottom() * pxY);

    Emit(std::move(TWmfRecord(META_SETMAPMODE).U16(kMapModeAnisotropic)));
    Emit(std::move(TWmfRecord(META_SETWINDOWORG).I16(top).I16(left)));
    Emit(std::move(TWmfRecord(META_SETWINDOWEXT).I16(bottom - top).I16(right - left)));
    TReferenceDevice device;
    FEnumerator.Enumerate(device, [this](const TEmfRecord& r, THandleTable& table, TReferenceDevice&) {
        return Record(r, table);
    });
    Emit(TWmfRecord(META_EOF));

    TWmfRecord placeable(0);  // built with the record helper, then stripped of its prefix
    placeable.U32(kWmfPlaceableKey).U16(0).I16(left).I16(top).I16(right).I16(bottom);
    placeable.U16(static_cast<uint16_t>(std::clamp<long>(std::lround(pxX * 2540), 1, 0xFFFF))).U32(0);
    QByteArray file = placeable.Take().mid(6);
    uint16_t checksum = 0;
    for (int i = 0; i < 10; ++i)
        checksum ^= qFromLittleEndian<uint16_t>(file.constData() + 2 * i);
    file.append(char(checksum & 0xFF)).append(char(checksum >> 8));

    TWmfRecord header(0);
    header.U16(1).U16(9).U16(0x0300).U32(static_cast<uint32_t>(9 + FRecords.size() / 2));
    header.U16(static_cast<uint16_t>(std::max<size_t>(FSlots.size(), 1))).U32(FMaxRecordWords).U16(0);
    file.append(header.Take().mid(6));
    file.append(FRecords);
    return file;
}

}  // namespace

QByteArray EmfToWmf(QByteArrayView emf) { return TWmfConverter(emf).Convert(); }

}  // namespace klv
