#pragma once
// The output formats of the command line: the prepared-report format (qdx) first, as the export
// dialog lists it, then every filter of the registry KlvExports in its order.

#include "export/Export.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace klv::cli {

struct TOutputFormat {
    QString Name;            // the registry's FileExtension ("PDF"); "QDX" for prepared reports
    QStringList Extensions;  // lower case, the file name's first: "htm" and "html" for HTML
    QString Description;
    TKlvExportClass Filter = nullptr;  // nullptr: the prepared-report format

    bool IsPrepared() const { return Filter == nullptr; }
};

std::vector<TOutputFormat> OutputFormats(int langShift = 0);

// The format named `name` (a format name or one of its extensions, ignoring case).
std::optional<TOutputFormat> FindOutputFormat(const QString& name);
// The format `fileName`'s extension names, if any.
std::optional<TOutputFormat> FormatOfFileName(const QString& fileName);
// The format name (lower case) `typed` most likely stands for: the nearest name or extension by
// edits (a letter added, dropped, changed, or two swapped), at most one edit for names of up to
// three letters and two for longer ones. None when nothing is that near.
std::optional<QString> SuggestFormat(const QString& typed);

}  // namespace klv::cli
