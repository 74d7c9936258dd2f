// Rich text comes from files and blob fields: any bytes must read without a fault, and whatever
// was read must lay out in a small rectangle (bounded work, no fault) as a rich-text control would.

#include "platform/gfx/RichTextLayout.h"
#include "platform/gfx/RtfReader.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArrayView bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const klv::TRichTextDocument doc = klv::ReadRtf(bytes);
    klv::LayoutRichText(doc, klv::TRect{0, 0, 200, 300}, 96);
    return 0;
}
