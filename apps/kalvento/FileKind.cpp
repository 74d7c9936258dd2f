/*
 * Guesses from the first bytes what kind of file was given, so that a wrong file is refused with a
 * message saying what it seems to be. LooksLike runs the probes in a fixed order and the first
 * match decides; CheckReportFile turns a result other than a report into an EReadError.
 */
#include "apps/kalvento/FileKind.h"

#include "platform/core/ByteCursor.h"
#include "platform/core/Exception.h"

#include <QStringDecoder>
#include <optional>

namespace klv::cli {

namespace {

constexpr qsizetype kMaxBannerBytes = 4096;
constexpr qsizetype kTextProbeBytes = 4096;

// The first text field (a uint32 byte count, then UTF-16LE text), when it is plausible.
std::optional<QString> LeadingTextField(const QByteArray& bytes) {
    TByteCursor cursor(bytes, QStringLiteral("file"));
    if (cursor.Remaining() < 4) return std::nullopt;
    const uint32_t count = cursor.ReadU32();
    // The upper limit is what tells a real count from other data: four printable characters read
    // as a number lie far above 4096.
    if (count < 2 || count > kMaxBannerBytes || qsizetype(count) > cursor.Remaining())
        return std::nullopt;
    // An odd count is rounded down to whole UTF-16 units: 9 becomes 8 bytes, which is 4 units.
    const QByteArrayView field = cursor.ReadBytes(qsizetype(count & ~1u));
    const QString text =
        QString::fromUtf16(reinterpret_cast<const char16_t*>(field.data()), field.size() / 2);
    // Control characters other than tab and line breaks mean that the bytes only happened to start
    // with a plausible count.
    for (QChar c : text)
        if (c.category() == QChar::Other_Control && c != u'\t' && c != u'\r' && c != u'\n')
            return std::nullopt;
    return text;
}

// EMR_HEADER (record type 1) with the " EMF" signature at offset 40.
bool IsMetafile(const QByteArray& bytes) {
    TByteCursor cursor(bytes, QStringLiteral("file"));
    // 44 is the offset 40 plus the 4 signature bytes, so neither Seek nor ReadBytes can run past
    // the end.
    if (cursor.Remaining() < 44 || cursor.ReadU32() != 1) return false;
    cursor.Seek(40);
    return cursor.ReadBytes(4) == QByteArrayView(" EMF");
}

// A zero byte within the probe rules text out, so ordinary UTF-16 text counts as data.
bool IsText(const QByteArray& bytes) {
    const QByteArray probe = bytes.left(kTextProbeBytes);
    if (probe.contains('\0')) return false;
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString text = utf8(probe);
    // A UTF-8 sequence cut at the probe's end is no fault of the file.
    return !utf8.hasError() || probe.size() == kTextProbeBytes;
}

// There is no row for flReport, because CheckReportFile returns before it searches the table.
struct TLooksText {
    TFileLooks Looks;
    const char* Text;
};
// clang-format off
const TLooksText kLooksTexts[] = {
    {TFileLooks::flEmpty, "the file is empty"},
    {TFileLooks::flPrepared, "it looks like a prepared report (.qdx): use kalvento convert"},
    {TFileLooks::flMetafile, "it looks like an enhanced metafile (.emf)"},
    {TFileLooks::flPdf, "it looks like a PDF document"},
    {TFileLooks::flText, "it looks like text"},
    {TFileLooks::flData, "it looks like data of another kind"},
};
// clang-format on

}  // namespace

TFileLooks LooksLike(const QByteArray& bytes) {
    if (bytes.isEmpty()) return TFileLooks::flEmpty;
    // A metafile does not get caught here: its leading 1 is below the smallest count of 2. A
    // plausible field that does not start with "KLVP" is taken for a report definition.
    if (const std::optional<QString> field = LeadingTextField(bytes))
        return field->startsWith(QLatin1String("KLVP")) ? TFileLooks::flPrepared
                                                        : TFileLooks::flReport;
    if (IsMetafile(bytes)) return TFileLooks::flMetafile;
    // Asked before IsText, which could otherwise claim a PDF whose first 4096 bytes are readable.
    if (bytes.startsWith("%PDF-")) return TFileLooks::flPdf;
    return IsText(bytes) ? TFileLooks::flText : TFileLooks::flData;
}

// Returns silently for a report. An empty a.klv gives "a.klv: not a Kalvento report (.klv); the
// file is empty".
void CheckReportFile(const QString& file, const QByteArray& bytes) {
    const TFileLooks looks = LooksLike(bytes);
    if (looks == TFileLooks::flReport) return;
    for (const TLooksText& entry : kLooksTexts)
        if (entry.Looks == looks)
            throw EReadError(QStringLiteral("%1: not a Kalvento report (.klv); %2")
                                 .arg(file, QLatin1String(entry.Text)));
}

}  // namespace klv::cli
