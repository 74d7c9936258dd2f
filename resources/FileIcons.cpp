/*
 * Maps a file name to a small handle by its extension, and a handle back to compiled-in picture
 * lines. Both directions use the same table, so a handle is valid for whatever order the rows have
 * in this build.
 */
#include "resources/FileIcons.h"

#include <iterator>

namespace klv {
namespace {

#include "resources/icons/bmp.xpm"
#include "resources/icons/csv.xpm"
#include "resources/icons/emf.xpm"
#include "resources/icons/html.xpm"
#include "resources/icons/pdf.xpm"
#include "resources/icons/rtf.xpm"
#include "resources/icons/tiff.xpm"
#include "resources/icons/txt.xpm"
#include "resources/icons/wk1.xpm"
#include "resources/icons/wmf.xpm"
#include "resources/icons/wq1.xpm"
#include "resources/icons/xls.xpm"
#include "resources/icons/xml.xpm"

struct TFileIcon {
    const char* Extension;  // upper case, without the dot
    const char* const* Xpm;
};

// The row position decides the handle: "TXT" gives 1 and "PDF" 13. "HTML" and "HTM" have handles 6
// and 7 but share one picture. Inserting a row shifts the handles after it.
const TFileIcon kFileIcons[] = {
    {"TXT", txt_xpm},   {"CSV", csv_xpm},  {"EMF", emf_xpm}, {"WMF", wmf_xpm},   {"BMP", bmp_xpm},
    {"HTML", html_xpm}, {"HTM", html_xpm}, {"XML", xml_xpm}, {"XLS", xls_xpm},   {"WK1", wk1_xpm},
    {"WQ1", wq1_xpm},   {"RTF", rtf_xpm},  {"PDF", pdf_xpm}, {"TIFF", tiff_xpm}, {"TIF", tiff_xpm},
};

}  // namespace

uint32_t FileTypeIcon(const QString& fileName) {
    const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
    if (dot < 0) return 0;
    // A name ending in a dot gives an empty extension, which matches no row.
    const QStringView extension = QStringView(fileName).mid(dot + 1);
    for (size_t i = 0; i < std::size(kFileIcons); ++i)
        if (extension.compare(QLatin1String(kFileIcons[i].Extension), Qt::CaseInsensitive) == 0)
            return static_cast<uint32_t>(i + 1);
    return 0;
}

const char* const* FileIconXpm(uint32_t hIcon) {
    return hIcon >= 1 && hIcon <= std::size(kFileIcons) ? kFileIcons[hIcon - 1].Xpm : nullptr;
}

}  // namespace klv
