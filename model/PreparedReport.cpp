#include "model/PreparedReport.h"

#include "model/PageFileName.h"
#include "model/PrintBaseComponent.h"
#include "model/ReportFile.h"
#include "platform/core/FileIO.h"
#include "platform/gfx/MetafileError.h"

#include <QSaveFile>
#include <QSet>
#include <QtEndian>

#include <optional>

namespace klv {

namespace {

const QString kSignature = QStringLiteral("KLVP");
constexpr int kReservedBlanks = 100;
constexpr qsizetype kPageFieldsSize = 8 * 4;
constexpr qsizetype kEmfSizeOffset = 48;  // nBytes of the EMR_HEADER record
constexpr qsizetype kEmfMinHeader = 88;   // the smallest EMR_HEADER
constexpr uint32_t kEmrHeader = 1;
// The largest page side a prepared report may state: far beyond any paper at any printer
// resolution, and small enough that sums and products of page sizes stay inside 64 bits.
constexpr int32_t kMaxPageSide = 100000;  // pixels
// The most page slots (pages times bars) the stored pages may span. Pages are walked by page and
// bar index, so a few records with huge indexes would cost hours of walking empty slots; 2^20
// slots hold a million pages of one bar, or 10,000 pages of 100 bars.
constexpr int64_t kMaxPageSlots = int64_t(1) << 20;

void AppendI32(QByteArray& out, int32_t value) {
    char bytes[4];
    qToLittleEndian(value, bytes);
    out.append(bytes, 4);
}

QByteArray PageDrawing(const TPageInfo& page) {
    return page.Data().Empty() ? page.Data().SaveToBytes() : page.Data().Data();
}

// `bytes` as an array: one that shares the storage of `owner` when `bytes` lie inside it (a file
// read once hands its pages out without copying them), else a copy. The shared array keeps the
// owner's storage alive and, like any shared array, copies itself before a change.
QByteArray SharedBytes(QByteArrayView bytes, const QByteArray* owner) {
    if (!owner || bytes.isEmpty()) return bytes.toByteArray();
    QByteArray::DataPointer& whole = const_cast<QByteArray*>(owner)->data_ptr();
    char* const begin = whole.data();
    const bool inside = bytes.data() >= begin && bytes.data() + bytes.size() <= begin + whole.size;
    // Without a header the owner holds raw data it does not own: nothing to share.
    if (!inside || !whole.d_ptr()) return bytes.toByteArray();
    whole.d_ptr()->ref();
    return QByteArray(
        QByteArray::DataPointer(whole.d_ptr(), begin + (bytes.data() - begin), bytes.size()));
}

// Reads one EMF file whose header states its size (see SharedBytes for `owner`).
QByteArray ReadEmf(TByteCursor& cursor, int page, int bar, const QByteArray* owner) {
    const qsizetype start = cursor.Offset();
    auto fail = [&](const QString& why) {
        cursor.FailAt(QStringLiteral("Drawing of page %1, bar %2: %3").arg(page).arg(bar).arg(why),
                      start);
    };
    if (cursor.Remaining() < kEmfMinHeader) fail(QStringLiteral("the EMF header is cut short"));
    TByteCursor header = cursor;  // looks ahead; `cursor` stays at the drawing's start
    if (header.ReadU32() != kEmrHeader) fail(QStringLiteral("no EMF header record"));
    header.Skip(kEmfSizeOffset - 4);
    const uint32_t size = header.ReadU32();
    if (size < kEmfMinHeader)
        fail(QStringLiteral("EMF size %1 is smaller than its header").arg(size));
    if (size > static_cast<uint64_t>(cursor.Remaining()))
        fail(QStringLiteral("EMF size %1 exceeds the %2 bytes left")
                 .arg(size)
                 .arg(cursor.Remaining()));
    return SharedBytes(cursor.ReadBytes(size), owner);
}

std::unique_ptr<TPageInfo> ReadPageRecord(TByteCursor& cursor, const TPreparedReport& report,
                                          const QByteArray* owner) {
    const qsizetype start = cursor.Offset();
    if (cursor.Remaining() < kPageFieldsSize)
        cursor.FailAt(QStringLiteral("Page record cut short (%1 of %2 bytes)")
                          .arg(cursor.Remaining())
                          .arg(kPageFieldsSize),
                      start);
    auto page = std::make_unique<TPageInfo>();
    page->intNumPage = cursor.ReadI32();
    page->intNumBar = cursor.ReadI32();
    if (page->intNumPage < 0 || page->intNumPage >= report.NumPages || page->intNumBar < 0 ||
        page->intNumBar >= report.NumBars)
        cursor.FailAt(
            QStringLiteral("Page %1, bar %2 is outside the %3 pages and %4 bars of the header")
                .arg(page->intNumPage)
                .arg(page->intNumBar)
                .arg(report.NumPages)
                .arg(report.NumBars),
            start);
    const qsizetype sizeAt = cursor.Offset();
    const int32_t width = cursor.ReadI32();
    const int32_t height = cursor.ReadI32();
    if (width < 0 || width > kMaxPageSide || height < 0 || height > kMaxPageSide)
        cursor.FailAt(
            QStringLiteral(
                "Page %1, bar %2: page size out of range (%3 x %4 pixels, at most %5 a side)")
                .arg(page->intNumPage)
                .arg(page->intNumBar)
                .arg(width)
                .arg(height)
                .arg(kMaxPageSide),
            sizeAt);
    page->OffsetLeft = cursor.ReadI32();
    page->OffsetRight = cursor.ReadI32();
    page->OffsetTop = cursor.ReadI32();
    page->OffsetBottom = cursor.ReadI32();
    QByteArray emf = ReadEmf(cursor, page->intNumPage, page->intNumBar, owner);
    page->SetPageWidth(width);
    page->SetPageHeight(height);
    try {
        page->Data().SetData(std::move(emf));
    } catch (const EMetafileError& e) {
        cursor.FailAt(QStringLiteral("Drawing of page %1, bar %2 is malformed: %3")
                          .arg(page->intNumPage)
                          .arg(page->intNumBar)
                          .arg(e.Message()),
                      start + kPageFieldsSize);
    }
    return page;
}

// Prepares the component when needed; false when it still is not prepared.
bool EnsurePrepared(TKvPrintBaseComponent& component) {
    if (!component.Prepared()) component.PrepareReport();
    return component.Prepared();
}

void WriteHeaderOf(QByteArray& out, const TKvPrintBaseComponent& component) {
    const TKvProperty& p = component.KvProperty();
    WritePreparedHeader(out, p.Author(), p.Keywords(), p.Subject(), p.Title(), component.NumPages(),
                        component.NumBars());
}

}  // namespace

void WritePreparedHeader(QByteArray& out, const QString& author, const QString& keywords,
                         const QString& subject, const QString& title, int32_t numPages,
                         int32_t numBars) {
    WriteTextField(out, kSignature + ReportBanner());
    WriteTextField(out, QString(kReservedBlanks, QLatin1Char(' ')));
    for (const QString* text : {&author, &keywords, &subject, &title}) WriteTextField(out, *text);
    AppendI32(out, numPages);
    AppendI32(out, numBars);
}

void WritePageRecord(QByteArray& out, const TPageInfo& page) {
    for (int32_t v : {page.intNumPage, page.intNumBar, page.PageWidth(), page.PageHeight(),
                      page.OffsetLeft, page.OffsetRight, page.OffsetTop, page.OffsetBottom})
        AppendI32(out, v);
    out.append(PageDrawing(page));
}

TPreparedReport ReadPreparedReport(TByteCursor& cursor, const QByteArray* owner) {
    TPreparedReport report;
    const QString signature = ReadTextField(cursor, QStringLiteral("signature"));
    // Files whose text counts were character counts hold only half of this text: compare what
    // is there.
    if (!signature.startsWith(kSignature.left(signature.size())) || signature.isEmpty())
        cursor.FailAt(QStringLiteral("Not a prepared report (no \"KLVP\" signature)"), 0);
    ReadTextField(cursor, QStringLiteral("reserved"));
    report.Author = ReadTextField(cursor, QStringLiteral("Author"));
    report.Keywords = ReadTextField(cursor, QStringLiteral("Keywords"));
    report.Subject = ReadTextField(cursor, QStringLiteral("Subject"));
    report.Title = ReadTextField(cursor, QStringLiteral("Title"));
    const qsizetype countsAt = cursor.Offset();
    report.NumPages = cursor.ReadI32();
    report.NumBars = cursor.ReadI32();
    if (report.NumPages < 0 || report.NumBars < 0)
        cursor.FailAt(QStringLiteral("Negative page count %1 or bar count %2")
                          .arg(report.NumPages)
                          .arg(report.NumBars),
                      countsAt);
    const int64_t expected = int64_t(report.NumPages) * int64_t(report.NumBars);
    int64_t pages = 0, bars = 0;  // the slots the records span
    for (int64_t i = 0; i < expected && !cursor.AtEnd(); ++i) {
        const qsizetype recordAt = cursor.Offset();
        const TPageInfo& page = *report.Pages.emplace_back(ReadPageRecord(cursor, report, owner));
        pages = std::max<int64_t>(pages, page.intNumPage + int64_t(1));
        bars = std::max<int64_t>(bars, page.intNumBar + int64_t(1));
        if (pages * bars > kMaxPageSlots)
            cursor.FailAt(QStringLiteral("Page %1, bar %2: the pages span %3 pages of %4 bars, "
                                         "more than the %5 a prepared report may hold")
                              .arg(page.intNumPage)
                              .arg(page.intNumBar)
                              .arg(pages)
                              .arg(bars)
                              .arg(kMaxPageSlots),
                          recordAt);
    }
    if (!cursor.AtEnd())
        cursor.Fail(QStringLiteral("%1 bytes after the last of %2 page records")
                        .arg(cursor.Remaining())
                        .arg(expected));
    return report;
}

QByteArray SavePreparedReportToBytes(TKvPrintBaseComponent& component) {
    QByteArray out;
    if (!EnsurePrepared(component)) return out;
    qsizetype size = 0;
    for (int i = 0; i < component.PageCount(); ++i)
        size += kPageFieldsSize + component.Pages(i)->Data().Data().size();
    out.reserve(size + 1024);  // the header is a few hundred bytes
    WriteHeaderOf(out, component);
    for (int p = 0; p < component.NumPages(); ++p)
        for (int b = 0; b < component.NumBars(); ++b)
            if (const TPageInfo* page = component.GetPage(p, b)) WritePageRecord(out, *page);
    return out;
}

void SavePreparedReportToStream(TKvPrintBaseComponent& component, QIODevice& stream) {
    WriteStreamBytes(stream, SavePreparedReportToBytes(component));
}

void SavePreparedReport(TKvPrintBaseComponent& component, const QString& fileName) {
    SavePreparedPages(component, fileName, false, nullptr);
}

void SavePreparedPages(TKvPrintBaseComponent& component, const QString& fileName,
                       bool IsSeparatePages, const QStringList* pageList) {
    if (!EnsurePrepared(component)) return;
    std::optional<QSet<QString>> chosen;  // looked up once per page: a long report lists thousands
    if (pageList) chosen.emplace(pageList->begin(), pageList->end());
    const auto forEachChosenPage = [&](const auto& write) {
        for (int p = 0; p < component.NumPages(); ++p) {
            if (chosen && !chosen->contains(QString::number(p + 1))) continue;
            for (int b = 0; b < component.NumBars(); ++b)
                if (const TPageInfo* page = component.GetPage(p, b)) write(*page, p, b);
        }
    };
    if (IsSeparatePages) {
        forEachChosenPage([&](const TPageInfo& page, int p, int b) {
            QByteArray out;
            WriteHeaderOf(out, component);
            WritePageRecord(out, page);
            WriteFileAtomically(PageNumberedFileName(fileName, p, b), out);
        });
        return;
    }
    // One file, written as it grows, so that a long report is not held a second time in memory.
    constexpr qsizetype kWriteBytes = qsizetype(1) << 20;
    QSaveFile file(fileName);
    QByteArray out;
    bool opened = false;
    forEachChosenPage([&](const TPageInfo& page, int, int) {
        if (!opened) {
            OpenSaveFile(file);
            opened = true;
            WriteHeaderOf(out, component);
        }
        WritePageRecord(out, page);
        if (out.size() >= kWriteBytes) {
            file.write(out);  // a failed write fails the commit
            out.clear();
        }
    });
    if (!opened) return;
    file.write(out);
    CommitSaveFile(file);
}

void LoadPreparedReportFromBytes(TKvPrintBaseComponent& component, const QByteArray& bytes,
                                 const QString& what) {
    TByteCursor cursor(bytes, what);
    TPreparedReport report = ReadPreparedReport(cursor, &bytes);
    TKvProperty& p = component.KvProperty();
    p.SetAuthor(report.Author);
    p.SetKeywords(report.Keywords);
    p.SetSubject(report.Subject);
    p.SetTitle(report.Title);
    component.SetPages(std::move(report.Pages));
    component.intCurPage = 0;
    component.intCurBar = 0;
}

void LoadPreparedReportFromStream(TKvPrintBaseComponent& component, QIODevice& stream) {
    LoadPreparedReportFromBytes(component, ReadStreamBytes(stream));
}

void LoadPreparedReport(TKvPrintBaseComponent& component, const QString& fileName) {
    LoadPreparedReportFromBytes(component, ReadWholeFile(fileName), fileName);
}

}  // namespace klv
