/*
 * Holds an enhanced metafile as its raw bytes, with the pixel size and recording device worked out
 * from its header. Loading goes through SetData, which validates the bytes before Adopt takes them
 * and derives FWidth, FHeight and FDevice. Saving returns the stored bytes or converts them to the
 * older WMF form, and drawing hands the object to MetafilePlayer.
 */
#include "platform/gfx/Metafile.h"

#include "platform/core/ByteCursor.h"
#include "platform/gfx/EmfWriter.h"
#include "platform/gfx/MetafileEnumerator.h"
#include "platform/gfx/MetafilePlayer.h"
#include "platform/gfx/Picture.h"
#include "platform/gfx/Screen.h"
#include "platform/gfx/WmfWriter.h"

#include <algorithm>
#include <cmath>

namespace klv {

namespace {

// The frame's extent in pixels; 0 for an inverted frame, at most 2^24 pixels.
int FramePixels(int64_t extent01mm, double pixelsPer01mm) {
    // Clamped while still a double, because converting an out-of-range double to int is undefined.
    // 5080 units at 96 / 2540 give 192 pixels.
    return static_cast<int>(
        std::clamp(std::round(double(extent01mm) * pixelsPer01mm), 0.0, double(1 << 24)));
}

// Pixels per inch of a recording device, kept within what devices have.
int Resolution(double pixelsPer01mm) {
    return static_cast<int>(std::clamp(std::round(pixelsPer01mm * 2540), 1.0, 100000.0));
}

// TPicture recognises enhanced metafiles by the header record's type and signature.
const bool kRegistered = [] {
    // Runs during static initialisation; kRegistered exists only to trigger it.
    TPicture::RegisterFormat(
        QStringLiteral("TMetafile"),
        [](const QByteArray& head) {
            // 44 bytes cover the type (4), the 36 skipped and the signature (4).
            if (head.size() < 44) return false;
            TByteCursor cursor(head);
            const uint32_t type = cursor.ReadU32();
            cursor.Skip(36);
            return type == EmfType(TEmfRecordType::EMR_HEADER) && cursor.ReadU32() == kEmfSignature;
        },
        [] { return std::make_unique<TMetafile>(); });
    return true;
}();

}  // namespace

TMetafile::TMetafile() : FDevice(TDeviceCaps::Screen(ScreenPixelsPerInch())) {}

void TMetafile::Assign(const TPersistent& source) {
    if (const auto* other = dynamic_cast<const TMetafile*>(&source)) {
        *this = *other;
        return;
    }
    TGraphic::Assign(source);
}

std::unique_ptr<TGraphic> TMetafile::Clone() const { return std::make_unique<TMetafile>(*this); }

void TMetafile::Clear() { *this = TMetafile(); }

// Works back from rounded pixels, so it can differ from the frame: 100 units at 96 per inch become
// 4 pixels, about 106 units.
int TMetafile::MMWidth() const { return FDevice.HorzPixelsTo01mm(FWidth); }

int TMetafile::MMHeight() const { return FDevice.VertPixelsTo01mm(FHeight); }

void TMetafile::SetData(QByteArray emf) {
    if (emf.isEmpty()) {
        Clear();
        return;
    }
    ValidateMetafile(emf);
    Adopt(std::move(emf));
}

void TMetafile::Adopt(QByteArray emf) {
    FHeader = TEmfHeader::Read(emf);
    FData = std::move(emf);
    // A header without a usable resolution is measured at 96 pixels per inch.
    const double pxX = FHeader.PixelsPer01mmX() > 0 ? FHeader.PixelsPer01mmX() : 96 / 2540.0;
    const double pxY = FHeader.PixelsPer01mmY() > 0 ? FHeader.PixelsPer01mmY() : 96 / 2540.0;
    if (FHeader.DevicePixels.width() > 0 && FHeader.DevicePixels.height() > 0)
        FDevice = {FHeader.DevicePixels.width(), FHeader.DevicePixels.height(), Resolution(pxX),
                   Resolution(pxY)};
    // Widened to 64 bits first, since the difference of two extreme 32-bit edges would overflow.
    FWidth = FramePixels(int64_t(FHeader.Frame.right()) - FHeader.Frame.left(), pxX);
    FHeight = FramePixels(int64_t(FHeader.Frame.bottom()) - FHeader.Frame.top(), pxY);
}

void TMetafile::LoadFromBytes(const QByteArray& bytes) {
    try {
        SetData(bytes);
    } catch (const EMetafileError& e) {
        // Gives callers of TGraphic the one exception type its readers promise.
        throw EInvalidGraphic(e.Message());
    }
}

QByteArray TMetafile::SaveToBytes() const {
    QByteArray emf = FData;
    // With no data held, a metafile without drawing records is written at the current size.
    if (emf.isEmpty()) emf = TEmfWriter(FDevice, QString(), QString()).Finish({FWidth, FHeight});
    return FEnhanced ? emf : EmfToWmf(emf);
}

void TMetafile::Draw(TCanvas& canvas, const TRect& rect) const {
    PlayMetafile(canvas, *this, rect);
}

}  // namespace klv
