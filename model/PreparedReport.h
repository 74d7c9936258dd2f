#pragma once
// Prepared-report files (.qdx): the generated pages of a printable component with their
// recorded drawings, to be previewed, printed or exported later without the data.
//
// Layout (integers 32-bit little-endian, text fields as in ReportFile.h):
//   text "KLVP" + banner | text of 100 blanks (reserved) | Author | Keywords | Subject | Title
//   int32 NumPages | int32 NumBars (of the whole report)
//   page records in page order, within a page in bar order:
//     int32 intNumPage, intNumBar (0-based), PageWidth, PageHeight, OffsetLeft, OffsetRight,
//     OffsetTop, OffsetBottom (screen pixels), then the page's EMF file, whose header gives its
//     size.
// A file may hold fewer records than NumPages x NumBars (bars of different lengths, page lists,
// separate pages): a reader stops cleanly where the stream ends on a record boundary.

#include "model/PageInfo.h"
#include "platform/core/ByteCursor.h"

#include <QByteArray>
#include <QIODevice>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

namespace klv {

class TKvPrintBaseComponent;

// A parsed prepared report.
struct TPreparedReport {
    QString Author, Keywords, Subject, Title;
    int32_t NumPages = 0;
    int32_t NumBars = 0;
    std::vector<std::unique_ptr<TPageInfo>> Pages;
};

// Header fields and one page record, as written into the file.
void WritePreparedHeader(QByteArray& out, const QString& author, const QString& keywords,
                         const QString& subject, const QString& title, int32_t numPages,
                         int32_t numBars);
void WritePageRecord(QByteArray& out, const TPageInfo& page);
// Parses a whole file. EReadError names what is wrong and where: text lengths, counts, page and
// bar indexes outside the header's counts, EMF sizes beyond the data, malformed drawings, a
// record cut short. With `owner`, the array the cursor reads, the pages' drawings share its
// storage instead of copying it.
TPreparedReport ReadPreparedReport(TByteCursor& cursor, const QByteArray* owner = nullptr);

// The whole page store as file bytes. Prepares the component first when it is not prepared
// (PrepareReport, without printer and dialog handling); empty when it still is not.
QByteArray SavePreparedReportToBytes(TKvPrintBaseComponent& component);
void SavePreparedReportToStream(TKvPrintBaseComponent& component, QIODevice& stream);
void SavePreparedReport(TKvPrintBaseComponent& component, const QString& fileName);
// Writes the pages whose 1-based number (as decimal text) is in `pageList` (all pages when
// nullptr) to `fileName`, or each page and bar to its own file (PageNumberedFileName, numbers
// before the extension). Pairs of page and bar without a stored page are skipped. Every file is
// written through a temporary file renamed into place; nothing is written when no page is chosen.
void SavePreparedPages(TKvPrintBaseComponent& component, const QString& fileName,
                       bool IsSeparatePages, const QStringList* pageList = nullptr);

// Replace the page store (and the four document properties) with the file's pages. On any
// error the component keeps its previous pages and properties.
void LoadPreparedReportFromBytes(TKvPrintBaseComponent& component, const QByteArray& bytes,
                                 const QString& what = QStringLiteral("prepared report"));
void LoadPreparedReportFromStream(TKvPrintBaseComponent& component, QIODevice& stream);
void LoadPreparedReport(TKvPrintBaseComponent& component, const QString& fileName);

}  // namespace klv
