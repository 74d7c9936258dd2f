#include "export/PdfObjectWriter.h"

#include "export/PdfNumbers.h"
#include "platform/core/Exception.h"

#include <algorithm>
#include <charconv>

namespace klv {

namespace {
constexpr qsizetype kChunk = 1 << 16;
constexpr QByteArrayView kEol("\r\n");
}  // namespace

TPdfObjectWriter::TPdfObjectWriter(QIODevice& output) : FOutput(output) {
    FPending.reserve(kChunk + 1024);
}

TPdfObjectWriter::~TPdfObjectWriter() {
    // A destructor must not throw; a failure here has already been or will be reported by the
    // caller's own Flush or close.
    if (!FPending.empty()) FOutput.write(FPending.data(), qint64(FPending.size()));
}

void TPdfObjectWriter::Emit(QByteArrayView bytes) {
    FPending.append(bytes.data(), size_t(bytes.size()));
    if (FPending.size() >= size_t(kChunk)) Flush();
}

void TPdfObjectWriter::Flush() {
    if (FPending.empty()) return;
    const qint64 written = FOutput.write(FPending.data(), qint64(FPending.size()));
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
    TPdfRealBuffer buffer;
    WriteBytes(PdfRealText(value, buffer));
}

void TPdfObjectWriter::WriteInt(std::int64_t value) {
    char digits[24];
    const char* end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    WriteBytes(QByteArrayView(digits, end - digits));
}

void TPdfObjectWriter::EndLine() { WriteBytes(kEol); }

void TPdfObjectWriter::AddRef(int object) {
    FCrossRef.push_back({object, FFilePos - StreamSize()});
}

void TPdfObjectWriter::WriteIntegerObject(int object, std::int64_t value) {
    AddRef(object);
    WriteString(PdfObjLine(object));
    WriteString(PdfInt(value));
    WriteString("endobj");
}

std::int64_t TPdfObjectWriter::FlushContent() {
    const auto size = std::int64_t(FContent.size());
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
    std::stable_sort(
        FCrossRef.begin(), FCrossRef.end(),
        [](const TCrossRefEntry& a, const TCrossRefEntry& b) { return a.Object < b.Object; });
    for (size_t i = 0; i < FCrossRef.size(); ++i)
        if (FCrossRef[i].Object != int(i) + 1)
            throw EWriteError(
                QStringLiteral("PDF object %1 was not written exactly once").arg(i + 1));
    if (FCrossRef.size() != size_t(FObjNo - 1))
        throw EWriteError(
            QStringLiteral("PDF object %1 was numbered but not written").arg(FCrossRef.size() + 1));
    WriteString("xref");
    WriteString("0 " + PdfInt(std::int64_t(FCrossRef.size()) + 1));
    WriteString("0000000000 65535 f");
    for (const TCrossRefEntry& entry : FCrossRef)
        WriteString(PdfZeroPad(entry.Offset, 10) + " 00000 n");
}

}  // namespace klv
