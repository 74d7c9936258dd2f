#pragma once
// File names of separately saved pages: "list.qdx" becomes "list0_0.qdx" for page 0, bar 0.
// Prepared reports and exports name their files by the same rule.

#include <QString>

namespace klv {

// `fileName` with page, "_" and bar (both 0-based) inserted before the last "." of its
// file-name part, the extension ("a.tar.pdf" -> "a.tar0_0.pdf"), or appended when that part
// has no "."; the folder part ("/" or "\" separated) is never changed.
QString PageNumberedFileName(const QString& fileName, int page, int bar);

}  // namespace klv
