/*
 * Builds the format list afresh on each call, the prepared-report entry first and the registry's
 * filters after it, and answers lookups from that list. A name or file suffix must match exactly
 * after lowering; the suggestion search instead ranks the same names and extensions by edit
 * distance. The comparisons work because extensions are lowered as they are gathered.
 */
#include "apps/kalvento/OutputFormat.h"

#include "resources/MessageIds.h"
#include "resources/Messages.h"

#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>

namespace klv::cli {

namespace {

// The extensions a filter's file-type name shows ("HTML file (*.htm)" -> htm), then its own.
QStringList FilterExtensions(const TKlvRegisterExport& entry, int langShift) {
    // The order matters: RunConvert and RunRender build a default output name from the first
    // extension.
    QStringList extensions;
    static const QRegularExpression pattern(QStringLiteral("\\*\\.(\\w+)"));
    auto matches = pattern.globalMatch(ExportFilterName(entry, langShift));
    while (matches.hasNext()) extensions << matches.next().captured(1).toLower();
    const QString own = entry.FileExtension.toLower();
    // Added only when absent, so "(*.htm)" with own extension HTML gives htm, html, and the list
    // is never empty.
    if (!extensions.contains(own)) extensions << own;
    return extensions;
}

// Edits between two words: insertions, deletions, substitutions and swaps of neighbours.
qsizetype EditDistance(const QString& a, const QString& b) {
    // d[i][j] is the distance between the first i letters of a and the first j of b; row and
    // column 0 are the cost of starting from an empty word.
    std::vector<std::vector<qsizetype>> d(size_t(a.size() + 1),
                                          std::vector<qsizetype>(size_t(b.size() + 1)));
    for (qsizetype i = 0; i <= a.size(); ++i) d[size_t(i)][0] = i;
    for (qsizetype j = 0; j <= b.size(); ++j) d[0][size_t(j)] = j;
    for (qsizetype i = 1; i <= a.size(); ++i)
        for (qsizetype j = 1; j <= b.size(); ++j) {
            const size_t r = size_t(i), c = size_t(j);
            const qsizetype change = a[i - 1] == b[j - 1] ? 0 : 1;
            d[r][c] = std::min({d[r - 1][c] + 1, d[r][c - 1] + 1, d[r - 1][c - 1] + change});
            // A swap of neighbours counts as one edit: "pfd" against "pdf" ends at d[1][1] + 1 =
            // 1, where two substitutions would cost 2.
            if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1])
                d[r][c] = std::min(d[r][c], d[r - 2][c - 2] + 1);
        }
    return d[size_t(a.size())][size_t(b.size())];
}

}  // namespace

std::vector<TOutputFormat> OutputFormats(int langShift) {
    std::vector<TOutputFormat> formats;
    formats.push_back({QStringLiteral("QDX"),
                       {QStringLiteral("qdx")},
                       GetString(langShift, msg::PreparedReportFormat),
                       nullptr});
    for (const auto& entry : KlvExports()) {
        const TKlvExportClass filter = FindExportClass(entry->ExportClassName);
        if (!filter) continue;  // a registered name whose class is not a filter: nothing to run
        formats.push_back({entry->FileExtension.toUpper(), FilterExtensions(*entry, langShift),
                           ExportDescription(*entry, langShift), filter});
    }
    return formats;
}

std::optional<TOutputFormat> FindOutputFormat(const QString& name) {
    const QString wanted = name.trimmed().toLower();
    if (wanted.isEmpty()) return std::nullopt;
    // The first match in list order wins. Moving out of the entry is harmless, as the list is a
    // temporary that ends with the loop.
    for (TOutputFormat& format : OutputFormats())
        if (format.Name.toLower() == wanted || format.Extensions.contains(wanted))
            return std::move(format);
    return std::nullopt;
}

std::optional<TOutputFormat> FormatOfFileName(const QString& fileName) {
    const QString suffix = QFileInfo(fileName).suffix();
    if (suffix.isEmpty()) return std::nullopt;
    return FindOutputFormat(suffix);
}

std::optional<QString> SuggestFormat(const QString& typed) {
    const QString wanted = typed.trimmed().toLower();
    if (wanted.isEmpty()) return std::nullopt;
    const qsizetype allowed = wanted.size() <= 3 ? 1 : 2;
    std::optional<QString> best;
    // Starting one above the limit makes the strict comparison below reject anything too far, and
    // keeps the earlier format on a tie. For "pfd" the limit is 1, so this starts at 2 and pdf at
    // distance 1 is accepted.
    qsizetype bestDistance = allowed + 1;
    for (const TOutputFormat& format : OutputFormats())
        for (const QString& name : QStringList{format.Name.toLower()} + format.Extensions) {
            const qsizetype distance = EditDistance(wanted, name);
            if (distance < bestDistance) {
                bestDistance = distance;
                best = format.Name.toLower();
            }
        }
    return best;
}

}  // namespace klv::cli
