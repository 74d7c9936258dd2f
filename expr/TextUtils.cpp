/*
 * Splits and joins dotted field references, pads text, replaces characters by references within a
 * length limit, and hands out temporary file names. The text functions depend on their arguments
 * alone. The file names share one folder and one counter for the whole process.
 */
#include "expr/TextUtils.h"

#include "platform/core/Exception.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <algorithm>
#include <atomic>
#include <limits>

namespace klv {

QString GetFieldName(const QString& reference) {
    // Splits at the first dot: "A.B.C" gives "B.C", and text without a dot gives an empty string.
    const qsizetype dot = reference.indexOf(QLatin1Char('.'));
    return dot < 0 ? QString() : reference.mid(dot + 1);
}

QString SetDSExpression(const QString& datasetName, const QString& fieldName) {
    if (!datasetName.isEmpty() && !fieldName.isEmpty())
        return datasetName + QLatin1Char('.') + fieldName;
    // At least one part is empty here, so this yields the other part without a stray dot.
    return datasetName + fieldName;
}

QString PadLSpace(const QString& text, int width) {
    // Text already longer than the width is returned whole, not cut.
    return text.rightJustified(width, QLatin1Char(' '));
}

QString PadRSpace(const QString& text, int width) {
    return text.leftJustified(width, QLatin1Char(' '));
}

namespace {

// clang-format off
constexpr TCharReference kXmlCharReferences[] = {
    {u'"', "&quot;"},
    {u'&', "&amp;"},
    {u'\'', "&apos;"},
    {u'<', "&lt;"},
    {u'>', "&gt;"},
    {u'\u00A9', "&#169;"},
    {u'\u00B0', "&#176;"},
    {u'\u00B1', "&#177;"},
    {u'\u00B6', "&#182;"},
    {u'\u2122', "&#8482;"},
};
// clang-format on

}  // namespace

QString ReplaceChars(const QString& text, std::span<const TCharReference> table,
                     qsizetype maxLength) {
    // The limit counts output characters; a negative maxLength means no limit.
    const qsizetype limit = maxLength < 0 ? std::numeric_limits<qsizetype>::max() : maxLength;
    QString result;
    result.reserve(std::min(text.size(), limit));
    for (QChar c : text) {
        const auto found =
            std::find_if(table.begin(), table.end(),
                         [c](const TCharReference& entry) { return entry.Char == c.unicode(); });
        if (found == table.end()) {
            if (result.size() >= limit) break;
            result += c;
            continue;
        }
        const QLatin1String reference(found->Reference);
        // A reference goes in whole or ends the output: "a&b" with limit 5 gives "a", since 1 + 5
        // exceeds 5, and "b" is not tried.
        if (result.size() + reference.size() > limit) break;
        result += reference;
    }
    return result;
}

QString ReplaceSystemChars(const QString& text, qsizetype maxLength) {
    return ReplaceChars(text, kXmlCharReferences, maxLength);
}

namespace {

// The process's private temporary folder; mkdtemp gives it mode 0700.
const QTemporaryDir& PrivateTempDir() {
    // Created on the first call and removed with its contents when the static is destroyed at
    // normal exit, so files meant to last must be moved elsewhere.
    static const QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/KLV-XXXXXX"));
    return dir;
}

}  // namespace

QString GetUniqueFileName(const QString& extension) {
    const QTemporaryDir& dir = PrivateTempDir();
    if (!dir.isValid())
        throw EFCreateError(QStringLiteral("Cannot create a temporary folder in %1: %2")
                                .arg(QDir::tempPath(), dir.errorString()));
    QString suffix = extension;
    // A slash would make the suffix name a subfolder.
    suffix.replace(QLatin1Char('/'), QLatin1Char('_'));
    // Atomic, so concurrent callers draw different numbers.
    static std::atomic<unsigned long long> counter{0};
    // Names handed out are never handed out again; a file someone else put there is skipped.
    for (;;) {
        const QString path =
            dir.filePath(QStringLiteral("KLV") + QString::number(++counter) + suffix);
        // Only the name is returned; no file is created here.
        if (!QFileInfo::exists(path)) return path;
    }
}

}  // namespace klv
