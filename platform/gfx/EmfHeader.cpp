/*
 * Reads and writes the header record of an enhanced metafile and derives the recording device's
 * pixel density from it. Read checks type, size and signature before it trusts the remaining
 * fields, then splits the description into its two texts. Write emits the fields in the order of
 * the offsets Read uses, with the description directly behind them. SetDevice fills the three
 * device sizes together, and the PixelsPer01mm methods later choose between micrometres and
 * millimetres.
 */
#include "platform/gfx/EmfHeader.h"

#include "platform/gfx/EmfRecord.h"
#include "platform/gfx/EmfRecords.h"

#include <QStringList>

namespace klv {

namespace {

constexpr uint32_t kBaseHeaderSize = 88;

// Micrometres win because millimetres are rounded: 1080 pixels at 96 per inch are 285750 um, or
// 0.037795 pixels per 0.01 mm, but 286 mm would give 0.037762.
double PixelsPer01mm(int pixels, int micrometers, int millimeters) {
    if (micrometers > 0) return pixels * 10.0 / micrometers;
    return millimeters > 0 ? pixels / (millimeters * 100.0) : 0.0;
}

QSize ReadSize(const TEmfRecord& r, uint32_t at) { return {r.I32(at), r.I32(at + 4)}; }

}  // namespace

TEmfHeader TEmfHeader::Read(QByteArrayView data) {
    if (data.size() < kBaseHeaderSize)
        throw EMetafileError(
            QStringLiteral("file of %1 bytes is too short for a header").arg(data.size()), 0, 0);
    // The record's length is stored inside it, so an 8-byte view reads type and size first; the
    // full view r is made once the size is known to fit the data.
    TEmfRecord probe(data.first(8), 0);
    const uint32_t size = probe.U32(4);
    if (probe.Type() != EmfType(TEmfRecordType::EMR_HEADER))
        throw EMetafileError(QStringLiteral("first record is not a header"), 0, probe.Type());
    if (size < kBaseHeaderSize || size % 4 || size > data.size())
        throw EMetafileError(QStringLiteral("header size %1 is invalid").arg(size), 0,
                             probe.Type());
    const TEmfRecord r(data.first(size), 0);
    if (r.U32(40) != kEmfSignature) r.Fail(QStringLiteral("signature is not \" EMF\""));
    TEmfHeader h;
    h.Bounds = r.RectL(8);
    h.Frame = r.RectL(24);
    h.Bytes = r.U32(48);
    h.Records = r.U32(52);
    h.Handles = r.U16(56);
    const uint32_t descriptionChars = r.U32(60);
    const uint32_t descriptionOffset = r.U32(64);
    h.PalEntries = r.U32(68);
    h.DevicePixels = ReadSize(r, 72);
    h.DeviceMillimeters = ReadSize(r, 80);
    // A description that starts below kEmfHeaderSize would overlap the micrometre field, so those
    // bytes are not read as a size. DeviceMicrometers then stays empty and the density falls back
    // to millimetres.
    if (size >= kEmfHeaderSize && (descriptionOffset == 0 || descriptionOffset >= kEmfHeaderSize))
        h.DeviceMicrometers = ReadSize(r, 100);
    if (h.Handles == 0) r.Fail(QStringLiteral("handle count 0 (entry 0 is reserved)"));
    if (descriptionChars > 0) {
        // Stored text such as "app", NUL, "title", NUL, NUL splits into the two names plus empty
        // parts; value() gives an empty string when a part is absent.
        const QStringList parts = r.Utf16(descriptionOffset, descriptionChars).split(QChar(0));
        h.Creator = parts.value(0);
        h.Description = parts.value(1);
    }
    return h;
}

QByteArray TEmfHeader::Write() const {
    TEmfRecordBuilder b(EmfType(TEmfRecordType::EMR_HEADER));
    // The stored length includes the separator and both closing NULs: "AB" and "C" make 2 + 1 + 1
    // + 2 = 6 characters. Without either text, length and offset are both 0.
    QString text;
    if (!Creator.isEmpty() || !Description.isEmpty())
        text = Creator + QChar(0) + Description + QChar(0) + QChar(0);
    b.RectL(Bounds).RectL(Frame).U32(kEmfSignature).U32(kEmfVersion).U32(Bytes).U32(Records);
    b.U16(Handles).U16(0);
    b.U32(static_cast<uint32_t>(text.size()))
        .U32(text.isEmpty() ? 0 : kEmfHeaderSize)
        .U32(PalEntries);
    b.I32(DevicePixels.width()).I32(DevicePixels.height());
    b.I32(DeviceMillimeters.width()).I32(DeviceMillimeters.height());
    b.U32(0).U32(0).U32(0);  // no pixel format, no OpenGL records
    b.I32(DeviceMicrometers.width()).I32(DeviceMicrometers.height());
    b.Utf16(text);
    return b.Take();
}

// The default device, 1920 x 1080 at 96 per inch, gives 508000 x 285750 um and 508 x 286 mm.
void TEmfHeader::SetDevice(const TDeviceCaps& device) {
    DevicePixels = {device.HorzRes, device.VertRes};
    DeviceMillimeters = {device.HorzSizeMm(), device.VertSizeMm()};
    DeviceMicrometers = {static_cast<int>(device.HorzSizeUm()),
                         static_cast<int>(device.VertSizeUm())};
}

double TEmfHeader::PixelsPer01mmX() const {
    return PixelsPer01mm(DevicePixels.width(), DeviceMicrometers.width(),
                         DeviceMillimeters.width());
}

double TEmfHeader::PixelsPer01mmY() const {
    return PixelsPer01mm(DevicePixels.height(), DeviceMicrometers.height(),
                         DeviceMillimeters.height());
}

}  // namespace klv
