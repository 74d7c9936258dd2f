#pragma once
// The print setup and export setup dialogs: what the caller offers and what the user chose.
// Both share the page-range choice; the page-range text is returned as typed, for the caller's
// parser.

#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <vector>

namespace klv {

enum class TPageRangeKind { prAll, prCurrent, prEven, prOdd, prPages };

struct TPageRangeChoice {
    TPageRangeKind Kind = TPageRangeKind::prAll;
    QString Pages;  // the pages text, used with prPages, e.g. "1,3,5-12"
};

struct TPrintSetupRequest {
    int LangShift = 0;
    QStringList Printers;   // installed printers, in the printer object's order
    int PrinterIndex = -1;  // preselected printer
};

struct TPrintSetupChoices {
    int PrinterIndex = -1;
    QString CopiesText = QStringLiteral("1");  // as typed: digits only, possibly empty
    bool Collate = false;
    TPageRangeChoice Range;
};

struct TExportFormat {
    QString Name;       // the list text
    QString Extension;  // without the dot, e.g. "QDX"
};

struct TExportSetupRequest {
    int LangShift = 0;
    std::vector<TExportFormat> Formats;  // entry 0: the prepared-report format, then the filters
    QString FileName = QStringLiteral("REPORT");
};

struct TExportSetupChoices {
    int FormatIndex = 0;  // index into TExportSetupRequest::Formats
    QString FileName;
    bool SeparateFiles = false;  // each page in a file of its own
    TPageRangeChoice Range;
    QVariantMap Options;  // options of the chosen format, by name
};

class IPrintSetup {
public:
    virtual ~IPrintSetup() = default;
    // True (OK) with the user's choices in `choices`; false (Cancel) leaves them as given.
    virtual bool Execute(const TPrintSetupRequest& request, TPrintSetupChoices& choices) = 0;
};

class IExportSetup {
public:
    virtual ~IExportSetup() = default;
    virtual bool Execute(const TExportSetupRequest& request, TExportSetupChoices& choices) = 0;
};

}  // namespace klv
