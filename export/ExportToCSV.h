#pragma once
// TKlvExportToCSV: writes the row and column grid of the walker (ExportAttributes.h), one line
// per grid row, the texts of its cells separated by semicolons. 8-bit text in the ANSI code
// page (or UTF-8 after a byte-order mark), lines separated by CR LF; the file does not end with a
// line break. A field holding a semicolon, a double quote, CR or LF is quoted, its quotes doubled
// (RFC 4180); every other field is written as it stands.

#include "export/ExportAttributes.h"
#include "export/ExportEncoding.h"

namespace klv {

class TKlvExportToCSV : public TKlvExportAttributes {
public:
    explicit TKlvExportToCSV(TComponent* owner = nullptr);
    ~TKlvExportToCSV() override;
    // Published: Encoding (default ceAnsi). With ceUtf8 the file is UTF-8, after a byte-order mark
    // so that spreadsheet programs detect it.
    KLV_CLASSINFO()

    TKlvECharEncoding Encoding() const { return FEncoding; }
    void SetEncoding(TKlvECharEncoding value) { FEncoding = value; }
    std::int64_t LostCharacters() const override { return FLostCharacters; }

    void StartExport() override;
    void SaveToFile(const QString& FileName) override;

private:
    TKlvECharEncoding FEncoding = TKlvECharEncoding::ceAnsi;
    std::int64_t FLostCharacters = 0;  // since StartExport
};

// The field as written: quoted when it holds ';', '"', CR or LF.
QString CsvField(const QString& text);

// The file text of a grid in row-major order (after grid building).
QString CsvText(const TKlvMFERecords& cells);

}  // namespace klv
