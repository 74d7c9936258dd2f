#include "export/EmfTextRun.h"

#include "platform/core/CodePage.h"
#include "platform/gfx/EmfRecords.h"

namespace klv {
namespace {

// EXTTEXTOUTA/W: bounds at 8, the EMRTEXT at 36 (reference point, nChars at 44, offString at
// 48, options at 52).
TTextRun ReadExtTextOut(const TEmfRecord& record, bool wide) {
    TTextRun run;
    run.X = int64_t(record.I32(8)) - 1;
    run.Y = int64_t(record.I32(12)) - 1;
    run.Right = int64_t(record.I32(16)) + 1;
    run.Bottom = int64_t(record.I32(20)) + 1;
    const uint32_t count = record.U32(44);
    const uint32_t at = record.U32(48);
    if ((record.U32(52) & kEtoGlyphIndex) != 0)
        return run;
    run.Text = wide ? record.Utf16(at, count) : FromAnsi(record.Span(at, count));
    return run;
}

// SMALLTEXTOUT: reference point at 8, cChars at 16, options at 20; the clip rectangle at 36
// unless ETO_NO_RECT, then the characters.
TTextRun ReadSmallTextOut(const TEmfRecord& record) {
    TTextRun run;
    run.X = run.Right = record.I32(8);
    run.Y = run.Bottom = record.I32(12);
    const uint32_t count = record.U32(16);
    const uint32_t options = record.U32(20);
    const bool hasRect = (options & kEtoNoRect) == 0;
    if (hasRect) {
        run.Right = record.I32(44);
        run.Bottom = record.I32(48);
    }
    if ((options & kEtoGlyphIndex) != 0)
        return run;
    const uint32_t at = hasRect ? 52 : 36;
    run.Text = (options & kEtoSmallChars) != 0 ? QString::fromLatin1(record.Span(at, count)) : record.Utf16(at, count);
    return run;
}

}  // namespace

std::optional<TTextRun> ReadTextRun(const TEmfRecord& record) {
    switch (static_cast<TEmfRecordType>(record.Type())) {
    case TEmfRecordType::EMR_EXTTEXTOUTA: return ReadExtTextOut(record, false);
    case TEmfRecordType::EMR_EXTTEXTOUTW: return ReadExtTextOut(record, true);
    case TEmfRecordType::EMR_SMALLTEXTOUT: return ReadSmallTextOut(record);
    default: return std::nullopt;
    }
}

bool IsBlankText(const QString& text) {
    for (QChar c : text)
        if (c.unicode() > 32)
            return false;
    return true;
}

}  // namespace klv
