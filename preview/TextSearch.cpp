/*
 * Plays a page's metafile records through a callback, reads the text runs among them and collects
 * the rectangles of those that match. Each run is compared on its own, so text split over two
 * records is not found as one.
 */
#include "preview/TextSearch.h"

#include "export/EmfTextRun.h"
#include "platform/gfx/Metafile.h"
#include "platform/gfx/MetafileEnumerator.h"
#include "platform/gfx/MetafileError.h"

namespace klv {

// Here s is the text sought and t the text searched: "tot" matches "Total" at the beginning once
// both are folded. An empty s matches any t except in fmExact.
bool TextMatches(const QString& s, const QString& t, bool caseSensitive, TFindMode mode) {
    const QString a = caseSensitive ? s : s.toCaseFolded();
    const QString b = caseSensitive ? t : t.toCaseFolded();
    switch (mode) {
    case TFindMode::fmBeginning: return b.startsWith(a);
    case TFindMode::fmExact: return a == b;
    case TFindMode::fmAnywhere: return b.contains(a);
    }
    return false;
}

std::vector<TRect> FindTextOnPage(const TMetafile& page, const QString& s, bool caseSensitive,
                                  TFindMode mode) {
    std::vector<TRect> found;
    TReferenceDevice device;
    try {
        EnumerateMetafile(
            page, device, [&](const TEmfRecord& record, THandleTable&, TReferenceDevice&) {
                const std::optional<TTextRun> run = ReadTextRun(record);
                // Trimming serves the blank test alone; " Total" keeps its blank and does not
                // begin with "Total".
                if (run && !run->Text.trimmed().isEmpty() &&
                    TextMatches(s, run->Text, caseSensitive, mode))
                    found.push_back(
                        TRect{int(run->X), int(run->Y), int(run->Right), int(run->Bottom)});
                return true;
            });
    } catch (const EMetafileError&) {
        // A damaged page is searched as far as it can be read.
    }
    return found;
}

}  // namespace klv
