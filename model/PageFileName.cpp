/*
 * Splits the name at its extension dot and puts the numbers in the gap.
 */
#include "model/PageFileName.h"

#include <algorithm>

namespace klv {

QString PageNumberedFileName(const QString& fileName, int page, int bar) {
    const qsizetype nameStart =
        std::max(fileName.lastIndexOf(QLatin1Char('/')), fileName.lastIndexOf(QLatin1Char('\\'))) +
        1;
    qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
    // In "a.b/list" the dot (1) precedes nameStart (4), giving "a.b/list0_0".
    if (dot < nameStart) dot = fileName.size();
    return fileName.left(dot) + QStringLiteral("%1_%2").arg(page).arg(bar) + fileName.mid(dot);
}

}  // namespace klv
