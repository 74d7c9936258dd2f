#include "apps/kalvento/OutputFormat.h"

#include "resources/MessageIds.h"
#include "resources/Messages.h"

#include <QFileInfo>
#include <QRegularExpression>

namespace klv::cli {

namespace {

// The extensions a filter's file-type name shows ("HTML file (*.htm)" -> htm), then its own.
QStringList FilterExtensions(const TKlvRegisterExport& entry, int langShift) {
    QStringList extensions;
    static const QRegularExpression pattern(QStringLiteral("\\*\\.(\\w+)"));
    auto matches = pattern.globalMatch(ExportFilterName(entry, langShift));
    while (matches.hasNext()) extensions << matches.next().captured(1).toLower();
    const QString own = entry.FileExtension.toLower();
    if (!extensions.contains(own)) extensions << own;
    return extensions;
}

}  // namespace

std::vector<TOutputFormat> OutputFormats(int langShift) {
    std::vector<TOutputFormat> formats;
    formats.push_back({QStringLiteral("QDX"), {QStringLiteral("qdx")}, GetString(langShift, msg::PreparedReportFormat), nullptr});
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
    for (TOutputFormat& format : OutputFormats())
        if (format.Name.toLower() == wanted || format.Extensions.contains(wanted)) return std::move(format);
    return std::nullopt;
}

std::optional<TOutputFormat> FormatOfFileName(const QString& fileName) {
    const QString suffix = QFileInfo(fileName).suffix();
    if (suffix.isEmpty()) return std::nullopt;
    return FindOutputFormat(suffix);
}

}  // namespace klv::cli
