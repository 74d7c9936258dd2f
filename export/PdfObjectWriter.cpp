/*
 * Builds the PDF file's bytes in order even while deflated streams are still being packed
 * elsewhere. With nothing pending, bytes go from Emit to Settle and on to the device in chunks;
 * otherwise they wait behind the newest pending stream. A stream's packed length is known only
 * once it settles, so offsets after it stay relative until then. FSettledPos is absolute
 * throughout, while FFilePos is relative as long as streams are pending. WriteCrossRef must follow
 * the last object, and Flush must follow that.
 */
#include "export/PdfObjectWriter.h"

#include "export/PdfCompositeFonts.h"
#include "export/PdfDeflateWorker.h"
#include "export/PdfNumbers.h"
#include "platform/core/Exception.h"

#include <algorithm>
#include <charconv>

namespace klv {

namespace {
constexpr qsizetype kChunk = 1 << 16;
constexpr QByteArrayView kEol("\r\n");
}  // namespace

TPdfObjectWriter::TPdfObjectWriter(QIODevice& output, bool deflateWorker) : FOutput(output) {
    FPending.reserve(kChunk + 1024);
    if (deflateWorker) FWorker = std::make_unique<TPdfDeflateWorker>();
}

TPdfObjectWriter::~TPdfObjectWriter() {
    // A destructor must not throw; a failure here has already been or will be reported by the
    // caller's own Flush or close. Streams still pending belong to a file given up.
    if (!FPending.empty()) FOutput.write(FPending.data(), qint64(FPending.size()));
}

void TPdfObjectWriter::Emit(QByteArrayView bytes) {
    if (FStreams.empty())
        Settle(bytes);
    else
        FStreams.back().After.append(bytes.data(), size_t(bytes.size()));
}

void TPdfObjectWriter::Settle(QByteArrayView bytes) {
    FPending.append(bytes.data(), size_t(bytes.size()));
    FSettledPos += bytes.size();
    if (FPending.size() >= size_t(kChunk)) WritePending();
}

void TPdfObjectWriter::SettleStream(const QByteArray& packed, int lengthObject) {
    Settle(packed);
    Settle(kEol);
    Settle("endstream\r\nendobj\r\n");
    // Taken from FSettledPos, not through AddRef, because FFilePos may be counting from a later
    // stream's end.
    FCrossRef.push_back({lengthObject, FSettledPos});
    Settle(PdfObjLine(lengthObject));
    Settle(kEol);
    Settle(PdfInt(packed.size()));
    Settle("\r\nendobj\r\n");
}

void TPdfObjectWriter::WriteDeflatedStream(QByteArray data, int level, int lengthObject) {
    if (!FWorker) {
        const std::int64_t before = FSettledPos;
        SettleStream(PdfDeflate(data, level), lengthObject);
        // Settle does not advance FFilePos, so the growth of FSettledPos is added here.
        FFilePos += FSettledPos - before;
        return;
    }
    // Results that are back cost nothing to write now; a full queue waits for its oldest.
    while (!FStreams.empty() &&
           (FStreams.size() >= kMaxPendingStreams ||
            FStreams.front().Packed.wait_for(std::chrono::seconds(0)) == std::future_status::ready))
        SettleFirstPending();
    FStreams.push_back({FWorker->Deflate(std::move(data), level), lengthObject, {}, {}});
    // The count restarts at the new stream's end. Buffered content stays included because AddRef
    // subtracts it, which gives 0 for an object starting right here.
    FFilePos = StreamSize();
}

void TPdfObjectWriter::SettleFirstPending() {
    TPendingStream stream = std::move(FStreams.front());
    FStreams.pop_front();
    SettleStream(stream.Packed.get(), stream.LengthObject);
    const std::int64_t base = FSettledPos;
    // An offset of 40 behind a length object that ends at 9000 becomes 9040.
    for (TCrossRefEntry& entry : stream.Refs)
        FCrossRef.push_back({entry.Object, entry.Offset + base});
    Settle(QByteArrayView(stream.After.data(), qsizetype(stream.After.size())));
    // FFilePos counts from the last pending stream, so settling an earlier one leaves it
    // unchanged.
    if (FStreams.empty()) FFilePos += base;
}

void TPdfObjectWriter::SettleAllPending() {
    while (!FStreams.empty()) SettleFirstPending();
}

void TPdfObjectWriter::Flush() {
    SettleAllPending();
    WritePending();
}

void TPdfObjectWriter::WritePending() {
    if (FPending.empty()) return;
    const qint64 written = FOutput.write(FPending.data(), qint64(FPending.size()));
    // Cleared before the result is checked, so the destructor does not write the same bytes again
    // after a failure.
    FPending.clear();
    if (written < 0)
        throw EWriteError(
            QStringLiteral("Cannot write the PDF file: %1").arg(FOutput.errorString()));
}

void TPdfObjectWriter::WriteString(QByteArrayView line) {
    WriteBytes(line);
    WriteBytes(kEol);
}

void TPdfObjectWriter::WriteReal(double value) {
    char text[kPdfRealMaxSize];
    WriteBytes(QByteArrayView(text, WritePdfReal(text, value) - text));
}

void TPdfObjectWriter::WriteInt(std::int64_t value) {
    char digits[24];
    const char* end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    WriteBytes(QByteArrayView(digits, end - digits));
}

void TPdfObjectWriter::EndLine() { WriteBytes(kEol); }

void TPdfObjectWriter::AddRef(int object) {
    // With FFilePos at 1500 and 200 bytes of content buffered, the object starts at 1300.
    const TCrossRefEntry entry{object, FFilePos - StreamSize()};
    if (FStreams.empty())
        FCrossRef.push_back(entry);
    else
        FStreams.back().Refs.push_back(entry);
}

void TPdfObjectWriter::WriteIntegerObject(int object, std::int64_t value) {
    AddRef(object);
    WriteString(PdfObjLine(object));
    WriteString(PdfInt(value));
    WriteString("endobj");
}

std::int64_t TPdfObjectWriter::FlushContent() {
    const auto size = std::int64_t(FContent.size());
    // FFilePos stays as it is: these bytes were counted when they entered the buffer.
    Emit(QByteArrayView(FContent.data(), qsizetype(FContent.size())));
    FContent.clear();
    return size;
}

QByteArray TPdfObjectWriter::TakeContent() {
    QByteArray content(FContent.data(), qsizetype(FContent.size()));
    FContent.clear();
    FFilePos -= content.size();
    return content;
}

void TPdfObjectWriter::WriteCrossRef() {
    SettleAllPending();
    std::stable_sort(
        FCrossRef.begin(), FCrossRef.end(),
        [](const TCrossRefEntry& a, const TCrossRefEntry& b) { return a.Object < b.Object; });
    // Once sorted, entry i must be object i + 1. With 1, 2 and 4 recorded, i = 2 meets 4 and
    // object 3 is reported.
    for (size_t i = 0; i < FCrossRef.size(); ++i)
        if (FCrossRef[i].Object != int(i) + 1)
            throw EWriteError(
                QStringLiteral("PDF object %1 was not written exactly once").arg(i + 1));
    // Catches numbers missing at the end, which the loop cannot see: FObjNo 7 with five entries
    // reports object 6.
    if (FCrossRef.size() != size_t(FObjNo - 1))
        throw EWriteError(
            QStringLiteral("PDF object %1 was numbered but not written").arg(FCrossRef.size() + 1));
    WriteString("xref");
    WriteString("0 " + PdfInt(std::int64_t(FCrossRef.size()) + 1));
    WriteString("0000000000 65535 f");
    // Ten digits and " 00000 n" make 18 bytes; CR LF completes the fixed 20.
    for (const TCrossRefEntry& entry : FCrossRef)
        WriteString(PdfZeroPad(entry.Offset, 10) + " 00000 n");
}

}  // namespace klv
