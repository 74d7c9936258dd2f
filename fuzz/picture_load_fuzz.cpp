// Pictures come from files and blob fields: any bytes must load or raise EInvalidGraphic, and a
// loaded picture must survive the conversions exporters make of it. The picture limit is the
// fuzzing one (FuzzLimits.h).

#include "fuzz/FuzzLimits.h"
#include "platform/gfx/Picture.h"

#include <QByteArray>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool limited = [] {
        klv::fuzz::SetFuzzLimits();
        return true;
    }();
    (void)limited;
    klv::TPicture picture;
    try {
        picture.LoadFromBytes(
            QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
    } catch (const klv::EInvalidGraphic&) {
        return 0;
    }
    if (auto* bitmap = dynamic_cast<const klv::TBitmap*>(picture.Graphic())) {
        bitmap->Dib24();
        if (bitmap->Width() * bitmap->Height() <= 4096) picture.SaveToBytes();
    }
    return 0;
}
