/*
 * Turns a text record of a metafile into position, extent and characters, picking the rectangle by
 * record type, and tells whether such text is blank.
 */
#include "export/EmfTextRun.h"

#include "platform/gfx/EmfRecords.h"

namespace klv {

std::optional<TTextRun> ReadTextRun(const TEmfRecord& record) {
    if (!TEmfTextRecord::IsText(record.Type())) return std::nullopt;
    const TEmfTextRecord text(record);
    TTextRun run;
    if (record.Type() == EmfType(TEmfRecordType::EMR_SMALLTEXTOUT)) {
        const QPoint reference = text.Reference();
        const QRect rect = text.StoresRect() ? text.Rect() : QRect(reference, reference);
        run.X = reference.x();
        run.Y = reference.y();
        run.Right = rect.right();
        run.Bottom = rect.bottom();
    } else {
        const QRect bounds = text.Bounds();
        // Widened to 64 bits before the step outwards, so a bound at the limit of int can't
        // overflow. Bounds from 10 to 50 give 9 and 51.
        run.X = int64_t(bounds.left()) - 1;
        run.Y = int64_t(bounds.top()) - 1;
        run.Right = int64_t(bounds.right()) + 1;
        run.Bottom = int64_t(bounds.bottom()) + 1;
    }
    if ((text.Options() & kEtoGlyphIndex) == 0) run.Text = text.Text();
    return run;
}

// An empty string counts as blank; a no-break space (code 160) doesn't.
bool IsBlankText(const QString& text) {
    for (QChar c : text)
        if (c.unicode() > 32) return false;
    return true;
}

}  // namespace klv
