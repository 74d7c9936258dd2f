#pragma once
// File names of separately saved pages: "list.qdx" becomes "list0_0.qdx" for page 0, bar 0.

#include <QString>

namespace klv {

// Which "." of the file-name part the page and bar numbers go before. Prepared reports use the
// first (so "list.tar.qdx" gives "list0_0.tar.qdx"), exports the last, the extension proper.
enum class TPageNumberPlace { BeforeFirstDot, BeforeLastDot };

// `fileName` with page, "_" and bar (both 0-based) inserted into its file-name part, or appended
// when that part has no "."; the folder part ("/" or "\" separated) is never changed.
QString PageNumberedFileName(const QString& fileName, int page, int bar, TPageNumberPlace place);

}  // namespace klv
