#pragma once
// The text search of the preview: which text records of a page match the text to find.

#include "platform/gfx/Rect.h"

#include <QString>
#include <vector>

namespace klv {

class TMetafile;

// The find dialog's modes, in its list's order.
enum class TFindMode { fmBeginning, fmExact, fmAnywhere };

// Whether the record text t matches s: t begins with s, equals it, or contains it; without
// caseSensitive both are compared case-folded by the locale's rules.
bool TextMatches(const QString& s, const QString& t, bool caseSensitive, TFindMode mode);

// The rectangles (record bounds grown by 1, page units) of the page's text records whose text
// matches; records of blanks only are skipped, the others are matched as recorded. A malformed
// record ends the search with what was found before it.
std::vector<TRect> FindTextOnPage(const TMetafile& page, const QString& s, bool caseSensitive,
                                  TFindMode mode);

}  // namespace klv
